/*
 * Shows a shared variants table to Qt's views as a grid and sorts it. A column number is split at
 * the table's own column count: below it the number picks a cell as read, from it on an entry of
 * grid_, the list gridColumns builds. data settles shades and tool tips first and leaves display
 * and sort values to tableCell and gridCell. VariantsSortModel orders rows by the type of those
 * sort values, so a double, a text and an invalid QVariant each mean something to it. setTable
 * replaces the table and grid_ together, as the two must agree.
 */
#include "ui/variants/variants_model.h"

#include "cli/check_command.h"
#include "cli/variants.h"
#include "core/fields.h"
#include "core/number_text.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <QBrush>
#include <QColor>
#include <array>

namespace rudder::ui {

namespace {

// The shades of a row without results and of one whose inputs look like a
// slip: light enough to read black text on.
const QColor failedRowColour(255, 221, 221);
const QColor warnedRowColour(255, 245, 190);
const QColor wrongAnswerColour(255, 190, 150);

// The stock's quantities in words, in the order of cli::stockColumns.
QString stockToolTip(std::size_t i) {
    static const std::array<QString, 4> words = {
        QStringLiteral("Наибольший момент на баллере, передний и задний ход"),
        QStringLiteral("Диаметр баллера"),
        QStringLiteral("Мощность главного рулевого привода"),
        QStringLiteral("Мощность вспомогательного рулевого привода"),
    };
    // This catches a changed number of columns but not a changed order: if cli::stockColumns is
    // reordered, the words above must be reordered by hand.
    static_assert(words.size() == cli::stockColumns.size());
    return words[i];
}

// The row's slips in the window's decimal separator; empty for none.
QString warningOf(const VariantRow& row) {
    return QString::fromStdString(cli::warningText(row.outcome, decimalSeparator()));
}

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::vector<GridColumn> gridColumns(bool answers) {
    std::vector<GridColumn> columns;
    // The three are the warning, the error and the verdict. With room for all, the insertion at
    // the front moves entries but needs no new storage.
    columns.reserve(resultFields.size() + cli::stockColumns.size() + 3);
    // facts must stay a reference: the value functions capture it and are called long after the
    // loop, when a loop copy would be gone.
    for (const ResultFacts& facts : resultFields) {
        columns.push_back({fromUtf8(facts.key),
                           QString::fromStdString(resultName(facts)) + QStringLiteral(", ")
                               + fromUtf8(facts.unit),
                           [&facts](const VariantRow& row) -> QVariant {
                               // An invalid value rather than a zero: the cell is blank and sorts
                               // after the filled ones.
                               if (!row.outcome.loads) {
                                   return {};
                               }
                               return resultValue(*row.outcome.loads, facts);
                           }});
    }
    for (std::size_t i = 0; i < cli::stockColumns.size(); ++i) {
        const cli::StockColumn& stock = cli::stockColumns[i];
        // The index is captured by value, since the loop variable is gone by the time a cell is
        // asked for.
        columns.push_back({fromUtf8(stock.key),
                           stockToolTip(i) + QStringLiteral(", ") + fromUtf8(stock.unit),
                           [i](const VariantRow& row) -> QVariant {
                               if (!row.outcome.stock) {
                                   return {};
                               }
                               // As the results file writes it: a single.
                               return static_cast<float>(cli::stockValues(*row.outcome.stock)[i]);
                           }});
    }
    columns.push_back({fromUtf8(cli::warningColumn),
                       QStringLiteral("Что в исходных данных похоже на описку"),
                       [](const VariantRow& row) -> QVariant {
                           const QString warning = warningOf(row);
                           // An empty string would count as a text in lessThan and sort among the
                           // warnings; the invalid value sends the row to the end.
                           return warning.isEmpty() ? QVariant() : QVariant(warning);
                       }});
    columns.push_back({fromUtf8(cli::errorColumn),
                       QStringLiteral("Почему у строки нет результатов"),
                       [](const VariantRow& row) -> QVariant {
                           if (row.outcome.error.empty()) {
                               return {};
                           }
                           return QString::fromStdString(row.outcome.error);
                       }});
    if (answers) {
        // Beside the answers, as --check writes it after the table's columns.
        columns.insert(columns.begin(),
                       {fromUtf8(cli::verdictColumn),
                        QStringLiteral("Неверные ответы: верное значение и отклонение"),
                        [](const VariantRow& row) -> QVariant {
                            if (row.verdict.text.empty()) {
                                return {};
                            }
                            return QString::fromStdString(row.verdict.text);
                        }});
    }
    return columns;
}

VariantsModel::VariantsModel(QObject* parent) : QAbstractTableModel(parent) {}

void VariantsModel::setTable(std::shared_ptr<const VariantsTable> table) {
    beginResetModel();
    // Both members change inside the reset, so no view sees one without the other: a table of
    // answers has one grid column more than a plain one. A null table is allowed and leaves the
    // model with no rows and no columns.
    table_ = std::move(table);
    grid_ = gridColumns(table_ && table_->answers());
    endResetModel();
}

int VariantsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children, so Qt expects zero for
    // it.
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int VariantsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0
                                       : static_cast<int>(table_->columns.size() + grid_.size());
}

QVariant VariantsModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid()) {
        return {};
    }
    // The row is used unchecked, so the index must belong to the present table; setTable's reset
    // makes older ones invalid.
    const VariantRow& row = table_->rows[static_cast<std::size_t>(index.row())];
    if (const auto at = static_cast<std::size_t>(index.column()); at < table_->columns.size()) {
        // Asked before the row's own marks, so a wrong answer's shade and text win over the row's
        // warning in that cell. An invalid mark means the rules below decide.
        if (QVariant mark = answerMark(row, at, role); mark.isValid()) {
            return mark;
        }
    }
    // Only the shade and the descriptions are settled here; the display and sort roles go on, so a
    // failed row still shows the cells it was read with.
    if (!row.calculated()) {
        if (role == Qt::BackgroundRole) {
            return QBrush(failedRowColour);
        }
        // Told to a screen reader as well as shown under the pointer.
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
            return QString::fromStdString(row.outcome.error);
        }
    } else if (role == Qt::BackgroundRole || role == Qt::ToolTipRole
               || role == Qt::AccessibleDescriptionRole) {
        // A row with no slip falls through with these roles, and since tableCell and gridCell give
        // nothing for them it keeps the view's usual look.
        if (const QString warning = warningOf(row); !warning.isEmpty()) {
            if (role == Qt::BackgroundRole) {
                return QBrush(warnedRowColour);
            }
            return warning;
        }
    }
    // With 5 columns in the table, column 4 is its last own cell and column 7 is grid_[2].
    const auto column = static_cast<std::size_t>(index.column());
    if (column < table_->columns.size()) {
        return tableCell(row, column, role);
    }
    return gridCell(row, grid_[column - table_->columns.size()], role);
}

