#pragma once

// The two encodings a table of variants comes in: UTF-8, as LibreOffice and
// "CSV UTF-8" write it, and Windows-1251, the code page in which a Russian
// Excel saves plain CSV.

#include "core/json_text.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace rudder::cli {

using rudder::utf8Lead;
using rudder::utf8Sequence;

// Whether text is UTF-8 throughout; where more follows it, a sequence that
// the end of text cut short counts as UTF-8.
bool looksLikeUtf8(std::string_view text, bool moreFollows);

// Appends text, read as Windows-1251, in UTF-8.
void appendWindows1251AsUtf8(std::string& out, std::string_view text);

// The first byte in [from, to) that is below low (at most 0x80) or is not
// printable ASCII (0x7F and up): whole runs of plain text are passed over
// eight bytes at a time.
const char* firstNotPlain(const char* from, const char* to, unsigned char low);

enum class TextEncoding { Utf8, Windows1251, Neither };

// The encoding of a whole text, fed to it in pieces cut anywhere. Valid UTF-8
// is UTF-8, whatever else it could be. Otherwise the text is Windows-1251 if
// every byte is a character a spreadsheet writes in it: not 0x98, which the
// code page leaves unassigned, and no control character but tab and the line
// breaks, and if it does not start with UTF-8's byte order mark, which no
// one writes before Windows-1251; else it is neither.
class EncodingJudge {
public:
    void feed(std::string_view piece);
    // Once the whole text has been fed.
    TextEncoding verdict() const;
    // The line (from 1; CR, LF and CRLF end one) where the text stops being
    // UTF-8, or 0.
    std::size_t firstLineNotUtf8() const;

private:
    void notUtf8() { badLine_ = line_; }

    std::size_t line_ = 1;
    bool afterCr_ = false;
    std::size_t badLine_ = 0;
    bool windows1251_ = true;
    // Whether the bytes so far, up to three, are those of the byte order
    // mark.
    std::size_t fed_ = 0;
    bool marked_ = true;
    // Within a UTF-8 sequence: how many bytes it still needs, and the range
    // of the next one.
    int needs_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// The encoding of everything in from where it stands; in is put back there,
// so it must be able to seek.
EncodingJudge judgeEncoding(std::istream& in);

} // namespace rudder::cli
