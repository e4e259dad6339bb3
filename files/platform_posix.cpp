// The POSIX side of the system's functions (Linux and the like).

#include "files/input_file.h"
#include "files/platform.h"
#include "files/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace rudder::files {

namespace fs = std::filesystem;

namespace platform {

const char* const folderSeparators = "/";

bool isFolderSeparator(char c) {
    return std::string_view(folderSeparators).find(c) != std::string_view::npos;
}

bool pathBytesAreUtf8() {
    return false;
}

fs::path nativePath(const std::string& utf8) {
    return {utf8};
}

std::string utf8Path(const fs::path& path) {
    return path.string();
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void attachToParentConsole() {}

bool descriptorIsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

void openOnNullDevice(int fd) {
    // The lowest free number is fd itself where the ones below it are open.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

unsigned processorsAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

long long standardInputFileStart() {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return ::lseek(STDIN_FILENO, 0, SEEK_CUR);
}

long long readAt(int fd, char* bytes, std::size_t size, long long offset) {
    ssize_t got = -1;
    do {
        got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

long long openFileSize(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

fs::file_status standardInputStatus() {
    std::error_code ec;
    return fs::status("/dev/stdin", ec);
}

int lookUp(const std::string& path, bool& isFolder) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno;
    }
    isFolder = S_ISDIR(info.st_mode);
    return 0;
}

bool isFolder(const std::string& path) {
    bool folder = false;
    return lookUp(path, folder) == 0 && folder;
}

int makeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

void removeEmptyFolder(const std::string& path) {
    ::rmdir(path.c_str());
}

bool isDanglingLink(const std::string& path) {
    struct stat link {};
    struct stat info {};
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
           && ::stat(path.c_str(), &info) != 0;
}

namespace {

// The file a name stands for; "-" is the standard stream itself, which
// the shell may have opened on an input (`< t.csv`, `>> t.csv`).
bool fileOf(const std::string& name, int standard, struct stat& info) {
    if (name == "-") {
        return ::fstat(standard, &info) == 0 && S_ISREG(info.st_mode);
    }
    return ::stat(name.c_str(), &info) == 0;
}

} // namespace

bool fileExists(const std::string& name, int standard) {
    struct stat info {};
    return fileOf(name, standard, info);
}

bool sameFileOnDisk(const std::string& output, const std::string& input) {
    struct stat out {};
    struct stat in {};
    return fileOf(output, STDOUT_FILENO, out) && fileOf(input, STDIN_FILENO, in)
           && in.st_dev == out.st_dev && in.st_ino == out.st_ino && !S_ISCHR(in.st_mode);
}

void removeFileAtOnce(const char* name) {
    ::unlink(name);
}

} // namespace platform

namespace temporaries {

namespace {

extern "C" void removeTemporariesAndDie(int signal) {
    removeArmed();
    // SA_RESETHAND has put the default action back: the signal ends the
    // process as it would have without us.
    ::raise(signal);
}

} // namespace

void installSignalHandlers() {
    // Past the file size limit (ulimit -f) a write fails with EFBIG, which
    // is told, instead of ending the program with its temporary file left.
    struct sigaction sizeLimit {};
    if (::sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && (sizeLimit.sa_flags & SA_SIGINFO) == 0
        && sizeLimit.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXCPU}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0
            || old.sa_handler != SIG_DFL) {
            continue; // ours already, ignored, or someone else's: left as it is
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace temporaries

FileStamp fileStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

namespace {

// The descriptors open now: the standard three, and whatever the program
// was started with or has opened.
std::size_t descriptorsOpen() {
    std::error_code ec;
    std::size_t count = 0;
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
        ++count;
    }
    return count > 1 ? count - 1 : 3; // the listing's own descriptor aside
}

} // namespace

std::size_t inputsKeptOpen() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 512;
    }
    // Beside the tables: the output, the file that tries its folder, the
    // folder itself, and the table opened again in its turn.
    constexpr std::size_t besides = 4;
    const auto all = static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t taken = descriptorsOpen() + besides;
    return std::max<std::size_t>(1, std::min(all / 2, all > taken ? all - taken : 0));
}

} // namespace rudder::files
