#include "files/design_file.h"
#include "files/input_history.h"
#include "tests/example_inputs.h"
#include "tests/file_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace rudder::files {
namespace {

using testdata::fileBytes;
using testdata::FileSizeLimit;

// The speed gives both the text of V and the time, v minutes after the epoch, so sets of different
// speeds differ in both: setWithSpeed(5) is stamped at 300 seconds.
KeptInputs setWithSpeed(int v, bool calculated = true) {
    KeptInputs set{testdata::firstExampleDesign(),
                   QDateTime::fromSecsSinceEpoch(qint64{v} * 60, Qt::UTC), calculated};
    set.design.text(Field::V) = std::to_string(v);
    return set;
}

std::vector<std::string> speeds(const std::vector<KeptInputs>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const KeptInputs& set : list) {
        out.push_back(set.design.text(Field::V));
    }
    return out;
}

TEST(KeptInputs, TenDistinctSetsNewestFirst) {
    std::vector<KeptInputs> list;
    // Twelve sets go in and ten stay: 1 and 2, the oldest, drop off the end.
    for (int v = 1; v <= 12; ++v) {
        addKeptInputs(list, setWithSpeed(v));
    }
    EXPECT_EQ(speeds(list),
              (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));

    // The same inputs again, not calculated this time: moved to the front,
    // once, and still known as calculated.
    addKeptInputs(list, setWithSpeed(5, false));
    EXPECT_EQ(speeds(list),
              (std::vector<std::string>{"5", "12", "11", "10", "9", "8", "7", "6", "4", "3"}));
    EXPECT_TRUE(list.front().calculated);
    EXPECT_EQ(list.front().time, setWithSpeed(5).time);
}

