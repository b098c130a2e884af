/*
 * Serves one article's movements to a table view. Each row's cell texts are computed once by
 * TStoreMovements::Texts and kept in a list parallel to the rows, while colour and font are worked
 * out from the movement on every paint. SetRows replaces everything with a model reset. SetRow and
 * RemoveRow change a single row and keep rows and texts the same length and order.
 */
#include "store/StoreMovementsModel.h"

#include <QBrush>
#include <QFont>

void TStoreMovementsModel::SetRows(const QList<TStoreMovement> &list)
{
    beginResetModel();
    rows = list;
    texts.clear();
    texts.reserve(rows.size());
    for (const TStoreMovement &row : rows)
        texts.append(TStoreMovements::Texts(row));
    endResetModel();
}

void TStoreMovementsModel::SetRow(int row, const TQuantityObject &movement)
{
    // A row number out of range is ignored, so a stale row from the view does nothing.
    if (row < 0 || row >= rows.size())
        return;
    rows[row].Movement = movement;
    texts[row] = TStoreMovements::Texts(rows[row]);
    // The whole row is reported because any column's text may change with the movement.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TStoreMovementsModel::RemoveRow(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    rows.removeAt(row);
    texts.removeAt(row);
    endRemoveRows();
}

int TStoreMovementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int TStoreMovementsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(TStoreMovements::Columns().size());
}

QVariant TStoreMovementsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Relies on Texts giving one string for each column of Columns().
        return texts[index.row()][index.column()];
    case Qt::ForegroundRole:
        return QBrush(TStoreMovements::Style(rows[index.row()].Movement).Color);
    case Qt::FontRole: {
        const TMovementStyle style = TStoreMovements::Style(rows[index.row()].Movement);
        // An empty variant lets the view keep its own font for plain rows.
        if (!style.Bold && !style.Italic)
            return {};
        QFont font;
        font.setBold(style.Bold);
        font.setItalic(style.Italic);
        return font;
    }
    case Qt::TextAlignmentRole:
        // Columns 2 through 6 are right-aligned; every other column keeps the view's default
        // alignment.
        return index.column() >= 2 && index.column() <= 6 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TStoreMovementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < TStoreMovements::Columns().size())
        return TStoreMovements::Columns()[section];
    return {};
}
