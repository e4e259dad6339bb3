#include "files/whole_file.h"

#include "files/command_failure.h"
#include "files/descriptor_buffer.h"
#include "files/output_place.h"
#include "files/standard_streams.h"
#include "files/temporary_files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rudder::files {

using namespace place;
using namespace temporaries;

std::optional<std::string> unwritableReason(const std::string& path) {
    if (path == "-") {
        return standardDescriptorWasClosed(STDOUT_FILENO)
                   ? std::optional<std::string>(descriptorName(STDOUT_FILENO) + " закрыт")
                   : std::nullopt;
    }
    if (const std::optional<int> fd = descriptorNamed(path)) {
        return unwritableDescriptor(*fd);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return reasonFor(EISDIR, path);
        }
        if (!S_ISREG(info.st_mode)) {
            return std::nullopt; // a device or a pipe: written in place
        }
    }
    const Target target = finalTarget(path);
    if (target.refusal) {
        return target.refusal;
    }
    const std::string folder = folderOf(target.path);
    if (::stat(folder.c_str(), &info) != 0) {
        return reasonFor(errno, folder);
    }
    if (!S_ISDIR(info.st_mode)) {
        return reasonFor(ENOTDIR, folder);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return reasonFor(errno, folder);
    }
    return replacementRefusal(target.path);
}

std::optional<std::string> cannotMakeFileBeside(const std::string& path) {
    const std::string folder = folderOf(path);
    if (std::optional<std::string> reason = unwritableReason(folder + "/.rl-probe")) {
        return reason;
    }
    installSignalHandlers(); // past the size limit, a failed write rather than a kill
    const std::string probe = folder + "/.rl-" + randomSuffix();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return reasonFor(errno, folder);
    }
    const std::size_t slot = arm(probe);
    int error = 0;
    if (::write(fd, "x", 1) != 1 || ::fsync(fd) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    disarm(slot);
    return error != 0 ? std::optional<std::string>(reasonFor(error, folder)) : std::nullopt;
}

struct WholeFile::State {
    std::string path;      // as the caller named it, for the messages
    std::string target;    // the file that gets the bytes, past any symlinks
    std::string temporary; // empty where the bytes go straight to the target
    int fd = -1;
    bool ownDescriptor = true; // not one the program was given
    bool linked = false;       // the target has other hard links, which it keeps
    std::size_t slot = slotCount;
    std::unique_ptr<DescriptorBuffer> buffer;
    std::unique_ptr<std::ostream> stream;

    [[noreturn]] void fail(int error) const {
        if ((error == EPERM || error == EACCES) && !temporary.empty()) {
            if (const std::optional<std::string> sticky = stickyRefusal(target)) {
                throw WholeFileError(path, *sticky);
            }
        }
        throw WholeFileError(path, reasonFor(error, folderOf(target)));
    }
    [[noreturn]] void refuse(const std::string& reason) const {
        throw WholeFileError(path, reason);
    }
};

WholeFile::WholeFile(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = path;
    struct stat info {};
    const std::optional<int> named = path == "-" ? STDOUT_FILENO : descriptorNamed(path);
    if (named) {
        if (const std::optional<std::string> reason = unwritableDescriptor(*named)) {
            s.refuse(*reason);
        }
        s.fd = *named;
        s.ownDescriptor = false;
    } else if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        s.fail(EISDIR);
    } else if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // /dev/null, a pipe, a terminal: nothing to replace, and renaming
        // over a device would be a disaster.
        s.fd = openInPlace(path, S_ISFIFO(info.st_mode));
        if (s.fd < 0) {
            s.fail(errno);
        }
    } else {
        const Target target = finalTarget(path);
        if (target.refusal) {
            s.refuse(*target.refusal);
        }
        s.target = target.path;
        const bool replacing = ::stat(s.target.c_str(), &info) == 0;
        s.linked = replacing && info.st_nlink > 1;
        if (const std::optional<std::string> refusal = replacementRefusal(s.target)) {
            s.refuse(*refusal);
        }
        // Made with the old file's permissions, or a new file's under the
        // umask, so that nobody else can open it between two calls.
        const mode_t mode = replacing ? (info.st_mode & 07777) : 0666;
        installSignalHandlers();
        const std::string prefix = folderOf(s.target) + "/.rl-";
        for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
            s.temporary = prefix + randomSuffix();
            // Read back too where it is copied into a hard-linked file.
            s.fd = ::open(s.temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
        if (replacing) {
            // The umask may have taken bits the old file had; its owner
            // (root writing a user's file) and group are kept where the
            // system lets us, so that the user can still read it.
            if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid())
                && ::fchown(s.fd, info.st_uid, info.st_gid) != 0 && info.st_gid != ::getegid()
                && ::fchown(s.fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
                // not a group of ours: the new file has our own
            }
            ::fchmod(s.fd, info.st_mode & 07777);
        }
    }
    s.buffer = std::make_unique<DescriptorBuffer>(s.fd);
    s.stream = std::make_unique<std::ostream>(s.buffer.get());
}

WholeFile::~WholeFile() {
    State& s = *state_;
    if (s.fd >= 0 && s.ownDescriptor) {
        ::close(s.fd);
    }
    if (!s.temporary.empty()) {
        ::unlink(s.temporary.c_str());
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
            if (::close(fd) != 0 && errno != EINTR) {
                s.fail(errno);
            }
        }
        return;
    }
    // Synced before the rename: after a crash the name holds either the old
    // bytes or all the new ones.
    if (::fsync(s.fd) != 0) {
        s.fail(errno);
    }
    if (s.linked) {
        // A rename would leave the other names with the old bytes: they are
        // written over in place, once all of them are known to be on disk.
        if (const int error = copyInPlace(s.fd, s.target); error != 0) {
            s.fail(error);
        }
        return; // the destructor closes and removes the temporary file
    }
    const int fd = std::exchange(s.fd, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        s.fail(errno);
    }
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
        s.fail(errno);
    }
    s.temporary.clear();
    disarm(s.slot);
    const int folder = ::open(folderOf(s.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder); // the rename itself on the disk; a failure here loses nothing
        ::close(folder);
    }
}

} // namespace rudder::files
