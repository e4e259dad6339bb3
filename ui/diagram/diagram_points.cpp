#include "ui/diagram/diagram_points.h"

#include "ui/diagram/diagram_text.h"

namespace rudder::ui {

DiagramPoints::DiagramPoints(QObject* parent) : QAbstractTableModel(parent) {}

void DiagramPoints::show(const LoadDiagram* diagram) {
    beginResetModel();
    rows_.clear();
    if (diagram) {
        for (const DiagramRow& row : diagramRows(*diagram)) {
            rows_.push_back(rowTexts(row));
        }
    }
    endResetModel();
}

int DiagramPoints::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DiagramPoints::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : tableColumns;
}

QVariant DiagramPoints::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return rows_[static_cast<std::size_t>(index.row())][index.column()];
    case Qt::TextAlignmentRole:
        // As an int, the form the item views have always read.
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DiagramPoints::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= tableColumns) {
        return {};
    }
    if (section == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("Угол,\n°");
        case OwnHeadingRole:
            return QStringLiteral("Угол, °");
        case CaseHeadingRole:
            return QString();
        default:
            return {};
        }
    }
    const auto column = static_cast<std::size_t>(section - 1);
    const QString loadCase = caseName(loadCases[column / tableQuantities.size()]);
    const QString own = quantityColumn(tableQuantities[column % tableQuantities.size()]);
    switch (role) {
    case Qt::DisplayRole:
        return loadCase + QLatin1Char('\n') + own;
    case OwnHeadingRole:
        return own;
    case CaseHeadingRole:
        return loadCase;
    default:
        return {};
    }
}

Qt::ItemFlags DiagramPoints::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace rudder::ui
