// --diagram DESIGN [--format csv|json] [--output OUT]: the design calculated
// over the rudder angle, as the diagram window shows it, with no window. An
// output named .png, .svg or .pdf is the window's picture of it instead.

#include "cli/calc_output.h"
#include "cli/commands.h"
#include "cli/diagram_writers.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "files/standard_streams.h"
#include "files/whole_file.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rudder::cli {

namespace {

// Carries out one --diagram command, from its arguments to a written table or picture and an exit
// status. The options and the output's name are checked before the design is read, so a wrong
// command line ends without any calculation. The design is then evaluated, the load diagram
// calculated from the evaluated input, and the stock sized from that diagram. A step that fails
// returns its status at once, and writeOutput is reached only with all the results in hand.
constexpr std::array pictureSuffixes = {"png", "svg", "pdf"};
constexpr std::array tableSuffixes = {"csv", "json"};

// The output file's suffix in small letters, or empty for standard output
// and a name without one.
std::string outputSuffix(const std::string& output) {
    if (output.empty() || output == "-") {
        return {};
    }
    const std::size_t slash = output.find_last_of('/');
    const std::size_t dot = output.find_last_of('.');
    // A dot counts only past the last slash: in "out.d/table" the dot is at 3 and the name starts
    // at 6, so there is no suffix.
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // ".hidden" is a name, not a suffix.
    if (dot == std::string::npos || dot <= nameStart) {
        return {};
    }
    // "out/Plot.SVG" gives "svg"; "plot." gives an empty suffix and passes as a name without one.
    std::string suffix = output.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix;
}

bool among(const std::string& suffix, const auto& suffixes) {
    return std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end();
}

} // namespace

int runDiagramCommand(const std::vector<std::string>& arguments, const DesignLoader& loadDesign,
                      const DiagramPicturer& picture) {
    CalcRequest request;
    // Tests whether a status is present, not its value, so even a status of 0 would end the
    // command here.
    if (const std::optional<int> wrong = readFileArguments(arguments, request)) {
        return *wrong;
    }
    if (request.stock || request.delimiter != 0 || request.decimalSeparator != 0) {
        return commandLineError("--stock, --delimiter и --decimal — параметры --calc, у "
                                "--diagram их нет");
    }
    if (request.files.size() != 1) {
        return commandLineError(
            "нужно: rudder-loads --diagram ПРОЕКТ [--format csv|json] [--output ВЫХОД]");
    }
    // An output that is the design itself is told as such, whatever its name.
    if (!request.output.empty() && request.output != "-") {
        if (const auto same = files::sameFileReason(request.output, request.files)) {
            return commandLineError(*same);
        }
    }
    const std::string suffix = outputSuffix(request.output);
    const bool isPicture = among(suffix, pictureSuffixes);
    // The suffix only separates pictures from tables; which table is written follows
    // request.format.
    if (!suffix.empty() && !isPicture && !among(suffix, tableSuffixes)) {
        return commandLineError("расширение ." + suffix
                                + " выхода не известно: диаграмма "
                                  "пишется в .csv, .json, .png, .svg или .pdf");
    }
    // An empty std::function throws when called, so it is refused here, before the design is read.
    if (isPicture && !picture) {
        return commandLineError("рисунок диаграммы (." + suffix
                                + ") рисует только программа, собранная с окном");
    }
    const std::string& designPath = request.files.front();
    const DesignArgument load = readDesignArgument(designPath, loadDesign);
    if (!load.design) {
        return load.status;
    }
    const VariantOutcome outcome = evaluate(*load.design, '.');
    if (!outcome.loads) {
        return designNotCalculated(designPath, outcome.error);
    }
    // Declared outside the try because the sizing and the writing below still need it.
    LoadDiagram diagram;
    try {
        diagram = calculateLoadDiagram(outcome.input);
    } catch (const CalculationError& error) {
        return designNotCalculated(designPath, calculationErrorMessage(error));
    }
    const StockSizing stock = sizeStock(diagram, outcome.allowableShearStress);
    // The lambda holds references to this function's locals, so it must run before the function
    // returns.
    return writeOutput(request, files::standardOutput(), files::standardError(),
                       [&](std::ostream& out) {
                           if (isPicture) {
                               // The picture's bytes are complete before any reach out, so a
                               // picturer that throws leaves nothing of it there.
                               out << picture({suffix, designPath, diagram, stock});
                           } else if (request.format == ResultFormat::Json) {
                               writeDiagramJson(out, designPath, diagram, stock);
                           } else {
                               writeDiagramCsv(out, diagram);
                           }
                       });
}

} // namespace rudder::cli
