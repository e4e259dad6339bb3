#include "ui/shared/file_sizes.h"

#include <QByteArray>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <array>

namespace rudder::ui {

namespace {

// Between the dialog's views and its file system model; the dialog finds
// every file through it, so it changes no more than the words.
class RussianSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == sizeColumn && role == Qt::DisplayRole) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex source = mapToSource(index);
            // A folder's size is left blank, as the model leaves it.
            if (files && !files->isDir(source)) {
                return fileSizeText(files->size(source), QLocale());
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QString fileSizeText(qint64 bytes, const QLocale& locale) {
    static const std::array<QString, 7> units = {
        QStringLiteral("байт"), QStringLiteral("КБ"), QStringLiteral("МБ"), QStringLiteral("ГБ"),
        QStringLiteral("ТБ"),   QStringLiteral("ПБ"), QStringLiteral("ЭБ")};
    std::size_t power = 0;
    auto value = static_cast<double>(bytes);
    while (value >= 1024 && power + 1 < units.size()) {
        value /= 1024;
        ++power;
    }
    const QString number = power == 0 ? locale.toString(bytes) : locale.toString(value, 'f', 2);
    return number + QLatin1Char(' ') + units[power];
}

void showSizesInRussian(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || dialog.proxyModel()) {
        return; // a native dialog, or one that has its words already
    }
    // The views are given the model anew, which would forget the widths the
    // dialog restored for its columns.
    const QByteArray columns = list->header()->saveState();
    dialog.setProxyModel(new RussianSizes(&dialog));
    list->header()->restoreState(columns);
}

} // namespace rudder::ui
