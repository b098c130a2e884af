#pragma once

#include "domain/AccountObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// The query of the accounts page: every account with its bank, searched by part of the IBAN
// or of the bank's name, in one of three orders.
class TAccountsList
{
public:
    explicit TAccountsList(TDB &db) : db(db) {}

    // The sort choices in their order: "IBAN", "Банка", "BIC".
    static const QStringList &SortFields();

    // choice: an index of SortFields.
    QList<TAccountObject> Load(const QString &search, int choice, bool descending);
    // The statement that Load runs, parameters left as names.
    QString Statement(bool searching, int choice, bool descending) const;
    // The statement with its parameters bound, as Load and the export run it.
    void Prepare(TQuery &query, const QString &search, int choice, bool descending) const;

private:
    TDB &db;
};
