#pragma once

#include "print/ListPrint.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

// One line of a catalog list: the record's id and the texts of its columns.
struct TCatalogRow
{
    qint64 id = 0;
    QStringList cells;
    // Invalid: the normal text colour.
    QColor color;
    // What the id is of, where one list mixes kinds of records (a document type).
    int kind = 0;
};

// The rows of a catalog page, loaded in one go from one query: a list of tens of thousands of
// rows costs one pass, and the view asks only for what it shows.
class TCatalogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TCatalogModel(const QStringList &headers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetHeader(int column, const QString &caption);
    void SetNumberColumns(const QList<int> &columns) { numberColumns = columns; }
    void SetRows(QList<TCatalogRow> rows);
    const TCatalogRow &Row(int row) const { return rows[row]; }
    const QList<TCatalogRow> &Rows() const { return rows; }
    void SetRow(int row, const TCatalogRow &line);
    void RemoveRow(int row);
    // What the list prints: every row's texts, the first column as the caption.
    TListItems Items() const;

private:
    QStringList headers;
    QList<int> numberColumns;
    QList<TCatalogRow> rows;
};
