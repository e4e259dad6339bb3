#pragma once

// What the program knows about each of its sixteen inputs and nine results,
// written down once. Design files, the command line's tables, the window's
// fields and tool tips, the copied results and the messages all read these
// two tables, so that none of them can disagree with another.

#include "core/rudder_input.h"
#include "core/rudder_loads.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rudder {

// The inputs: the fifteen of the main window in the order of the input
// record (V, N ... xi), the order of files, tables and tool tips; then the
// diagram window's allowable shear stress [τ] of the stock, which no load
// formula reads.
enum class Field { V, N, L, B, T, hval, hv, Dv, Fp, H, br, J, K, z, xi, allowableShearStress };

// The window whose field the user types an input in.
enum class FieldWindow { Main, Diagram };

// A symbol as the windows draw it: a letter and what is set below it.
struct Symbol {
    std::string_view letter;
    std::string_view subscript;
};

struct FieldFacts {
    Field field;
    // The name in design files and in the header of a variants table, and
    // the main window's field is "txt" followed by it.
    std::string_view key;
    std::string_view caption; // as the window labels the field, without the colon
    Symbol symbol;
    std::string_view unit; // empty for the four quantities without one
    FieldWindow window;
    // Where the record keeps the value; none for [τ], which the record of
    // the load calculation does not hold.
    float RudderInput::*member;
    // The user writes 98 where the formulas want 0,98: the record keeps the
    // fraction.
    bool percent;
    // When «Вычислить» reads the field, from 0: it reads what the X̄ test needs
    // first, and the fields after X̄ only once X̄ has passed. -1 for a field
    // that «Вычислить» does not read.
    int readingStep;
    // The text a new design holds.
    std::string_view start;
    // For a field whose value must be above zero, what its message says of
    // one that is not; empty where any number converts. (X̄ and λ have
    // ranges of their own, which the calculation's tests check.)
    std::string_view notPositive;
};

// Every input, by Field. The fifteen of the main window come first, so that
// the record's fifteen are a prefix of this table.
inline constexpr auto allFields = std::to_array<FieldFacts>({
    // clang-format off
    {Field::V, "V", "Скорость судна", {"ϑ", ""}, "м/с", FieldWindow::Main, &RudderInput::V, false, 4, "", ""},
    {Field::N, "N", "Мощность дизеля", {"N", ""}, "Вт", FieldWindow::Main, &RudderInput::N, false, 1, "", ""},
    {Field::L, "L", "Расчетная длина судна", {"L", ""}, "м", FieldWindow::Main, &RudderInput::L, false, 5, "", ""},
    {Field::B, "B", "Расчетная ширина судна", {"B", ""}, "м", FieldWindow::Main, &RudderInput::B, false, 6, "", ""},
    {Field::T, "T", "Наибольшая осадка", {"T", ""}, "м", FieldWindow::Main, &RudderInput::T, false, 7, "", ""},
    {Field::hval, "hval", "КПД валопровода", {"η", "вал"}, "%", FieldWindow::Main, &RudderInput::hval, true, 3, "", ""},
    {Field::hv, "hv", "КПД гребного винта", {"η", "в"}, "%", FieldWindow::Main, &RudderInput::hv, true, 2, "", ""},
    {Field::Dv, "Dv", "Диаметр гребного винта", {"D", "в"}, "м", FieldWindow::Main, &RudderInput::Dv, false, 10, "", ""},
    {Field::Fp, "Fp", "Площадь пера руля", {"F", "p"}, "м²", FieldWindow::Main, &RudderInput::Fp, false, 11, "", ""},
    {Field::H, "H", "Высота руля", {"h", ""}, "м", FieldWindow::Main, &RudderInput::H, false, 9, "", ""},
    {Field::br, "br", "Длина руля", {"b", ""}, "м", FieldWindow::Main, &RudderInput::br, false, 14, "", ""},
    {Field::J, "J", "Относительное удлинение руля", {"λ", ""}, "", FieldWindow::Main, &RudderInput::J, false, 0, "", ""},
    {Field::K, "K", "Коэффициент компенсации", {"K", ""}, "", FieldWindow::Main, &RudderInput::K, false, 13, "", ""},
    {Field::z, "z", "Коэффициент полноты водоизмещения", {"δ", ""}, "", FieldWindow::Main, &RudderInput::z, false, 8, "", ""},
    {Field::xi, "xi", "Отстояние сечения от передней кромки профиля в % от длины руля", {"X̄", ""}, "", FieldWindow::Main, &RudderInput::xi, false, 12, "", ""},
    // A stock steel of 235 Н/мм² yield allows 68.
    {Field::allowableShearStress, "allowableShearStress", "Допускаемое напряжение кручения [τ]", {"[τ]", ""}, "Н/мм²", FieldWindow::Diagram, nullptr, false, -1, "68", "напряжение должно быть больше нуля"},
    // clang-format on
});

