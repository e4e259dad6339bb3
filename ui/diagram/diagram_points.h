#pragma once

// The table of the diagram's points as a Qt item model: one row per angle
// (diagramRows), the angle and each case's force, arm and moment as the
// window writes them. The window's table shows it, and the page of the PDF
// and the printer and the copied text read it: the table stands once.

#include "core/load_diagram.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class QItemSelectionModel;

namespace rudder::ui {

class DiagramPoints : public QAbstractTableModel {
    Q_OBJECT

public:
    // A column's heading in its two parts, for a page that draws a case's
    // name once over its columns: the case (empty over the angle), and the
    // column's own words ("сила, Н", "Угол, °"). Qt::DisplayRole gives the
    // view's heading, on two lines.
    enum HeadingRole { CaseHeadingRole = Qt::UserRole, OwnHeadingRole };

    explicit DiagramPoints(QObject* parent = nullptr);

    // The points of a diagram, or none; the cells' texts are written now,
    // with the locale's separator.
    void show(const LoadDiagram* diagram);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Selected and copied, never edited.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<QStringList> rows_;
};

// The cells selected in a view of the points, as tab-separated lines under
// their columns' headings (each on one line), a blank for each cell inside
// the selection's bounds that is not selected; empty without a selection.
QString selectedCellsText(const DiagramPoints& points, const QItemSelectionModel& selected);

} // namespace rudder::ui
