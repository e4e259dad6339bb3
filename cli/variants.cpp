#include "cli/variants.h"

#include "cli/text_encoding.h"
#include "core/load_diagram.h"
#include "core/messages.h"
#include "core/name_likeness.h"
#include "core/number_text.h"
#include "core/plausibility.h"
#include "core/text_match.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace rudder::cli {

namespace {

// "ячейка", "ячейки" or "ячеек", as the number before it asks.
std::string_view cellsWord(std::size_t n) {
    if (n % 10 == 1 && n % 100 != 11) {
        return "ячейка";
    }
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) {
        return "ячейки";
    }
    return "ячеек";
}

std::string choiceError(std::string_view column, std::string_view text, std::string_view accepted) {
    return "Столбец «" + std::string(column) + "»: значение «" + std::string(text)
           + "» не распознано; допустимы " + std::string(accepted) + ".";
}

} // namespace

std::array<float, 9> resultValues(const RudderLoads& loads) {
    std::array<float, 9> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = resultValue(loads, resultFields[i]);
    }
    return values;
}

std::array<double, 4> stockValues(const StockSizing& stock) {
    return {stock.largest.moment, stock.diameter, stock.mainGearPower, stock.auxiliaryGearPower};
}

void addStock(VariantOutcome& outcome) {
    if (!outcome.loads) {
        return;
    }
    try {
        outcome.stock =
            sizeStock(calculateLoadDiagram(outcome.input), outcome.allowableShearStress);
    } catch (const CalculationError& e) {
        outcome.error = calculationErrorMessage(e);
    }
}

std::string warningText(const VariantOutcome& outcome, char decimalSeparator) {
    if (!outcome.loads) {
        return {};
    }
    return warningLine(plausibilityWarnings(outcome.input, decimalSeparator));
}

// The outcome of one run of the calculation, its errors in words.
VariantOutcome evaluate(const Design& design, char decimalSeparator, RunOutcome* whole) {
    VariantOutcome out;
    out.decimalSeparator = decimalSeparator;
    try {
        const RunOutcome run = runCalculation(design, decimalSeparator);
        if (whole) {
            *whole = run;
        }
        if (run.check == InputCheck::Ok) {
            // A batch takes the design whole: its stock's [τ] is read as
            // every field, and a bad one fails the design as any would.
            const Field stock = Field::allowableShearStress;
            out.allowableShearStress = readFieldValue(stock, design.text(stock), decimalSeparator);
            out.loads = run.loads();
            out.input = run.input;
        } else {
            out.error = rangeMessage(run.check);
        }
    } catch (const FieldError& e) {
        out.error = fieldErrorMessage(e.field(), e.fault());
    } catch (const CalculationError& e) {
        out.error = calculationErrorMessage(e);
    }
    return out;
}

namespace {

// Two columns without a name, by their places counted from 1.
std::string unnamedFault(std::size_t first, std::size_t second) {
    return "у столбцов " + std::to_string(first + 1) + " и " + std::to_string(second + 1)
           + " нет названия; назовите их или удалите";
}

} // namespace

VariantColumns::VariantColumns(const std::vector<std::string>& header)
    : roles_(header.size()), answers_(header.size(), -1) {
    readHeader(header, false);
}

VariantColumns::VariantColumns(const std::vector<std::string>& header, Answers)
    : roles_(header.size()), answers_(header.size(), -1) {
    readHeader(header, true);
}

