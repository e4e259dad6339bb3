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
    EXPECT_EQ(parseInputHistory(inputHistoryBytes(list)), list);
    EXPECT_TRUE(parseInputHistory(inputHistoryBytes({})).empty());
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
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("config/last-inputs.json"));
    QString oldPath = dir.filePath(QStringLiteral("config/last.rudder"));
    InputHistory history{path, oldPath};
};

// Each copy of the program adds to the list on disk, never to a copy of its
// own read earlier.
TEST_F(InputHistoryFile, TwoCopiesKeepEachOthersSets) {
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
                    status = 1;
                }
            }
            _exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> kept = speeds(history.read().sets);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"0", "1", "10", "100", "11", "12", "2", "20", "21", "22"}));
}

TEST_F(InputHistoryFile, TheEarlierVersionsFileIsReadUntilThereIsAList) {
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    writeDesign(oldPath, setWithSpeed(9).design, '.');
    const InputHistory::Reading first = history.read();
    ASSERT_EQ(speeds(first.sets), std::vector<std::string>{"9"});
    EXPECT_FALSE(first.sets.front().calculated);

    history.add(setWithSpeed(4));
    EXPECT_EQ(speeds(history.read().sets), (std::vector<std::string>{"4", "9"}));
    writeDesign(oldPath, setWithSpeed(8).design, '.'); // an earlier version still running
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
    const QByteArray old = fileBytes(path);
    const QStringList before =
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    try {
        const FileSizeLimit limit(0);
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
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(InputHistoryFile, AFailedWriteLeavesTheListAsItWas) {
    history.add(setWithSpeed(1));
    const QByteArray old = fileBytes(path);
    try {
        // Room for the lock file, not for the longer list.
        const FileSizeLimit limit(rlim_t(old.size()) + 200);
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

} // namespace
} // namespace rudder::files