// A set kept while it was still being typed gives way to the next state of
// the same typing, unless it was calculated meanwhile.
TEST(KeptInputs, ALaterStateOfTheTypingTakesTheEarliersPlace) {
    const struct {
        const char* name;
        bool draftCalculated;
        int replaces; // the speed of the earlier state
        std::vector<std::string> speeds;
    } cases[] = {
        {"the earlier state goes", false, 2, {"3", "1"}},
        {"a calculated one stays", true, 2, {"3", "2", "1"}},
        {"a state not in the list", false, 9, {"3", "2", "1"}},
        {"the same state again", false, 3, {"3", "2", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KeptInputs> list;
        addKeptInputs(list, setWithSpeed(1));
        addKeptInputs(list, setWithSpeed(2, c.draftCalculated));
        if (c.replaces == 3) {
            addKeptInputs(list, setWithSpeed(3, false));
        }
        addKeptInputs(list, setWithSpeed(3, false), setWithSpeed(c.replaces).design);
        EXPECT_EQ(speeds(list), c.speeds);
    }
}

// One set of the list as the file holds it: the first example's texts as
// the window typed them, with the given speed.
std::string keptSetBytes(const char* time, const char* calculated, const char* v, const char* n,
                         const char* b, const char* choices) {
    return std::string("    {\n      \"time\": \"") + time + "\",\n      \"calculated\": "
           + calculated + ",\n      \"inputs\": {\n        \"V\": \"" + v + "\",\n        \"N\": \""
           + n + "\",\n        \"L\": \"60\",\n        \"B\": \"" + b
           + "\",\n        \"T\": \"3\",\n        \"hval\": \"98\",\n        \"hv\": \"65\",\n"
             "        \"Dv\": \"1,5\",\n        \"Fp\": \"3\",\n        \"H\": \"2\",\n"
             "        \"br\": \"1,5\",\n        \"J\": \"1,33\",\n        \"K\": \"0,25\",\n"
             "        \"z\": \"0,7\",\n        \"xi\": \"0,28\"\n      },\n"
           + choices + ",\n      \"allowableShearStress\": \"68\"\n    }";
}

TEST(KeptInputs, ComeBackFromTheirBytes) {
    std::vector<KeptInputs> list;
    KeptInputs odd = setWithSpeed(3, false);
    odd.design.text(Field::N) = "600,000"; // no number with a point: kept as it is
    odd.design.text(Field::B) = "\"x\"\t\uFEFF";
    odd.design.placement = RudderPlacement::CentrePlane;
    odd.design.shipClass = ShipClass::L;
    odd.design.aboveWater = true;
    addKeptInputs(list, odd);
    addKeptInputs(list, setWithSpeed(7));
    ASSERT_EQ(list, (std::vector<KeptInputs>{setWithSpeed(7), odd}));
    EXPECT_EQ(parseInputHistory(inputHistoryBytes(list)), list);
    EXPECT_TRUE(parseInputHistory(inputHistoryBytes({})).empty());

    // The file itself, newest set first, each time in UTC to the second;
    // the tab and the invisible mark escaped, the rest of the text as typed.
    const std::string document =
        "{\n  \"format\": \"rudder-loads last inputs\",\n  \"version\": 1,\n  \"sets\": [\n"
        + keptSetBytes("1970-01-01T00:07:00Z", "true", "7", "600000", "10",
                       "      \"placement\": \"side\",\n      \"shipClass\": \"O\",\n"
                       "      \"aboveWater\": false")
        + ",\n"
        + keptSetBytes("1970-01-01T00:03:00Z", "false", "3", "600,000", R"(\"x\"\u0009\ufeff)",
                       "      \"placement\": \"centre-plane\",\n      \"shipClass\": \"L\",\n"
                       "      \"aboveWater\": true")
        + "\n  ]\n}\n";
    EXPECT_EQ(inputHistoryBytes(list).toStdString(), document);
    EXPECT_EQ(parseInputHistory(QByteArray::fromStdString(document)), list);
    EXPECT_EQ(
        inputHistoryBytes({}).toStdString(),
        "{\n  \"format\": \"rudder-loads last inputs\",\n  \"version\": 1,\n  \"sets\": []\n}\n");

    // A list written by another hand: on one line, its keys in another
    // order, and a time with an offset.
    const std::vector<KeptInputs> read = parseInputHistory(
        R"({"sets": [{"inputs": {"xi": "0.27", "V": "10"}, "aboveWater": true,)"
        R"( "shipClass": "P", "time": "2026-12-24T13:25:00+03:00", "calculated": true,)"
        R"( "allowableShearStress": "70.5"}], "version": 1, "format": "rudder-loads last inputs"})");
    ASSERT_EQ(read.size(), 1U);
    Design expected;
    expected.text(Field::V) = "10";
    expected.text(Field::xi) = "0.27";
    expected.shipClass = ShipClass::P;
    expected.aboveWater = true;
    expected.allowableShearStress = "70.5";
    EXPECT_EQ(read.front().design, expected);
    EXPECT_EQ(read.front().time, QDateTime(QDate(2026, 12, 24), QTime(10, 25), Qt::UTC));
    EXPECT_TRUE(read.front().calculated);
}

// The title page typed goes with its set, for the next design to be offered.
TEST(KeptInputs, KeepTheTitlePageWithTheirSet) {
    KeptInputs set = setWithSpeed(5, false);
    set.design.titlePage[TitleField::student] = "Ершова А. В.";
    set.design.titlePage[TitleField::variant] = "7,5"; // a text, not a number of the design
    const std::vector<KeptInputs> list{set, setWithSpeed(4)};
    const QByteArray bytes = inputHistoryBytes(list);
    EXPECT_EQ(parseInputHistory(bytes), list);
    EXPECT_EQ(bytes.count("\"titlePage\""), 1) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("        \"variant\": \"7,5\",\n")) << bytes.toStdString();
}

TEST(KeptInputs, RefusedListsSayWhichSetIsWrong) {
    const std::pair<QByteArray, const char*> cases[] = {
        {R"({"format": "rudder-loads design", "version": 1, "sets": []})",
         "это не список последних данных программы «Расчет рулей» (значение «format» должно "
         "быть «rudder-loads last inputs»)"},
        {R"({"format": "rudder-loads last inputs", "version": 1, "sets": {}})",
         "значение «sets» должно быть массивом"},
        {R"({"format": "rudder-loads last inputs", "version": 1, "sets": [{"time": "вчера"}]})",
         "набор 1 в «sets»: значение «time» должно быть временем вида «2026-12-24T10:25:00Z»"},
        {R"({"format": "rudder-loads last inputs", "version": 1, "sets": [)"
         R"({"time": "2026-12-24T10:25:00Z"}, {"time": "2026-12-24T10:25:00Z", "calculated": 1}]})",
         "набор 2 в «sets»: значение «calculated» должно быть логическим: true или false"},
        {R"({"format": "rudder-loads last inputs", "version": 1, "sets": [)"
         R"({"time": "2026-12-24T10:25:00Z", "inputs": {"V": "1", "V": "2"}}]})",
         "ключ «sets.inputs.V» повторяется в строке 1"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        try {
            parseInputHistory(bytes);
            ADD_FAILURE() << "read";
        } catch (const Failure& e) {
            EXPECT_EQ(e.reason().toStdString(), reason);
        }
    }
}

class InputHistoryFile : public ::testing::Test {
protected:
    // Declared first because the paths, and then history, are built from it; it is also destroyed
    // last, and removes the folder.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("config/last-inputs.json"));
    QString oldPath = dir.filePath(QStringLiteral("config/last.rudder"));
    InputHistory history{path, oldPath};

    // Adds a set under a file size limit that stops it: told as a full disk,
    // and the list on disk as it was.
    void expectAFullDiskUnder(rlim_t sizeLimit) {
        const QByteArray old = fileBytes(path);
        try {
            const FileSizeLimit limit(sizeLimit);
            history.add(setWithSpeed(2));
            FAIL() << "written";
        } catch (const Failure& e) {
            EXPECT_EQ(e.reason().toStdString(),
                      QStringLiteral("Последние данные не сохранены в файл «%1»: файл записан не "
                                     "целиком (возможно, диск заполнен).")
                          .arg(QDir::toNativeSeparators(path))
                          .toStdString());
        }
        EXPECT_EQ(fileBytes(path), old);
    }
};

// Each copy of the program adds to the list on disk, never to a copy of its
// own read earlier.
TEST_F(InputHistoryFile, TwoCopiesKeepEachOthersSets) {
    // A second object on the same paths plays another copy of the program. Were the third add made
    // from what history knew after its first, set 2 would be missing.
    const InputHistory other(path, oldPath);
    EXPECT_TRUE(history.read().sets.empty());
    history.add(setWithSpeed(1));
    other.add(setWithSpeed(2));
    history.add(setWithSpeed(3));
    EXPECT_EQ(speeds(other.read().sets), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));
}

// Copies writing at the same moment wait for each other's lock.
TEST_F(InputHistoryFile, CopiesWritingAtOnceLoseNoSet) {
    history.add(setWithSpeed(100)); // the folder made before the copies start
    constexpr int copies = 3;
    // With the set above this makes 1 + 3 * 3 = 10, exactly what the list holds, so a set missing
    // at the end was lost and not pushed out.
    constexpr int setsEach = 3;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            for (int i = 0; i < setsEach; ++i) {
                try {
                    history.add(setWithSpeed(c * 10 + i));
                } catch (const Failure&) {
                    // A gtest failure in the child would not reach the parent's results, so the
                    // exit status carries it.
                    status = 1;
                }
            }
            // _exit skips destructors, so a child does not remove the temporary folder that the
            // parent and the other children still use.
            _exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        // -1 does not read as a normal exit, so a failed waitpid fails the check.
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> kept = speeds(history.read().sets);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"0", "1", "10", "100", "11", "12", "2", "20", "21", "22"}));
}