void VariantColumns::readHeader(const std::vector<std::string>& header, bool answers) {
    struct Known {
        std::string_view name;
        std::string folded;
        std::u32string skeleton;
        Column column;
    };
    // The known names, each with the role it gives, from the tables of
    // the fields and the choices.
    static const std::vector<Known> known = [] {
        std::vector<Known> names;
        const auto add = [&names](std::string_view name, Column column) {
            names.push_back({name, foldedCase(name), skeleton(name), column});
        };
        for (const FieldFacts& f : allFields) {
            add(f.key, Column{Role::Input, f.field});
        }
        add(placementChoice.key, Column{Role::Placement});
        add(shipClassChoice.key, Column{Role::ShipClass});
        add(aboveWaterChoice.key, Column{Role::AboveWater});
        return names;
    }();
    // The columns of the results, which the rows' own columns must not
    // repeat, also in another case.
    // The answers a table of answers may give come first, in the order of
    // answerIndex.
    static const std::vector<std::string> results = [] {
        std::vector<std::string> names;
        names.reserve(resultColumns.size() + stockColumns.size() + 2);
        for (const std::string_view name : resultColumns) {
            names.push_back(foldedCase(name));
        }
        for (const StockColumn& c : stockColumns) {
            names.push_back(foldedCase(c.key));
        }
        names.push_back(foldedCase(warningColumn));
        names.push_back(foldedCase(errorColumn));
        return names;
    }();
    constexpr std::size_t answerCount = resultColumns.size() + stockColumns.size();
    const auto fail = [this](std::string fault) {
        if (fault_.empty()) {
            fault_ = std::move(fault);
        }
    };
    std::vector<bool> seen(known.size());
    std::array<bool, titleFields.size()> seenTitle{};
    // The carried columns so far, by their names.
    std::unordered_map<std::string_view, std::size_t> passed;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        if (const std::size_t mark = name.find("\xEF\xBB\xBF"); mark != std::string_view::npos) {
            std::string shown(name);
            shown.erase(mark, 3);
            fail("в названии столбца «" + shown
                 + "» стоит метка порядка байтов (U+FEFF), а она допустима только в самом "
                   "начале файла");
            continue;
        }
        const std::string folded = foldedCase(name);
        const auto match = std::find_if(known.begin(), known.end(),
                                        [&folded](const Known& k) { return k.folded == folded; });
        if (match != known.end()) {
            const auto k = static_cast<std::size_t>(match - known.begin());
            if (seen[k]) {
                if (repeated_.empty()) {
                    repeated_ = name;
                }
                fail("столбец «" + std::string(name) + "» назван дважды");
                continue;
            }
            seen[k] = true;
            roles_[i] = match->column;
            // [τ] alone makes no design to calculate.
            namesAnyInput_ = namesAnyInput_
                             || (match->column.role == Role::Input
                                 && facts(match->column.field).window == FieldWindow::Main);
            continue;
        }
        // The title page's columns are carried along as well, and read for
        // the note; never taken for a slip of another name.
        if (const auto title =
                std::find_if(titleFields.begin(), titleFields.end(),
                             [&folded](const TitleFieldFacts& f) { return f.key == folded; });
            title != titleFields.end()) {
            const auto t = static_cast<std::size_t>(title - titleFields.begin());
            if (seenTitle[t]) {
                if (repeated_.empty()) {
                    repeated_ = name;
                }
                fail("столбец «" + std::string(name) + "» назван дважды");
                continue;
            }
            seenTitle[t] = true;
            roles_[i] = Column{Role::Title, Field::V, title->field};
            continue;
        }
        // A known name misspelt would be carried along, and its column read
        // as missing: empty fields, or the start choice without a word.
        const std::u32string bare = skeleton(name);
        const auto like = std::find_if(known.begin(), known.end(), [&bare](const Known& k) {
            return meantAs(k.skeleton, bare);
        });
        if (like != known.end()) {
            fail("столбец «" + std::string(name) + "» похож на «" + std::string(like->name)
                 + "», но назван не так; исправьте название или, если это другой столбец, "
                   "назовите его иначе");
            continue;
        }
        // The results go into the same object of JSON and the same row of
        // CSV: no key may stand there twice.
        const auto result = std::find(results.begin(), results.end(), folded);
        const auto resultIndex = static_cast<std::size_t>(result - results.begin());
        // An answer's column misspelt would be carried along, and its
        // answers never checked.
        if (answers && resultIndex >= answerCount) {
            static const std::vector<std::pair<std::string_view, std::u32string>> answerNames = [] {
                std::vector<std::pair<std::string_view, std::u32string>> names;
                names.reserve(resultColumns.size() + stockColumns.size());
                for (const std::string_view n : resultColumns) {
                    names.emplace_back(n, skeleton(n));
                }
                for (const StockColumn& c : stockColumns) {
                    names.emplace_back(c.key, skeleton(c.key));
                }
                return names;
            }();
            const auto meant =
                std::find_if(answerNames.begin(), answerNames.end(),
                             [&bare](const auto& a) { return meantAs(a.second, bare); });
            if (meant != answerNames.end()) {
                fail("столбец «" + std::string(name) + "» похож на столбец ответов «"
                     + std::string(meant->first)
                     + "», но назван не так; исправьте название или назовите его иначе");
                continue;
            }
        }
        if (answers && resultIndex < answerCount) {
            if (std::find(answers_.begin(), answers_.end(), static_cast<int>(resultIndex))
                != answers_.end()) {
                fail("столбец «" + std::string(name) + "» назван дважды");
            }
            answers_[i] = static_cast<int>(resultIndex);
            continue;
        }
        if (result != results.end()) {
            fail("столбец «" + std::string(name)
                 + "» назван как столбец результатов; переименуйте его");
            continue;
        }
        const auto [twin, added] = passed.emplace(name, i);
        if (!added) {
            if (name.empty()) {
                fail(unnamedFault(twin->second, i));
            } else {
                if (repeated_.empty()) {
                    repeated_ = name;
                }
                fail("столбец «" + std::string(name) + "» назван дважды");
            }
        }
    }
}

