#include "app/design_loading.h"

#include "files/design_file.h"

namespace rudder::cli {

// The table's numbers have a point, so the design's texts come with one.
DesignLoad loadDesignFile(const std::string& path) {
    try {
        return {files::readDesign(path, '.'), {}};
    } catch (const Failure& error) {
        return {std::nullopt, error.reason().toStdString()};
    }
}

DesignArgument readDesignArgument(const std::string& path) {
    return readDesignArgument(path, loadDesignFile);
}

} // namespace rudder::cli
