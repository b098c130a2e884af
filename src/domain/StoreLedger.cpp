/*
 * Keeps article stock and average prices in step with table store, and writes the movements of
 * saved documents. Quantities sum completed movements up to a day or over a period, for one
 * article or grouped for all; average prices weigh only movements entered by hand.
 * WriteDocumentMovements reads a document's old movements and deletes them, then turns each stored
 * row into a movement through RowMovement and recomputes the stock of every article touched. Every
 * query shares db.AuxQuery, so each helper is done with it before the next one opens it.
 */
#include "domain/StoreLedger.h"

#include "app/SystemSettings.h"
#include "db/DB.h"
#include "domain/ArticleObject.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/DocumentSums.h"
#include "domain/Formats.h"

#include <cmath>

namespace {

// Only unpaid values 0 and 1 pass, so a movement with the not-completed bit set (2 or 3) leaves
// stock untouched.
const QString kCompleted = QStringLiteral("((unpaid = 0) OR (unpaid = 1))");
// Deliveries: entries by hand (doc_id 0, or -1 for an exit turned into an entry) and opening stock.
const QString kDeliveries = QStringLiteral("(operation = 1) AND (doc_id <= 0)");

// "added on or before the day" as "added before the next day", so a movement at 23:59 counts.
QString NextDayText(const QDate &date)
{
    // For day D the bound is midnight starting D+1, so used with < it takes every time on D.
    return DbDateText(date.addDays(1));
}

// The caller sets the SQL and parameters; the query must yield article_id and quantities.
QHash<qint64, double> SumsByArticle(TQuery &q)
{
    q.Open();
    QHash<qint64, double> sums;
    for (; !q.Eof(); q.Next())
        sums.insert(q.FieldAsInteger(QStringLiteral("article_id")), q.FieldAsFloat(QStringLiteral("quantities")));
    q.Close();
    return sums;
}

double SingleSum(TQuery &q)
{
    q.Open();
    const double sum = q.FieldAsFloat(QStringLiteral("quantities"));
    q.Close();
    return sum;
}

QString EntriesCondition(bool entries)
{
    return entries ? QStringLiteral("(quantity > 0)") : QStringLiteral("(quantity < 0)");
}

} // namespace

// A correlated sum with COALESCE, so an article with no completed movement gets 0 rather than
// NULL.
void RecomputeCurrentQuantity(TDB &db, qint64 articleId)
{
    db.AuxQuery.Execute(QStringLiteral("UPDATE articles SET current_quantity = (SELECT COALESCE(SUM(quantity), 0) "
                                       "FROM store WHERE (article_id = %1) AND %2) WHERE id = %1")
                            .arg(articleId)
                            .arg(kCompleted));
}

void RecomputeCurrentQuantity(qint64 articleId)
{
    RecomputeCurrentQuantity(*DB, articleId);
}

void RecomputeAveragePrice(qint64 articleId)
{
    RecomputeAveragePrice(*DB, articleId);
}

void RecomputeAveragePrice(TDB &db, qint64 articleId)
{
    // Deliveries of 10 at 2 and 30 at 4 give (20 + 120) / 40 = 3.5; a quantity sum of zero becomes
    // NULL through NULLIF and is stored as 0.
    db.AuxQuery.Execute(QStringLiteral("UPDATE articles SET price_agg = COALESCE((SELECT SUM(quantity * price) / "
                                       "NULLIF(SUM(quantity), 0) FROM store WHERE %2 AND "
                                       "(article_id = %1)), 0) WHERE id = %1")
                            .arg(articleId)
                            .arg(kDeliveries));
}

double QuantityAt(qint64 articleId, const QDate &date)
{
    return QuantityAt(*DB, articleId, date);
}

double QuantityAt(TDB &db, qint64 articleId, const QDate &date)
{
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT SUM(quantity) AS quantities FROM store WHERE (article_id = %1) "
                            "AND (added < :next_day) AND %2")
                 .arg(articleId)
                 .arg(kCompleted));
    q.SetParam(QStringLiteral("next_day"), NextDayText(date));
    return SingleSum(q);
}

double QuantityInPeriod(qint64 articleId, bool entries, const QDate &from, const QDate &to)
{
    return QuantityInPeriod(*DB, articleId, entries, from, to);
}

