// The diagram module's plugin (see diagram_module.h), which the main window
// and the calculation note call through. A failure gives null, and the
// caller says the diagram is unavailable.

#include "files/failure.h"
#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_picture.h"
#include "ui/diagram/frmDiagram.h"

#include <QChart>
#include <QChartView>
#include <QObject>

// At the top level, where Q_IMPORT_PLUGIN names it in a program that links
// it (diagram_linked.cpp).
class RudderDiagramPlugin : public QObject, public rudder::ui::DiagramModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RUDDER_DIAGRAM_MODULE_IID)
    Q_INTERFACES(rudder::ui::DiagramModule)

public:
    QWidget* newWindow() const override {
        try {
            return new rudder::ui::FrmDiagram;
        } catch (...) {
            return nullptr;
        }
    }

    void show(QWidget& window, const rudder::RudderInput& input) const override {
        try {
            static_cast<rudder::ui::FrmDiagram&>(window).showDiagram(input);
        } catch (...) {
            // The window says a fault of the calculation itself; anything
            // else leaves it as it was.
        }
    }

    void placeBeside(QWidget& window, QWidget& beside) const override {
        try {
            static_cast<rudder::ui::FrmDiagram&>(window).placeBeside(beside);
        } catch (...) {
            // Left where the window manager puts it.
        }
    }

    void setAllowableStress(QWidget& window, const QString& text, bool noNumberInFile,
                            std::function<void(const QString&)> edited) const override {
        try {
            auto& diagram = static_cast<rudder::ui::FrmDiagram&>(window);
            diagram.setAllowableShearStress(text, noNumberInFile);
            QObject::connect(&diagram, &rudder::ui::FrmDiagram::allowableShearStressEdited,
                             &diagram, std::move(edited));
        } catch (...) {
            // The field keeps its own text.
        }
    }

    std::unique_ptr<QGraphicsView>
    newMomentChart(const rudder::LoadDiagram& diagram) const override {
        try {
            auto view = std::make_unique<QChartView>(
                rudder::ui::buildDiagramChart(diagram, rudder::ui::DiagramQuantity::Moment));
            view->setRenderHint(QPainter::Antialiasing);
            view->resize(720, 424); // the shape of the page, at a size whose text reads at 7 pt
            view->chart()->resize(QSizeF(view->size()));
            return view;
        } catch (...) {
            return nullptr;
        }
    }

    QByteArray picture(const rudder::LoadDiagram& diagram, const rudder::ui::PictureFacts& facts,
                       QString& fault) const override {
        try {
            return rudder::ui::diagramPicture(diagram, facts);
        } catch (const rudder::Failure& error) {
            fault = error.reason();
        } catch (...) {
            fault = QStringLiteral("рисунок диаграммы не составлен");
        }
        return {};
    }
};

#include "diagram_entry.moc"
