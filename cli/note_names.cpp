#include "cli/note_names.h"

#include "core/text_match.h"

#include <algorithm>
#include <array>

namespace rudder::cli {

namespace {

constexpr std::size_t longestPart = 100;

// The length of the invisible mark text starts with (a zero-width space or
// joiner, a direction mark or override, a byte order mark), or 0.
std::size_t invisibleAt(std::string_view text) {
    if (text.size() < 3) {
        return 0;
    }
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    if (text[0] == '\xE2' && b1 == 0x80
        && ((b2 >= 0x8B && b2 <= 0x8F) || (b2 >= 0xAA && b2 <= 0xAE))) {
        return 3; // U+200B … U+200F, U+202A … U+202E
    }
    if (text[0] == '\xE2' && b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) {
        return 3; // U+2066 … U+2069
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        return 3; // U+FEFF
    }
    return 0;
}

bool refusedByWindows(unsigned char c) {
    return c < 0x20 || c == 0x7F
           || std::string_view(R"(<>:"/\|?*)").find(static_cast<char>(c)) != std::string_view::npos;
}

// Without dots and spaces of any kind at either end.
std::string_view withoutDotsAround(std::string_view text) {
    for (;;) {
        const std::string_view bare = trimmed(text);
        const std::size_t first = bare.find_first_not_of('.');
        if (first == std::string_view::npos) {
            return {};
        }
        const std::size_t last = bare.find_last_not_of('.');
        const std::string_view inner = bare.substr(first, last - first + 1);
        if (inner == text) {
            return text;
        }
        text = inner;
    }
}

// The length of the name Windows keeps for a device that stem begins
// with, whatever extension follows it (CON, PRN, AUX, NUL, COM1 … COM9,
// LPT1 … LPT9, in any case), or 0.
std::size_t deviceNameAt(std::string_view stem) {
    std::string base(trimmed(stem.substr(0, stem.find('.'))));
    std::transform(base.begin(), base.end(), base.begin(), [](char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    for (const std::string_view name : {"CON", "PRN", "AUX", "NUL"}) {
        if (base == name) {
            return name.size();
        }
    }
    const bool numbered = base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT"))
                          && base[3] >= '1' && base[3] <= '9';
    return numbered ? 4 : 0;
}

} // namespace

std::string safeNamePart(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t mark = invisibleAt(text); mark > 0) {
            text.remove_prefix(mark);
            continue;
        }
        const auto c = static_cast<unsigned char>(text.front());
        // A control character of the C1 set (U+0080 … U+009F).
        if (c == 0xC2 && text.size() > 1 && static_cast<unsigned char>(text[1]) < 0xA0) {
            safe.push_back('_');
            text.remove_prefix(2);
            continue;
        }
        safe.push_back(refusedByWindows(c) ? '_' : static_cast<char>(c));
        text.remove_prefix(1);
    }
    std::string_view kept = withoutDotsAround(safe);
    if (kept.size() > longestPart) {
        std::size_t cut = longestPart;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0U) == 0x80U) {
            --cut; // not inside a character
        }
        kept = withoutDotsAround(kept.substr(0, cut));
    }
    return std::string(kept);
}

std::string noteStem(const TitlePage& page) {
    const std::string variant = safeNamePart(page[TitleField::variant]);
    std::string_view student = trimmed(page[TitleField::student]);
    for (std::size_t i = 0; i < student.size(); ++i) {
        if (spaceAt(student.substr(i)) > 0) {
            student = student.substr(0, i);
            break;
        }
    }
    const std::string surname = safeNamePart(student);
    std::string stem =
        variant.empty() || surname.empty() ? variant + surname : variant + "-" + surname;
    if (const std::size_t device = deviceNameAt(stem); device > 0) {
        stem.insert(device, 1, '_'); // stem starts with no space
    }
    return stem;
}

std::string NoteNames::claim(const std::string& stem, std::size_t line,
                             const std::function<bool(const std::string&)>& refused) {
    const std::string row = "строка-" + std::to_string(line);
    std::string marked = stem.empty() ? row : stem + "-" + row;
    const auto take = [&](const std::string& name) {
        if (taken_.count(foldedCase(name)) > 0 || (refused && refused(name))) {
            return false;
        }
        taken_.insert(foldedCase(name));
        return true;
    };
    if (!stem.empty() && take(stem)) {
        return stem;
    }
    if (take(marked)) {
        return marked;
    }
    for (std::size_t n = 2;; ++n) {
        if (std::string name = marked + "-" + std::to_string(n); take(name)) {
            return name;
        }
    }
}

} // namespace rudder::cli
