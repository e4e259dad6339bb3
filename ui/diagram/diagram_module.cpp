/*
 * Keeps one pointer to the loaded diagram plugin for all callers; loading and the fault text use
 * the same path.
 */
#include "ui/diagram/diagram_module.h"

namespace rudder::ui {

const DiagramModule* diagramModule() {
    static const DiagramModule* loaded = nullptr;
    // Null doubles as "not loaded yet", so only a success ends the attempts.
    if (!loaded) {
        loaded = loadModule<DiagramModule>(diagramModulePath());
    }
    return loaded;
}

QString diagramModulePath() {
    return modulePath(RUDDER_DIAGRAM_MODULE_FROM_BIN);
}

QString diagramModuleFault() {
    return moduleFault("диаграммы", diagramModulePath());
}

} // namespace rudder::ui
