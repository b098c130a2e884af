#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

class TDB;
struct TArticleObject;

// Stock is computed from the movements in table store: entries (operation 1) carry positive
// quantities, exits (operation 0) negative ones. Bit 0 of unpaid marks a movement not paid,
// bit 1 not completed; only completed movements count for quantities.

// articles.current_quantity := the sum of the article's completed movements (0 without any).
void RecomputeCurrentQuantity(qint64 articleId);
void RecomputeCurrentQuantity(TDB &db, qint64 articleId);
// articles.price_agg := the weighted average price of the article's entries; 0 when it has
// none or they sum to zero quantity.
void RecomputeAveragePrice(qint64 articleId);
void RecomputeAveragePrice(TDB &db, qint64 articleId);

// The stock of the article at the end of that day.
double QuantityAt(qint64 articleId, const QDate &date);
double QuantityAt(TDB &db, qint64 articleId, const QDate &date);
// The sum of the article's entries (positive) or exits (negative) of the period, both ends
// included.
double QuantityInPeriod(qint64 articleId, bool entries, const QDate &from, const QDate &to);
double QuantityInPeriod(TDB &db, qint64 articleId, bool entries, const QDate &from, const QDate &to);

// The same figures for every article at once, for the reports; articles without movements
// are not in the result.
QHash<qint64, double> QuantitiesAt(const QDate &date);
QHash<qint64, double> QuantitiesInPeriod(bool entries, const QDate &from, const QDate &to);
QHash<qint64, double> QuantitiesAt(TDB &db, const QDate &date);
QHash<qint64, double> QuantitiesInPeriod(TDB &db, bool entries, const QDate &from, const QDate &to);
void RecomputeAllCurrentQuantities();
void RecomputeAllAveragePrices();

// Whether a document row with this store code writes a movement: it must name an article,
// and a credit note row with a price below 0 moves no goods.
bool RowMovesGoods(int storeCode, const TArticleObject &row);
// Writes the movement of one document row (an entry for a credit note, an exit for every
// other code) and recomputes the article's current quantity. The gain is taken against the
// article's delivery price at this moment; the discount does not enter it.
void WriteRowMovement(TDB &db, int storeCode, qint64 docId, const QString &number, const TArticleObject &row,
                      const QDateTime &added);
