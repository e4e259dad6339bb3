#include "ui/diagram/diagram_module.h"

#include <QLibrary>

namespace rudder::ui {

namespace {

constinit const DiagramCode* linked = nullptr;

// Loads the module once; a module that is missing is looked for again at
// the next call, so that one installed meanwhile is taken.
const DiagramCode* loadedModule() {
    static DiagramCode code{};
    if (code.newWindow) {
        return &code;
    }
    // Never unloaded: the windows it made live on until the program ends.
    QLibrary library(diagramModulePath());
    if (!library.load()) {
        return nullptr;
    }
    const DiagramCode found{RUDDER_RESOLVE(library, rudder_diagram_new_window),
                            RUDDER_RESOLVE(library, rudder_diagram_show),
                            RUDDER_RESOLVE(library, rudder_diagram_place_beside),
                            RUDDER_RESOLVE(library, rudder_diagram_set_allowable_stress),
                            RUDDER_RESOLVE(library, rudder_diagram_new_moment_chart)};
    if (!found.newWindow || !found.show || !found.placeBeside || !found.setAllowableStress
        || !found.newMomentChart) {
        return nullptr;
    }
    code = found;
    return &code;
}

} // namespace

const DiagramCode* diagramCode() {
    return linked ? linked : loadedModule();
}

QString diagramModulePath() {
    return modulePath(RUDDER_DIAGRAM_MODULE_FROM_BIN);
}

QString diagramModuleFault() {
    return moduleFault("диаграммы", diagramModulePath());
}

void useLinkedDiagram(const DiagramCode& code) {
    linked = &code;
}

} // namespace rudder::ui
