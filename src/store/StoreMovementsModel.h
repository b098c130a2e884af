#pragma once

#include "store/StoreMovements.h"

#include <QAbstractTableModel>

// The movement list of the store window: the rows of one article, filled in one go.
class TStoreMovementsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const QList<TStoreMovement> &rows);
    void SetRow(int row, const TQuantityObject &movement);
    void RemoveRow(int row);
    const QList<TStoreMovement> &Rows() const { return rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TStoreMovement> rows;
    QList<QStringList> texts;
};
