/*
 * Holds the diagram's points as ready-made texts and serves them to the table view, the printed
 * page and the clipboard. show() refills the rows; data() and headerData() then only look up,
 * without going back to the diagram. The column order is set by rowTexts for the cells and worked
 * out again in headerData for the headings, so the two must change together.
 */
#include "ui/diagram/diagram_points.h"

#include "ui/diagram/diagram_text.h"

#include <QItemSelectionModel>

namespace rudder::ui {

DiagramPoints::DiagramPoints(QObject* parent) : QAbstractTableModel(parent) {}

// Only texts are stored, so the diagram need not outlive the call. The reset tells attached views
// to drop their old indexes and selection; a null diagram leaves the table without rows.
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
    // The same with no rows at all, so the headings can be read before any diagram is shown.
    return parent.isValid() ? 0 : tableColumns;
}

QVariant DiagramPoints::data(const QModelIndex& index, int role) const {
    // Turns away indexes that are invalid, out of range or of another model, which the unchecked
    // subscript of rows_ below relies on.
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
            // The empty name tells the page's table that this column belongs to no case and gets a
            // single tall heading.
            return QString();
        default:
            return {};
        }
    }
    // Past the angle, columns run in threes, one three per case: section 5 gives column 4, so 4 /
    // 3 = 1 is the second of loadCases and 4 % 3 = 1 the second of tableQuantities, the arm.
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

QString selectedCellsText(const DiagramPoints& points, const QItemSelectionModel& selected) {
    const QItemSelection ranges = selected.selection();
    if (ranges.isEmpty()) {
        return {};
    }
    // A selection may be several separate ranges; the text covers the smallest rectangle around
    // them all.
    int top = ranges.front().top(), bottom = ranges.front().bottom();
    int left = ranges.front().left(), right = ranges.front().right();
    for (const QItemSelectionRange& r : ranges) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
        left = std::min(left, r.left());
        right = std::max(right, r.right());
    }
    // The headings first, on one line each, so that a pasted column still
    // says what it holds.
    QStringList heads;
    for (int col = left; col <= right; ++col) {
        heads << points.headerData(col, Qt::Horizontal)
                     .toString()
                     .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QStringList lines{heads.join(QLatin1Char('\t'))};
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int col = left; col <= right; ++col) {
            const QModelIndex cell = points.index(row, col);
            // A blank keeps the later cells under their headings. With only (row 0, column 1) and
            // (row 2, column 3) selected, three lines of three cells follow the headings, seven of
            // the cells blank.
            cells << (selected.isSelected(cell) ? cell.data().toString() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace rudder::ui
