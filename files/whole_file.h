#pragma once

// Every file the program writes (results, diagrams, reports, designs, the
// last inputs) is replaced whole or not at all: the bytes go into a hidden
// temporary file in the same folder, which is synced and then renamed over
// the old name. A reader never sees half a file, a failure or an interrupt
// leaves the old one as it was, and the old file's permissions carry over.
//
// Paths are bytes, passed to the system unchanged, so that a name in any
// encoding is written as given. "-" is standard output.
//
// What is not a plain file is written in place, as a stream, never
// replaced: a device, a terminal, a FIFO, and a name that stands for a
// descriptor the program was given (/dev/stdout, /dev/fd/N), whose own file
// and position are kept (output appended to a log stays appended). A file
// with other hard links is written over in place once the whole new content
// is safe in the temporary file, so that every name keeps seeing it.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::files {

// A file that could not be written. reason() is what went wrong, in Russian,
// without the file's own name ("папки «/tmp/x» нет"); what() is the whole
// sentence that names the file.
class WholeFileError : public std::runtime_error {
public:
    WholeFileError(const std::string& path, const std::string& reason);
    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// A write to standard output that failed with errno error, in the words a
// file's failure has ("стандартный вывод не удаётся записать: …").
WholeFileError standardOutputError(int error);

// Why path could not be written at all (its folder is missing or not
// writable, it is a folder), asked before any long work; nullopt when a
// write may go ahead. A full disk is only found by writing.
std::optional<std::string> unwritableReason(const std::string& path);

// Why no new file can be made beside path: what unwritableReason finds, or
// what writing one byte into a hidden file there (removed at once) meets, a
// full disk or the file size limit. Nullopt when a file can be made; for a
// message where another part (a lock) failed without saying why.
std::optional<std::string> cannotMakeFileBeside(const std::string& path);

// The refusal where output is one of inputs by whatever name (a symbolic or
// hard link, "./a" for "a"): the same file on the same device. "-" is
// standard output or input, where the shell opened one on a file. Nullopt
// when it is none of them.
std::optional<std::string> sameFileReason(const std::string& output,
                                          const std::vector<std::string>& inputs);

// A file being written. Nothing replaces the old file until commit(); an
// object destroyed before that (an exception) removes its temporary file,
// and so does Ctrl+C, SIGTERM or a closed terminal (SIGHUP) while it is
// open, unless the program ignores or handles that signal itself.
class WholeFile {
public:
    // Throws WholeFileError when the temporary file cannot be made.
    explicit WholeFile(const std::string& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Buffered; a failed write sets the stream's badbit and is told by commit.
    std::ostream& stream();
    void write(std::string_view bytes);

    // Flushes, syncs and renames into place; throws WholeFileError.
    void commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The bytes as the whole content of path; throws WholeFileError.
void writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace rudder::files
