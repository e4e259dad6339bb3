#pragma once

// The three choices of the main window (the rudder's placement, the ship's
// class, whether the rudder breaks the surface), each with every spelling the
// program writes or accepts. Design files, variants tables, the command
// line's help and its messages are all made from these tables.

#include "core/rudder_input.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rudder {

template <typename T> struct ChoiceSpelling {
    T value;
    // What design files and results tables write.
    std::string_view word;
    // The choice in Russian words, for people: "бортовой".
    std::string_view russian;
    // Also accepted in a variants table, as is the word; Latin and Cyrillic,
    // in any case.
    std::array<std::string_view, 2> aliases;
    // The windows' control of the value is named for it: the main window's
    // option "opt" and this (optBort), the print sheet's line "lbl" and this
    // (lblBort). The check box of a yes-or-no choice is "chk" and the name
    // of its yes (chkR).
    std::string_view form = {};
};

template <typename T, std::size_t N> struct Choice {
    std::string_view key; // the design file's key and the table's column
    std::string_view caption;
    T start; // the window's choice at start, and what an empty cell means
    std::array<ChoiceSpelling<T>, N> spellings;
    // Where the aliases look just like the words (Cyrillic letters that
    // match Latin ones), the lists name the words with this note instead.
    std::string_view aliasNote = {};
    // And the note that the design file's words need then.
    std::string_view wordNote = {};
};

inline constexpr Choice<RudderPlacement, 2> placementChoice = {
    "placement",
    "Расположение руля",
    RudderPlacement::Side,
    {{
        {RudderPlacement::Side, "side", "бортовой", {"бортовой", ""}, "Bort"},
        {RudderPlacement::CentrePlane, "centre-plane", "в ДП", {"center-plane", "ДП"}, "DP"},
    }},
};

inline constexpr Choice<ShipClass, 4> shipClassChoice = {
    "shipClass",
    "Класс судна",
    ShipClass::O,
    {{
        {ShipClass::O, "O", "О", {"О", ""}, "O"},
        {ShipClass::M, "M", "М", {"М", ""}, "M"},
        {ShipClass::P, "P", "Р", {"Р", ""}, "P"},
        {ShipClass::L, "L", "Л", {"Л", ""}, "L"},
    }},
    "латинскими или русскими буквами",
    "латинскими буквами",
};

// In a design file this one is a JSON true or false, the same two words.
inline constexpr Choice<bool, 2> aboveWaterChoice = {
    "aboveWater",
    "Руль выступает над поверхностью воды",
    false,
    {{
        {true, "true", "да", {"1", "да"}, "R"},
        {false, "false", "нет", {"0", "нет"}},
    }},
};

// Calls f with each choice in turn, in the window's order, for what lists
// them all (help, documents' checks).
template <typename F> constexpr void forEachChoice(F&& f) {
    f(placementChoice);
    f(shipClassChoice);
    f(aboveWaterChoice);
}
inline constexpr std::size_t choiceCount = 3;

template <typename T, std::size_t N>
constexpr const ChoiceSpelling<T>& spellingOf(const Choice<T, N>& choice, T value) {
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (s.value == value) {
            return s;
        }
    }
    return choice.spellings.front();
}

// The sheet's and the note's words for the value: "Класс судна : О".
template <typename T, std::size_t N> std::string choiceLine(const Choice<T, N>& choice, T value) {
    return std::string(choice.caption) + " : " + std::string(spellingOf(choice, value).russian);
}

template <typename T, std::size_t N>
constexpr std::string_view choiceWord(const Choice<T, N>& choice, T value) {
    return spellingOf(choice, value).word;
}

// The value a table's cell names: any spelling, blanks around it and case
// aside; an empty cell is the start choice; none for anything else.
template <typename T, std::size_t N>
std::optional<T> choiceFromText(const Choice<T, N>& choice, std::string_view text);

// The design file's words only, exactly as written.
template <typename T, std::size_t N>
std::optional<T> choiceFromWord(const Choice<T, N>& choice, std::string_view word) {
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (s.word == word) {
            return s.value;
        }
    }
    return std::nullopt;
}

// Every accepted spelling, for help and messages: "side, бортовой,
// centre-plane, center-plane, ДП"; "O, M, P, L — латинскими или русскими
// буквами".
template <typename T, std::size_t N> std::string acceptedSpellings(const Choice<T, N>& choice);

// The design file's words, each in «»: "«side» или «centre-plane»",
// "«O», «M», «P» или «L» (латинскими буквами)".
template <typename T, std::size_t N> std::string fileWords(const Choice<T, N>& choice);

} // namespace rudder
