#include "design_loading.h"

namespace rudder::cli {

DesignLoad loadDesignFile(const std::string& path) {
    return {std::nullopt, "Файл «" + path + "»: чтение проектов пока не поддерживается."};
}

} // namespace rudder::cli
