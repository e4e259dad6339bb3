// The whole-file writer on Windows: the bytes go to a hidden temporary file
// beside the target, flushed to the disk and moved over it in one step
// (MoveFileEx), so that the name holds either the old bytes or all the new
// ones. Paths are UTF-8, handed to the wide calls.

#include "files/descriptor_buffer.h"
#include "files/output_place.h"
#include "files/platform.h"
#include "files/standard_streams.h"
#include "files/temporary_files.h"
#include "files/whole_file.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <utility>

// windows.h first: the other Win32 headers need what it defines.
// clang-format off
#include <windows.h>
// clang-format on

namespace rudder::files {

using namespace place;
using namespace temporaries;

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

// A file, a folder, or nothing under the name.
struct Found {
    bool exists = false;
    bool folder = false;
    bool regular = false;
};

Found lookAt(const std::string& path) {
    struct _stat64 info {};
    if (::_wstat64(wide(path).c_str(), &info) != 0) {
        return {};
    }
    const unsigned type = info.st_mode & _S_IFMT;
    return {true, type == _S_IFDIR, type == _S_IFREG};
}

// The console and the null device are written where they stand.
bool isDeviceName(const std::string& path) {
    const std::wstring name = wide(path);
    return ::_wcsicmp(name.c_str(), L"NUL") == 0 || ::_wcsicmp(name.c_str(), L"CON") == 0;
}

int openNew(const std::string& path) {
    return ::_wopen(wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

} // namespace

std::optional<std::string> unwritableReason(const std::string& path) {
    if (path == "-") {
        return standardDescriptorWasClosed(1)
                   ? std::optional<std::string>("стандартный вывод закрыт")
                   : std::nullopt;
    }
    if (isDeviceName(path)) {
        return std::nullopt;
    }
    if (const Found found = lookAt(path); found.exists) {
        if (found.folder) {
            return reasonFor(EISDIR, path);
        }
        if (!found.regular) {
            return std::nullopt;
        }
    }
    const std::string folder = folderOf(path);
    bool isFolder = false;
    if (const int error = platform::lookUp(folder, isFolder); error != 0) {
        return reasonFor(error, folder);
    }
    if (!isFolder) {
        return reasonFor(ENOTDIR, folder);
    }
    return std::nullopt;
}

std::optional<std::string> cannotMakeFileBeside(const std::string& path) {
    const std::string folder = folderOf(path);
    if (std::optional<std::string> reason = unwritableReason(folder + "/.rl-probe")) {
        return reason;
    }
    installSignalHandlers();
    const std::string probe = folder + "/.rl-" + randomSuffix();
    const int fd = openNew(probe);
    if (fd < 0) {
        return reasonFor(errno, folder);
    }
    const std::size_t slot = arm(probe);
    int error = 0;
    if (::_write(fd, "x", 1) != 1 || ::_commit(fd) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    ::_close(fd);
    ::_wunlink(wide(probe).c_str());
    disarm(slot);
    return error != 0 ? std::optional<std::string>(reasonFor(error, folder)) : std::nullopt;
}

struct WholeFile::State {
    std::string path;      // as the caller named it, for the messages
    std::string temporary; // empty where the bytes go straight to the target
    int fd = -1;
    bool ownDescriptor = true; // not standard output
    std::size_t slot = slotCount;
    std::unique_ptr<DescriptorBuffer> buffer;
    std::unique_ptr<std::ostream> stream;

    [[noreturn]] void fail(int error) const {
        throw WholeFileError(path, reasonFor(error, folderOf(path)));
    }
};

WholeFile::WholeFile(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    if (path == "-") {
        if (const std::optional<std::string> reason = unwritableReason(path)) {
            throw WholeFileError(path, *reason);
        }
        s.fd = 1;
        s.ownDescriptor = false;
    } else if (const Found found = lookAt(path); found.folder) {
        s.fail(EISDIR);
    } else if (isDeviceName(path) || (found.exists && !found.regular)) {
        s.fd = ::_wopen(wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (s.fd < 0) {
            s.fail(errno);
        }
    } else {
        installSignalHandlers();
        const std::string prefix = folderOf(path) + "/.rl-";
        for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
            s.temporary = prefix + randomSuffix();
            s.fd = openNew(s.temporary);
            if (s.fd < 0 && errno != EEXIST) {
                const int error = errno;
                s.temporary.clear();
                s.fail(error);
            }
        }
        if (s.fd < 0) {
            s.temporary.clear();
            s.fail(EEXIST);
        }
        s.slot = arm(s.temporary);
        ::SetFileAttributesW(wide(s.temporary).c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    s.buffer = std::make_unique<DescriptorBuffer>(s.fd);
    s.stream = std::make_unique<std::ostream>(s.buffer.get());
}

WholeFile::~WholeFile() {
    State& s = *state_;
    if (s.fd >= 0 && s.ownDescriptor) {
        ::_close(s.fd);
    }
    if (!s.temporary.empty()) {
        ::_wunlink(wide(s.temporary).c_str());
        disarm(s.slot);
    }
}

std::ostream& WholeFile::stream() {
    return *state_->stream;
}

void WholeFile::write(std::string_view bytes) {
    state_->stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WholeFile::commit() {
    State& s = *state_;
    if (!s.buffer->drain() || s.stream->bad()) {
        s.fail(s.buffer->error() != 0 ? s.buffer->error() : EIO);
    }
    if (s.temporary.empty()) {
        if (s.ownDescriptor) {
            const int fd = std::exchange(s.fd, -1);
            if (::_close(fd) != 0) {
                s.fail(errno);
            }
        }
        return;
    }
    if (::_commit(s.fd) != 0) {
        s.fail(errno);
    }
    const int fd = std::exchange(s.fd, -1);
    if (::_close(fd) != 0) {
        s.fail(errno);
    }
    // The old file's attributes are not the temporary's: it is shown again.
    ::SetFileAttributesW(wide(s.temporary).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (::MoveFileExW(wide(s.temporary).c_str(), wide(s.path).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        == 0) {
        s.fail(errnoOf(::GetLastError()));
    }
    s.temporary.clear();
    disarm(s.slot);
}

} // namespace rudder::files