// The single design an earlier version kept, as it wrote it: decimal points,
// and no [τ], which it did not have.
QByteArray earlierVersionsDesign(const char* v) {
    return QByteArray("{\n  \"format\": \"rudder-loads design\",\n  \"version\": 1,\n"
                      "  \"inputs\": {\n    \"V\": \"")
           + v
           + "\",\n    \"N\": \"600000\",\n    \"L\": \"60\",\n    \"B\": \"10\",\n"
             "    \"T\": \"3\",\n    \"hval\": \"98\",\n    \"hv\": \"65\",\n"
             "    \"Dv\": \"1.5\",\n    \"Fp\": \"3\",\n    \"H\": \"2\",\n"
             "    \"br\": \"1.5\",\n    \"J\": \"1.33\",\n    \"K\": \"0.25\",\n"
             "    \"z\": \"0.7\",\n    \"xi\": \"0.28\"\n  },\n"
             "  \"placement\": \"side\",\n  \"shipClass\": \"O\",\n  \"aboveWater\": false\n}\n";
}

TEST_F(InputHistoryFile, TheEarlierVersionsFileIsReadUntilThereIsAList) {
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(testdata::putFile(oldPath, earlierVersionsDesign("9")));
    const InputHistory::Reading first = history.read();
    ASSERT_EQ(speeds(first.sets), std::vector<std::string>{"9"});
    EXPECT_FALSE(first.sets.front().calculated);
    EXPECT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
    // In the files' convention, with the start [τ].
    Design nine;
    const std::pair<Field, const char*> texts[] = {
        {Field::V, "9"},    {Field::N, "600000"}, {Field::L, "60"},    {Field::B, "10"},
        {Field::T, "3"},    {Field::hval, "98"},  {Field::hv, "65"},   {Field::Dv, "1.5"},
        {Field::Fp, "3"},   {Field::H, "2"},      {Field::br, "1.5"},  {Field::J, "1.33"},
        {Field::K, "0.25"}, {Field::z, "0.7"},    {Field::xi, "0.28"},
    };
    for (const auto& [field, text] : texts) {
        nine.text(field) = text;
    }
    EXPECT_EQ(first.sets.front().design, nine);
    EXPECT_EQ(nine.allowableShearStress, "68");

    history.add(setWithSpeed(4));
    EXPECT_EQ(speeds(history.read().sets), (std::vector<std::string>{"4", "9"}));
    // An earlier version still running.
    ASSERT_TRUE(testdata::putFile(oldPath, earlierVersionsDesign("8")));
    EXPECT_EQ(speeds(history.read().sets), (std::vector<std::string>{"4", "9"}));
}

