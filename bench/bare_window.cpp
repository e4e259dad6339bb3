// The floor that Qt Widgets sets: an empty window of the main window's size,
// for the start-up comparison of bench/startup.sh.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Голое окно"));
    window.setFixedSize(721, 457);
    window.show();
    return QApplication::exec();
}