constexpr bool inFieldOrder = [] {
    for (std::size_t i = 0; i < allFields.size(); ++i) {
        if (static_cast<std::size_t>(allFields[i].field) != i) {
            return false;
        }
    }
    return true;
}();
static_assert(inFieldOrder, "the table stands in the order of Field");

constexpr const FieldFacts& facts(Field f) {
    return allFields[static_cast<std::size_t>(f)];
}

// The fields of the main window: the fifteen of the input record, which
// «Вычислить» reads, in record order.
inline constexpr std::size_t recordFieldCount = [] {
    std::size_t count = 0;
    for (const FieldFacts& f : allFields) {
        count += f.window == FieldWindow::Main ? 1 : 0;
    }
    return count;
}();
inline constexpr std::array<FieldFacts, recordFieldCount> inputFields = [] {
    std::array<FieldFacts, recordFieldCount> record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = allFields[i];
    }
    return record;
}();

constexpr bool recordFieldsFirst = [] {
    for (const FieldFacts& f : allFields) {
        const bool inRecord = static_cast<std::size_t>(f.field) < recordFieldCount;
        if (inRecord != (f.window == FieldWindow::Main) || inRecord != (f.member != nullptr)
            || inRecord != (f.readingStep >= 0)) {
            return false;
        }
    }
    return true;
}();
static_assert(recordFieldsFirst,
              "the main window's fields, and only they, are the record's and are read by "
              "«Вычислить»");

// Every field of the record in record order, for a loop over them.
inline constexpr std::array<Field, recordFieldCount> recordOrder = [] {
    std::array<Field, recordFieldCount> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = inputFields[i].field;
    }
    return order;
}();

// Shorthands for the table's columns.
constexpr std::string_view fieldKey(Field f) {
    return facts(f).key;
}
constexpr std::string_view fieldCaption(Field f) {
    return facts(f).caption;
}
constexpr std::string_view fieldUnit(Field f) {
    return facts(f).unit;
}
// Only for a field of the record.
inline float& fieldMember(RudderInput& input, Field f) {
    return input.*facts(f).member;
}
inline float fieldMember(const RudderInput& input, Field f) {
    return input.*facts(f).member;
}

// The field of the record of that exact key ("hval"), or none.
constexpr std::optional<Field> fieldFromKey(std::string_view key) {
    for (const FieldFacts& f : inputFields) {
        if (f.key == key) {
            return f.field;
        }
    }
    return std::nullopt;
}

// The nine results, each case's force, arm and moment in turn.
struct ResultFacts {
    std::string_view key; // in the command line's output: "forceAhead"
    LoadCase loadCase;
    std::string_view caption;   // "Момент на баллере руля"
    std::string_view caseWords; // "задний ход"
    Symbol symbol;
    std::string_view unit;
    float CaseLoads::*member;
};

// The results' units, one for each kind of load.
inline constexpr std::string_view forceUnit = "Н";
inline constexpr std::string_view armUnit = "м";
inline constexpr std::string_view momentUnit = "Н·м";

