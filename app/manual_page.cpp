/*
 * Writes the manual page as roff source in one pass, in Russian or in English, from the same
 * command table and exit status texts as the rest of the program. Requests such as .SH and .TP are
 * written directly, while texts from the tables pass through roff() to keep their characters from
 * being read as markup.
 */
#include "app/manual_page.h"

#include "app/command_line.h"
#include "app/help_text.h"

#include <ostream>
#include <string>

namespace rudder::cli {

namespace {

// Text for roff: a backslash and a hyphen escaped, the help's own line breaks
// joined, and a dot or quote that would begin a line kept as text.
std::string roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be typeset as a typographic one; the escaped form keeps an option
            // such as --calc as it is typed.
            out += "\\-";
        } else if (c == '\n') {
            // Steps back by one because the loop's ++i follows. In "a\n      b" the break is at 1
            // and b at 8, so i becomes 7 and then 8. With nothing but spaces after the break, i
            // ends up at npos and the loop stops.
            i = text.find_first_not_of(' ', i + 1) - 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    // Line breaks are already gone, so only the start of the text can begin a line. "\&" prints
    // nothing but keeps the dot or quote from starting a request.
    if (out.starts_with('.') || out.starts_with('\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

} // namespace

void writeManualPage(std::ostream& out, ManualLanguage language, std::string_view date) {
    const bool russian = language == ManualLanguage::russian;
    const auto synopsis = [&](const Command& c) {
        return roff(russian ? c.synopsis : c.englishSynopsis);
    };
    const auto purpose = [&](const Command& c) {
        return roff(russian ? c.purpose : c.englishPurpose);
    };
    out << ".TH RUDDER\\-LOADS 1 \"" << date << "\" \"rudder\\-loads " RUDDER_VERSION "\" \""
        << (russian ? "Команды пользователя" : "User Commands") << "\"\n"
        << (russian ? ".SH ИМЯ\n" : ".SH NAME\n") << "rudder\\-loads \\- "
        << roff(russian ? programPurpose : englishPurpose) << "\n"
        << (russian ? ".SH СИНТАКСИС\n" : ".SH SYNOPSIS\n");
    out << ".B rudder\\-loads\n" << synopsis(windowUsage) << "\n";
    for (const Command& c : commandTable()) {
        out << ".br\n.B rudder\\-loads\n" << synopsis(c) << "\n";
    }
    if (russian) {
        out << ".SH ОПИСАНИЕ\n«" << programTitle << "» — " << roff(programPurpose)
            << ", для курсового проекта по судовым устройствам. Без команды открывается окно "
               "программы; с командой программа считает без окна и завершается.\n";
    } else {
        out << ".SH DESCRIPTION\nA calculator of the " << roff(englishPurpose)
            << ", for students' course work on ship devices. Without a command it opens its "
               "window; with one it calculates without a window and ends. Its texts are in "
               "Russian, for a locale with a decimal comma;\n"
               ".B rudder\\-loads \\-\\-help\n"
               "tells the columns of a table of variants, the units and the columns of the "
               "results, and the Russian manual page tells the same.\n";
    }
    out << (russian ? ".SH КОМАНДЫ\n" : ".SH COMMANDS\n") << ".TP\n.B rudder\\-loads "
        << synopsis(windowUsage) << "\n"
        << purpose(windowUsage) << "\n";
    for (const Command& c : commandTable()) {
        // The line after .TP is the hanging tag, so the synopsis must stay on one line, which
        // roff() ensures by joining its breaks.
        out << ".TP\n.B " << synopsis(c) << "\n" << purpose(c) << "\n";
    }
    // The notes exist in Russian only; the English page sends its reader to --help instead.
    if (russian) {
        out << ".SH ПОДРОБНОСТИ\n";
        for (const std::string& note : helpNotes()) {
            out << ".PP\n" << roff(note) << "\n";
        }
    }
    out << (russian ? ".SH КОД ЗАВЕРШЕНИЯ\n" : ".SH EXIT STATUS\n")
        << roff(russian ? exitStatus : englishExitStatus) << "\n";
}

} // namespace rudder::cli