// A wrong answer's shade, and its verdict for the pointer and a screen
// reader; nothing for any other cell.
QVariant VariantsModel::answerMark(const VariantRow& row, std::size_t column, int role) const {
    // The list is empty for a table without answers and for a row not yet checked, so the size is
    // tested before the cell is looked up.
    if (column >= row.cellVerdicts.size() || !row.cellVerdicts[column].wrong) {
        return {};
    }
    if (role == Qt::BackgroundRole) {
        return QBrush(wrongAnswerColour);
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        return QString::fromStdString(row.cellVerdicts[column].text);
    }
    return {};
}

// A cell of the table's own: as read, a number with the window's separator.
QVariant VariantsModel::tableCell(const VariantRow& row, std::size_t column, int role) const {
    if (role != Qt::DisplayRole && role != sortRole) {
        return {};
    }
    // A record may have fewer cells than the header. A missing cell is treated as an empty one:
    // blank on display, invalid for sorting, so that it goes last.
    if (column >= row.cells.size() || row.cells[column].empty()) {
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    const std::string& cell = row.cells[column];
    // Two separators meet here: this one is the table's, used to read the cell, while
    // decimalSeparator() is the window's, used to show it. In a table with semicolons "12,5" sorts
    // as 12.5 and is shown as "12.5" where the window uses a point.
    const char separator = table_->decimalSeparator();
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(withDecimalSeparator(cell, separator, decimalSeparator()));
    }
    if (readsAsNumber(cell, separator)) {
        try {
            return parseDouble(cell, separator);
        } catch (const ConversionError&) {
            // A number too large for a double is sorted as its text.
        }
    }
    return QString::fromStdString(cell);
}

QVariant VariantsModel::gridCell(const VariantRow& row, const GridColumn& column, int role) const {
    if (role != Qt::DisplayRole && role != sortRole) {
        return {};
    }
    QVariant value = column.value(row);
    // Numbers come from the grid's functions as floats. For sorting they are widened to double,
    // the one type lessThan takes for a number; left as floats they would be compared as texts.
    if (value.typeId() == QMetaType::Float) {
        if (role == Qt::DisplayRole) {
            return numberText(value.toFloat());
        }
        return value.toDouble();
    }
    return value;
}

QVariant VariantsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || section < 0) {
        return {};
    }
    const auto at = static_cast<std::size_t>(section);
    if (orientation == Qt::Vertical) {
        if (at >= table_->rows.size()) {
            return {};
        }
        // The file's line, by which the batch names a row too.
        const auto line = static_cast<qulonglong>(table_->rows[at].line);
        if (role == Qt::DisplayRole) {
            return QString::number(line);
        }
        if (role == Qt::ToolTipRole) {
            return QStringLiteral("Строка %1 файла").arg(line);
        }
        return {};
    }
    if (at < table_->columns.size()) {
        if (role == Qt::DisplayRole) {
            return QString::fromStdString(table_->columns[at]);
        }
        return {};
    }
    // The subtraction cannot wrap below zero, because the table's own columns have returned above.
    if (at - table_->columns.size() >= grid_.size()) {
        return {};
    }
    const GridColumn& column = grid_[at - table_->columns.size()];
    if (role == Qt::DisplayRole) {
        return column.key;
    }
    if (role == Qt::ToolTipRole) {
        return column.toolTip;
    }
    return {};
}

VariantsSortModel::VariantsSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Qt sorts by the display text unless told otherwise, and as texts "10" would come before "9".
    setSortRole(VariantsModel::sortRole);
    setSortLocaleAware(true);
}

bool VariantsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Empty cells after all others in either order: Qt sorts the other
    // way round by asking with the two cells swapped.
    if (!a.isValid() || !b.isValid()) {
        // Ascending, a filled left cell is less than an empty right one. Descending, the answer is
        // turned round, so that after Qt's swap the empty cell still ends up last. Two empty cells
        // give false in both cases, as a strict ordering requires.
        const bool emptyLast = a.isValid() && !b.isValid();
        const bool emptyFirst = !a.isValid() && b.isValid();
        return sortOrder() == Qt::AscendingOrder ? emptyLast : emptyFirst;
    }
    const bool aNumber = a.typeId() == QMetaType::Double;
    const bool bNumber = b.typeId() == QMetaType::Double;
    if (aNumber && bNumber) {
        return a.toDouble() < b.toDouble();
    }
    // Just one of the two is a number, and it counts as the lesser: numbers lead in ascending
    // order and follow the texts in descending order.
    if (aNumber != bNumber) {
        return aNumber;
    }
    return a.toString().localeAwareCompare(b.toString()) < 0;
}

} // namespace rudder::ui
