// The floor that Qt Widgets sets: an empty window of the main window's size,
// for the start-up comparison of bench/startup.sh. With --with-text it shows
// one line of text as well, which is what the font machinery alone costs.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Голое окно"));
    window.setFixedSize(721, 457);
    if (argc > 1 && std::strcmp(argv[1], "--with-text") == 0) {
        auto* label =
            new QLabel(QStringLiteral("Расчет гидродинамических характеристик рулей"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