// A cell that is one of the spellings exactly, as nearly every cell of a
// table is: found without folding the case of every spelling for it.
template <typename T, std::size_t N>
std::optional<T> exactChoice(const Choice<T, N>& choice, std::string_view text) {
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (s.word == text
            || std::find(s.aliases.begin(), s.aliases.end(), text) != s.aliases.end()) {
            return s.value;
        }
    }
    return std::nullopt;
}

// The cell's choice into the design, or why it is none.
template <typename T, std::size_t N>
std::string readChoice(const Choice<T, N>& choice, const std::string& text, T& into) {
    if (!text.empty()) {
        if (const std::optional<T> value = exactChoice(choice, text)) {
            into = *value;
            return {};
        }
    }
    if (const std::optional<T> value = choiceFromText(choice, text)) {
        into = *value;
        return {};
    }
    return choiceError(choice.key, text, acceptedSpellings(choice));
}

// Whether a number's text has a mark between its digits that the table
// cannot mean: its delimiter tells the decimal separator, so the other one
// is a group separator to whoever wrote it ("600.000" under semicolons is six
// hundred thousand), as is a space or an apostrophe. Such a text is no
// number, however the window would read it.
bool groupedNumber(std::string_view text, char decimalSeparator) {
    const char other = decimalSeparator == ',' ? '.' : ',';
    std::string digits;
    bool marked = false;
    while (!text.empty()) {
        std::size_t mark = spaceAt(text);
        if (mark == 0 && (text.front() == other || text.front() == '\'')) {
            mark = 1;
        } else if (mark == 0 && text.substr(0, 3) == "\u2019") { // ’
            mark = 3;
        }
        if (mark > 0) {
            marked = true;
            text.remove_prefix(mark);
            continue;
        }
        digits.push_back(text.front());
        text.remove_prefix(1);
    }
    return marked && readsAsNumber(digits, decimalSeparator);
}

std::string groupedNumberError(std::string_view column, std::string_view text,
                               char decimalSeparator) {
    const bool comma = decimalSeparator == ',';
    return "Столбец «" + std::string(column) + "»: «" + std::string(text)
           + "» не прочитано как число: в этой таблице (ячейки через «" + (comma ? ";" : ",")
           + "») дробную часть отделяет " + (comma ? "запятая" : "точка")
           + ", а разряды ничем не разделяются.";
}

