#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

#include <string_view>
#include <vector>

#include "BodyHistory.h"

// The bodies of a folder as rows, their columns those of the plain table of
// bodies. Brought up to date in batches while the folder is read: bodies
// already shown keep their rows (and so the selection), new ones are inserted
// in name order, and the view asks only for the cells it shows.
class BodyTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // What a view sorts by: a column's number (a count, a date, a share) or
    // its text; no value sorts before every value.
    static constexpr int kSortRole = Qt::UserRole;

    // Takes the rows read so far, in name order (SortedByName).
    void Update(std::vector<BodyRow> rows);
    const std::vector<BodyRow>& Rows() const { return m_rows; }
    // The colour each charted body has on the chart (by its legend name),
    // shown beside its name: the table is the chart's legend too.
    void SetChartColours(QHash<QString, QColor> colours);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<BodyRow> m_rows;
    QHash<QString, QColor> m_chartColours;
};

// The column that counts the photos running backwards, and their list as a
// tooltip (its first line fixed, so never read as markup).
inline constexpr std::string_view kBackwardsTitle = "En recul";
QString BackwardsTip(const BodyRow& row);

// A cell as the window shows it, in French: counts with their thousands
// apart ("142 757", narrow no-break spaces, as the chart writes them), dates
// as "04/05/2006" (the time in the cell's tooltip), other cells as the plain
// table writes them.
QString BodyCellText(const BodyRow& row, std::size_t column);

// Whether two rows are the same body (maker, model and serial).
bool SameBody(const BodyRow& a, const BodyRow& b);
