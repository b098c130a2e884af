#include "domain/StoreLedger.h"

#include "db/DB.h"
#include "domain/ArticleObject.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"

#include <cmath>

namespace {

const QString kCompleted = QStringLiteral("((unpaid = 0) OR (unpaid = 1))");

// "added on or before the day" as "added before the next day", so a movement at 23:59 counts.
QString NextDayText(const QDate &date)
{
    return DbDateText(date.addDays(1));
}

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
    db.AuxQuery.Execute(QStringLiteral("UPDATE articles SET price_agg = COALESCE((SELECT SUM(quantity * price) / "
                                       "NULLIF(SUM(quantity), 0) FROM store WHERE (operation = 1) AND "
                                       "(article_id = %1)), 0) WHERE id = %1")
                            .arg(articleId));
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
    DB->AuxQuery.Execute(QStringLiteral("UPDATE articles SET current_quantity = (SELECT COALESCE(SUM(quantity), 0) "
                                        "FROM store WHERE (store.article_id = articles.id) AND %1)")
                             .arg(kCompleted));
}

void RecomputeAllAveragePrices()
{
    DB->AuxQuery.Execute(QStringLiteral("UPDATE articles SET price_agg = COALESCE((SELECT SUM(quantity * price) / "
                                        "NULLIF(SUM(quantity), 0) FROM store WHERE (operation = 1) AND "
                                        "(store.article_id = articles.id)), 0)"));
}

bool RowMovesGoods(int storeCode, const TArticleObject &row)
{
    return row.ID > 0 && !(storeCode == kStoreCreditNote && row.Price < 0);
}

void WriteRowMovement(TDB &db, int storeCode, qint64 docId, const QString &number, const TArticleObject &row,
                      const QDateTime &added)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT price_base FROM articles WHERE id = %1").arg(row.ID));
    const double priceBase = q.FieldAsFloat(QStringLiteral("price_base"));
    q.Close();

    const bool entry = storeCode == kStoreCreditNote;
    const double quantity = entry ? row.Quantity : -row.Quantity;
    q.SetSQL(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, doc_number, "
                            "price_base, price, discount, gain, unpaid) VALUES (:article_id, :operation, :quantity, "
                            ":added, :doc_id, :doc_type, :doc_number, :price_base, :price, :discount, :gain, 0)"));
    q.SetParam(QStringLiteral("article_id"), row.ID);
    q.SetParam(QStringLiteral("operation"), entry ? 1 : 0);
    q.SetParam(QStringLiteral("quantity"), quantity);
    q.SetParam(QStringLiteral("added"), DbDateTimeText(added));
    q.SetParam(QStringLiteral("doc_id"), docId);
    q.SetParam(QStringLiteral("doc_type"), storeCode);
    q.SetParam(QStringLiteral("doc_number"), number.toDouble());
    q.SetParam(QStringLiteral("price_base"), priceBase);
    q.SetParam(QStringLiteral("price"), row.Price);
    q.SetParam(QStringLiteral("discount"), row.Discount);
    q.SetParam(QStringLiteral("gain"), std::fabs(quantity) * (row.Price - priceBase));
    q.Execute();
    RecomputeCurrentQuantity(db, row.ID);
}
