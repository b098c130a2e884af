/*
 * Serves a catalog page's rows to a table view. Rows are replaced whole, changed one at a time or
 * removed, each with the matching model signals so attached views stay in step. Headers and rows
 * are kept apart, so a row may hold fewer cells than there are columns.
 */
#include "catalogs/CatalogModel.h"

TCatalogModel::TCatalogModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), headers(headers)
{
}

int TCatalogModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns, so no row ever has children.
    return parent.isValid() ? 0 : int(rows.size());
}

int TCatalogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers.size());
}

QVariant TCatalogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Alignment and colour are other roles, so they are answered before the display check; a
    // column listed as a number is right-aligned in every row.
    if (role == Qt::TextAlignmentRole && numberColumns.contains(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && rows[index.row()].color.isValid())
        return rows[index.row()].color;
    if (role != Qt::DisplayRole)
        return {};
    const QStringList &cells = rows[index.row()].cells;
    // A row with fewer cells than headers shows its missing columns as empty text, e.g. two cells
    // under five headers leave columns 2 to 4 blank.
    return index.column() < cells.size() ? cells[index.column()] : QString();
}

QVariant TCatalogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers.size())
        return headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TCatalogModel::SetHeader(int column, const QString &caption)
{
    headers[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TCatalogModel::SetRows(QList<TCatalogRow> lines)
{
    // The reset tells views to drop every index and selection into the old rows before the new
    // list takes their place.
    beginResetModel();
    rows = std::move(lines);
    endResetModel();
}

void TCatalogModel::SetRow(int row, const TCatalogRow &line)
{
    rows[row] = line;
    // Only the changed row is repainted, across all its columns.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TCatalogModel::RemoveRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    rows.removeAt(row);
    endRemoveRows();
}

TListItems TCatalogModel::Items() const
{
    TListItems items;
    items.reserve(rows.size());
    for (const TCatalogRow &row : rows)
        items << row.cells;
    return items;
}
