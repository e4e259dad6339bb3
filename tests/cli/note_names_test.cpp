// The file names of a table's notes: what a row's variant and student make
// of them, safe wherever the folder is copied, and never one for two rows.

#include "cli/note_names.h"

#include <gtest/gtest.h>

namespace rudder::cli {
namespace {

struct NameCase {
    const char* name;
    std::string variant;
    std::string student;
    std::string stem;
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

class NoteStems : public ::testing::TestWithParam<NameCase> {};

TEST_P(NoteStems, AreSafeFileNames) {
    TitlePage page;
    page[TitleField::variant] = GetParam().variant;
    page[TitleField::student] = GetParam().student;
    page[TitleField::group] = "ПС-21"; // never part of the name
    EXPECT_EQ(noteStem(page), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(
    TitlePages, NoteStems,
    ::testing::Values(
        NameCase{"variant and surname", "17", "Ершова Анна Сергеевна", "17-Ершова"},
        NameCase{"spaces of any kind", " 17\u00A0", "\u2003Ершова\u00A0А. С.", "17-Ершова"},
        NameCase{"variant alone", "17", "", "17"},
        NameCase{"student alone", "", "Ершова", "Ершова"}, NameCase{"neither", "", " ", ""},
        NameCase{"path separators", "1/2", "..\\Ершова", "1_2-_Ершова"},
        NameCase{"parent folder", "..", "../../etc", "_.._etc"},
        NameCase{"dots alone", "17", ". .", "17"},
        NameCase{"dots at the ends", ".17.", "Ершова...", "17-Ершова"},
        NameCase{"hidden file", ".bashrc", "", "bashrc"},
        NameCase{"Windows' characters", "a<b>c:d", "\"e|f?g*h\"", "a_b_c_d-_e_f_g_h_"},
        NameCase{"control characters", "1\t2\x7F", "Ер\u0090шова", "1_2_-Ер_шова"},
        NameCase{"invisible marks", "\u202E17", "Ер\u200Bшова\uFEFF", "17-Ершова"},
        NameCase{"a device", "CON", "", "CON_"},
        NameCase{"a device in another case", "", "lpt1.x", "lpt1_.x"},
        NameCase{"no device", "COM0", "Nul1", "COM0-Nul1"},
        NameCase{"too long", std::string(300, 'x'), "", std::string(100, 'x')},
        // Cut between characters, never inside one.
        NameCase{"too long in Cyrillic", "", "a" + repeated("ж", 150), "a" + repeated("ж", 49)}));

// Each row's name is its own, in either case of the letters, which some file
// systems do not tell apart: the second row of a name gets its line, and
// then a counter; a refused name (the table's own) is never given.
TEST(NoteNames, GiveEachRowItsOwnName) {
    NoteNames names;
    EXPECT_EQ(names.claim("17-Ершова", 2), "17-Ершова");
    EXPECT_EQ(names.claim("17-ЕРШОВА", 5), "17-ЕРШОВА-строка-5");
    EXPECT_EQ(names.claim("17-ершова-строка-5", 7), "17-ершова-строка-5-строка-7");
    EXPECT_EQ(names.claim("", 8), "строка-8");
    EXPECT_EQ(names.claim("строка-8", 9), "строка-8-строка-9");
    EXPECT_EQ(names.claim("18", 10, [](const std::string& n) { return n == "18"; }),
              "18-строка-10");
    const auto all = [](const std::string& n) { return n.find("-2") == std::string::npos; };
    EXPECT_EQ(names.claim("19", 11, all), "19-строка-11-2");
    EXPECT_EQ(names.claim("", 12, [](const std::string& n) { return n == "строка-12"; }),
              "строка-12-2");
}

} // namespace
} // namespace rudder::cli