// added >= from and < to + 1 day includes both ends; the two-argument arg fills %2 with the
// completion filter and %3 with the sign filter.
double QuantityInPeriod(TDB &db, qint64 articleId, bool entries, const QDate &from, const QDate &to)
{
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT SUM(quantity) AS quantities FROM store WHERE (article_id = %1) "
                            "AND (added >= :date_from) AND (added < :next_day) AND %2 AND %3")
                 .arg(articleId)
                 .arg(kCompleted, EntriesCondition(entries)));
    q.SetParam(QStringLiteral("date_from"), DbDateText(from));
    q.SetParam(QStringLiteral("next_day"), NextDayText(to));
    return SingleSum(q);
}

QHash<qint64, double> QuantitiesAt(const QDate &date)
{
    return QuantitiesAt(*DB, date);
}

// Grouped per article, so an article without completed movements has no key rather than 0.
QHash<qint64, double> QuantitiesAt(TDB &db, const QDate &date)
{
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT article_id, SUM(quantity) AS quantities FROM store "
                            "WHERE (added < :next_day) AND %1 GROUP BY article_id")
                 .arg(kCompleted));
    q.SetParam(QStringLiteral("next_day"), NextDayText(date));
    return SumsByArticle(q);
}

QHash<qint64, double> QuantitiesInPeriod(bool entries, const QDate &from, const QDate &to)
{
    return QuantitiesInPeriod(*DB, entries, from, to);
}

QHash<qint64, double> QuantitiesInPeriod(TDB &db, bool entries, const QDate &from, const QDate &to)
{
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT article_id, SUM(quantity) AS quantities FROM store "
                            "WHERE (added >= :date_from) AND (added < :next_day) AND %1 AND %2 GROUP BY article_id")
                 .arg(kCompleted, EntriesCondition(entries)));
    q.SetParam(QStringLiteral("date_from"), DbDateText(from));
    q.SetParam(QStringLiteral("next_day"), NextDayText(to));
    return SumsByArticle(q);
}

void RecomputeAllCurrentQuantities()
{
    RecomputeAllCurrentQuantities(*DB);
}

// Unlike QuantitiesAt, every article is updated, and one without completed movements gets 0.
void RecomputeAllCurrentQuantities(TDB &db)
{
    db.AuxQuery.Execute(QStringLiteral("UPDATE articles SET current_quantity = (SELECT COALESCE(SUM(quantity), 0) "
                                       "FROM store WHERE (store.article_id = articles.id) AND %1)")
                            .arg(kCompleted));
}

void RecomputeAllAveragePrices()
{
    RecomputeAllAveragePrices(*DB);
}

void RecomputeAllAveragePrices(TDB &db)
{
    db.AuxQuery.Execute(QStringLiteral("UPDATE articles SET price_agg = COALESCE((SELECT SUM(quantity * price) / "
                                       "NULLIF(SUM(quantity), 0) FROM store WHERE %1 AND "
                                       "(store.article_id = articles.id)), 0)")
                            .arg(kDeliveries));
}

// Exits are negative, so a sale turns positive: quantity -2, price 10, discount 5 gives 2 * 10 *
// 0.95 = 19. A document row with quantity 0 keeps its signed amount from price; a hand entry with
// quantity 0 yields 0.
QString TurnoverSql(const QString &table)
{
    const QString &t = table;
    return QStringLiteral("(CASE WHEN (%1quantity = 0) AND (%1doc_id > 0) THEN %1price "
                          "ELSE -%1quantity * %1price * (1 - COALESCE(%1discount, 0) / 100.0) END)")
        .arg(t);
}

// The same arithmetic in C++: quantity -3, price 4, discount 25 gives gross 12 and 12 - 3 = 9.
double MovementTurnover(qint64 docId, double quantity, double price, double discount)
{
    if (quantity == 0 && docId > 0)
        return price;
    const double gross = -quantity * price;
    return gross - gross * discount / 100;
}

// An invoice may have been saved as an invoice, a credit note or a debit note, so all three codes
// must match.
QString StoreCodesSql(TDocType type)
{
    if (type == TDocType::Invoice)
        return QStringLiteral("%1, %2, %3").arg(StoreCode(type, TDocKind::Invoice)).arg(kStoreCreditNote).arg(kStoreDebitNote);
    return QString::number(StoreCode(type, TDocKind::Invoice));
}

