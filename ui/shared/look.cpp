#include "ui/shared/look.h"

#include "assets/faces.h"
#include "assets/qt_texts.h"
#include "ui/shared/classic_style.h"
#include "ui/shared/file_dialog_fit.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace rudder::ui {

namespace {

// Title bar with the caption only: no system menu, close, minimise or
// maximise button.
constexpr Qt::WindowFlags bareTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// Centres the window's frame, title bar included, on the screen's free area.
void moveFrameToCentre(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

// Until a window manager has framed the window, Qt knows no frame and the
// window is centred as if it had none: its title bar would push it half a
// title bar below the centre.
bool frameKnown(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

const QLatin1String recentreName("rudder-recentre-when-framed");

// Centres the window once more when its frame becomes known (at the move
// that follows the window manager's framing), then goes.
class RecentreWhenFramed : public QObject {
public:
    explicit RecentreWhenFramed(QWidget& window) : QObject(&window) { setObjectName(recentreName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            if (frameKnown(*window)) {
                window->removeEventFilter(this);
                deleteLater();
                moveFrameToCentre(*window);
            }
        }
        return false;
    }
};

} // namespace

void installQtTexts() {
    static QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_ru"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtbase);
    }
    // Installed last, so looked at first.
    static QTranslator missing;
    if (assets::loadMissingQtTexts(missing)) {
        QApplication::installTranslator(&missing);
    }
    fitFileDialogsAsShown();
}

void installLook() {
    if (!assets::registerFaces()) {
        qWarning("the program's own faces could not be loaded from %s: captions may not fit "
                 "their boxes",
                 qUtf8Printable(assets::facesFilePath()));
    }
    QApplication::setStyle(newClassicStyle());

    QApplication::setFont(assets::faceFont(assets::Face::Sans, 8.25));
    QApplication::setPalette(classicPalette(QApplication::palette()));
}

Qt::WindowFlags mainWindowKind() {
    return Qt::Window | bareTitleBar;
}

Qt::WindowFlags childWindowKind() {
    return Qt::Tool | bareTitleBar;
}

void fixAtFormSize(QWidget& window) {
    window.setFixedSize(window.size());
}

void prepareChildWindow(QWidget& window) {
    fixAtFormSize(window);
    centreOnScreen(window);
}

void centreOnScreen(QWidget& window) {
    moveFrameToCentre(window);
    if (!frameKnown(window) && !window.findChild<QObject*>(recentreName)) {
        window.installEventFilter(new RecentreWhenFramed(window));
    }
}

void focusFirstControl(QWidget& window) {
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (w->isWindow()) {
            break;
        }
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void setPointSize(QWidget& widget, double points) {
    QFont font = widget.font();
    font.setPointSizeF(points);
    widget.setFont(font);
}

} // namespace rudder::ui
