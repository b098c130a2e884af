/*
 * Turns the typed fields of a hand-entered delivery or write-off into the values stored in the
 * store table, and writes them. Sums and Check work on the raw text of a TQuantityInput. Movement
 * lays the input over a base record, and Save inserts or updates that record, then recomputes the
 * article's current quantity and average price inside one transaction before it logs. Movement
 * reads numbers without reporting failures, so it relies on Check having passed first.
 */
#include "store/QuantityEntry.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/StoreLedger.h"

#include <cmath>

namespace {

// Any text that TryReadNumber rejects, an empty field included, counts as 0, so callers never see
// a failure.
double NumberOrZero(const QString &text)
{
    double value = 0;
    return TryReadNumber(text, value) ? value : 0;
}

// Packs the two flags into the unpaid column: 0 when paid and finished, 1 when only unpaid, 2 when
// only unfinished, 3 for both. For example, paid false and finished true gives 1.
int UnpaidCode(bool paid, bool finished)
{
    return (paid ? 0 : 1) + (finished ? 0 : 2);
}

} // namespace

// Sum is price times quantity. A write-off's total takes the discount percent off it, while a
// delivery's total equals the sum. Example: price 10, quantity 3 and discount 10 give Sum 30, and
// a write-off's Total is 27.
TQuantitySums TQuantityEntry::Sums(const TQuantityInput &input)
{
    TQuantitySums sums;
    double discount = 0;
    sums.DiscountValid = TryReadNumber(input.Discount, discount);
    // A failed discount is reported through DiscountValid, so the window can reset its field, and
    // it counts as 0 in the total.
    if (!sums.DiscountValid)
        discount = 0;
    sums.Sum = NumberOrZero(input.Price) * NumberOrZero(input.Quantity);
    sums.Total = input.Entry ? sums.Sum : sums.Sum - sums.Sum * discount / 100;
    return sums;
}

// Checks run in the order date, time, quantity, price, and the first failure returns its message
// and the field to focus. The discount is not checked here.
TQuantityCheck TQuantityEntry::Check(const TQuantityInput &input, bool isNew, double available)
{
    if (!IsValidDate(input.Date))
        return {QStringLiteral("Моля въведете валидна дата!"), TQuantityField::Date};
    if (!IsValidTime(input.Time))
        return {QStringLiteral("Моля въведете валиден час!"), TQuantityField::Time};
    double quantity = 0;
    if (!TryReadNumber(input.Quantity, quantity))
        return {QStringLiteral("Моля въведете валидно количество!"), TQuantityField::Quantity};
    // The price only needs to be valid here, while the quantity is read into a value because the
    // stock test below uses it.
    if (!IsValidNumber(input.Price))
        return {QStringLiteral("Моля въведете валидна цена!"), TQuantityField::Price};
    TQuantityCheck check;
    // Only a new write-off can ask; an edit or a delivery never does. With available 5, a new
    // write-off of 8 sets AskStock, but one of exactly 5 does not, because the test is strict.
    check.AskStock = isNew && !input.Entry && quantity > available;
    return check;
}

double TQuantityEntry::Gain(double price, double priceBase, double quantity, double discount)
{
    // fabs lets the negative quantity of a stored write-off count as positive. Example: price 12,
    // priceBase 8, quantity -5 and discount 10 give 20, less 2, so the gain is 18.
    const double gain = (price - priceBase) * std::fabs(quantity);
    return gain - gain * discount / 100;
}

TQuantityObject TQuantityEntry::Movement(const TQuantityObject &base, const TQuantityInput &input)
{
    TQuantityObject m = base;
    // Seconds are appended so ParseDateTime gets a full time. The result is then formatted back
    // into the record's own date and time texts.
    const QDateTime added = ParseDateTime(input.Date.trimmed() + QLatin1Char(' ') + input.Time.trimmed()
                                          + QStringLiteral(":00"));
    m.DateText = FormatDate(added.date());
    m.TimeText = FormatTime(added.time());
    m.Direction = input.Entry ? 1 : 0;
    // The stored sign follows the direction, not the typed sign: a typed "-3" on a delivery is
    // stored as 3, and on a write-off as -3.
    const double quantity = std::fabs(NumberOrZero(input.Quantity));
    m.Quantity = input.Entry ? quantity : -quantity;
    m.Price = NumberOrZero(input.Price);
    m.Notes = input.Notes;
    // A delivery keeps its supplier but no discount or unpaid flags. A write-off keeps its
    // discount and its paid and finished state but no supplier.
    if (input.Entry) {
        m.Discount = 0;
        m.NotPaid = false;
        m.NotCompleted = false;
        m.SupplierID = input.SupplierID;
    } else {
        m.Discount = NumberOrZero(input.Discount);
        m.NotPaid = !input.Paid;
        m.NotCompleted = !input.Finished;
        m.SupplierID = 0;
    }
    // Document fields, price base and gain are set only for a new movement; an edited one keeps
    // those from `base`. A new write-off computes its gain from the delivery price already in
    // `base`, and a new delivery zeroes both.
    if (m.ID == 0) {
        m.DocumentID = input.Entry ? 0 : -1;
        m.DocumentType = 0;
        if (input.Entry) {
            m.PriceBase = 0;
            m.Gain = 0;
        } else {
            m.Gain = Gain(m.Price, m.PriceBase, m.Quantity, m.Discount);
        }
    }
    return m;
}

