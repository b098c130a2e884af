#pragma once

#include "documents/PickerEntry.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

// A picker's list or history for a view; reads the entries it is given.
class TPickerModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TPickerModel(const QList<TPickerEntry> &entries, const QStringList &columns, QObject *parent = nullptr);

    // Columns whose texts are numbers, drawn right-aligned.
    QSet<int> RightAligned;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Wraps a change of the entries.
    template <typename Change>
    void Update(Change &&change)
    {
        beginResetModel();
        try {
            change();
        } catch (...) {
            endResetModel();
            throw;
        }
        endResetModel();
    }

private:
    const QList<TPickerEntry> &entries;
    QStringList columns;
};
