// What the whole-file writer says and checks the same way on every system;
// the writing itself is whole_file.cpp (POSIX) or whole_file_windows.cpp.

#include "files/command_failure.h"
#include "files/output_place.h"
#include "files/platform.h"
#include "files/whole_file.h"

namespace rudder::files {

namespace {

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
    return {"-", place::reasonFor(error, ".")};
}

std::optional<std::string> sameFileReason(const std::string& output,
                                          const std::vector<std::string>& inputs) {
    if (!platform::fileExists(output, 1)) {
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

void writeWholeFile(const std::string& path, std::string_view bytes) {
    WholeFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace rudder::files
