#pragma once

// The grid of the variants window: a Qt item model over a table the batch
// read and calculated. Its columns are the table's own, as read, then the
// columns the batch works out, each from a list of its own (gridColumns), so
// that a new quantity of the batch is one more entry there. A row without
// results is marked, its reason in the tool tip of every cell; in a table of
// answers, a wrong answer's cell is, with the right figure in its tool tip.

#include "ui/variants/variants_table.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace rudder::ui {

// A column worked out for each row: its name in the results file, the
// quantity in words, and its value for a row (a float for a number, a
// QString for a text, none where the row has none).
struct GridColumn {
    QString key;
    QString toolTip;
    std::function<QVariant(const VariantRow&)> value;
};

// The nine results and the stock in the order --calc --stock writes them,
// the row's slips and the reason it has no results; for a table of answers,
// the verdict before them.
std::vector<GridColumn> gridColumns(bool answers = false);

class VariantsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What the cells give for sorting: a number as a double, a text as
    // itself, nothing where the cell is empty.
    static constexpr int sortRole = Qt::UserRole;

    explicit VariantsModel(QObject* parent = nullptr);

    void setTable(std::shared_ptr<const VariantsTable> table);
    const VariantsTable* table() const { return table_.get(); }
    std::shared_ptr<const VariantsTable> sharedTable() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant tableCell(const VariantRow& row, std::size_t column, int role) const;
    QVariant gridCell(const VariantRow& row, const GridColumn& column, int role) const;

    std::shared_ptr<const VariantsTable> table_;
    std::vector<GridColumn> grid_ = gridColumns();
    QVariant answerMark(const VariantRow& row, std::size_t column, int role) const;
};

// Sorting by any column: numbers as numbers and before texts, texts in the
// order of the user's language, empty cells last
// whichever way.
class VariantsSortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit VariantsSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace rudder::ui
