#include "ui/print/print_module.h"

#include <QLibrary>

namespace rudder::ui {

namespace {

constinit const PrintCode* linked = nullptr;

QString printModulePath() {
    return modulePath(RUDDER_PRINT_MODULE_FROM_BIN);
}

// Loaded once and never unloaded; a module that is missing is looked for
// again at the next print.
const PrintCode* loadedModule() {
    static PrintCode code{};
    if (code.printSheet) {
        return &code;
    }
    QLibrary library(printModulePath());
    if (!library.load()) {
        return nullptr;
    }
    code.printSheet = RUDDER_RESOLVE(library, rudder_print_sheet);
    return code.printSheet ? &code : nullptr;
}

} // namespace

const PrintCode* printCode() {
    return linked ? linked : loadedModule();
}

QString printModuleFault() {
    return moduleFault("печати", printModulePath());
}

void useLinkedPrinting(const PrintCode& code) {
    linked = &code;
}

} // namespace rudder::ui