inline constexpr std::string_view forceCaption =
    "Нормальная составляющая силы давления воды на перо руля";
inline constexpr std::string_view armCaption = "Плечо силы давления воды";
inline constexpr std::string_view momentCaption = "Момент на баллере руля";

inline constexpr std::array<ResultFacts, 9> resultFields = {{
    {"forceAhead",
     LoadCase::Ahead,
     forceCaption,
     "передний ход",
     {"P", "n"},
     forceUnit,
     &CaseLoads::force},
    {"armAhead", LoadCase::Ahead, armCaption, "передний ход", {"Y", "o"}, armUnit, &CaseLoads::arm},
    {"momentAhead",
     LoadCase::Ahead,
     momentCaption,
     "передний ход",
     {"M", "b"},
     momentUnit,
     &CaseLoads::moment},
    {"forceAstern",
     LoadCase::Astern,
     forceCaption,
     "задний ход",
     {"P", "nз"},
     forceUnit,
     &CaseLoads::force},
    {"armAstern",
     LoadCase::Astern,
     armCaption,
     "задний ход",
     {"Y", "oз"},
     armUnit,
     &CaseLoads::arm},
    {"momentAstern",
     LoadCase::Astern,
     momentCaption,
     "задний ход",
     {"M", "bз"},
     momentUnit,
     &CaseLoads::moment},
    {"forceEmergency",
     LoadCase::Emergency,
     forceCaption,
     "запасной привод",
     {"P", "nзап"},
     forceUnit,
     &CaseLoads::force},
    {"armEmergency",
     LoadCase::Emergency,
     armCaption,
     "запасной привод",
     {"Y", "oзап"},
     armUnit,
     &CaseLoads::arm},
    {"momentEmergency",
     LoadCase::Emergency,
     momentCaption,
     "запасной привод",
     {"M", "bзап"},
     momentUnit,
     &CaseLoads::moment},
}};

// The windows name a result's field apart from its key: the main window's
// field and the print sheet's, in the order of resultFields.
struct ResultFormNames {
    std::string_view key;
    std::string_view window;
    std::string_view sheet;
};

inline constexpr std::array<ResultFormNames, 9> resultFormNames = {{
    {"forceAhead", "txtPP", "txtPPp"},
    {"armAhead", "txtY", "txtY"},
    {"momentAhead", "txtMP", "txtMPp"},
    {"forceAstern", "txtPZ", "txtPZp"},
    {"armAstern", "txtYz", "txtYz"},
    {"momentAstern", "txtMZ", "txtMZp"},
    {"forceEmergency", "txtPZa", "txtPZap"},
    {"armEmergency", "txtYx", "txtYx"},
    {"momentEmergency", "txtMZa", "txtMZap"},
}};

constexpr const ResultFormNames& formNames(const ResultFacts& result) {
    for (const ResultFormNames& names : resultFormNames) {
        if (names.key == result.key) {
            return names;
        }
    }
    return resultFormNames.front();
}

static_assert(
    [] {
        for (std::size_t i = 0; i < resultFields.size(); ++i) {
            if (resultFields[i].key != resultFormNames[i].key) {
                return false;
            }
        }
        return true;
    }(),
    "every result has its fields' names, in the same order");

// The print sheet's field of an input: "txt", its key and "p" (txtVp).
inline std::string sheetFieldName(Field f) {
    return "txt" + std::string(fieldKey(f)) + "p";
}

// "Момент на баллере руля, задний ход": a result named apart from the others
// of its case, as its field's accessible name and the copied table call it.
inline std::string resultName(const ResultFacts& result) {
    return std::string(result.caption) + ", " + std::string(result.caseWords);
}

inline float resultValue(const RudderLoads& loads, const ResultFacts& result) {
    return loads[result.loadCase].*result.member;
}

} // namespace rudder
