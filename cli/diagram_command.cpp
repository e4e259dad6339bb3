// --diagram DESIGN [--format csv|json] [--output OUT]: the design calculated
// over the rudder angle, as the diagram window shows it, with no window.

#include "cli/calc_output.h"
#include "cli/commands.h"
#include "cli/diagram_writers.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "files/standard_streams.h"

namespace rudder::cli {

int runDiagramCommand(const std::vector<std::string>& arguments, const DesignLoader& loadDesign) {
    CalcRequest request;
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
    const std::string& designPath = request.files.front();
    const DesignArgument load = readDesignArgument(designPath, loadDesign);
    if (!load.design) {
        return load.status;
    }
    const VariantOutcome outcome = evaluate(*load.design, '.');
    if (!outcome.loads) {
        return designNotCalculated(designPath, outcome.error);
    }
    LoadDiagram diagram;
    try {
        diagram = calculateLoadDiagram(outcome.input);
    } catch (const CalculationError& error) {
        return designNotCalculated(designPath, calculationErrorMessage(error));
    }
    const StockSizing stock = sizeStock(diagram, outcome.allowableShearStress);
    return writeOutput(request, files::standardOutput(), files::standardError(),
                       [&](std::ostream& out) {
                           if (request.format == ResultFormat::Json) {
                               writeDiagramJson(out, designPath, diagram, stock);
                           } else {
                               writeDiagramCsv(out, diagram);
                           }
                       });
}

} // namespace rudder::cli
