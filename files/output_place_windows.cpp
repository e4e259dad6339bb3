// Where the whole-file writer's bytes go, and the calls it makes its files
// with, on Windows: the C library's wide calls and Win32, paths turned from
// UTF-8 into UTF-16 at the call. A finished file is flushed to the disk
// (_commit) and moved over the target in one step (MoveFileEx).

#include "files/output_place.h"
#include "files/platform.h"
#include "files/standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <utility>

// windows.h first: the other Win32 headers need what it defines.
// clang-format off
#include <windows.h>
// clang-format on

namespace rudder::files::place {

namespace {

std::wstring wide(const std::string& path) {
    return platform::nativePath(path).native();
}

// What a failed Win32 file call means, as the messages' errno.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

// The console and the null device are written where they stand.
bool isDeviceName(const std::string& path) {
    const std::wstring name = wide(path);
    return ::_wcsicmp(name.c_str(), L"NUL") == 0 || ::_wcsicmp(name.c_str(), L"CON") == 0;
}

} // namespace

Target finalTarget(std::string path) {
    return {std::move(path), std::nullopt};
}

std::optional<int> descriptorNamed(const std::string& /*name*/) {
    return std::nullopt;
}

std::optional<std::string> unwritableDescriptor(int fd) {
    return standardDescriptorWasClosed(fd)
               ? std::optional<std::string>(descriptorName(fd) + " закрыт")
               : std::nullopt;
}

std::optional<std::string> stickyRefusal(const std::string& /*target*/) {
    return std::nullopt;
}

std::optional<std::string> replacementRefusal(const std::string& /*target*/) {
    return std::nullopt;
}

int openInPlace(const std::string& path, bool /*fifo*/) {
    return ::_wopen(wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

int copyInPlace(int /*from*/, const std::string& /*target*/) {
    return ENOSYS; // never asked: lookAt tells no other links here
}

// A file with other hard links is replaced as any other, its mode and
// links left untold: only its own name gets the new bytes.
Found lookAt(const std::string& path) {
    Found found;
    if (isDeviceName(path)) {
        found.kind = Found::Kind::stream;
        return found;
    }
    struct _stat64 info {};
    if (::_wstat64(wide(path).c_str(), &info) != 0) {
        return found;
    }
    const unsigned type = info.st_mode & _S_IFMT;
    found.kind = type == _S_IFDIR   ? Found::Kind::folder
                 : type == _S_IFREG ? Found::Kind::file
                                    : Found::Kind::stream;
    return found;
}

int folderWriteError(const std::string& /*folder*/) {
    return 0; // told by making the file
}

int openNewFile(const std::string& path, unsigned /*mode*/) {
    return ::_wopen(wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

void keepOwnerAndMode(int /*fd*/, const Found& /*old*/) {}

void hideFile(const std::string& path) {
    ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

int syncFile(int fd) {
    return ::_commit(fd) == 0 ? 0 : errno;
}

int closeFile(int fd) {
    return ::_close(fd) == 0 ? 0 : errno;
}

int replaceFile(const std::string& by, const std::string& target) {
    // The old file's attributes are not the temporary's: it is shown again.
    ::SetFileAttributesW(wide(by).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (::MoveFileExW(wide(by).c_str(), wide(target).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        == 0) {
        return errnoOf(::GetLastError());
    }
    return 0;
}

void syncFolder(const std::string& /*folder*/) {} // MOVEFILE_WRITE_THROUGH has done it

void removeFile(const std::string& path) {
    ::_wunlink(wide(path).c_str());
}

} // namespace rudder::files::place
