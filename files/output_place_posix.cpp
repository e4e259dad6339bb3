// Where the whole-file writer's bytes go, and the calls it makes its files
// with, on POSIX systems.

#include "files/command_failure.h"
#include "files/output_place.h"
#include "files/standard_streams.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rudder::files::place {

namespace {

// Writes all of bytes at offset; false with errno set.
bool writeAllAt(int fd, const char* bytes, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, bytes, size, offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

} // namespace

namespace {

// The name a symbolic link leads to, read as the system reads it: relative
// to the link's own folder. Nothing where it cannot be read.
std::optional<std::string> linkTarget(const std::string& path) {
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
        return std::nullopt;
    }
    std::string to(link.data(), static_cast<std::size_t>(length));
    if (to.front() == '/') {
        return to;
    }
    std::string joined = folderOf(path);
    joined += '/';
    joined += to;
    return joined;
}

// A folder that anyone may write into and only owners may delete from, as
// /tmp: a link there that a stranger made may point anywhere, and is only
// followed when it is ours or the folder owner's (as the system itself
// follows links there).
std::optional<std::string> strangersLink(const std::string& link, const struct stat& linkInfo) {
    const std::string folder = folderOf(link);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & S_ISVTX) == 0
        || (info.st_mode & S_IWOTH) == 0 || linkInfo.st_uid == ::geteuid()
        || linkInfo.st_uid == info.st_uid) {
        return std::nullopt;
    }
    return "это символическая ссылка другого пользователя в общей папке " + quoted(folder)
           + "; по такой ссылке программа не пишет";
}

// A stranger's link may stand for a folder on the way too (/tmp/x/out.csv
// with /tmp/x a link): each folder of the name is looked at as it is spelt.
std::optional<std::string> strangersLinkOnTheWay(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            if (std::optional<std::string> refusal = strangersLink(folder, info)) {
                return refusal;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// A symlink is followed to the file it names, so that the link stays a link
// and its target gets the content; a dangling link names the file to make.
Target finalTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        if (std::optional<std::string> refusal = strangersLinkOnTheWay(path)) {
            return {path, std::move(refusal)};
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return {path, std::nullopt};
        }
        if (std::optional<std::string> refusal = strangersLink(path, info)) {
            return {path, std::move(refusal)};
        }
        std::optional<std::string> next = linkTarget(path);
        if (!next) {
            return {path, std::nullopt};
        }
        path = std::move(*next);
    }
    // Links that lead round in a circle: a file put at the name would
    // take the place of one of them.
    return {path, reasonFor(ELOOP, folderOf(path))};
}

namespace {

// A name in our own descriptor folder by another spelling ("/dev/fd/./1",
// /proc/thread-self/fd/1, /proc/<our pid>/fd/1): the folder as the system
// resolves it, which a literal comparison of the spelling misses.
std::optional<int> inOwnDescriptorFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string digits = slash == std::string::npos ? path : path.substr(slash + 1);
    if (digits.empty() || digits.size() > 6
        || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    char* resolved = ::realpath(folderOf(path).c_str(), nullptr);
    if (resolved == nullptr) {
        return std::nullopt;
    }
    const std::string folder(resolved);
    std::free(resolved);
    const std::string process = "/proc/" + std::to_string(::getpid());
    const std::string task = process + "/task/";
    const bool own =
        folder == process + "/fd"
        || (folder.size() > task.size() + 3 && folder.compare(0, task.size(), task) == 0
            && folder.compare(folder.size() - 3, 3, "/fd") == 0);
    return own ? std::optional<int>(std::stoi(digits)) : std::nullopt;
}

} // namespace

// The descriptor that a name stands for (/dev/stdout, /dev/fd/3, or a link
// to one of them), which is written as it is: opening the name again would
// start the file it holds from its beginning, or replace it.
std::optional<int> descriptorNamed(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < 40; ++hop) {
        if (const std::optional<int> fd = inOwnDescriptorFolder(path)) {
            return fd;
        }
        for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
            if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) {
                const std::string digits = path.substr(folder.size());
                if (digits.size() > 6
                    || digits.find_first_not_of("0123456789") != std::string::npos) {
                    return std::nullopt;
                }
                return std::stoi(digits);
            }
        }
        if (path == "/dev/stdin" || path == "/dev/stdout" || path == "/dev/stderr") {
            return path == "/dev/stdin" ? 0 : path == "/dev/stdout" ? 1 : 2;
        }
        std::optional<std::string> next = linkTarget(path);
        if (!next) {
            return std::nullopt;
        }
        path = std::move(*next);
    }
    return std::nullopt;
}

