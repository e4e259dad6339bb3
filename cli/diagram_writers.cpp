/*
 * Writes one load diagram either as CSV rows or as a single JSON object. Both writers go through
 * loadCases in its order and take the points, the largest moment and the balance angles from the
 * same CaseDiagram, so the two outputs tell the same facts in different shapes. In both, the last
 * point of a case counts as its design point. The CSV goes straight to the stream row by row,
 * while the JSON is gathered in a string first and also carries the stock sizing.
 */
#include "cli/diagram_writers.h"

#include "core/json_writer.h"
#include "core/number_text.h"

namespace rudder::cli {

namespace {

// The decimal sign is fixed to a point because the comma already separates the columns.
std::string csvNumber(float v) {
    return formatSingle(v, '.');
}

// The shortest decimal that reads back as the same single; 0 also for -0.
void jsonNumber(JsonWriter& json, float v) {
    json.number(v == 0 ? 0.0F : v);
}

void csvRow(std::ostream& out, LoadCase c, std::string_view kind, const DiagramPoint& p) {
    out << caseKey(c) << ',' << kind << ',' << csvNumber(p.angle) << ','
        << formatDegrees(p.angle, '.') << ',' << csvNumber(p.loads.force) << ','
        << csvNumber(p.loads.arm) << ',' << csvNumber(p.loads.moment) << '\n';
}

void jsonAngle(JsonWriter& json, float angle) {
    json.key("angle");
    jsonNumber(json, angle);
    json.key("degrees");
    json.number(formatDegrees(angle, '.'));
}

void jsonPoint(JsonWriter& json, const DiagramPoint& p) {
    json.beginObject();
    jsonAngle(json, p.angle);
    json.key("force");
    jsonNumber(json, p.loads.force);
    json.key("arm");
    jsonNumber(json, p.loads.arm);
    json.key("moment");
    jsonNumber(json, p.loads.moment);
    json.endObject();
}

} // namespace

void writeDiagramCsv(std::ostream& out, const LoadDiagram& diagram) {
    out << "case,kind,angle,degrees,force,arm,moment\n";
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        // The design point is known only by being last: of three points, 0 and 1 are "point" and 2
        // is "design". Comparing i + 1 with the size also spares a size - 1, which would wrap
        // round for an empty list.
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            csvRow(out, c, i + 1 == d.points.size() ? "design" : "point", d.points[i]);
        }
        csvRow(out, c, "largest", d.largest());
        for (const float angle : d.balanceAngles) {
            // The commas leave force and arm empty, so the row keeps the seven columns of the
            // header and its 0 falls under moment.
            out << caseKey(c) << ",balance," << csvNumber(angle) << ',' << formatDegrees(angle, '.')
                << ",,,0\n";
        }
    }
}

namespace {

// A case's first key beside its bracket, the others under it; its points
// one to a line, below.
constexpr JsonLayout caseLayout{"", ",\n     ", ""};
constexpr JsonLayout pointsLayout{"\n      ", ",\n      ", ""};

void jsonStock(JsonWriter& json, const StockSizing& s) {
    json.beginObject();
    json.key("allowableShearStress");
    jsonNumber(json, s.allowableShearStress);
    json.key("largestMoment");
    json.number(s.largest.moment);
    json.key("diameter");
    json.number(s.diameter);
    json.key("mainGearPower");
    json.number(s.mainGearPower);
    json.key("auxiliaryGearPower");
    json.number(s.auxiliaryGearPower);
    json.endObject();
}

void jsonCase(JsonWriter& json, LoadCase c, const CaseDiagram& d) {
    json.beginObject(caseLayout);
    json.key("case");
    json.string(caseKey(c));
    json.key("points");
    json.beginArray(pointsLayout);
    for (const DiagramPoint& p : d.points) {
        jsonPoint(json, p);
    }
    json.endArray();
    json.key("designPoint");
    // Needs at least one point in the case, since back() on an empty vector is undefined.
    jsonPoint(json, d.points.back());
    json.key("largestMoment");
    jsonPoint(json, d.largest());
    json.key("balanceAngles");
    json.beginArray();
    for (const float angle : d.balanceAngles) {
        json.beginObject();
        jsonAngle(json, angle);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

} // namespace

void writeDiagramJson(std::ostream& out, const std::string& design, const LoadDiagram& diagram,
                      const StockSizing& stock) {
    // The writer fills this string, and out gets nothing until the object is closed.
    std::string text;
    JsonWriter json(text);
    json.beginObject(jsonLines);
    json.key("design");
    json.string(design);
    json.key("cases");
    json.beginArray(jsonLines);
    for (const LoadCase c : loadCases) {
        jsonCase(json, c, diagram[c]);
    }
    json.endArray();
    json.key("stock");
    jsonStock(json, stock);
    json.endObject();
    text.push_back('\n');
    out << text;
}

} // namespace rudder::cli