// Sale row: quantity 3, value 45, priceBase 10 give Quantity -3, Price 15, Gain 15. Credit note
// moving goods: quantity 2 or -2, value 30 or -30 give Quantity 2, Price 15, Gain -10, Operation
// 1; a debit note gives Quantity -2 and Gain 10.
TRowMovement RowMovement(int storeCode, bool movesGoods, const TArticleObject &row, double priceBase,
                         TCurrency documentCurrency, TCurrency companyCurrency)
{
    // The row's amount as the document shows it, then in the company's money.
    const double value = ConvertAmount(RoundTo(RowValue(row.Price, row.Discount, row.Quantity),
                                               SysSettings.currency_row_total_decimals),
                                       documentCurrency, companyCurrency);
    const bool credit = storeCode == kStoreCreditNote;
    const bool note = credit || storeCode == kStoreDebitNote;
    TRowMovement m;
    m.Operation = credit ? 1 : 0;
    // A price-only note or a zero-quantity row moves nothing and leaves PriceBase 0. Price and
    // Gain carry the amount: negative for a credit note, positive for a debit note, and signed as
    // it is for a sale. Taking this branch also keeps the divisions below from dividing by zero.
    if ((note && !movesGoods) || row.Quantity == 0) {
        const double amount = note ? (credit ? -std::fabs(value) : std::fabs(value)) : value;
        m.Price = amount;
        m.Gain = amount;
        return m;
    }
    m.PriceBase = priceBase;
    if (note) {
        const double quantity = std::fabs(row.Quantity);
        const double amount = std::fabs(value);
        m.Quantity = credit ? quantity : -quantity;
        m.Price = amount / quantity;
        m.Gain = credit ? -(amount - quantity * priceBase) : amount - quantity * priceBase;
    } else {
        // A sale row keeps its signs: a negative quantity on an invoice brings goods back.
        m.Quantity = -row.Quantity;
        m.Price = value / row.Quantity;
        m.Gain = value - row.Quantity * priceBase;
    }
    return m;
}

namespace {

// Reads the first options row; an empty table falls back to BGN.
TCurrency CompanyCurrency(TDB &db)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT currency FROM options"));
    const TCurrency currency = q.Eof() ? TCurrency::BGN : CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));
    q.Close();
    return currency;
}

// Articles keeps the order of first appearance and only positive ids.
struct TOldMovements
{
    QHash<qint64, double> PriceBases; // the first moving movement's, per article
    QList<qint64> Articles;
};

// Must run before the DELETE, since the delivery prices it keeps exist only in the old rows; ORDER
// BY id makes the first movement per article the earliest written.
TOldMovements ReadOldMovements(TDB &db, TDocType type, qint64 docId)
{
    TOldMovements old;
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT article_id, quantity, price_base FROM store WHERE (doc_id = %1) AND "
                          "(doc_type IN (%2)) ORDER BY id")
               .arg(docId)
               .arg(StoreCodesSql(type)));
    for (; !q.Eof(); q.Next()) {
        const qint64 article = q.FieldAsInteger(QStringLiteral("article_id"));
        // A row that moved nothing carried no delivery price.
        if (!old.PriceBases.contains(article) && q.FieldAsFloat(QStringLiteral("quantity")) != 0)
            old.PriceBases.insert(article, q.FieldAsFloat(QStringLiteral("price_base")));
        // Articles whose only movements moved nothing are kept too, so their stock is still
        // recomputed.
        if (article > 0 && !old.Articles.contains(article))
            old.Articles.append(article);
    }
    q.Close();
    return old;
}

// 0 when the article does not exist.
double ArticlePriceBase(TDB &db, qint64 articleId)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT price_base FROM articles WHERE id = %1").arg(articleId));
    const double priceBase = q.Eof() ? 0 : q.FieldAsFloat(QStringLiteral("price_base"));
    q.Close();
    return priceBase;
}

// A default header has Found false, which makes WriteDocumentMovements write nothing.
struct TStoredHeader
{
    bool Found = false;
    bool Annulled = false;
    int StoreCode = 0;
    bool ReturnsGoods = true;
    TCurrency Currency = TCurrency::BGN;
    double Number = 0;
    QDateTime Added;
};

