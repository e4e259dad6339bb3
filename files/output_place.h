#pragma once

// Where the whole-file writer's bytes go, and what may stop them, as the
// system tells it: links followed or not, names that stand for descriptors,
// the rules of shared folders and hard links, streams opened in place; and
// the few calls the writer makes its files with. The messages are Russian
// reasons without the file's own name.
//
// One file of them per system (output_place_posix.cpp,
// output_place_windows.cpp), so that the writer itself (whole_file.cpp) is
// the same everywhere. Windows has no descriptors by name, no links the
// program follows, no sticky folders and no owners to keep: there those
// functions find nothing to refuse and do nothing.

#include <optional>
#include <string>

namespace rudder::files::place {

std::string folderOf(const std::string& path);

// What an errno means for a file written into folder, in the user's words.
std::string reasonFor(int error, const std::string& folder);

// Where the bytes for a name go: past its symbolic links, or why a link on
// the way is not followed.
struct Target {
    std::string path;
    std::optional<std::string> refusal;
};
Target finalTarget(std::string path);

// The descriptor a name stands for (/dev/stdout, /dev/fd/3, or a link to
// one of them), or nullopt for any other name.
std::optional<int> descriptorNamed(const std::string& name);
std::string descriptorName(int fd); // "стандартный вывод", "дескриптор 3"
// Why descriptor fd cannot take the output, or nullopt.
std::optional<std::string> unwritableDescriptor(int fd);

// In a folder with the sticky bit, another user's file that may not be
// renamed over; nullopt where it may.
std::optional<std::string> stickyRefusal(const std::string& target);
// Why the file at target (past its links) cannot be replaced as it stands:
// the sticky rule, or a hard-linked file that may not be written in place.
std::optional<std::string> replacementRefusal(const std::string& target);

// A device, a terminal or a FIFO opened for writing where it stands; a FIFO
// without a reader is told on standard error before it is waited for. The
// descriptor, or -1 with errno set.
int openInPlace(const std::string& path, bool fifo);

// The bytes of descriptor from copied over target's own, so that every hard
// link to it sees them; 0 or the errno.
int copyInPlace(int from, const std::string& target);

// What a name stands for, its symbolic links followed.
struct Found {
    enum class Kind {
        nothing,
        folder,
        file,   // a regular file, replaced whole
        stream, // a device, a terminal, a FIFO: written where it stands
    };
    Kind kind = Kind::nothing;
    bool fifo = false;
    unsigned mode = 0; // the permission bits
    unsigned long long links = 1;
    unsigned owner = 0;
    unsigned group = 0;
};
Found lookAt(const std::string& path);

// 0 where new files may be made in folder, or the errno that says why not.
int folderWriteError(const std::string& folder);

// A file that did not exist, made with mode (less the umask) for reading
// and writing (a hard-linked target's copy reads it back): never an
// existing file, nor one a link leads to. The descriptor, or -1 with errno
// set (EEXIST for a name taken).
int openNewFile(const std::string& path, unsigned mode);
// The replaced file's owner, group and permissions, where the system lets
// them be given.
void keepOwnerAndMode(int fd, const Found& old);
// Out of sight in the folder's listing (the leading dot does it on POSIX).
void hideFile(const std::string& path);

// 0 or the errno.
int syncFile(int fd);
int closeFile(int fd);
// by takes the place of target in one step, flushed to the disk where the
// system can tell it so; 0 or the errno.
int replaceFile(const std::string& by, const std::string& target);
// The folder's own record of a replacement on the disk; a failure loses
// nothing, and is not told.
void syncFolder(const std::string& folder);
void removeFile(const std::string& path);

} // namespace rudder::files::place
