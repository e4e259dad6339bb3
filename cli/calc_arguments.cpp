// --calc FILE... [--format csv|json] [--output OUT] [--jobs N] [--stock]
// [--delimiter ;|,|tab] [--decimal ,|.], the options anywhere after --calc,
// also as --format=json; --diagram, --check and --make-variants read theirs
// the same way.

#include "cli/calc_command.h"
#include "cli/commands.h"
#include "files/command_failure.h"
#include "files/input_file.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace rudder::cli {

// Fills the request in place and returns nothing on success, or the exit code once the refusal has
// been reported. Fields whose option is absent keep what the caller put there, so defaults are set
// before the call. After a refusal the request may be partly filled. Whether at least one file was
// named, and whether the options agree with each other, is left to the caller.
std::optional<int> readFileArguments(const std::vector<std::string>& args, CalcRequest& request) {
    bool formatGiven = false;
    bool outputGiven = false;
    bool jobsGiven = false;
    bool delimiterGiven = false;
    bool decimalGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Anything not starting with two dashes is a file name, a single "-" included. A bare "--"
        // goes on as an option and ends up as an unknown one.
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            request.files.push_back(args[i]);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // Stays unset when no value was given, which differs from an empty one: "--output=" has an
        // empty value, and "--stock=" has one too, so it does not match the plain --stock below.
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
        } else if ((name == "--format" || name == "--output" || name == "--jobs"
                    || name == "--delimiter" || name == "--decimal")
                   && i + 1 < args.size()) {
            // The next argument is consumed as it stands, even if it begins with two dashes. When
            // the option is the last argument there is nothing to take and the value stays unset.
            value = args[++i];
        }
        // A flag without a value; repeating it changes nothing, so it needs no record of being
        // given.
        if (name == "--stock" && !value) {
            request.stock = true;
        } else if (name == "--delimiter" && value && !delimiterGiven) {
            if (*value == ";" || *value == ",") {
                request.delimiter = value->front();
            } else if (*value == "tab" || *value == "\t") {
                request.delimiter = '\t';
            } else {
                return commandLineError("разделитель ячеек «" + *value
                                        + "» не подходит: нужен ;, , или tab");
            }
            delimiterGiven = true;
        } else if (name == "--decimal" && value && !decimalGiven) {
            if (*value == "," || *value == ".") {
                request.decimalSeparator = value->front();
            } else {
                return commandLineError("десятичный разделитель «" + *value
                                        + "» не подходит: нужна запятая (,) или точка (.)");
            }
            decimalGiven = true;
        } else if (name == "--format" && value && !formatGiven) {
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
        } else if (name == "--jobs" && value && !jobsGiven) {
            unsigned jobs = 0;
            const auto [end, fault] =
                std::from_chars(value->data(), value->data() + value->size(), jobs);
            // The whole text must be the number: "4x" stops before its end and is refused, as are
            // an empty value, a minus sign and a number too large for the type.
            if (fault != std::errc() || end != value->data() + value->size() || jobs == 0
                || jobs > 1024) {
                return commandLineError("число потоков " + *value
                                        + " не подходит: нужно целое от 1 до 1024");
            }
            request.jobs = jobs;
            // Reached by a known option that failed its own branch above, for want of a value, for
            // an empty output name or for a second use. It must stay after those branches and
            // before the unknown option.
            jobsGiven = true;
        } else if (name == "--format" || name == "--output" || name == "--jobs"
                   || name == "--delimiter" || name == "--decimal") {
            return commandLineError("параметр " + std::string(name)
                                    + " задан без значения или дважды");
        } else {
            return unknownOption(arg);
        }
    }
    return std::nullopt;
}

// Run once all arguments are read, because options come in any order and neither can be judged
// until both are known. A 0 in either field means that the option was not given.
std::optional<int> checkDialectArguments(const CalcRequest& request) {
    if (request.format == ResultFormat::Json
        && (request.delimiter != 0 || request.decimalSeparator != 0)) {
        return commandLineError("--delimiter и --decimal задают вид CSV; с --format json они не "
                                "нужны");
    }
    // The first test is needed because two options left out are both 0 and would count as equal. A
    // single option given passes here, whatever its character.
    if (request.delimiter != 0 && request.delimiter == request.decimalSeparator) {
        return commandLineError(std::string("разделитель ячеек и десятичный разделитель не могут "
                                            "быть одним знаком «")
                                + request.delimiter + "»");
    }
    return std::nullopt;
}

int runCalcCommand(const std::vector<std::string>& arguments, const DesignLoader& loadDesign) {
    CalcRequest request;
    // Set before the arguments are read, so that --jobs replaces it.
    request.jobs = availableProcessors();
    if (const std::optional<int> wrong = readFileArguments(arguments, request)) {
        return *wrong;
    }
    if (request.files.empty()) {
        return commandLineError("после --calc нужен хотя бы один файл (справка: rudder-loads "
                                "--help)");
    }
    if (const std::optional<int> wrong = checkDialectArguments(request)) {
        return *wrong;
    }
    // Frees the C++ standard streams from keeping step with C stdio. It has to precede any input
    // or output on them, since its effect afterwards is implementation-defined.
    std::ios::sync_with_stdio(false);
    return runCalc(request, loadDesign, files::standardOutput(), files::standardError());
}

// Returns either the design or an empty one with the exit code of a failure already reported, so
// the caller only has to pass that code on. A path that cannot be used is a command line error; a
// file that opens but yields no design counts as a failed calculation.
DesignArgument readDesignArgument(const std::string& path, const DesignLoader& loadDesign) {
    try {
        // Told here as every command tells it: a missing file, a folder, a
        // device, a pipe (which could block), a file without the right to read.
        if (files::checkInputFile(path) != files::InputKind::Regular) {
            throw files::designNotInAFile(path);
        }
        // Opened only to learn whether it can be: a failure lands in the handler below, and the
        // file is closed again at the end of the block, before loadDesign receives the path.
        const files::InputFile file(path);
    } catch (const files::InputFileError& e) {
        return {std::nullopt, commandLineError(e.what())};
    }
    DesignLoad load = loadDesign(path);
    if (!load.design) {
        return {std::nullopt, files::report({load.error, someFailed})};
    }
    return {std::move(load.design), allCalculated};
}

// For a design whose calculation failed: the message starts with the file's name, and the code is
// the one for failed work, not for wrong usage.
int designNotCalculated(const std::string& path, const std::string& why) {
    return files::report({files::quoted(path) + ": " + why, someFailed});
}

// The refusals of arguments in these functions go through here, so they share one exit code;
// callers return it unchanged.
int commandLineError(const std::string& message) {
    return files::report({message, usageError});
}

// Takes the argument as typed, with any "=value" part, so the message shows exactly what was not
// understood.
int unknownOption(std::string_view option) {
    return commandLineError("неизвестный параметр " + std::string(option)
                            + " (справка: rudder-loads --help)");
}

} // namespace rudder::cli
