/*
 * Turns a list of body rows into what a Qt table view asks for: cell text, sort keys, tooltips,
 * alignment and titles, with the columns taken from BodyColumns(). Update() replaces the rows
 * held, by insertions where it can and by a model reset otherwise, and SetChartColours() sets the
 * colours that data() looks up by series name. Both announce their changes to the views, which
 * then ask data() again.
 */
#include "BodyTableModel.h"

#include <QDateTime>
#include <QLocale>

#include <cstdlib>
#include <iterator>
#include <limits>

#include "BodyTable.h"

namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Whether the rows shown come, in the same order, among `rows`: then only
// insertions bring them up to date.
bool KeptInOrder(const std::vector<BodyRow>& shown, const std::vector<BodyRow>& rows) {
    // One greedy pass: A, C shown against A, B, C gives kept = 2 and true; against C, A only A is
    // matched and the answer is false. With nothing shown it is true, so a first fill goes by
    // insertions.
    std::size_t kept = 0;
    for (const BodyRow& row : rows) {
        if (kept < shown.size() && SameBody(shown[kept], row)) ++kept;
    }
    return kept == shown.size();
}

const QLocale& French() {
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// A long title on two lines, broken at the space nearest its middle: the
// columns then take the width of their values ("Première\nprise de vue").
QString TwoLineTitle(const QString& title) {
    constexpr qsizetype kOneLine = 10;
    if (title.size() <= kOneLine) return title;
    qsizetype best = -1;
    for (qsizetype at = title.indexOf(QLatin1Char(' ')); at >= 0;
         at = title.indexOf(QLatin1Char(' '), at + 1)) {
        // Strictly nearer, so the earlier space wins a tie. "Première prise de vue" has 21
        // characters and its middle at 10: the space at 8 beats those at 14 and 17.
        if (best < 0 || std::abs(at - title.size() / 2) < std::abs(best - title.size() / 2)) {
            best = at;
        }
    }
    if (best < 0) return title;
    QString twoLines = title;
    twoLines[best] = QLatin1Char('\n');
    return twoLines;
}

QVariant SortKey(const BodyRow& row, const BodyColumn& column) {
    if (column.value == nullptr) return Text(column.cell(row));
    // Every key of a numeric column is a double, so 9 sorts before 10; a missing value becomes
    // minus infinity, below any count or date.
    return column.value(row).value_or(-std::numeric_limits<double>::infinity());
}

}  // namespace

QString BodyCellText(const BodyRow& row, std::size_t columnIndex) {
    const BodyColumn& column = BodyColumns()[columnIndex];
    // Empty both for a column without a number and for a row lacking one; either way the plain
    // table's text is shown.
    const std::optional<double> value = column.value ? column.value(row) : std::nullopt;
    if (!value) return Text(column.cell(row));
    switch (column.kind) {
        case BodyValueKind::Count:
            return French().toString(qint64(*value));
        case BodyValueKind::Time:
            // Read in UTC, as the tooltip does, so the day does not shift with the computer's time
            // zone.
            return QDateTime::fromSecsSinceEpoch(qint64(*value), Qt::UTC)
                .toString(QStringLiteral("dd/MM/yyyy"));
        case BodyValueKind::Decimal:
        case BodyValueKind::Text:
            break;
    }
    return Text(column.cell(row));
}

QString BackwardsTip(const BodyRow& row) {
    if (row.backwards.empty()) return {};
    QString tip = QStringLiteral("Nombre en recul :");
    for (const std::string& path : row.backwards) tip += QLatin1Char('\n') + Text(path);
    return tip;
}

bool SameBody(const BodyRow& a, const BodyRow& b) {
    // The internal serial counts only when neither row has a serial number: with equal serials,
    // differing internal ones are still the same body.
    return a.make == b.make && a.model == b.model && a.serialNumber == b.serialNumber &&
           (a.serialNumber || a.internalSerialNumber == b.internalSerialNumber);
}

void BodyTableModel::Update(std::vector<BodyRow> rows) {
    if (!KeptInOrder(m_rows, rows)) {
        // A row shown has gone or moved, which insertions cannot express; the reset makes views
        // drop their selection.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // Rows before `shown` are already up to date. With A, D shown and A, B, C, D given, A is
    // replaced, B and C go in as rows 1 to 2, `shown` becomes 3 and D is replaced.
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
        // Qt wants the last row inclusive, hence the -1, and the call made before m_rows changes.
        beginInsertRows({}, int(shown), int(shown + (end - next)) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(shown),
                      std::make_move_iterator(rows.begin() + std::ptrdiff_t(next)),
                      std::make_move_iterator(rows.begin() + std::ptrdiff_t(end)));
        endInsertRows();
        shown += end - next;
        next = end;
    }
    // Rows kept may carry new counts, so the whole table is announced once; an empty one has no
    // valid corner indexes.
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void BodyTableModel::SetChartColours(QHash<QString, QColor> colours) {
    m_chartColours = std::move(colours);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int BodyTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BodyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(BodyColumns().size());
}

QVariant BodyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size()) return {};
    const BodyColumn& column = BodyColumns()[std::size_t(index.column())];
    const BodyRow& row = m_rows[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return BodyCellText(row, std::size_t(index.column()));
        case kSortRole:
            return SortKey(row, column);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | (column.alignRight ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::DecorationRole: {
            if (index.column() != 0 || m_chartColours.isEmpty()) return {};
            const auto colour =
                m_chartColours.constFind(Text(BodySeriesName(m_rows[std::size_t(index.row())])));
            // Bodies absent from the chart get no decoration.
            return colour == m_chartColours.constEnd() ? QVariant() : QVariant(*colour);
        }
        case Qt::ToolTipRole:
            // The whole text where its column is too narrow for it (a name, a
            // serial); a date's time.
            if (index.column() == 0) return Text(BodySeriesName(row));
            if (column.kind == BodyValueKind::Text) return Text(column.cell(row));
            if (column.kind == BodyValueKind::Time && column.value(row)) {
                return QDateTime::fromSecsSinceEpoch(qint64(*column.value(row)), Qt::UTC)
                    .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
            return column.title == kBackwardsTitle ? BackwardsTip(row) : QVariant();
        default:
            return {};
    }
}

// Each title, and what the column holds as its tooltip and its description
// for screen readers.
QVariant BodyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const BodyColumn& column = BodyColumns()[std::size_t(section)];
    switch (role) {
        case Qt::DisplayRole:
            return TwoLineTitle(Text(std::string(column.title)));
        case Qt::AccessibleTextRole:
            // Unbroken, unlike the displayed title, which may hold a line break.
            return Text(std::string(column.title));
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (column.description.empty()) return {};
            return Text(std::string(column.description));
        default:
            return {};
    }
}
