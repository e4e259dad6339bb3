#include "ui/shared/file_dialog_fit.h"

#include "ui/shared/file_sizes.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace rudder::ui {

namespace {

// Qt's own file dialog gives its columns widths of its own, too narrow for a
// name such as «Вариант 7 — диаграмма моментов.pdf», a type such as
// «Изображение PNG» or a date and time in the Russian short format; and Qt
// 6.4 writes its sizes in English units. Mended as each dialog is shown,
// wherever in the program it is opened: the sizes in Russian, each column as
// wide as its longest text, and the dialog as wide as its columns where the
// screen allows.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                showSizesInRussian(*dialog);
                fitColumns(*dialog);
            }
        }
        return false;
    }

private:
    static int widthFor(const QFontMetrics& metrics, const QStringList& samples) {
        int widest = 0;
        for (const QString& sample : samples) {
            widest = std::max(widest, metrics.horizontalAdvance(sample));
        }
        return widest + 3 * metrics.averageCharWidth();
    }

    // Four whole digits in every unit up to the gigabytes.
    static QStringList sizeSamples() {
        QStringList samples{fileSizeText(1023, QLocale())};
        for (int power = 1; power <= 3; ++power) {
            const qint64 unit = qint64(1) << (10 * power);
            samples << fileSizeText(1024 * unit - unit / 64, QLocale());
        }
        return samples;
    }

    // A folder's type and the types of the files the dialog's filters name,
    // by their extensions, as the model words them.
    static QStringList typeSamples(const QFileDialog& dialog) {
        QStringList samples;
        if (const QAbstractFileIconProvider* types = dialog.iconProvider()) {
            samples << types->type(QFileInfo(QDir::homePath()));
        }
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        const QMimeDatabase mime;
        for (const QString& filter : dialog.nameFilters()) {
            for (const QRegularExpressionMatch& m : extension.globalMatch(filter)) {
                samples << mime.mimeTypeForFile(QStringLiteral("x.") + m.captured(1),
                                                QMimeDatabase::MatchExtension)
                               .comment();
            }
        }
        return samples;
    }

    // Two digits in every place of the date and the time.
    static QString dateSample() {
        return QLocale::system().toString(QDateTime(QDate(2028, 12, 28), QTime(20, 48)),
                                          QLocale::ShortFormat);
    }

    static void fitColumns(QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list) {
            return; // a native dialog
        }
        QHeaderView& header = *list->header();
        const QFontMetrics metrics(list->font());
        // The name the dialog offers, beside its icon, is read whole too.
        const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
        const QString offered = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        const int wanted[fileColumnCount] = {
            widthFor(metrics, {offered}) + icon, widthFor(metrics, sizeSamples()),
            widthFor(metrics, typeSamples(dialog)), widthFor(metrics, {dateSample()})};
        int total = 0;
        for (int column = 0; column < fileColumnCount; ++column) {
            if (header.sectionSize(column) < wanted[column]) {
                header.resizeSection(column, wanted[column]);
            }
            // The last column stretches to the list's edge: its own text is
            // what it needs.
            total += column + 1 < fileColumnCount ? header.sectionSize(column) : wanted[column];
        }
        // The list's children have not had their sizes yet: its room is what
        // its own size leaves beside a vertical scroll bar.
        const int room = list->maximumViewportSize().width()
                         - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        const QScreen* screen = dialog.screen();
        if (total > room && screen) {
            const int widest = screen->availableGeometry().width()
                               - (dialog.frameGeometry().width() - dialog.width());
            dialog.resize(std::min(dialog.width() + total - room, widest), dialog.height());
        }
    }
};

} // namespace

void fitFileDialogsAsShown() {
    qApp->installEventFilter(new FileDialogColumns(qApp));
}

} // namespace rudder::ui
