#pragma once

#include "catalogs/CatalogModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// What the clients list shows, without its widgets: the filter, the order and the rows, and the
// delete, on one company database.
class TClientsList
{
public:
    explicit TClientsList(TDB &db) : db(db) {}

    enum TSortField { kByName, kByPlace, kByEIK, kByPhone };
    // Texts of the sort selector, in its order.
    static const QStringList &SortFieldNames();

    // Applied filter: empty lists everyone. Everywhere: also in the EIK and the phone, else only
    // in the name, place and address.
    QString SearchText;
    bool SearchEverywhere = true;
    int SortField = kByName;
    bool Descending = false;

    // The rows in the order of the list: name, place, EIK, М.О.Л. and phone of each client.
    QList<TCatalogRow> Load();
    // select ("SELECT ... FROM clients") with the list's filter and order; the export runs it too.
    QString Statement(const QString &select) const;
    void BindFilter(TQuery &query) const;
    // The export's statement: every column of the clients it exports, with the filter and order.
    QString ExportStatement() const;

    // One DELETE per client, all of them or none. Documents keep their own copy of the client.
    void Delete(const QList<qint64> &ids);

private:
    TDB &db;
};
