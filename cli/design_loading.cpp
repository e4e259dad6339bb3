#include "design_loading.h"

#include "commands.h"
#include "design_file.h"
#include "input_file.h"

#include <QFile>
#include <iostream>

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
    try {
        // A pipe is left to the design reader, which refuses it unopened.
        if (files::checkInputFile(path) == files::InputKind::Regular) {
            files::InputFile{path};
        }
    } catch (const files::InputFileError& e) {
        return {std::nullopt, commandLineError(e.what())};
    }
    DesignLoad load = loadDesignFile(path);
    if (!load.design) {
        std::cerr << "rudder-loads: " << load.error << '\n';
        return {std::nullopt, someFailed};
    }
    return {std::move(load.design), allCalculated};
}

} // namespace rudder::cli