TEST_F(InputHistoryFile, ADamagedListIsSetAsideOnceAndSaidSo) {
    history.add(setWithSpeed(1));
    ASSERT_TRUE(testdata::putFile(path, "{\"format\": "));
    const InputHistory::Reading reading = history.read();
    EXPECT_TRUE(reading.sets.empty());
    EXPECT_EQ(reading.problem.toStdString(),
              QStringLiteral("Список последних данных «%1» повреждён (ошибка в записи JSON в "
                             "строке 1) и отложен как «%1.bad»; новый список начат заново.")
                  .arg(QDir::toNativeSeparators(path))
                  .toStdString());
    EXPECT_EQ(fileBytes(path + QStringLiteral(".bad")), "{\"format\": ");
    EXPECT_TRUE(history.read().problem.isEmpty());

    // A second damaged list goes beside the first, which stays.
    ASSERT_TRUE(testdata::putFile(path, "[]"));
    // Valid JSON that is not an object counts as damaged too. add reports the damage as read does,
    // and still stores the new set.
    const InputHistory::Reading second = history.add(setWithSpeed(2));
    EXPECT_TRUE(second.problem.endsWith(QStringLiteral(".bad2»; новый список начат заново.")))
        << second.problem.toStdString();
    EXPECT_EQ(fileBytes(path + QStringLiteral(".bad")), "{\"format\": ");
    EXPECT_EQ(speeds(history.read().sets), std::vector<std::string>{"2"});
}

