// --calc FILE... [--format csv|json] [--output OUT], the options anywhere
// after --calc, also as --format=json; --diagram reads its own the same way.

#include "calc_command.h"
#include "commands.h"
#include "design_loading.h"

#include <iostream>
#include <optional>
#include <string_view>

namespace rudder::cli {

std::optional<int> readFileArguments(const std::vector<std::string>& args, CalcRequest& request) {
    bool formatGiven = false;
    bool outputGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            request.files.push_back(args[i]);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
        } else if ((name == "--format" || name == "--output") && i + 1 < args.size()) {
            value = args[++i];
        }
        if (name == "--format" && value && !formatGiven) {
            if (*value == "csv") {
                request.format = ResultFormat::Csv;
            } else if (*value == "json") {
                request.format = ResultFormat::Json;
            } else {
                return commandLineError("формат " + *value + " не известен: csv или json");
            }
            formatGiven = true;
        } else if (name == "--output" && value && !value->empty() && !outputGiven) {
            request.output = *value;
            outputGiven = true;
        } else if (name == "--format" || name == "--output") {
            return commandLineError("параметр " + std::string(name)
                                    + " задан без значения или дважды");
        } else {
            return commandLineError("неизвестный параметр " + std::string(arg)
                                    + " (справка: rudder-loads --help)");
        }
    }
    return std::nullopt;
}

int runCalcCommand(const Invocation& call) {
    CalcRequest request;
    if (const std::optional<int> wrong = readFileArguments(call.arguments, request)) {
        return *wrong;
    }
    if (request.files.empty()) {
        return commandLineError("после --calc нужен хотя бы один файл (справка: rudder-loads "
                                "--help)");
    }
    std::ios::sync_with_stdio(false);
    return runCalc(request, loadDesignFile, std::cout, std::cerr);
}

} // namespace rudder::cli
