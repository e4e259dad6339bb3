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
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rudder::files {
namespace {

namespace fs = std::filesystem;

// The mode bits of what the path leads to, since stat follows links. A failed stat gives 0, which
// matches none of the modes expected below.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

mode_t newFileMode() {
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back at
    // once. With a mask of 022 the result is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class WholeFileTest : public ::testing::Test {
protected:
    // A folder of its own in the temporary folder, open to every user: some
    // cases write as another user, who may not reach the build folder (a
    // clone in root's home).
    void SetUp() override {
        std::string name =
            (fs::temp_directory_path()
             / ("rudder-whole-file-"
                + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                + "-XXXXXX"))
                .string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                  | fs::perms::others_read | fs::perms::others_exec);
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
        // The unnamed stream closes at the end of this statement, so the content is in the file
        // before the path is returned.
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    static std::string read(const std::string& path) {
        // Missing files, dangling links and folders all read as "(none)", which stays distinct
        // from the "" of an empty file.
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
        // Directory iteration has no fixed order, so only sorted lists can be compared before and
        // after a write.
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
        // Root writing a user's results: they stay the user's, readable by
        // the user alone as before, not root's.
        {"another user's 0600 file stays theirs",
         [&] {
             std::string p = put("theirs.csv", "old");
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
             if (testdata::rootPassesPermissions()) {
                 EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
             }
             return p;
         },
         [&](const std::string& p) {
             struct stat info {};
             ASSERT_EQ(::stat(p.c_str(), &info), 0);
             EXPECT_EQ(info.st_mode & 07777, 0600U);
             if (testdata::rootPassesPermissions()) {
                 EXPECT_EQ(info.st_uid, 65534U);
                 EXPECT_EQ(info.st_gid, 65534U);
             }
         }},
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
        // The letter follows from the length so far, so lost or swapped pieces show: the first is
        // "a", the second starts at length 2 and is all "c", the third starts at 70003 and is all
        // "l".
        const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
        file.stream() << piece;
        // A single character put between the pieces checks that both ways into the stream keep one
        // order.
        file.stream().put('\n');
        expected += piece + '\n';
    }
    file.commit();
    EXPECT_EQ(read(path("large.csv")), expected);
}

TEST_F(WholeFileTest, AnUncommittedFileLeavesTheOldOne) {
    const std::string target = put("out.csv", "old");
    {
        // The block ends without commit, so it is the destructor that must drop the half-written
        // file.
        WholeFile file(target);
        file.write("half a file");
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"out.csv"});
}

TEST_F(WholeFileTest, DashIsStandardOutput) {
    const std::string captured = path("captured");
    // Output still buffered in stdio would otherwise go into the captured file at a later flush.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    // The text must have left every buffer when this call returns, since standard output is
    // switched back right after it.
    writeWholeFile("-", "to the terminal\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(read(captured), "to the terminal\n");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"captured"});
}

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The process's descriptor fd pointed at another file while it lives.
class Redirected {
public:
    Redirected(int fd, int to) : fd_(fd), saved_(::dup(fd)) {
        std::fflush(nullptr);
        ::dup2(to, fd);
        ::close(to);
    }
    ~Redirected() {
        std::fflush(nullptr);
        ::dup2(saved_, fd_);
        ::close(saved_);
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;

private:
    int fd_;
    int saved_;
};

// A name that stands for a descriptor is written through it, where it
// stands: a log that standard output is appended to keeps what it held,
// and no temporary file or rename touches it.
TEST_F(WholeFileTest, NamesOfDescriptorsAreWrittenWhereTheyStand) {
    struct Case {
        const char* name;
        int fd;
        std::string (*spell)(int fd);
    };
    const Case cases[] = {
        {"/dev/stdout", STDOUT_FILENO, [](int) { return std::string("/dev/stdout"); }},
        {"/dev/stderr", STDERR_FILENO, [](int) { return std::string("/dev/stderr"); }},
        {"/dev/fd/N", 7, [](int fd) { return "/dev/fd/" + std::to_string(fd); }},
        {"/proc/self/fd/N", 7, [](int fd) { return "/proc/self/fd/" + std::to_string(fd); }},
        // The same folder by the spellings the system resolves alike.
        {"/dev/fd/./N", STDOUT_FILENO, [](int fd) { return "/dev/fd/./" + std::to_string(fd); }},
        {"/proc/thread-self/fd/N", 7,
         [](int fd) { return "/proc/thread-self/fd/" + std::to_string(fd); }},
        {"/proc/<pid>/fd/N", 7,
         [](int fd) {
             return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = put("log", "earlier lines\n");
        const ino_t inode = inodeOf(log);
        {
            const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
            std::optional<Redirected> redirected;
            if (c.fd <= 2) {
                redirected.emplace(c.fd, fd);
            } else if (fd != c.fd) { // the number may be the one it is given
                ASSERT_EQ(::dup2(fd, c.fd), c.fd);
                ::close(fd);
            }
            EXPECT_EQ(unwritableReason(c.spell(c.fd)), std::nullopt);
            writeWholeFile(c.spell(c.fd), "the results\n");
            if (c.fd > 2) {
                ::close(c.fd);
            }
        }
        EXPECT_EQ(read(log), "earlier lines\nthe results\n");
        EXPECT_EQ(inodeOf(log), inode) << "not replaced";
        EXPECT_EQ(names(dir_), std::vector<std::string>{"log"});
    }
}

TEST_F(WholeFileTest, DescriptorsThatCannotTakeTheOutputAreRefused) {
    const std::string input = put("input", "kept");
    const int readOnly = ::open(input.c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    ::close(9);
    struct Case {
        std::string name;
        std::string says;
    };
    const Case cases[] = {
        {"/dev/stdin", "это стандартный ввод, в него не пишут"},
        {"/dev/fd/0", "это стандартный ввод, в него не пишут"},
        {"/dev/fd/9", "дескриптор 9 закрыт"},
        {"/dev/fd/" + std::to_string(readOnly),
         "дескриптор " + std::to_string(readOnly) + " открыт только на чтение"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unwritableReason(c.name).value_or(""), c.says);
        try {
            writeWholeFile(c.name, "results");
            ADD_FAILURE() << "written";
        } catch (const WholeFileError& e) {
            EXPECT_EQ(e.reason(), c.says);
        }
    }
    ::close(readOnly);
    EXPECT_EQ(read(input), "kept");
}

// A FIFO is a stream: written in place once someone reads it, and while
// nobody does, the program says what it waits for.
TEST_F(WholeFileTest, AFifoWithoutAReaderIsToldAndThenWritten) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string said = path("said");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int err = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        writeWholeFile(fifo, "through the pipe\n");
        ::_exit(0);
    }
    // The child tells before it waits; only then is the FIFO opened.
    for (int i = 0; i < 500 && read(said).find("канал") == std::string::npos; ++i) {
        ::usleep(10000);
    }
    EXPECT_EQ(read(said), "rudder-loads: канал «" + fifo
                              + "» пока никто не читает; запись начнётся, когда его откроют на "
                                "чтение\n");
    std::ifstream in(fifo, std::ios::binary);
    const std::string got{std::istreambuf_iterator<char>(in), {}};
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got, "through the pipe\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// Every name of a file with hard links sees the new content: the link is
// never broken by a rename, and the temporary file is gone.
TEST_F(WholeFileTest, HardLinksKeepSeeingTheFile) {
    for (const std::size_t size : {std::size_t{5}, std::size_t{300000}}) {
        SCOPED_TRACE(size);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string target = put("out.csv", std::string(100000, 'o'));
        const std::string other = path("other.csv");
        fs::create_hard_link(target, other);
        const ino_t inode = inodeOf(target);
        writeWholeFile(target, std::string(size, 'n'));
        EXPECT_EQ(read(target), std::string(size, 'n'));
        EXPECT_EQ(read(other), std::string(size, 'n'));
        EXPECT_EQ(inodeOf(target), inode);
        EXPECT_EQ(names(dir_), (std::vector<std::string>{"other.csv", "out.csv"}));
    }
}

// A hard-linked file that may not be written is refused as such, before
// anything is written; a rename would have broken its link unseen.
TEST_F(WholeFileTest, AHardLinkedFileWithoutTheRightToWriteIsRefused) {
    // As another user where the tests run as root, whom no right stops.
    const fs::path folder = dir_ / "open";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const std::string target = put("open/out.csv", "old");
    fs::create_hard_link(target, path("open/other.csv"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string says =
        "у файла есть другие жёсткие ссылки, и он заменяется на месте, а права на запись в него "
        "нет";
    const auto attempt = [&]() -> int {
        if (unwritableReason(target).value_or("") != says) {
            return 6;
        }
        try {
            writeWholeFile(target, "new");
        } catch (const WholeFileError& e) {
            return e.reason() == says ? 0 : 4;
        }
        return 3;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(attempt(), 0);
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(::setgid(65534) != 0 || ::setuid(65534) != 0 ? 5 : attempt());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(read(path("open/other.csv")), "old");
    EXPECT_EQ(names(folder), (std::vector<std::string>{"other.csv", "out.csv"}));
}

// The file size limit (ulimit -f) makes a write fail as a full disk does:
// told, the old file whole, no temporary file left; the program is not
// killed on the spot.
TEST_F(WholeFileTest, TheFileSizeLimitIsToldAndLeavesTheOldFile) {
    const std::string target = put("out.csv", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL); // as a program started from a shell has it
        const rlimit limit{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeWholeFile(target, std::string(100000, 'x'));
        } catch (const WholeFileError& e) {
            ::_exit(e.reason() == "файл записан не целиком (возможно, диск заполнен)" ? 0 : 4);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"out.csv"});
}

// A file with other hard links is written over in place: where the disk
// has room for the new bytes only once, they must not be copied halfway.
TEST_F(WholeFileTest, AHardLinkedFileOnAFullDiskStaysWhole) {
    const fs::path small = dir_ / "small";
    fs::create_directory(small);
    if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=512k") != 0) {
        GTEST_SKIP() << "a small disk of its own is mounted by root only";
    }
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    const std::string target = (small / "out.csv").string();
    std::ofstream(target, std::ios::binary) << "old";
    fs::create_hard_link(target, small / "other.csv");
    // Room for the temporary file, and then not for as much again.
    constexpr std::size_t size = std::size_t{128} * 1024;
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(small.c_str(), &disk), 0);
    const std::size_t free = disk.f_bavail * disk.f_frsize;
    ASSERT_GT(free, size * 3 / 2);
    std::ofstream(small / "filler", std::ios::binary) << std::string(free - size * 3 / 2, 'f');
    try {
        writeWholeFile(target, std::string(size, 'n'));
        ADD_FAILURE() << "written";
    } catch (const WholeFileError& e) {
        EXPECT_EQ(e.reason(), "файл записан не целиком (возможно, диск заполнен)");
    }
    for (const std::string name : {"out.csv", "other.csv"}) {
        const std::string left = read((small / name).string());
        EXPECT_TRUE(left == "old") << name << ": " << left.size() << " bytes, not the old three";
    }
    EXPECT_EQ(names(small), (std::vector<std::string>{"filler", "other.csv", "out.csv"}));
}

// The output is one of the inputs whatever it is called.
TEST_F(WholeFileTest, TheSameFileByAnyNameIsFound) {
    const std::string input = put("design.rudder", "{}");
    const std::string other = put("other.rudder", "{}");
    fs::create_hard_link(input, path("hard.pdf"));
    fs::create_symlink("design.rudder", path("link.pdf"));
    const std::string dotted = dir_.string() + "/./design.rudder";
    struct Case {
        std::string output;
        std::vector<std::string> inputs;
        bool same;
    };
    const Case cases[] = {
        {input, {input}, true},
        {dotted, {input}, true},
        {path("hard.pdf"), {other, input}, true},
        {path("link.pdf"), {input}, true},
        {input, {path("link.pdf")}, true},
        {other, {input}, false},
        {path("new.pdf"), {input}, false},
        {"-", {"-"}, false},
        {"/dev/null", {"/dev/null"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const std::optional<std::string> reason = sameFileReason(c.output, c.inputs);
        EXPECT_EQ(reason.has_value(), c.same);
        if (reason) {
            EXPECT_NE(reason->find("«" + c.output + "» совпадает с входным файлом"),
                      std::string::npos)
                << *reason;
        }
    }
}

// In a folder anyone may write into (as /tmp), a link that a stranger put
// at the output's name is not followed; the user's own link there is, and
// stays a link to its new content.
TEST_F(WholeFileTest, AStrangersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user is made by root only";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string precious = put("precious", "precious");
    struct Case {
        const char* name;
        uid_t owner;
        bool followed;
        bool toTheFolder; // the link stands for the output's folder, not the file
    };
    const Case cases[] = {
        {"a stranger's link", 12345, false, false},
        {"our own link", ::geteuid(), true, false},
        {"a stranger's link to a folder", 12345, false, true},
        {"our own link to a folder", ::geteuid(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(precious, std::ios::binary) << "precious";
        const std::string link = (shared / (c.toTheFolder ? "in" : "out.csv")).string();
        const std::string output = c.toTheFolder ? link + "/precious" : link;
        for (const auto& entry : fs::directory_iterator(shared)) {
            fs::remove(entry.path());
        }
        fs::create_symlink(c.toTheFolder ? dir_.string() : precious, link);
        ASSERT_EQ(::lchown(link.c_str(), c.owner, c.owner), 0);
        const std::string says = "это символическая ссылка другого пользователя в общей папке «"
                                 + shared.string() + "»; по такой ссылке программа не пишет";
        EXPECT_EQ(unwritableReason(output).value_or(""), c.followed ? "" : says);
        try {
            writeWholeFile(output, "results");
            EXPECT_TRUE(c.followed);
            EXPECT_EQ(read(precious), "results");
            EXPECT_TRUE(fs::is_symlink(link));
        } catch (const WholeFileError& e) {
            EXPECT_FALSE(c.followed);
            EXPECT_EQ(e.reason(), says);
            EXPECT_EQ(read(precious), "precious");
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(shared)) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{fs::path(link).filename().string()})
            << "no temporary file";
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            beside.push_back(entry.path().filename().string());
        }
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"precious", "shared"}));
    }
}

// Links that lead round in a circle are refused, not replaced by a file.
TEST_F(WholeFileTest, LinksInACircleAreRefused) {
    fs::create_symlink("two", path("one"));
    fs::create_symlink("one", path("two"));
    const std::string says = "символические ссылки ведут по кругу или их слишком много подряд";
    EXPECT_EQ(unwritableReason(path("one")).value_or(""), says);
    try {
        writeWholeFile(path("one"), "results");
        ADD_FAILURE() << "written";
    } catch (const WholeFileError& e) {
        EXPECT_EQ(e.reason(), says);
    }
    EXPECT_TRUE(fs::is_symlink(path("one")));
    EXPECT_TRUE(fs::is_symlink(path("two")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"one", "two"}));
    fs::remove(path("one")); // the folder's clearing would follow them
    fs::remove(path("two"));
}

// Where the system will not let us replace a file (another user's, in a
// folder with the sticky bit), the message says so instead of blaming the
// folder's rights.
TEST_F(WholeFileTest, AnotherUsersFileInAStickyFolderIsToldAsSuch) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the files of two users are made by root only";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string target = put("shared/out.csv", "root's results");
    fs::permissions(target, fs::perms::all);
    const std::string says = "файл принадлежит другому пользователю, а в папке «" + shared.string()
                             + "» (с битом sticky) чужой файл заменить нельзя";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(5);
        }
        if (unwritableReason(target).value_or("") != says) {
            ::_exit(6);
        }
        try {
            writeWholeFile(target, "results");
        } catch (const WholeFileError& e) {
            ::_exit(e.reason() == says ? 0 : 4);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read(target), "root's results");
    EXPECT_EQ(names(shared), std::vector<std::string>{"out.csv"});
}

// Ctrl+C or SIGTERM halfway through: the process ends by that signal, and
// its temporary file is gone with it.
TEST_F(WholeFileTest, AnInterruptRemovesTheTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGXCPU}) {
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
            std::signal(SIGXCPU, SIG_DFL); // as past a CPU time limit (ulimit -t)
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