// The bytes that make a number's cell worth a closer look: a space or a
// tab, which may stand around it or between its digits, the other
// separator, an apostrophe, and the start of any character beyond ASCII (a
// space of Unicode, ’). Nearly every cell has none of them, and is read as it
// stands at the cost of one look at each byte.
constexpr std::array<bool, 256> closerLookUnder(char decimalSeparator) {
    std::array<bool, 256> marks{};
    for (const char c : {' ', '\t', '\'', decimalSeparator == ',' ? '.' : ','}) {
        marks[static_cast<unsigned char>(c)] = true;
    }
    for (std::size_t byte = 0x80; byte < marks.size(); ++byte) {
        marks[byte] = true;
    }
    return marks;
}

std::string VariantColumns::readDesign(const std::vector<std::string>& row, Design& design,
                                       char decimalSeparator) const {
    static constexpr std::array<bool, 256> underComma = closerLookUnder(',');
    static constexpr std::array<bool, 256> underPoint = closerLookUnder('.');
    const std::array<bool, 256>& marks = decimalSeparator == ',' ? underComma : underPoint;
    const std::size_t n = std::min(row.size(), roles_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& text = row[i];
        std::string error;
        switch (roles_[i].role) {
        case Role::PassThrough:
            break;
        case Role::Title:
            design.titlePage[roles_[i].title] = trimmed(text);
            break;
        case Role::Input: {
            // Cells are short: no branch for each byte.
            bool marked = false;
            for (const char c : text) {
                marked |= marks[static_cast<unsigned char>(c)];
            }
            if (!marked) {
                design.text(roles_[i].field) = text;
                break;
            }
            const std::string_view number = trimmed(text);
            if (groupedNumber(number, decimalSeparator)) {
                error = groupedNumberError(fieldKey(roles_[i].field), number, decimalSeparator);
            }
            design.text(roles_[i].field) = number;
            break;
        }
        case Role::Placement:
            error = readChoice(placementChoice, text, design.placement);
            break;
        case Role::ShipClass:
            error = readChoice(shipClassChoice, text, design.shipClass);
            break;
        case Role::AboveWater:
            error = readChoice(aboveWaterChoice, text, design.aboveWater);
            break;
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

std::string VariantColumns::fill(const std::vector<std::string>& row, Design& design,
                                 char decimalSeparator) const {
    // Cells that do not line up with the header would be read under other
    // columns' names, or a missing choice taken for the start one.
    if (row.size() != roles_.size()) {
        return "В строке " + std::to_string(row.size()) + " " + std::string(cellsWord(row.size()))
               + ", в заголовке " + std::to_string(roles_.size()) + ".";
    }
    for (const FieldFacts& f : allFields) {
        design.text(f.field) = f.start;
    }
    design.placement = placementChoice.start;
    design.shipClass = shipClassChoice.start;
    design.aboveWater = aboveWaterChoice.start;
    for (std::string& text : design.titlePage.texts) {
        text.clear();
    }
    return readDesign(row, design, decimalSeparator);
}

VariantOutcome VariantColumns::evaluate(const std::vector<std::string>& row,
                                        char decimalSeparator) const {
    // One design to a thread, made afresh for each row but for the storage
    // of its texts, which a row's cells fit.
    thread_local Design design;
    if (std::string error = fill(row, design, decimalSeparator); !error.empty()) {
        VariantOutcome out;
        out.error = std::move(error);
        out.decimalSeparator = decimalSeparator;
        return out;
    }
    return rudder::cli::evaluate(design, decimalSeparator);
}

std::optional<Design> VariantColumns::rowDesign(const std::vector<std::string>& row,
                                                char decimalSeparator, std::string& error) const {
    Design design;
    error = fill(row, design, decimalSeparator);
    if (!error.empty()) {
        return std::nullopt;
    }
    return design;
}

} // namespace rudder::cli
