/*
 * Checks what a path leads to before opening it, so that each kind of fault gets its own message;
 * an empty result means that the stream is open.
 */
#include "input_faults.h"

#include <filesystem>
#include <system_error>

namespace rudder::cli {

std::optional<std::string> openInputFile(const std::string& path, std::ifstream& in) {
    namespace fs = std::filesystem;
    const std::string named = "«" + path + "»";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Must come before the exists() check, which is also false for this type and would report the
    // file as not found.
    if (status.type() == fs::file_type::none) {
        return "файл " + named + " не удаётся открыть"; // a folder on the way is closed
    }
    if (!fs::exists(status)) {
        return "файл " + named + " не найден";
    }
    if (fs::is_directory(status)) {
        return named + " — это папка, а не файл";
    }
    if (!fs::is_regular_file(status)) {
        return named + " — не обычный файл, а устройство, канал или сокет";
    }
    in.open(path, std::ios::binary);
    if (!in) {
        return "файл " + named + " не удаётся открыть";
    }
    return std::nullopt;
}

} // namespace rudder::cli
