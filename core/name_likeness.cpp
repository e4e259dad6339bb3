/*
 * Reduces names to code points and tests whether two such strings differ by a single slip.
 * oneLetterOff compares element by element, so it needs names that skeleton has already reduced.
 */
#include "core/name_likeness.h"

#include "core/json_text.h"
#include "core/text_match.h"

#include <algorithm>
#include <utility>

namespace rudder {

namespace {

// The Latin letter that a Russian one is drawn as, or the letter itself: a
// name typed with the keyboard switched halfway ("аboveWаter") looks right
// and yet is another name.
char32_t lookalike(char32_t letter) {
    // Small letters only, so skeleton folds the case first. Pairs such as в and b or н and h look
    // alike as capitals.
    static constexpr std::pair<char32_t, char32_t> pairs[] = {
        {U'а', U'a'}, {U'в', U'b'}, {U'е', U'e'}, {U'к', U'k'}, {U'м', U'm'}, {U'н', U'h'},
        {U'о', U'o'}, {U'р', U'p'}, {U'с', U'c'}, {U'т', U't'}, {U'у', U'y'}, {U'х', U'x'},
    };
    for (const auto& [russian, latin] : pairs) {
        if (letter == russian) {
            return latin;
        }
    }
    return letter;
}

} // namespace

std::u32string skeleton(std::string_view name) {
    const std::string folded = foldedCase(name);
    std::u32string out;
    std::string_view rest = folded;
    while (!rest.empty()) {
        if (const std::size_t space = spaceAt(rest)) {
            rest.remove_prefix(space);
            continue;
        }
        const auto lead = static_cast<unsigned char>(rest.front());
        if (lead == '_' || lead == '-') {
            rest.remove_prefix(1);
            continue;
        }
        // At least 1, so that the loop advances even where utf8Sequence gives 0.
        const std::size_t length = lead < 0x80 ? 1 : std::max<std::size_t>(utf8Sequence(rest), 1);
        // The mask keeps the lead byte's payload: bytes D0 B0 give 0xD0 & 0x1F = 0x10, then 0x10
        // << 6 | 0x30 = 0x430, the letter а.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<unsigned char>(rest[i]) & 0x3F);
        }
        out.push_back(lookalike(code));
        rest.remove_prefix(length);
    }
    return out;
}

bool oneLetterOff(std::u32string_view a, std::u32string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() - b.size() > 1) {
        return false;
    }
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i]) {
        ++i;
    }
    if (a.size() != b.size()) {
        // a, the longer one after the swap, has the extra letter at i: "speed" and "sped" part at
        // 3, and "d" is left in both.
        return a.substr(i + 1) == b.substr(i);
    }
    if (i == a.size()) {
        return false; // the same
    }
    if (a.substr(i + 1) == b.substr(i + 1)) {
        return true;
    }
    // Two neighbours swapped: "angle" and "angel" part at 3, where "le" mirrors "el".
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i]
           && a.substr(i + 2) == b.substr(i + 2);
}

} // namespace rudder
