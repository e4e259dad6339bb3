// The Windows side of the system's functions: Win32 and the C library's wide
// calls, paths turned from UTF-8 into UTF-16 at the call.

#include "files/input_file.h"
#include "files/platform.h"
#include "files/temporary_files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>

// windows.h first: the other Win32 headers need what it defines.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace rudder::files {

namespace fs = std::filesystem;

namespace platform {

namespace {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                          size);
    return text;
}

std::string utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back(); // the closing zero
    return bytes;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool validHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

const char* const folderSeparators = "/\\";

bool isFolderSeparator(char c) {
    return std::string_view(folderSeparators).find(c) != std::string_view::npos;
}

bool pathBytesAreUtf8() {
    return true;
}

fs::path nativePath(const std::string& utf8Text) {
    return fs::path(wide(utf8Text));
}

std::string utf8Path(const fs::path& path) {
    return utf8(path.c_str());
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wideArguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wideArguments == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(utf8(wideArguments[i]));
    }
    ::LocalFree(wideArguments);
    return arguments;
}

void attachToParentConsole() {
    // Streams redirected to a file or a pipe came with the program; the
    // others lead nowhere in a window program until the console is taken.
    const bool anyMissing = !validHandle(::GetStdHandle(STD_OUTPUT_HANDLE))
                            || !validHandle(::GetStdHandle(STD_ERROR_HANDLE));
    if (anyMissing && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!descriptorIsOpen(1)) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (!descriptorIsOpen(2)) {
            std::freopen("CONOUT$", "w", stderr);
        }
        if (!descriptorIsOpen(0)) {
            std::freopen("CONIN$", "r", stdin);
        }
    }
    // The program writes UTF-8; the console gets its own code page back at
    // the end, so that the next program in it is read as before.
    static const UINT consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8) {
        ::SetConsoleOutputCP(CP_UTF8);
        std::atexit([] { ::SetConsoleOutputCP(consoleCodePage); });
    }
    // Bytes as they are, LF line ends as on Linux: no CRLF and no end at ^Z.
    for (int fd = 0; fd <= 2; ++fd) {
        if (descriptorIsOpen(fd)) {
            ::_setmode(fd, _O_BINARY);
        }
    }
}

bool descriptorIsOpen(int fd) {
    return ::_get_osfhandle(fd) >= 0;
}

void openOnNullDevice(int fd) {
    const int opened = ::_open("NUL", (fd == 0 ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
    if (opened >= 0 && opened != fd) {
        ::_dup2(opened, fd);
        ::_close(opened);
    }
}

bool isTerminal(int fd) {
    // _isatty says yes for NUL too: a console is what has a console mode.
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(fd), &mode) != 0;
}

unsigned processorsAvailable() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

long long standardInputFileStart() {
    struct _stat64 info {};
    if (::_fstat64(0, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        return -1;
    }
    return ::_lseeki64(0, 0, SEEK_CUR);
}

long long readAt(int fd, char* bytes, std::size_t size, long long offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(offset) & 0xFFFFFFFFU);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32U);
    DWORD got = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30U));
    if (::ReadFile(handleOf(fd), bytes, asked, &got, &at) == 0) {
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

long long openFileSize(int fd) {
    struct _stat64 info {};
    return ::_fstat64(fd, &info) == 0 ? info.st_size : -1;
}

fs::file_status standardInputStatus() {
    struct _stat64 info {};
    if (::_fstat64(0, &info) != 0) {
        return fs::file_status(fs::file_type::not_found);
    }
    switch (info.st_mode & _S_IFMT) {
    case _S_IFREG:
        return fs::file_status(fs::file_type::regular);
    case _S_IFIFO:
        return fs::file_status(fs::file_type::fifo);
    case _S_IFCHR:
        return fs::file_status(fs::file_type::character);
    default:
        return fs::file_status(fs::file_type::unknown);
    }
}

int lookUp(const std::string& path, bool& isFolder) {
    // The C library's stat refuses a folder named with a separator at its end.
    std::string name = path;
    while (name.size() > 1 && isFolderSeparator(name.back()) && name[name.size() - 2] != ':') {
        name.pop_back();
    }
    struct _stat64 info {};
    if (::_wstat64(wide(name).c_str(), &info) != 0) {
        return errno;
    }
    isFolder = (info.st_mode & _S_IFMT) == _S_IFDIR;
    return 0;
}

bool isFolder(const std::string& path) {
    bool folder = false;
    return lookUp(path, folder) == 0 && folder;
}

int makeFolder(const std::string& path) {
    return ::_wmkdir(wide(path).c_str()) == 0 ? 0 : errno;
}

void removeEmptyFolder(const std::string& path) {
    ::_wrmdir(wide(path).c_str());
}

bool isDanglingLink(const std::string& /*path*/) {
    return false;
}

namespace {

// The identity of the file on disk a name (or the standard stream fd, for
// "-") stands for: its volume and its number there.
struct DiskFile {
    bool found = false;
    unsigned long long volume = 0;
    unsigned long long number = 0;
};

DiskFile diskFileOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!validHandle(handle) || ::GetFileType(handle) != FILE_TYPE_DISK
        || ::GetFileInformationByHandle(handle, &info) == 0) {
        return {};
    }
    return {true, info.dwVolumeSerialNumber,
            (static_cast<unsigned long long>(info.nFileIndexHigh) << 32U) | info.nFileIndexLow};
}

DiskFile diskFileOf(const std::string& name, int standard) {
    if (name == "-") {
        return diskFileOf(handleOf(standard));
    }
    const HANDLE file = ::CreateFileW(wide(name).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    const DiskFile found = diskFileOf(file);
    ::CloseHandle(file);
    return found;
}

} // namespace

bool fileExists(const std::string& name, int standard) {
    return diskFileOf(name, standard).found;
}

bool sameFileOnDisk(const std::string& output, const std::string& input) {
    const DiskFile out = diskFileOf(output, 1);
    const DiskFile in = diskFileOf(input, 0);
    return out.found && in.found && out.volume == in.volume && out.number == in.number;
}

void removeFileAtOnce(const char* name) {
    // Called from the console's handler thread: no allocation needed.
    wchar_t wideName[MAX_PATH * 2] = {};
    if (::MultiByteToWideChar(CP_UTF8, 0, name, -1, wideName, MAX_PATH * 2) > 0) {
        ::DeleteFileW(wideName);
    }
}

} // namespace platform

namespace temporaries {

namespace {

// Ctrl+C, Ctrl+Break or the console closed: the temporaries go, then the
// system ends the program as it would have.
BOOL WINAPI removeTemporariesOnEnd(DWORD /*event*/) {
    removeArmed();
    return FALSE;
}

} // namespace

void installSignalHandlers() {
    static const bool installed = ::SetConsoleCtrlHandler(removeTemporariesOnEnd, TRUE) != 0;
    static_cast<void>(installed);
}

} // namespace temporaries

FileStamp fileStamp(const std::string& path) {
    const HANDLE file = ::CreateFileW(platform::wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known) {
        return {};
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<unsigned long long>(high) << 32U) | low;
    };
    return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            static_cast<long long>(join(info.nFileSizeHigh, info.nFileSizeLow)),
            static_cast<long long>(
                join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime))
                * 100};
}

std::size_t inputsKeptOpen() {
    // The tables are read through the C library's streams, of which a
    // process has _getmaxstdio(); the output and the others need some.
    constexpr int besides = 8;
    return static_cast<std::size_t>(std::max(1, ::_getmaxstdio() / 2 - besides));
}

} // namespace rudder::files
