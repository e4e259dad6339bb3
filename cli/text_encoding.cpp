/*
 * Tells UTF-8 from Windows-1251 and converts the second to the first. EncodingJudge runs two tests
 * side by side over the bytes, one for valid UTF-8 and one for bytes that rule out Windows-1251,
 * and keeps its state between pieces; verdict weighs them once everything has been fed.
 * judgeEncoding does this for a stream and then puts it back where it stood.
 */
#include "cli/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace rudder::cli {

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 is
// unassigned and kept as the control character of that number.
constexpr std::array<std::uint16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// For codes from 0x80 up; ASCII is copied by the caller. Below 0x800 two bytes are enough: 0x0410
// gives D0 90. Above that it takes three: 0x2116 gives E2 84 96.
void appendUtf8(std::string& out, std::uint16_t code) {
    if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

} // namespace

bool looksLikeUtf8(std::string_view text, bool moreFollows) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8Sequence(text);
        if (length == 0) {
            // Cut short by the end of text: a lead byte and what follows it
            // so far, all of the right kind.
            return moreFollows && text.size() < 4
                   && utf8Sequence(std::string(text) + "\x80\x80\x80") != 0;
        }
        text.remove_prefix(length);
    }
    return true;
}

void appendWindows1251AsUtf8(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else if (byte >= 0xC0) {
            appendUtf8(out, static_cast<std::uint16_t>(0x0410 + (byte - 0xC0)));
        } else {
            appendUtf8(out, upperHalf[byte - 0x80]);
        }
    }
}

const char* firstNotPlain(const char* from, const char* to, unsigned char low) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (; to - from >= 8; from += 8) {
        std::uint64_t word = 0;
        // memcpy, because from may stand at any alignment.
        std::memcpy(&word, from, 8);
        // Some byte below low; some byte of 0x7F or more.
        if ((((word - ones * low) & ~word) | (word + ones) | word) & highs) {
            break;
        }
    }
    // The test above says only that some byte of the eight stops the run, not which one; this loop
    // finds it, and also covers a tail shorter than eight bytes.
    while (from != to && static_cast<unsigned char>(*from) >= low
           && static_cast<unsigned char>(*from) < 0x7F) {
        ++from;
    }
    return from;
}

void EncodingJudge::feed(std::string_view piece) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // fed_ counts across pieces, so a mark cut between two of them is still recognised.
    for (std::size_t k = 0; fed_ < mark.size() && k < piece.size(); ++k, ++fed_) {
        marked_ = marked_ && piece[k] == mark[fed_];
    }
    const char* const last = piece.data() + piece.size();
    for (const char* at = piece.data(); at != last; ++at) {
        // Printable ASCII is text in both encodings and ends no line; but
        // where a UTF-8 sequence wants more, it is what breaks the sequence.
        if (needs_ == 0) {
            if (const char* plainEnd = firstNotPlain(at, last, 0x20); plainEnd != at) {
                // The bytes passed over part a carriage return from any later line feed, which
                // then counts as a line break of its own.
                afterCr_ = false;
                at = plainEnd;
            }
            // Without this the loop would step past last and read beyond the piece.
            if (at == last) {
                break;
            }
        }
        const auto byte = static_cast<unsigned char>(*at);
        // This may strike valid UTF-8 too, as И is D0 98, but does no harm there, since verdict
        // asks about UTF-8 first.
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F
            || byte == 0x98) {
            windows1251_ = false;
        }
        // After the first fault sequences are no longer followed, so badLine_ keeps its first
        // value; the bytes are still read for the Windows-1251 test.
        if (badLine_ == 0) {
            if (needs_ > 0) {
                if (byte < low_ || byte > high_) {
                    notUtf8();
                }
                --needs_;
                // The range given by the lead byte holds for the second byte only; later ones may
                // be anything from 80 to BF.
                low_ = 0x80;
                high_ = 0xBF;
            } else if (byte >= 0x80) {
                const Utf8Lead start = utf8Lead(byte);
                if (start.length == 0) {
                    notUtf8();
                }
                needs_ = start.length - 1;
                low_ = start.low;
                high_ = start.high;
            }
        }
        // In CRLF the carriage return counts and the line feed does not, even when a new piece
        // begins between them.
        if (byte == '\r' || (byte == '\n' && !afterCr_)) {
            ++line_;
        }
        afterCr_ = byte == '\r';
    }
}

TextEncoding EncodingJudge::verdict() const {
    if (firstLineNotUtf8() == 0) {
        return TextEncoding::Utf8;
    }
    // marked_ starts out true, so a text shorter than the mark must be excluded by its length.
    const bool marked = marked_ && fed_ == 3;
    return windows1251_ && !marked ? TextEncoding::Windows1251 : TextEncoding::Neither;
}

std::size_t EncodingJudge::firstLineNotUtf8() const {
    // A sequence that the end cut short.
    return badLine_ == 0 && needs_ > 0 ? line_ : badLine_;
}

EncodingJudge judgeEncoding(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    EncodingJudge judge;
    std::string piece(std::size_t{64} * 1024, '\0');
    // The last read usually comes up short and fails, yet its bytes count, hence the test of
    // gcount.
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        judge.feed(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    in.clear();
    in.seekg(start);
    return judge;
}

} // namespace rudder::cli
