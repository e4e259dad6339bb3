// The notes of a table's rows, their parts the command puts together: a
// row's design into its note, title page and all, and the folder the notes
// go into, made or refused before any row is calculated.

#include "app/table_notes.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "tests/example_inputs.h"
#include "tests/file_rights.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rudder::cli {
namespace {

namespace fs = std::filesystem;

// The first worked example as a row of a semicolon table, with a title page
// and [τ] under a decimal comma.
struct TitledRow {
    // The two lists run in step: cells[i] is the text under header[i], so a column is added to
    // both or to neither.
    std::vector<std::string> header;
    std::vector<std::string> cells;
};

// Only the X̄ cell follows the argument; the other cells keep the worked example's text. "0,31"
// gives a row that can be read but has no results.
TitledRow titledRow(const std::string& xi = "0,28") {
    TitledRow r;
    for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
        r.header.emplace_back(fieldKey(f.field));
        r.cells.emplace_back(f.field == Field::xi ? xi : f.typed);
    }
    // These ten names pair by position with the ten cells below. "Group" is capitalised and must
    // still be taken as the group; "remark" has no place on the expected title page.
    r.header.insert(r.header.end(), {"allowableShearStress", "student", "Group", "variant",
                                     "teacher", "city", "year", "institution", "work", "remark"});
    r.cells.insert(r.cells.end(), {"100,5", "Ершова Анна", "ПС-21", "17", "Петров П. П.",
                                   "Санкт-Петербург", "2027", "ГУМРФ", "Курсовой проект", "x"});
    return r;
}

TEST(RowNote, CarriesTheRowsTitlePageAndItsCalculation) {
    const TitledRow r = titledRow();
    std::string error;
    // rowDesign reads the cells, and rowNote calculates from the design it gives. The assertions
    // stop the test before an empty optional is dereferenced.
    const std::optional<Design> design = VariantColumns(r.header).rowDesign(r.cells, ',', error);
    ASSERT_TRUE(design) << error;
    const RowNote row = rowNote(*design, ',', "t.csv, строка 2", "9.9");
    ASSERT_TRUE(row.note) << row.error;
    const ui::NoteContent& note = *row.note;
    // Compared as a whole below, so that a cell landing in the wrong field shows as well as a
    // missing one.
    TitlePage expected;
    expected[TitleField::institution] = "ГУМРФ";
    expected[TitleField::work] = "Курсовой проект";
    expected[TitleField::student] = "Ершова Анна";
    expected[TitleField::group] = "ПС-21";
    expected[TitleField::variant] = "17";
    expected[TitleField::teacher] = "Петров П. П.";
    expected[TitleField::city] = "Санкт-Петербург";
    expected[TitleField::year] = "2027";
    EXPECT_EQ(note.titlePage, expected);
    EXPECT_EQ(note.designName, "t.csv, строка 2");
    EXPECT_EQ(note.version, "9.9");
    // The same calculation as the window's, and the row's [τ] read with the
    // table's comma.
    const ui::NoteContent window =
        ui::noteContent(testdata::firstExample(), note.steps, "", "", "100.5");
    EXPECT_EQ(note.input.Dv, testdata::firstExample().Dv);
    EXPECT_EQ(note.input.xi, testdata::firstExample().xi);
    ASSERT_TRUE(note.stock) << note.noStock.toStdString();
    // 100.5 has an exact float, so "100,5" read with the table's comma is compared without a
    // tolerance.
    EXPECT_EQ(note.stock->allowableShearStress, 100.5f);
    EXPECT_EQ(note.stock->diameter, window.stock->diameter);
}

TEST(RowNote, IsNoneForARowWithoutResultsAndSaysWhyAsTheBatchDoes) {
    // 0,31 is a readable number, so rowDesign succeeds and the refusal has to come from rowNote.
    const TitledRow r = titledRow("0,31");
    const VariantColumns columns(r.header);
    std::string error;
    const std::optional<Design> design = columns.rowDesign(r.cells, ',', error);
    ASSERT_TRUE(design) << error;
    const RowNote row = rowNote(*design, ',', "t.csv, строка 2", "9.9");
    EXPECT_FALSE(row.note);
    EXPECT_EQ(row.error, columns.evaluate(r.cells, ',').error);
    // The line above ties the note's wording to the batch's; this one pins the wording itself, so
    // that both cannot change together unseen.
    EXPECT_EQ(row.error, rangeMessage(InputCheck::XiOutOfRange));
}

class NoteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique ending over the X's, hence a writable array and not a pointer
        // to a literal.
        char name[] = "/tmp/note-folder-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root_ = name;
    }
    void TearDown() override {
        std::error_code ignored;
        // The owner's rights come back first, as entries in a folder without write permission
        // could not be removed. Only one test makes "closed", so its absence is ignored.
        fs::permissions(root_ / "closed", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
};

TEST_F(NoteFolder, IsTakenAsItIsOrMadeWhereItsParentIs) {
    // Starts true, so that the false expected after the first call must have been set by it.
    bool made = true;
    fs::create_directory(root_ / "there");
    EXPECT_EQ(prepareNoteFolder(path("there") + "/", made), std::nullopt);
    EXPECT_FALSE(made);
    EXPECT_EQ(prepareNoteFolder(path("new") + "//", made), std::nullopt);
    EXPECT_TRUE(made);
    EXPECT_TRUE(fs::is_directory(root_ / "new"));
    // The same folder again: it exists now, so it is found and not made.
    EXPECT_EQ(prepareNoteFolder(path("new"), made), std::nullopt);
    EXPECT_FALSE(made);
}

TEST_F(NoteFolder, ThatCannotBeMadeIsToldAndNothingIsMade) {
    std::ofstream(root_ / "file") << "x";
    const auto cannot = [](const std::string& folder) {
        return "папку «" + folder + "» для записок не удаётся создать: ";
    };
    bool made = true;
    // The argument ends in a slash, while the message names the folder without one.
    EXPECT_EQ(prepareNoteFolder(path("file") + "/", made),
              cannot(path("file")) + "на этом месте уже есть файл, а не папка");
    EXPECT_FALSE(made);
    // Only the last level may be made: with "missing" absent, the call refuses and does not create
    // the parent either.
    EXPECT_EQ(prepareNoteFolder(path("missing/notes") + "/", made),
              cannot(path("missing/notes")) + "папки «" + path("missing") + "» нет");
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_EQ(prepareNoteFolder(path("file/notes") + "/", made),
              cannot(path("file/notes")) + "«" + path("file") + "» не папка");
    // A link to nothing: following it would report no such file, though the name is taken.
    fs::create_symlink(root_ / "nowhere", root_ / "link");
    EXPECT_EQ(prepareNoteFolder(path("link") + "/", made),
              cannot(path("link")) + "на этом месте символическая ссылка, которая никуда не ведёт");
    // Nor may the folder be made through the link, at the place it points to.
    EXPECT_FALSE(fs::exists(root_ / "nowhere"));
    std::ifstream file(root_ / "file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "x");

    fs::create_directory(root_ / "closed");
    // Read and search without write: the folder can be looked into, but nothing can be made in it.
    fs::permissions(root_ / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold back a process such as root's. The rest is then skipped, or
    // fails where the run is required to be bound by them.
    if (!testdata::writingIsRefused(root_ / "closed")) {
        ASSERT_FALSE(testdata::permissionsMustBind()) << "permissions should bind this run";
        GTEST_SKIP() << "permissions do not bind this process";
    }
    EXPECT_EQ(prepareNoteFolder(path("closed/notes") + "/", made),
              cannot(path("closed/notes")) + "нет права на запись в папку «" + path("closed")
                  + "»");
    EXPECT_FALSE(made);
    // An existing folder is refused too if notes could not be written into it, with a message of
    // its own.
    EXPECT_EQ(prepareNoteFolder(path("closed"), made),
              "в папку «" + path("closed") + "» не записать записки: нет права на запись в папку «"
                  + path("closed") + "»");
    EXPECT_TRUE(fs::is_empty(root_ / "closed"));
}

} // namespace
} // namespace rudder::cli
