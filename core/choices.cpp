/*
 * Matches a table cell's text to a choice's value and builds the lists of spellings for help and
 * messages, all from the Choice tables. Matching tries the exact word first, then a case-folded
 * comparison with words and aliases, and yields nullopt when both fail.
 */
#include "core/choices.h"

#include "core/text_match.h"

namespace rudder {

template <typename T, std::size_t N>
std::optional<T> choiceFromText(const Choice<T, N>& choice, std::string_view text) {
    const std::string_view bare = trimmed(text);
    if (bare.empty()) {
        return choice.start;
    }
    if (const std::optional<T> exact = choiceFromWord(choice, bare)) {
        return exact; // the usual spelling, at no cost
    }
    // For " SIDE " the trimmed SIDE misses the exact word, then matches side once both are folded,
    // giving RudderPlacement::Side.
    const std::string key = foldedCase(bare);
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (key == foldedCase(s.word)) {
            return s.value;
        }
        for (const std::string_view alias : s.aliases) {
            if (!alias.empty() && key == foldedCase(alias)) {
                return s.value;
            }
        }
    }
    return std::nullopt;
}

template <typename T, std::size_t N> std::string acceptedSpellings(const Choice<T, N>& choice) {
    std::string out;
    const bool aliasesListed = choice.aliasNote.empty();
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        // With an alias note only the words are listed; without one, aboveWaterChoice gives "true,
        // 1, да, false, 0, нет".
        for (const std::string_view spelling : {s.word, s.aliases[0], s.aliases[1]}) {
            if (!spelling.empty() && (aliasesListed || spelling == s.word)) {
                out += out.empty() ? "" : ", ";
                out += spelling;
            }
        }
    }
    if (!aliasesListed) {
        out += " — " + std::string(choice.aliasNote);
    }
    return out;
}

template <typename T, std::size_t N> std::string fileWords(const Choice<T, N>& choice) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            // With four words the joints are comma, comma, или; with two, или alone.
            out += i + 1 == N ? " или " : ", ";
        }
        out += "«" + std::string(choice.spellings[i].word) + "»";
    }
    if (!choice.wordNote.empty()) {
        out += " (" + std::string(choice.wordNote) + ")";
    }
    return out;
}

#define RUDDER_CHOICE_FUNCTIONS(T, N)                                                              \
    template std::optional<T> choiceFromText(const Choice<T, N>&, std::string_view);               \
    template std::string acceptedSpellings(const Choice<T, N>&);                                   \
    template std::string fileWords(const Choice<T, N>&);
// The templates are defined in this source only, so each pair of T and N in use needs its line
// here; a choice that gains a spelling changes N and would otherwise fail to link.
RUDDER_CHOICE_FUNCTIONS(RudderPlacement, 2)
RUDDER_CHOICE_FUNCTIONS(ShipClass, 4)
RUDDER_CHOICE_FUNCTIONS(bool, 2)
#undef RUDDER_CHOICE_FUNCTIONS

} // namespace rudder
