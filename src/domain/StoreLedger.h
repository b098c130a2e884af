#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "domain/Currency.h"
#include "domain/DocumentTypes.h"

class TDB;
struct TArticleObject;

// Stock is computed from the movements in table store: entries (operation 1) carry positive
// quantities, exits (operation 0) negative ones. Bit 0 of unpaid marks a movement not paid,
// bit 1 not completed; only completed movements count for quantities.

// articles.current_quantity := the sum of the article's completed movements (0 without any).
void RecomputeCurrentQuantity(qint64 articleId);
void RecomputeCurrentQuantity(TDB &db, qint64 articleId);
// articles.price_agg := the weighted average price of the article's deliveries (entries by hand
// and opening stock; goods returned by a credit note are not a delivery); 0 when it has none or
// they sum to zero quantity.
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
void RecomputeAllCurrentQuantities(TDB &db);
void RecomputeAllAveragePrices(TDB &db);

// A turnover of the store table's row, as SQL: a sale counts its net amount, a return takes it
// away, and a document row that moves no goods (quantity 0) carries its signed amount as price.
// `table` prefixes the columns ("store." in joins).
QString TurnoverSql(const QString &table = QString());
// The same for one movement already read.
double MovementTurnover(qint64 docId, double quantity, double price, double discount);

// The movement that one document row writes. Quantities are signed as the store keeps them (out
// below 0); Price is the net unit price after the row's discount, in the company's currency; Gain
// is what the row earned against the delivery price, below 0 for a return.
struct TRowMovement
{
    int Operation = 0; // 1 in, 0 out
    double Quantity = 0;
    double Price = 0;
    double PriceBase = 0;
    double Gain = 0;
};
// storeCode is the document's kind (sale, credit or debit note); movesGoods is false for a note
// that only corrects a price: then nothing moves, and the row's amount alone lowers (credit) or
// raises (debit) turnover and profit. A credit note returns |quantity| whatever the signs of its
// quantities and prices.
TRowMovement RowMovement(int storeCode, bool movesGoods, const TArticleObject &row, double priceBase,
                         TCurrency documentCurrency, TCurrency companyCurrency);

// The store codes a document of the type may have been saved with, as an SQL list ("0, 4, 5").
QString StoreCodesSql(TDocType type);

// Replaces the store movements of a stored document with those of its stored rows (none when it
// is annulled or movesGoods is false) and recomputes its articles' quantities. A row keeps the
// delivery price of the movement it had; a new one takes the article's. Movements entered by
// hand are never touched. Returns the number of movements written.
int WriteDocumentMovements(TDB &db, TDocType type, qint64 docId, bool movesGoods);
// Removes the store movements of a document, of whatever kind it was saved as, and recomputes
// its articles' quantities.
void RemoveDocumentMovements(TDB &db, TDocType type, qint64 docId);
