// --make-variants N [--seed S] [--output OUT] [--delimiter ;|,|tab]
// [--decimal ,|.]: a table of variants to hand out, semicolons and decimal
// commas unless asked otherwise, as a Russian spreadsheet opens it.

#include "cli/calc_output.h"
#include "cli/commands.h"
#include "cli/variant_maker.h"
#include "files/standard_streams.h"

#include <charconv>

namespace rudder::cli {

namespace {

// Takes the text only if all of it is one number: "12x" stops from_chars before the end, an empty
// text gives it nothing to read, and a value too large for T is reported as a fault. Leading
// spaces and a plus sign are refused too, and so is a minus for the unsigned types used here.
template <typename T> std::optional<T> wholeNumber(const std::string& text) {
    T value{};
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Takes the seed out of the arguments first and hands the others, in their order, to the shared
// reading of file arguments. Each wrong argument returns before writeOutput is called.
int runMakeVariantsCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> rest;
    std::optional<std::uint64_t> seed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        std::optional<std::string> value;
        if (arg.starts_with("--seed=")) {
            value = arg.substr(std::string_view("--seed=").size());
        } else if (arg == "--seed" && i + 1 < arguments.size()) {
            // Stepping i past the value keeps it out of rest, where it would pass for another
            // argument.
            value = arguments[++i];
        } else if (arg == "--seed") {
            return commandLineError("параметр --seed задан без значения");
        } else {
            rest.push_back(arg);
            continue;
        }
        // Checked before the new value is read, so a second seed is refused even if it equals the
        // first.
        if (seed) {
            return commandLineError("параметр --seed задан дважды");
        }
        seed = wholeNumber<std::uint64_t>(*value);
        if (!seed) {
            return commandLineError(
                "зерно «" + *value
                + "» не подходит: нужно целое число от 0 до 18446744073709551615");
        }
    }
    CalcRequest request;
    if (const std::optional<int> wrong = readFileArguments(rest, request)) {
        return *wrong;
    }
    // The count comes in as the one plain argument, so it stands where other commands have a file
    // name.
    if (request.files.size() != 1 || request.stock || request.format != ResultFormat::Csv) {
        return commandLineError("нужно: rudder-loads --make-variants N [--seed S] [--output ВЫХОД] "
                                "[--delimiter ;|,|tab] [--decimal ,|.]");
    }
    const std::optional<std::size_t> count = wholeNumber<std::size_t>(request.files.front());
    if (!count || *count == 0 || *count > mostMadeVariants) {
        return commandLineError("число вариантов «" + request.files.front()
                                + "» не подходит: нужно целое от 1 до "
                                + std::to_string(mostMadeVariants));
    }
    request.files.clear(); // the output is compared with no input
    if (const std::optional<int> wrong = checkDialectArguments(request)) {
        return *wrong;
    }
    CsvDialect dialect;
    try {
        dialect = resultDialect(request, ';');
    } catch (const CommandFailure& failure) {
        return files::report(failure);
    }
    // The optional tells a seed of 0 from none at all: 0 is used as given, and only a missing seed
    // falls back to the default.
    const std::vector<Design> designs = makeVariants(*count, seed.value_or(defaultVariantSeed));
    return writeOutput(request, files::standardOutput(), files::standardError(),
                       [&](std::ostream& out) { writeVariantsTable(out, designs, dialect); });
}

} // namespace rudder::cli
