#pragma once

// Where the whole-file writer's bytes go, and what may stop them, as the
// system tells it: links followed or not, names that stand for descriptors,
// the rules of shared folders and hard links, streams opened in place. The
// messages are Russian reasons without the file's own name.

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
std::optional<int> descriptorNamed(std::string path);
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

} // namespace rudder::files::place
