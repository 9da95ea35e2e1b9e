#include "BodyTableModel.h"

#include <iterator>

#include "BodyTable.h"

namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Whether the rows shown come, in the same order, among `rows`: then only
// insertions bring them up to date.
bool KeptInOrder(const std::vector<BodyRow>& shown, const std::vector<BodyRow>& rows) {
    std::size_t kept = 0;
    for (const BodyRow& row : rows) {
        if (kept < shown.size() && SameBody(shown[kept], row)) ++kept;
    }
    return kept == shown.size();
}

}  // namespace

QString BackwardsTip(const BodyRow& row) {
    if (row.backwards.empty()) return {};
    QString tip = QStringLiteral("Nombre en recul :");
    for (const std::string& path : row.backwards) tip += QLatin1Char('\n') + Text(path);
    return tip;
}

bool SameBody(const BodyRow& a, const BodyRow& b) {
    return a.make == b.make && a.model == b.model && a.serialNumber == b.serialNumber &&
           (a.serialNumber || a.internalSerialNumber == b.internalSerialNumber);
}

void BodyTableModel::Update(std::vector<BodyRow> rows) {
    if (!KeptInOrder(m_rows, rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    std::size_t shown = 0;  // the next row shown, in m_rows
    for (std::size_t next = 0; next < rows.size();) {
        if (shown < m_rows.size() && SameBody(m_rows[shown], rows[next])) {
            m_rows[shown++] = std::move(rows[next++]);
            continue;
        }
        std::size_t end = next;  // a run of new bodies, inserted at once
        while (end < rows.size() &&
               !(shown < m_rows.size() && SameBody(m_rows[shown], rows[end]))) {
            ++end;
        }
        beginInsertRows({}, int(shown), int(shown + (end - next)) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(shown),
                      std::make_move_iterator(rows.begin() + std::ptrdiff_t(next)),
                      std::make_move_iterator(rows.begin() + std::ptrdiff_t(end)));
        endInsertRows();
        shown += end - next;
        next = end;
    }
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void BodyTableModel::SetChartColours(QHash<QString, QColor> colours) {
    m_chartColours = std::move(colours);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int BodyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BodyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(BodyColumns().size());
}

QVariant BodyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size()) return {};
    const BodyColumn& column = BodyColumns()[std::size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return Text(column.cell(m_rows[std::size_t(index.row())]));
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | (column.alignRight ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::DecorationRole: {
            if (index.column() != 0 || m_chartColours.isEmpty()) return {};
            const auto colour =
                m_chartColours.constFind(Text(BodySeriesName(m_rows[std::size_t(index.row())])));
            return colour == m_chartColours.constEnd() ? QVariant() : QVariant(*colour);
        }
        case Qt::ToolTipRole:
            return column.title == kBackwardsTitle ? BackwardsTip(m_rows[std::size_t(index.row())])
                                                   : QVariant();
        default:
            return {};
    }
}

QVariant BodyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    return Text(std::string(BodyColumns()[std::size_t(section)].title));
}
