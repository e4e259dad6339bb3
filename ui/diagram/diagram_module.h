#pragma once

// The moment diagram's code, which alone needs Qt Charts, lives in a module
// of its own (librudder_diagram.so, in lib/rudder-loads/modules beside the
// program's bin folder, in the install as in the build tree): a Qt plugin
// loaded the first time a diagram or a calculation note is asked for, so
// that a start maps neither Qt Charts nor the OpenGL libraries it brings.
// The windows hold what it makes as plain widgets. A program that links the
// diagram's code itself (the window tests) carries the same plugin, linked
// in, and no file is loaded.

#include "ui/diagram/picture_format.h"
#include "ui/shared/module_path.h"

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

class QGraphicsView;
class QWidget;

namespace rudder {
struct LoadDiagram;
struct RudderInput;
} // namespace rudder

namespace rudder::ui {

// What the module does for the main window and the calculation note. Nothing
// thrown crosses it: each module carries its own copy of the program's
// classes, whose exceptions the other side would not know as its own.
class DiagramModule {
public:
    virtual ~DiagramModule() = default;
    // A new diagram window, or null where it could not be made.
    virtual QWidget* newWindow() const = 0;
    // The diagram of a checked input into a window that newWindow made.
    virtual void show(QWidget& window, const RudderInput& input) const = 0;
    // The window beside the main window, where the screen allows.
    virtual void placeBeside(QWidget& window, QWidget& beside) const = 0;
    // The stock's [τ] into the window, as its field shows it, and whether it
    // came from a design file where it was no number (see FrmDiagram); edited
    // is called with the new text each time the user changes it.
    virtual void setAllowableStress(QWidget& window, const QString& text, bool noNumberInFile,
                                    std::function<void(const QString&)> edited) const = 0;
    // The moment chart as the diagram window draws it, sized for the
    // calculation note's page, in a view of its own whose scene paints the
    // chart. Null where it could not be made.
    virtual std::unique_ptr<QGraphicsView> newMomentChart(const LoadDiagram& diagram) const = 0;
    // The diagram's file as the window's «Сохранить…» writes it; empty, with
    // the reason in fault, where it could not be made.
    virtual QByteArray picture(const LoadDiagram& diagram, const PictureFacts& facts,
                               QString& fault) const = 0;
};

// The property of the diagram window that holds the open design's file, or
// nothing: the window offers its name and folder when saving, and names it
// above a picture of the chart.
inline constexpr char diagramDesignFileProperty[] = "rudderDesignFile";

// The diagram's code, loaded on the first call; null where the module is
// missing or is not the program's (diagramModuleFault says which file). A
// module that is missing is looked for again at the next call, so that one
// installed meanwhile is taken.
const DiagramModule* diagramModule();

// Where the module is looked for: beside the running program.
QString diagramModulePath();

// "не загружается модуль диаграммы «…»": a fragment, for the messages
// of the window and of the calculation note.
QString diagramModuleFault();

} // namespace rudder::ui

// The interface's name, with its version: a module built for another
// version of it is not taken.
#define RUDDER_DIAGRAM_MODULE_IID "org.rudder-loads.DiagramModule/2"
Q_DECLARE_INTERFACE(rudder::ui::DiagramModule, RUDDER_DIAGRAM_MODULE_IID)
