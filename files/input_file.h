#pragma once

// The files that a command line names for reading, opened in one place so
// that each kind of wrong name has one message. Plain C++: the command line's
// batch has no Qt.

#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace rudder::files {

// Why a named input cannot be read, in Russian: what() names it ("файл
// «a.csv» не найден"), reason() says it for a sentence that names the file
// already ("такого файла нет").
class InputFileError : public std::runtime_error {
public:
    InputFileError(const std::string& message, std::string reason)
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

// The name that stands for standard input.
inline constexpr const char* standardInputName = "-";

// How an input can be read.
enum class InputKind {
    Regular, // a file on disk: it can be read again from its start
    Stream,  // a pipe or standard input: read once, as it comes
};

// What is wrong with the input named path, without opening it: missing, a
// folder, or a device or socket, which would block or never end; else its
// kind. Throws InputFileError.
InputKind checkInputFile(const std::string& path);

// A design named by a pipe or standard input, as every command refuses it:
// the design reader reads a file by its name, and a pipe read once is gone.
InputFileError designNotInAFile(const std::string& path);

// The input named path, open for reading in binary; "-" is standard input.
// Throws InputFileError, also where there is no right to read the file.
class InputFile {
public:
    explicit InputFile(const std::string& path);

    const std::string& path() const { return path_; }
    InputKind kind() const { return kind_; }
    std::istream& stream() { return *stream_; }
    // Whether stream() can go back to its start: a file on disk, also one
    // that standard input was redirected from (its start is where standard
    // input stood when the file was opened).
    bool seekable() const { return seekable_; }

private:
    std::string path_;
    InputKind kind_;
    bool seekable_ = false;
    std::unique_ptr<std::istream> stream_;
};

// What tells a file on disk from another put under its name since: its
// device, number, size and time of change.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long number = 0;
    long long size = 0;
    long long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file path names now (past its links); an empty stamp
// where there is none.
FileStamp fileStamp(const std::string& path);

// How many inputs may be held open at once, leaving the rest of the
// process's descriptors to its other files.
std::size_t inputsKeptOpen();

} // namespace rudder::files