// A lock file that cannot be made for a full disk (here the file size
// limit, which stops every write) is told as a full disk, not as a lock's
// fault, and nothing is left beside the list.
TEST_F(InputHistoryFile, ALockNotMadeForAFullDiskSaysSo) {
    history.add(setWithSpeed(1));
    const QStringList before =
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    expectAFullDiskUnder(0);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(InputHistoryFile, AFailedWriteLeavesTheListAsItWas) {
    history.add(setWithSpeed(1));
    // Room for the lock file, not for the longer list.
    expectAFullDiskUnder(rlim_t(fileBytes(path).size()) + 200);
}

// A set whose fifteen fields are as full as the window lets them be, of
// one character that is one UTF-16 unit, each set in its own speed.
KeptInputs longSet(int v, const char* character) {
    KeptInputs set = setWithSpeed(v);
    for (const Field f : recordOrder) {
        std::string& text = set.design.text(f);
        text.clear();
        for (qsizetype i = 0; i < maxFieldTextLength; ++i) {
            text += character;
        }
    }
    set.design.text(Field::V) = std::to_string(v); // tells the sets apart
    return set;
}

// A list that would be too large to read back gives up its oldest sets, so
// that the next start still has the others.
TEST_F(InputHistoryFile, AListOverTheLimitDropsItsOldestSets) {
    history.add(setWithSpeed(1));
    history.add(longSet(2, "a")); // each about half the limit
    history.add(longSet(3, "a"));
    history.add(longSet(4, "a"));
    const QByteArray bytes = fileBytes(path);
    EXPECT_LE(bytes.size(), maxInputHistorySize);
    const InputHistory::Reading reading = InputHistory(path, oldPath).read();
    EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(speeds(reading.sets), (std::vector<std::string>{"4", "3"}));
}

TEST_F(InputHistoryFile, ASetTooLargeEvenAloneIsRefusedAndTheListKept) {
    history.add(setWithSpeed(1));
    const QByteArray old = fileBytes(path);
    try {
        history.add(longSet(2, "€"));
        FAIL() << "written";
    } catch (const Failure& e) {
        EXPECT_EQ(e.reason().toStdString(),
                  QStringLiteral("Последние данные не сохранены в файл «%1»: тексты полей так "
                                 "длинны, что список занял бы больше 1 МиБ, а такой список "
                                 "программа не читает.")
                      .arg(QDir::toNativeSeparators(path))
                      .toStdString());
    }
    EXPECT_EQ(fileBytes(path), old);
}

// A later version's list is neither set aside nor written over: this
// version keeps its own sets beside it.
TEST_F(InputHistoryFile, ALaterVersionsListIsLeftAsItIs) {
    const QByteArray small =
        R"({"format": "rudder-loads last inputs", "version": 2, "sets": [{"when": 1}]})";
    // Larger than this version reads, as a later one may make it.
    const QByteArray large = R"({"format": "rudder-loads last inputs", "version": 2, "more": ")"
                             + QByteArray(maxInputHistorySize * 3 / 2, 'x') + "\"}";
    for (const QByteArray& later : {small, large}) {
        SCOPED_TRACE(later.size());
        QDir(dir.filePath(QStringLiteral("config"))).removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("config")));
        ASSERT_TRUE(testdata::putFile(path, later));
        ASSERT_TRUE(testdata::putFile(oldPath, designBytes(setWithSpeed(9).design, '.')));
        const QString own = dir.filePath(QStringLiteral("config/last-inputs-v1.json"));
        EXPECT_EQ(history.ownPathBesideNewer(), own);
        const QString told =
            QStringLiteral("Список последних данных «%1» записан более новой версией программы: "
                           "эта версия оставляет его как есть, а свои последние данные хранит в "
                           "«%2».")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(own));

        const InputHistory::Reading first = history.read();
        EXPECT_EQ(first.problem.toStdString(), told.toStdString());
        EXPECT_TRUE(first.sets.empty()); // nor the earlier versions' file: there is a list

        EXPECT_EQ(history.add(setWithSpeed(1)).problem, told);
        history.add(setWithSpeed(2));
        const InputHistory::Reading after = history.read();
        EXPECT_EQ(after.problem, told);
        EXPECT_EQ(speeds(after.sets), (std::vector<std::string>{"2", "1"}));
        EXPECT_EQ(fileBytes(path), later);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("config"))).entryList(QDir::Files),
                  (QStringList{"last-inputs-v1.json", "last-inputs.json", "last.rudder"}));
        EXPECT_EQ(speeds(parseInputHistory(fileBytes(own))), (std::vector<std::string>{"2", "1"}));
    }
}

} // namespace
} // namespace rudder::files
