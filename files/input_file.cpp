#include "files/input_file.h"

#include "files/standard_streams.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace rudder::files {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

InputFileError noRightToRead(const std::string& path) {
    return {"файл " + quoted(path) + " недоступен: нет права на чтение",
            "нет права на чтение файла"};
}

// Standard input does not own std::cin's buffer: closing it is not ours.
class StandardInput : public std::istream {
public:
    StandardInput() : std::istream(standardInput().rdbuf()) {}
};

} // namespace

InputKind checkInputFile(const std::string& path) {
    // Standard input is whatever it was redirected from: /dev/stdin tells.
    const bool standard = path == standardInputName;
    std::error_code ec;
    const fs::file_status status = fs::status(standard ? "/dev/stdin" : path, ec);
    switch (status.type()) {
    case fs::file_type::regular:
        return standard ? InputKind::Stream : InputKind::Regular;
    case fs::file_type::fifo:
        return InputKind::Stream;
    case fs::file_type::directory:
        throw InputFileError(quoted(path) + " — это папка, а не файл", "это папка, а не файл");
    case fs::file_type::none:
    case fs::file_type::unknown:
        // A folder on the way that may not be looked into.
        if (ec == std::errc::permission_denied) {
            throw noRightToRead(path);
        }
        [[fallthrough]];
    case fs::file_type::not_found:
        throw InputFileError("файл " + quoted(path) + " не найден", "такого файла нет");
    default: // a device, a socket
        throw InputFileError(quoted(path) + " — это устройство, а не обычный файл",
                             "это устройство, а не обычный файл");
    }
}

InputFileError designNotInAFile(const std::string& path) {
    return {quoted(path) + " — не обычный файл: проект читается только из файла",
            "не обычный файл"};
}

InputFile::InputFile(const std::string& path) : path_(path), kind_(checkInputFile(path)) {
    if (path == standardInputName) {
        stream_ = std::make_unique<StandardInput>();
        return;
    }
    errno = 0;
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        if (errno == EACCES) {
            throw noRightToRead(path);
        }
        throw InputFileError("файл " + quoted(path) + " не удаётся открыть", "файл не открывается");
    }
    stream_ = std::move(file);
}

} // namespace rudder::files