// Why descriptor fd cannot take the output, or nullopt.
std::optional<std::string> unwritableDescriptor(int fd) {
    if (fd == 0) {
        return "это стандартный ввод, в него не пишут";
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || standardDescriptorWasClosed(fd)) {
        return descriptorName(fd) + " закрыт";
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        return descriptorName(fd) + " открыт только на чтение";
    }
    return std::nullopt;
}

// In a folder with the sticky bit (as /tmp) only the owner of a file, or
// of the folder, may rename over it.
std::optional<std::string> stickyRefusal(const std::string& target) {
    const std::string folder = folderOf(target);
    struct stat file {};
    struct stat info {};
    const uid_t me = ::geteuid();
    if (me == 0 || ::lstat(target.c_str(), &file) != 0 || ::stat(folder.c_str(), &info) != 0
        || (info.st_mode & S_ISVTX) == 0 || file.st_uid == me || info.st_uid == me) {
        return std::nullopt;
    }
    return "файл принадлежит другому пользователю, а в папке " + quoted(folder)
           + " (с битом sticky) чужой файл заменить нельзя";
}

namespace {

// What stops a file with other hard links from being written over in place.
std::optional<std::string> linkedRefusal(const std::string& target) {
    if (::access(target.c_str(), W_OK) == 0) {
        return std::nullopt;
    }
    return "у файла есть другие жёсткие ссылки, и он заменяется на месте, а права на запись в "
           "него нет";
}

} // namespace

// Why the file at target (past its links) cannot be replaced as it stands.
std::optional<std::string> replacementRefusal(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1) {
        return linkedRefusal(target);
    }
    return stickyRefusal(target);
}

// A FIFO is opened without waiting first: with no reader yet, the user is
// told what the program waits for rather than left with a silent terminal.
int openInPlace(const std::string& path, bool fifo) {
    if (!fifo) {
        return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        reportLine("канал " + quoted(path)
                   + " пока никто не читает; запись начнётся, когда его откроют на чтение");
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } else if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

// The finished temporary file's bytes copied over the target's own, so that
// every hard link to it sees them; 0 or the errno.
int copyInPlace(int from, const std::string& target) {
    const int to = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (to < 0) {
        return errno;
    }
#ifdef __linux__
    // The room for the new bytes is taken first: a disk that fills up
    // halfway through would leave the file neither old nor new.
    struct stat info {};
    if (::fstat(from, &info) == 0 && info.st_size > 0
        && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, info.st_size) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS) {
        const int error = errno;
        struct stat old {};
        // What was taken past the end is let go; the bytes are as they were.
        if (::fstat(to, &old) == 0 && ::ftruncate(to, old.st_size) != 0) {
            // kept taken, which changes no byte of the file
        }
        ::close(to);
        return error;
    }
#endif
    std::vector<char> buffer(std::size_t{1} << 16);
    off_t offset = 0;
    int error = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!writeAllAt(to, buffer.data(), static_cast<std::size_t>(got), offset)) {
            error = errno;
            break;
        }
        offset += got;
    }
    if (error == 0 && (::ftruncate(to, offset) != 0 || ::fsync(to) != 0)) {
        error = errno;
    }
    if (::close(to) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    return error;
}

Found lookAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    Found found;
    found.kind = S_ISDIR(info.st_mode)   ? Found::Kind::folder
                 : S_ISREG(info.st_mode) ? Found::Kind::file
                                         : Found::Kind::stream;
    found.fifo = S_ISFIFO(info.st_mode);
    found.mode = info.st_mode & 07777;
    found.links = info.st_nlink;
    found.owner = info.st_uid;
    found.group = info.st_gid;
    return found;
}

int folderWriteError(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int openNewFile(const std::string& path, unsigned mode) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
}

void keepOwnerAndMode(int fd, const Found& old) {
    // The umask may have taken bits the old file had; its owner (root
    // writing a user's file) and group are kept where the system lets us,
    // so that the user can still read it.
    const auto owner = static_cast<uid_t>(old.owner);
    const auto group = static_cast<gid_t>(old.group);
    if ((owner != ::geteuid() || group != ::getegid()) && ::fchown(fd, owner, group) != 0
        && group != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
        // not a group of ours: the new file has our own
    }
    ::fchmod(fd, static_cast<mode_t>(old.mode));
}

void hideFile(const std::string& /*path*/) {}

int syncFile(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int closeFile(int fd) {
    // After EINTR the descriptor is closed all the same (Linux): nothing lost.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int replaceFile(const std::string& by, const std::string& target) {
    return ::rename(by.c_str(), target.c_str()) == 0 ? 0 : errno;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

} // namespace rudder::files::place
