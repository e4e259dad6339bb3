#pragma once

// What the operating system does differently, behind small functions: one
// file of them for POSIX systems (platform_posix.cpp), one for Windows
// (platform_windows.cpp), chosen by the build. Paths are UTF-8 everywhere in
// the program; these functions hand them to the system in its own form.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace rudder::files::platform {

// What separates a path's folders ("/"; on Windows "\\" as well).
extern const char* const folderSeparators;
bool isFolderSeparator(char c);

// Whether the program's path bytes are UTF-8 whatever the locale (Windows,
// where they become wide names at each call); elsewhere they are the
// system's own bytes, in the locale's encoding.
bool pathBytesAreUtf8();

// A UTF-8 path as the system's file functions take it (on Windows, wide).
std::filesystem::path nativePath(const std::string& utf8);
// And back.
std::string utf8Path(const std::filesystem::path& path);

// The command line's arguments in UTF-8 (on Windows read anew from the
// system's wide command line: argv there is in the ANSI code page).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Those arguments as a C program's argc and argv, null-terminated, for the
// start to hand on; they live as long as it does.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv) : arguments_(commandLineArguments(argc, argv)) {
        pointers_.reserve(arguments_.size() + 1);
        for (std::string& argument : arguments_) {
            pointers_.push_back(argument.data());
        }
        pointers_.push_back(nullptr);
    }
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int argc() const { return static_cast<int>(arguments_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

// A window program started from a console writes its command-line output
// there (Windows); elsewhere nothing to do.
void attachToParentConsole();

// Whether descriptor fd (0, 1 or 2) is open, and its reopening on the null
// device where it is not.
bool descriptorIsOpen(int fd);
void openOnNullDevice(int fd);

bool isTerminal(int fd);

// The processors this process may run on.
unsigned processorsAvailable();

// Where standard input, a file on disk, stands; -1 for a pipe or the like.
long long standardInputFileStart();
// Reads up to size bytes of descriptor fd at offset; the count, 0 at the
// end, -1 on an error.
long long readAt(int fd, char* bytes, std::size_t size, long long offset);
// The size of the file open on fd, or -1.
long long openFileSize(int fd);
// What standard input is open on, as std::filesystem tells a named file.
std::filesystem::file_status standardInputStatus();

// 0 with isFolder set, or the errno of looking the path up.
int lookUp(const std::string& path, bool& isFolder);
bool isFolder(const std::string& path);
// 0 or the errno.
int makeFolder(const std::string& path);
void removeEmptyFolder(const std::string& path);
// A symbolic link that leads nowhere (never on Windows, where the program
// makes none).
bool isDanglingLink(const std::string& path);

// Whether a name ("-": the standard stream fd, a file on disk only) names
// a file that exists, and whether output and input ("-": standard output
// and standard input) are one file on disk (not a device both stand for).
bool fileExists(const std::string& name, int standard);
bool sameFileOnDisk(const std::string& output, const std::string& input);

// Removes the file of that UTF-8 name; safe in a signal handler.
void removeFileAtOnce(const char* name);

} // namespace rudder::files::platform
