// The whole-file writer, the same on every system: what stands under the
// name decides where the bytes go, and a temporary file beside the target
// takes its place only once all of them are on the disk. The system's own
// calls are behind output_place.h.

#include "files/whole_file.h"

#include "files/command_failure.h"
#include "files/descriptor_buffer.h"
#include "files/output_place.h"
#include "files/platform.h"
#include "files/standard_streams.h"
#include "files/temporary_files.h"

#include <cerrno>
#include <optional>
#include <unistd.h>
#include <utility>

namespace rudder::files {

using namespace place;
using namespace temporaries;

namespace {

constexpr int standardOutputDescriptor = 1;

std::string fileSentence(const std::string& path, const std::string& reason) {
    if (path == "-") {
        return "стандартный вывод не удаётся записать: " + reason;
    }
    return "файл " + quoted(path) + " не удаётся записать: " + reason;
}

} // namespace

WholeFileError::WholeFileError(const std::string& path, const std::string& reason)
    : std::runtime_error(fileSentence(path, reason)), path_(path), reason_(reason) {}

WholeFileError standardOutputError(int error) {
    return {"-", reasonFor(error, ".")};
}

std::optional<std::string> unwritableReason(const std::string& path) {
    if (path == "-") {
        if (standardDescriptorWasClosed(standardOutputDescriptor)) {
            return descriptorName(standardOutputDescriptor) + " закрыт";
        }
        return std::nullopt;
    }
    if (const std::optional<int> fd = descriptorNamed(path)) {
        return unwritableDescriptor(*fd);
    }
    switch (lookAt(path).kind) {
    case Found::Kind::folder:
        return reasonFor(EISDIR, path);
    case Found::Kind::stream:
        return std::nullopt; // a device or a pipe: written in place
    case Found::Kind::nothing:
    case Found::Kind::file:
        break;
    }
    const Target target = finalTarget(path);
    if (target.refusal) {
        return target.refusal;
    }
    const std::string folder = folderOf(target.path);
    bool isFolder = false;
    if (const int error = platform::lookUp(folder, isFolder); error != 0) {
        return reasonFor(error, folder);
    }
    if (!isFolder) {
        return reasonFor(ENOTDIR, folder);
    }
    if (const int error = folderWriteError(folder); error != 0) {
        return reasonFor(error, folder);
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
    const int fd = openNewFile(probe, 0600);
    if (fd < 0) {
        return reasonFor(errno, folder);
    }
    const std::size_t slot = arm(probe);
    int error = 0;
    if (::write(fd, "x", 1) != 1 || syncFile(fd) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    closeFile(fd);
    removeFile(probe);
    disarm(slot);
    return error != 0 ? std::optional<std::string>(reasonFor(error, folder)) : std::nullopt;
}

std::optional<std::string> sameFileReason(const std::string& output,
                                          const std::vector<std::string>& inputs) {
    if (!platform::fileExists(output, standardOutputDescriptor)) {
        return std::nullopt; // a file yet to be made, or no file at all
    }
    for (const std::string& input : inputs) {
        if (platform::sameFileOnDisk(output, input)) {
            if (output == "-") {
                return "стандартный вывод направлен "
                       + (input == "-" ? "в файл стандартного ввода"
                                       : "во входной файл " + quoted(input))
                       + "; в него программа не пишет";
            }
            const std::string what =
                input == "-" ? "файлом стандартного ввода" : "входным файлом " + quoted(input);
            return "файл " + quoted(output) + " совпадает с " + what + " и не будет перезаписан";
        }
    }
    return std::nullopt;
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

    void openTemporary();
};

WholeFile::WholeFile(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = path;
    const std::optional<int> named = path == "-" ? standardOutputDescriptor : descriptorNamed(path);
    if (named) {
        if (const std::optional<std::string> reason = unwritableDescriptor(*named)) {
            s.refuse(*reason);
        }
        s.fd = *named;
        s.ownDescriptor = false;
    } else if (const Found found = lookAt(path); found.kind == Found::Kind::folder) {
        s.fail(EISDIR);
    } else if (found.kind == Found::Kind::stream) {
        // /dev/null, a pipe, a terminal: nothing to replace, and renaming
        // over a device would be a disaster.
        s.fd = openInPlace(path, found.fifo);
        if (s.fd < 0) {
            s.fail(errno);
        }
    } else {
        s.openTemporary();
    }
    s.buffer = std::make_unique<DescriptorBuffer>(s.fd);
    s.stream = std::make_unique<std::ostream>(s.buffer.get());
}

void WholeFile::State::openTemporary() {
    const Target found = finalTarget(path);
    if (found.refusal) {
        refuse(*found.refusal);
    }
    target = found.path;
    const Found old = lookAt(target);
    const bool replacing = old.kind != Found::Kind::nothing;
    linked = replacing && old.links > 1;
    if (const std::optional<std::string> refusal = replacementRefusal(target)) {
        refuse(*refusal);
    }
    // Made with the old file's permissions, or a new file's under the
    // umask, so that nobody else can open it between two calls.
    const unsigned mode = replacing ? old.mode : 0666;
    installSignalHandlers();
    const std::string prefix = folderOf(target) + "/.rl-";
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + randomSuffix();
        fd = openNewFile(temporary, mode);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            temporary.clear();
            fail(error);
        }
    }
    if (fd < 0) {
        temporary.clear();
        fail(EEXIST);
    }
    slot = arm(temporary);
    if (replacing) {
        keepOwnerAndMode(fd, old);
    }
    hideFile(temporary);
}

WholeFile::~WholeFile() {
    State& s = *state_;
    if (s.fd >= 0 && s.ownDescriptor) {
        closeFile(s.fd);
    }
    if (!s.temporary.empty()) {
        removeFile(s.temporary);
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
            if (const int error = closeFile(std::exchange(s.fd, -1)); error != 0) {
                s.fail(error);
            }
        }
        return;
    }
    // Synced before the rename: after a crash the name holds either the old
    // bytes or all the new ones.
    if (const int error = syncFile(s.fd); error != 0) {
        s.fail(error);
    }
    if (s.linked) {
        // A rename would leave the other names with the old bytes: they are
        // written over in place, once all of them are known to be on disk.
        if (const int error = copyInPlace(s.fd, s.target); error != 0) {
            s.fail(error);
        }
        return; // the destructor closes and removes the temporary file
    }
    if (const int error = closeFile(std::exchange(s.fd, -1)); error != 0) {
        s.fail(error);
    }
    if (const int error = replaceFile(s.temporary, s.target); error != 0) {
        s.fail(error);
    }
    s.temporary.clear();
    disarm(s.slot);
    syncFolder(folderOf(s.target)); // the rename itself on the disk
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
    WholeFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace rudder::files
