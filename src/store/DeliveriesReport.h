#pragma once

#include "store/MovementLine.h"

#include <QDate>
#include <QList>

class TDB;

// The goods that came into the store: one line per movement, or one per supplier and day.
struct TDeliveriesFilter
{
    qint64 SupplierID = 0; // 0: every supplier
    QDate From;            // invalid: open
    QDate To;
    QString Search; // article name, code or barcode; per movement only
    bool Descending = false;
};

class TDeliveriesReport
{
public:
    explicit TDeliveriesReport(TDB &db) : db(db) {}

    QList<TMovementLine> Movements(const TDeliveriesFilter &filter);
    // Always by day: the search text and the order do not apply.
    QList<TMovementLine> BySupplierAndDay(const TDeliveriesFilter &filter);
    // The unrounded sum of the last run, in the ledger's currency (the company's).
    double Total() const { return total; }

private:
    TDB &db;
    double total = 0;
};
