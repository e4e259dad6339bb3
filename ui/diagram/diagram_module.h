#pragma once

// The moment diagram's code, which alone needs Qt Charts, lives in a module
// of its own (librudder_diagram.so, in lib/rudder-loads/modules beside the
// program's bin folder, in the install as in the build tree): loaded the
// first time a diagram or a calculation note is asked for, so that a start
// maps neither Qt Charts nor the OpenGL libraries it brings. Its interface
// is a few C functions; the windows hold what they make as plain widgets.
// A program that links the diagram's code itself (the window tests) hands
// it over instead, and no module is loaded.

#include "ui/shared/module_path.h"

#include <QString>

class QGraphicsView;
class QWidget;

namespace rudder {
struct LoadDiagram;
struct RudderInput;
} // namespace rudder

#define RUDDER_DIAGRAM_EXPORT RUDDER_MODULE_EXPORT

extern "C" {
// A new diagram window, or null where it could not be made.
RUDDER_DIAGRAM_EXPORT QWidget* rudder_diagram_new_window() noexcept;
// The diagram of a checked input into a window that the first made.
RUDDER_DIAGRAM_EXPORT void rudder_diagram_show(QWidget* window,
                                               const rudder::RudderInput* input) noexcept;
// The window beside the main window, where the screen allows.
RUDDER_DIAGRAM_EXPORT void rudder_diagram_place_beside(QWidget* window,
                                                       const QWidget* beside) noexcept;
// The stock's [τ] into the window, as its field shows it, and whether it
// came from a design file where it was no number (see FrmDiagram); edited is
// called with the context and the new text each time the user changes it.
RUDDER_DIAGRAM_EXPORT void
rudder_diagram_set_allowable_stress(QWidget* window, const QString* text, bool noNumberInFile,
                                    void (*edited)(void* context, const QString* text),
                                    void* context) noexcept;
// The moment chart as the diagram window draws it, sized for the
// calculation note's page, in a view of its own that the caller deletes;
// its scene paints the chart. Null where it could not be made.
RUDDER_DIAGRAM_EXPORT QGraphicsView*
rudder_diagram_new_moment_chart(const rudder::LoadDiagram* diagram) noexcept;
}

namespace rudder::ui {

// The property of the diagram window that holds the open design's file, or
// nothing: the window offers its name and folder when saving, and names it
// above a picture of the chart.
inline constexpr char diagramDesignFileProperty[] = "rudderDesignFile";

struct DiagramCode {
    decltype(&rudder_diagram_new_window) newWindow;
    decltype(&rudder_diagram_show) show;
    decltype(&rudder_diagram_place_beside) placeBeside;
    decltype(&rudder_diagram_set_allowable_stress) setAllowableStress;
    decltype(&rudder_diagram_new_moment_chart) newMomentChart;
};

// The diagram's code, loaded on the first call; null where the module is
// missing or is not the program's (diagramModuleFault says which file).
const DiagramCode* diagramCode();

// Where the module is looked for: beside the running program.
QString diagramModulePath();

// "не загружается модуль диаграммы «…»": a fragment, for the messages
// of the window and of the calculation note.
QString diagramModuleFault();

// For a program that links the diagram's code: it is used from then on,
// and no module is loaded.
void useLinkedDiagram(const DiagramCode& code);

} // namespace rudder::ui
