#include "cli/diagram_writers.h"

#include "cli/result_writers.h"
#include "core/number_text.h"

#include <charconv>

namespace rudder::cli {

namespace {

std::string csvNumber(float v) {
    return formatSingle(v, '.');
}

// The shortest decimal that reads back as the same single.
std::string jsonNumber(float v) {
    if (v == 0) {
        return "0"; // also for -0
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return {buffer, result.ptr};
}

void csvRow(std::ostream& out, LoadCase c, std::string_view kind, const DiagramPoint& p) {
    out << caseKey(c) << ',' << kind << ',' << csvNumber(p.angle) << ','
        << formatDegrees(p.angle, '.') << ',' << csvNumber(p.loads.force) << ','
        << csvNumber(p.loads.arm) << ',' << csvNumber(p.loads.moment) << '\n';
}

void jsonString(std::ostream& out, std::string_view text) {
    std::string quoted;
    appendJsonString(quoted, text);
    out << quoted;
}

void jsonAngle(std::ostream& out, float angle) {
    out << "\"angle\": " << jsonNumber(angle) << ", \"degrees\": " << formatDegrees(angle, '.');
}

void jsonPoint(std::ostream& out, const DiagramPoint& p) {
    out << '{';
    jsonAngle(out, p.angle);
    out << ", \"force\": " << jsonNumber(p.loads.force) << ", \"arm\": " << jsonNumber(p.loads.arm)
        << ", \"moment\": " << jsonNumber(p.loads.moment) << '}';
}

} // namespace

void writeDiagramCsv(std::ostream& out, const LoadDiagram& diagram) {
    out << "case,kind,angle,degrees,force,arm,moment\n";
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            csvRow(out, c, i + 1 == d.points.size() ? "design" : "point", d.points[i]);
        }
        csvRow(out, c, "largest", d.largest());
        for (const float angle : d.balanceAngles) {
            out << caseKey(c) << ",balance," << csvNumber(angle) << ',' << formatDegrees(angle, '.')
                << ",,,0\n";
        }
    }
}

namespace {

// The shortest decimal that reads back as the same double.
std::string jsonDouble(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return {buffer, result.ptr};
}

void jsonStock(std::ostream& out, const StockSizing& s) {
    out << ",\n  \"stock\": {\"allowableShearStress\": " << jsonNumber(s.allowableShearStress)
        << ", \"largestMoment\": " << jsonDouble(s.largest.moment)
        << ", \"diameter\": " << jsonDouble(s.diameter)
        << ", \"mainGearPower\": " << jsonDouble(s.mainGearPower)
        << ", \"auxiliaryGearPower\": " << jsonDouble(s.auxiliaryGearPower) << '}';
}

} // namespace

void writeDiagramJson(std::ostream& out, const std::string& design, const LoadDiagram& diagram,
                      const StockSizing& stock) {
    out << "{\n  \"design\": ";
    jsonString(out, design);
    out << ",\n  \"cases\": [";
    const char* caseSeparator = "\n";
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        out << caseSeparator << R"(    {"case": ")" << caseKey(c) << "\",\n     \"points\": [";
        caseSeparator = ",\n";
        const char* separator = "\n      ";
        for (const DiagramPoint& p : d.points) {
            out << separator;
            jsonPoint(out, p);
            separator = ",\n      ";
        }
        out << "],\n     \"designPoint\": ";
        jsonPoint(out, d.points.back());
        out << ",\n     \"largestMoment\": ";
        jsonPoint(out, d.largest());
        out << ",\n     \"balanceAngles\": [";
        separator = "";
        for (const float angle : d.balanceAngles) {
            out << separator << '{';
            jsonAngle(out, angle);
            out << '}';
            separator = ", ";
        }
        out << "]}";
    }
    out << "\n  ]";
    jsonStock(out, stock);
    out << "\n}\n";
}

} // namespace rudder::cli
