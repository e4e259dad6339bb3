// The output's folder, the names of descriptors and the reasons a file
// cannot be written, the same on every system.

#include "files/command_failure.h"
#include "files/output_place.h"
#include "files/platform.h"

#include <cerrno>

// Windows' C library has no quota error; a number no errno has stands in.
#ifndef EDQUOT
#define EDQUOT (-1)
#endif

namespace rudder::files::place {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(platform::folderSeparators);
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string descriptorName(int fd) {
    switch (fd) {
    case 0:
        return "стандартный ввод";
    case 1:
        return "стандартный вывод";
    case 2:
        return "стандартный вывод ошибок";
    default:
        return "дескриптор " + std::to_string(fd);
    }
}

// What an errno means for a file written into folder, in the user's words.
std::string reasonFor(int error, const std::string& folder) {
    switch (error) {
    case ENOENT:
        return "папки " + quoted(folder) + " нет";
    case ENOTDIR:
        return quoted(folder) + " не папка";
    case EACCES:
    case EPERM:
        return "нет права на запись в папку " + quoted(folder);
    case EROFS:
        return "папка " + quoted(folder) + " на диске только для чтения";
    case EISDIR:
        return "это папка, а не файл";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "файл записан не целиком (возможно, диск заполнен)";
    case ELOOP:
        return "символические ссылки ведут по кругу или их слишком много подряд";
    case ENAMETOOLONG:
        return "слишком длинное имя файла";
    case EIO:
        return "ошибка ввода-вывода на диске";
    case EPIPE:
        return "читающая сторона канала закрыта";
    case EBUSY:
        return "файл открыт в другой программе";
    case EBADF:
        return "он открыт не на запись";
    default:
        return "системная ошибка с кодом " + std::to_string(error);
    }
}

} // namespace rudder::files::place
