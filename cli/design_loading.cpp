#include "design_loading.h"

#include "commands.h"
#include "design_file.h"

#include <QFile>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace rudder::cli {

// The table's numbers have a point, so the design's texts come with one.
DesignLoad loadDesignFile(const std::string& path) {
    try {
        return {files::readDesign(QFile::decodeName(QByteArray::fromStdString(path)), '.'), {}};
    } catch (const files::DesignFileError& error) {
        return {std::nullopt, error.message().toStdString()};
    }
}

DesignArgument readDesignArgument(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {std::nullopt, commandLineError("файл «" + path + "» не найден")};
    }
    DesignLoad load = loadDesignFile(path);
    if (!load.design) {
        std::cerr << "rudder-loads: " << load.error << '\n';
        return {std::nullopt, someFailed};
    }
    return {std::move(load.design), allCalculated};
}

} // namespace rudder::cli