void TQuantityEntry::Save(TDB &db, TQuantityObject &movement, const TQuantityInput &input,
                          const QString &articleText)
{
    const bool isNew = movement.ID == 0;
    TQuery &q = db.AuxQuery;
    // The write and both recomputations lie between this and Commit, so they are committed
    // together.
    TTransaction transaction(db);
    // The document and price-base columns are bound only on insert, so an edit never changes them.
    // The parameters both statements share are bound after the branch.
    if (isNew) {
        q.SetSQL(QStringLiteral("INSERT INTO store (article_id, supplier_id, operation, quantity, added, doc_id, "
                                "doc_type, doc_number, price_base, price, discount, gain, notes, unpaid) VALUES "
                                "(:article_id, :supplier_id, :operation, :quantity, :added, :doc_id, :doc_type, "
                                ":doc_number, :price_base, :price, :discount, :gain, :notes, :unpaid)"));
        q.SetParam(QStringLiteral("article_id"), movement.ArticleID);
        q.SetParam(QStringLiteral("doc_id"), movement.DocumentID);
        q.SetParam(QStringLiteral("doc_type"), movement.DocumentType);
        q.SetParam(QStringLiteral("doc_number"), 0);
        q.SetParam(QStringLiteral("price_base"), movement.PriceBase);
        q.SetParam(QStringLiteral("gain"), movement.Gain);
    } else {
        q.SetSQL(QStringLiteral("UPDATE store SET supplier_id = :supplier_id, added = :added, operation = :operation, "
                                "quantity = :quantity, notes = :notes, price = :price, discount = :discount, "
                                "unpaid = :unpaid WHERE id = :id"));
        q.SetParam(QStringLiteral("id"), movement.ID);
    }
    q.SetParam(QStringLiteral("supplier_id"), movement.SupplierID);
    q.SetParam(QStringLiteral("operation"), movement.Direction);
    q.SetParam(QStringLiteral("quantity"), movement.Quantity);
    // The timestamp is rebuilt from the record's date and time texts that Movement produced, then
    // turned into the database's text form.
    q.SetParam(QStringLiteral("added"), DbDateTimeText(ParseDateTime(movement.DateText + QLatin1Char(' ')
                                                                       + movement.TimeText)));
    q.SetParam(QStringLiteral("notes"), movement.Notes);
    q.SetParam(QStringLiteral("price"), movement.Price);
    q.SetParam(QStringLiteral("discount"), movement.Discount);
    // UnpaidCode expects paid and finished, so the Not flags are inverted back. A delivery always
    // stores 0, because Movement cleared both flags.
    q.SetParam(QStringLiteral("unpaid"), UnpaidCode(!movement.NotPaid, !movement.NotCompleted));
    q.Execute();
    // The insert id is read straight after Execute, before the statements below reuse the same
    // query.
    const qint64 id = isNew ? q.LastInsertId() : movement.ID;
    // The update leaves gain and price_base alone, and Movement does not recompute gain for an
    // existing record. So an edited write-off gets its gain recomputed in SQL from the stored
    // price_base, with the same formula as Gain.
    if (!isNew && movement.Direction == 0)
        q.Execute(QStringLiteral("UPDATE store SET gain = (price - price_base) * ABS(quantity) - (price - price_base) "
                                 "* ABS(quantity) * discount / 100 WHERE id = %1")
                      .arg(id));
    RecomputeCurrentQuantity(db, movement.ArticleID);
    RecomputeAveragePrice(db, movement.ArticleID);
    transaction.Commit();
    // The new id is copied into the movement only after Commit.
    movement.ID = id;
    // The log line is written after Commit, so a movement is logged only once it is stored.
    Log.Write(LogLine(input, articleText));
}

// The line uses the quantity and price as typed, not the stored values, and a delivery's line has
// no price.
QString TQuantityEntry::LogLine(const TQuantityInput &input, const QString &articleText)
{
    if (input.Entry)
        return QStringLiteral("Вписване за артикул %1: + %2 бр. ").arg(articleText, input.Quantity);
    return QStringLiteral("Изписване  за артикул %1: - %2 бр. на ед. цена: %3").arg(articleText, input.Quantity,
                                                                                    input.Price);
}
