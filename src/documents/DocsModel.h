#pragma once

#include <QAbstractTableModel>
#include <QColor>

class TDocsList;

// The documents list for a view: one row per loaded entry, the columns of the page, the row
// colours (annulled red, credit and debit notes blue). Reads the entries of its TDocsList.
class TDocsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colNumber, colDate, colClient, colSumAll, colDDS, colSumDDS, colPaid, colNote, kColumnCount };

    static QColor AnnulledColor() { return QColor(235, 0, 0); }
    static QColor NoteColor() { return QColor(48, 155, 193); }

    explicit TDocsModel(TDocsList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Loads the list again and shows it.
    void Reload();
    // The list changed one entry.
    void EntryChanged(int row);
    // The list's deletes, told to the view as they happen.
    bool DeleteEntry(int row);
    bool DeleteAll();

private:
    TDocsList &list;
};
