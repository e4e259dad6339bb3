#include "ui/print/print_module.h"

namespace rudder::ui {

namespace {

QString printModulePath() {
    return modulePath(RUDDER_PRINT_MODULE_FROM_BIN);
}

} // namespace

// Loaded once and never unloaded; a module that is missing is looked for
// again at the next print.
const PrintModule* printModule() {
    static const PrintModule* loaded = nullptr;
    if (!loaded) {
        loaded = loadModule<PrintModule>(printModulePath());
    }
    return loaded;
}

QString printModuleFault() {
    return moduleFault("печати", printModulePath());
}

} // namespace rudder::ui
