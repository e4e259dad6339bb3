#pragma once

// The title page of a course project's note: who wrote it, for whom and
// where. Design files keep it as an object of these keys, a variants table
// as columns of the same names, and the dialog shows the captions.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rudder {

enum class TitleField { institution, work, student, group, variant, teacher, city, year };

struct TitleFieldFacts {
    TitleField field;
    std::string_view key;     // in design files and as a table's column
    std::string_view caption; // as the dialog labels it, without the colon
};

inline constexpr auto titleFields = std::to_array<TitleFieldFacts>({
    {TitleField::institution, "institution", "Учебное заведение"},
    {TitleField::work, "work", "Название работы"},
    {TitleField::student, "student", "Студент"},
    {TitleField::group, "group", "Группа"},
    {TitleField::variant, "variant", "Вариант"},
    {TitleField::teacher, "teacher", "Преподаватель"},
    {TitleField::city, "city", "Город"},
    {TitleField::year, "year", "Год"},
});

static_assert(
    [] {
        for (std::size_t i = 0; i < titleFields.size(); ++i) {
            if (static_cast<std::size_t>(titleFields[i].field) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the table stands in the order of TitleField");

constexpr std::optional<TitleField> titleFieldFromKey(std::string_view key) {
    for (const TitleFieldFacts& f : titleFields) {
        if (f.key == key) {
            return f.field;
        }
    }
    return std::nullopt;
}

// The texts as the user typed them; a page with every text empty is no page.
struct TitlePage {
    std::array<std::string, titleFields.size()> texts;

    std::string& operator[](TitleField f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& operator[](TitleField f) const { return texts[static_cast<std::size_t>(f)]; }
    bool empty() const {
        for (const std::string& text : texts) {
            if (!text.empty()) {
                return false;
            }
        }
        return true;
    }

    friend bool operator==(const TitlePage&, const TitlePage&) = default;
};

} // namespace rudder