// Only invoice headers have doc_kind and returns_goods; other types are treated as kind Invoice
// that moves goods. A NULL returns_goods counts as moving goods.
TStoredHeader ReadHeader(TDB &db, TDocType type, qint64 docId)
{
    const bool invoice = type == TDocType::Invoice;
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT anul, doc_number, doc_date, added, currency%1 FROM %2 WHERE id = %3")
               .arg(invoice ? QStringLiteral(", doc_kind, returns_goods") : QString(), HeaderTable(type))
               .arg(docId));
    TStoredHeader h;
    if (q.Eof()) {
        q.Close();
        return h;
    }
    h.Found = true;
    h.Annulled = q.FieldAsBoolean(QStringLiteral("anul"));
    h.Number = q.FieldAsFloat(QStringLiteral("doc_number"));
    h.Currency = CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));
    const TDocKind kind = invoice ? DocKindFromStored(int(q.FieldAsInteger(QStringLiteral("doc_kind")))) : TDocKind::Invoice;
    h.StoreCode = StoreCode(type, kind);
    h.ReturnsGoods = !invoice || !q.FieldHasValue(QStringLiteral("returns_goods"))
                     || q.FieldAsInteger(QStringLiteral("returns_goods")) != 0;
    // On the document's day, at the time it was first written.
    const QDate date = q.FieldAsDateTime(QStringLiteral("doc_date")).date();
    const QDateTime added = q.FieldAsDateTime(QStringLiteral("added"));
    // doc_date on day D and added at 14:05 give D at 14:05; an invalid doc_date falls back to
    // added's date, and an invalid added falls back to midnight.
    h.Added = QDateTime(date.isValid() ? date : added.date(), added.isValid() ? added.time() : QTime(0, 0));
    q.Close();
    return h;
}

} // namespace

// Old movements must be read before the DELETE. With movesGoods false the header stays default, so
// movements are only removed. Average prices are not touched, since document movements never count
// as deliveries.
int WriteDocumentMovements(TDB &db, TDocType type, qint64 docId, bool movesGoods)
{
    const TOldMovements old = ReadOldMovements(db, type, docId);
    db.AuxQuery.Execute(
        QStringLiteral("DELETE FROM store WHERE (doc_id = %1) AND (doc_type IN (%2))").arg(docId).arg(StoreCodesSql(type)));
    QList<qint64> articles = old.Articles;
    int written = 0;
    const TStoredHeader h = movesGoods ? ReadHeader(db, type, docId) : TStoredHeader();
    if (h.Found && !h.Annulled) {
        const TCurrency company = CompanyCurrency(db);
        TQuery &q = db.AuxQuery;
        for (const TArticleObject &row : ReadDocumentRows(db, type, docId)) {
            // Rows without a positive article id write no movement.
            if (row.ID <= 0)
                continue;
            // A re-save keeps the delivery price first written for the row, so a later change of
            // the article's price_base leaves its gain as it was.
            const double priceBase = old.PriceBases.contains(row.ID) ? old.PriceBases.value(row.ID)
                                                                     : ArticlePriceBase(db, row.ID);
            const TRowMovement m = RowMovement(h.StoreCode, h.ReturnsGoods, row, priceBase, h.Currency, company);
            // Set again for each row because ArticlePriceBase replaces the AuxQuery statement.
            // Discount is 0 since Price is already net; unpaid 0 makes the movement count for
            // stock.
            q.SetSQL(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, "
                                    "doc_number, price_base, price, discount, gain, unpaid) VALUES (:article_id, "
                                    ":operation, :quantity, :added, :doc_id, :doc_type, :doc_number, :price_base, "
                                    ":price, 0, :gain, 0)"));
            q.SetParam(QStringLiteral("article_id"), row.ID);
            q.SetParam(QStringLiteral("operation"), m.Operation);
            q.SetParam(QStringLiteral("quantity"), m.Quantity);
            q.SetParam(QStringLiteral("added"), DbDateTimeText(h.Added));
            q.SetParam(QStringLiteral("doc_id"), docId);
            q.SetParam(QStringLiteral("doc_type"), h.StoreCode);
            q.SetParam(QStringLiteral("doc_number"), h.Number);
            q.SetParam(QStringLiteral("price_base"), m.PriceBase);
            q.SetParam(QStringLiteral("price"), m.Price);
            q.SetParam(QStringLiteral("gain"), m.Gain);
            q.Execute();
            ++written;
            if (!articles.contains(row.ID))
                articles.append(row.ID);
        }
    }
    // Old articles are included, so an article dropped from the document, or from one now
    // annulled, gets its stock back.
    for (qint64 article : articles)
        RecomputeCurrentQuantity(db, article);
    return written;
}

void RemoveDocumentMovements(TDB &db, TDocType type, qint64 docId)
{
    WriteDocumentMovements(db, type, docId, false);
}
