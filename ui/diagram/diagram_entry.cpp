// The diagram module's C functions (see diagram_module.h), which the main
// window and the calculation note call through. Nothing thrown may cross
// into a caller that knows only C: a failure gives null, and the caller
// says the diagram is unavailable.

#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/frmDiagram.h"

#include <QChart>
#include <QChartView>

extern "C" {

QWidget* rudder_diagram_new_window() noexcept {
    try {
        return new rudder::ui::FrmDiagram;
    } catch (...) {
        return nullptr;
    }
}

void rudder_diagram_show(QWidget* window, const rudder::RudderInput* input) noexcept {
    try {
        static_cast<rudder::ui::FrmDiagram*>(window)->showDiagram(*input);
    } catch (...) {
        // The window says a fault of the calculation itself; anything else
        // leaves it as it was.
    }
}

void rudder_diagram_place_beside(QWidget* window, const QWidget* beside) noexcept {
    try {
        static_cast<rudder::ui::FrmDiagram*>(window)->placeBeside(*beside);
    } catch (...) {
        // Left where the window manager puts it.
    }
}

void rudder_diagram_set_allowable_stress(QWidget* window, const QString* text, bool noNumberInFile,
                                         void (*edited)(void* context, const QString* text),
                                         void* context) noexcept {
    try {
        auto* diagram = static_cast<rudder::ui::FrmDiagram*>(window);
        diagram->setAllowableShearStress(*text, noNumberInFile);
        QObject::connect(diagram, &rudder::ui::FrmDiagram::allowableShearStressEdited, diagram,
                         [edited, context](const QString& now) { edited(context, &now); });
    } catch (...) {
        // The field keeps its own text.
    }
}

QGraphicsView* rudder_diagram_new_moment_chart(const rudder::LoadDiagram* diagram) noexcept {
    try {
        auto* view = new QChartView(
            rudder::ui::buildDiagramChart(*diagram, rudder::ui::DiagramQuantity::Moment));
        view->setRenderHint(QPainter::Antialiasing);
        view->resize(720, 424); // the shape of the page, at a size whose text reads at 7 pt
        view->chart()->resize(QSizeF(view->size()));
        return view;
    } catch (...) {
        return nullptr;
    }
}

} // extern "C"
