/*
 * Shows a list of TPickerEntry as a flat table, one row per entry and one column per caption. It
 * reads the list through a reference it keeps, so every change to that list must go through Update
 * to reset the views.
 */
#include "documents/PickerModel.h"

TPickerModel::TPickerModel(const QList<TPickerEntry> &entries, const QStringList &columns, QObject *parent)
    : QAbstractTableModel(parent), entries(entries), columns(columns)
{
}

int TPickerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries.size());
}

int TPickerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant TPickerModel::data(const QModelIndex &index, int role) const
{
    // The row check keeps a list that shrank without a reset from being read past its end.
    if (!index.isValid() || index.row() >= entries.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return entries[index.row()].Cells.value(index.column());
    if (role == Qt::TextAlignmentRole && RightAligned.contains(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant TPickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
