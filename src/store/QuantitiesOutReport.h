#pragma once

#include "store/MovementLine.h"

#include <QDate>
#include <QList>
#include <optional>

class TDB;

struct TQuantitiesOutFilter
{
    qint64 GroupID = -1; // -1: every group; 0 the common group
    QDate From;          // invalid: open
    QDate To;
    QString Search; // article name, code or barcode
    bool Descending = false;
};

// The goods that left the store, one line per movement, quantities shown positive.
class TQuantitiesOutReport
{
public:
    explicit TQuantitiesOutReport(TDB &db) : db(db) {}

    // The refusal of a filter too wide to run (no article and no group), or nothing.
    static std::optional<QString> Refusal(const TQuantitiesOutFilter &filter);
    QList<TMovementLine> Movements(const TQuantitiesOutFilter &filter);
    double Total() const { return total; }

private:
    TDB &db;
    double total = 0;
};
