// The writer of whole files: what a replacement leaves on the disk, and
// what a failure or an interrupt leaves (the old file, and nothing more).

#include "files/whole_file.h"
#include "tests/file_rights.h"
#include "tests/size_limit.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rudder::files {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::current_path()
               / ("whole-file-"
                  + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.is_directory() && !entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string put(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    static std::string read(const std::string& path) {
        if (!fs::is_regular_file(path)) {
            return "(none)";
        }
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every name in the folder, the hidden ones too.
    std::vector<std::string> names(const fs::path& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            found.push_back(fs::relative(entry.path(), folder).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(WholeFileTest, ReplacesTheFileAndKeepsWhatTheOldOneWas) {
    struct Case {
        const char* name;
        // Makes what the folder holds before; gives the path to write.
        std::function<std::string()> prepare;
        std::function<void(const std::string& written)> check;
    };
    const std::string content = "new content\n";
    const Case cases[] = {
        {"new file, mode from the umask", [&] { return path("new.csv"); },
         [&](const std::string& p) { EXPECT_EQ(modeOf(p), newFileMode()); }},
        {"a 0600 file stays 0600",
         [&] {
             std::string p = put("private.csv", "old");
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
             return p;
         },
         [&](const std::string& p) { EXPECT_EQ(modeOf(p), 0600); }},
        {"a 0666 file stays 0666 whatever the umask",
         [&] {
             std::string p = put("shared.csv", "old");
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write
                                    | fs::perms::group_read | fs::perms::group_write
                                    | fs::perms::others_read | fs::perms::others_write);
             return p;
         },
         [&](const std::string& p) { EXPECT_EQ(modeOf(p), 0666); }},
        {"a symlink stays a link, its target gets the content",
         [&] {
             fs::create_directory(dir_ / "real");
             put("real/target.csv", "old");
             fs::create_symlink("real/target.csv", dir_ / "link.csv");
             return path("link.csv");
         },
         [&](const std::string& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(fs::read_symlink(p), "real/target.csv");
             EXPECT_EQ(read(path("real/target.csv")), content);
         }},
        {"a dangling symlink makes its target",
         [&] {
             fs::create_symlink("made.csv", dir_ / "dangling.csv");
             return path("dangling.csv");
         },
         [&](const std::string& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(read(path("made.csv")), content);
         }},
        {"a name of 255 bytes", [&] { return path(std::string(251, 'r') + ".csv"); },
         [&](const std::string& p) { EXPECT_EQ(fs::path(p).filename().string().size(), 255U); }},
        {"a name that is no UTF-8", [&] { return path("\xC0\xFF-\xE0\xE1.csv"); },
         [&](const std::string& p) {
             const auto all = names(dir_);
             EXPECT_EQ(std::count(all.begin(), all.end(), fs::path(p).filename().string()), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.prepare();
        EXPECT_EQ(unwritableReason(target), std::nullopt);
        writeWholeFile(target, content);
        EXPECT_EQ(read(target), content);
        c.check(target);
        const auto after = names(dir_);
        EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& n) {
            return fs::path(n).filename().string().rfind(".rl-", 0) == 0;
        })) << "a temporary file is left";
    }
}

// A write that stops is told with its reason; the old file stays and no
// temporary file is left.
TEST_F(WholeFileTest, AFailureSaysWhyAndLeavesTheOldFile) {
    struct Case {
        const char* name;
        std::function<std::string()> prepare;
        std::string says;          // in the reason
        bool toldBeforeWriting;    // unwritableReason sees it too
        std::size_t sizeLimit = 0; // a full disk after this many bytes
    };
    const Case cases[] = {
        {"missing folder", [&] { return path("missing/out.csv"); },
         "папки «" + path("missing") + "» нет", true},
        {"a file where the folder should be", [&] { return put("plain", "text") + "/out.csv"; },
         "«" + path("plain") + "» не папка", true},
        {"a folder where the file should be",
         [&] {
             fs::create_directory(dir_ / "folder.csv");
             return path("folder.csv");
         },
         "это папка, а не файл", true},
        {"read-only folder",
         [&] {
             fs::create_directory(dir_ / "locked");
             put("locked/out.csv", "old");
             fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return path("locked/out.csv");
         },
         "нет права на запись в папку «" + path("locked") + "»", true},
        {"full disk", [&] { return put("out.csv", "old"); },
         "файл записан не целиком (возможно, диск заполнен)", false, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.prepare();
        if (std::string_view(c.name) == "read-only folder"
            && !testdata::writingIsRefused(fs::path(target).parent_path())) {
            EXPECT_FALSE(testdata::permissionsMustBind()) << "permissions should bind this run";
            continue; // this user writes into any folder: nothing to refuse
        }
        const auto before = names(dir_);
        const std::string old = read(target);
        EXPECT_EQ(unwritableReason(target).value_or(""), c.toldBeforeWriting ? c.says : "");
        try {
            std::optional<testdata::FileSizeLimit> limit;
            if (c.sizeLimit > 0) {
                limit.emplace(c.sizeLimit);
            }
            writeWholeFile(target, std::string(c.sizeLimit + 100000, 'x'));
            ADD_FAILURE() << "written";
        } catch (const WholeFileError& e) {
            EXPECT_EQ(e.reason(), c.says);
            EXPECT_EQ(std::string(e.what()),
                      "файл «" + target + "» не удаётся записать: " + c.says);
        }
        EXPECT_EQ(read(target), old);
        EXPECT_EQ(names(dir_), before);
    }
}

TEST_F(WholeFileTest, StreamedPiecesArriveInOrder) {
    // Pieces smaller and larger than the writer's own buffer, across its edges.
    std::string expected;
    WholeFile file(path("large.csv"));
    for (std::size_t size : {1U, 70000U, 3U, 65535U, 65536U, 200000U, 17U}) {
        const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
        file.stream() << piece;
        file.stream().put('\n');
        expected += piece + '\n';
    }
    file.commit();
    EXPECT_EQ(read(path("large.csv")), expected);
}

TEST_F(WholeFileTest, AnUncommittedFileLeavesTheOldOne) {
    const std::string target = put("out.csv", "old");
    {
        WholeFile file(target);
        file.write("half a file");
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"out.csv"});
}

TEST_F(WholeFileTest, DashIsStandardOutput) {
    const std::string captured = path("captured");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    writeWholeFile("-", "to the terminal\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(read(captured), "to the terminal\n");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"captured"});
}

// Ctrl+C or SIGTERM halfway through: the process ends by that signal, and
// its temporary file is gone with it.
TEST_F(WholeFileTest, AnInterruptRemovesTheTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string target = put("out.csv", "old");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a program started from a terminal has them.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            WholeFile file(target);
            file.write(std::string(1 << 20, 'x'));
            file.stream().flush();
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) {
                ::_exit(3);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child died before writing";
        ::close(ready[0]);
        const auto whileWriting = names(dir_);
        EXPECT_EQ(whileWriting.size(), 2U) << "the temporary file beside the old one";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(names(dir_), std::vector<std::string>{"out.csv"});
        EXPECT_EQ(read(target), "old");
    }
}

} // namespace
} // namespace rudder::files
