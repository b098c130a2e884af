/*
 * Reads the store ledger to sum turnover and gain per day and to list the movements of one day.
 * Both queries build their conditions with TReportConditions, keep only rows whose doc_id is not 0
 * and whose unpaid value is 0 or 2, bind the parameters, and walk the rows through the database's
 * shared query. Each run resets and refills the two totals, so TotalTurnover and TotalGain always
 * describe whichever of Days or Detail ran last.
 */
#include "store/GainReport.h"

#include "db/DB.h"
#include "domain/Dates.h"
#include "domain/StoreLedger.h"
#include "store/ReportConditions.h"


namespace {

// The same expression in SELECT, GROUP BY and ORDER BY: accepted under ONLY_FULL_GROUP_BY. A
// local file keeps "yyyy-MM-dd HH:mm:ss" texts, whose first ten characters are the day, read
// faster than through DATE().
QString DayExpression(const TDB &db, const QString &column)
{
    // Other servers use DATE(), which takes the day part of the date-time column.
    return db.IsSQLite() ? QStringLiteral("substr(%1, 1, 10)").arg(column) : QStringLiteral("DATE(%1)").arg(column);
}

} // namespace

QList<TGainReport::TDay> TGainReport::Days(const QDate &from, const QDate &to, TOrder order, bool descending)
{
    TReportConditions filter;
    filter.Add(QStringLiteral("(doc_id <> 0)"));
    filter.Add(QStringLiteral("((unpaid = 0) OR (unpaid = 2))"));
    filter.AddPeriod(QStringLiteral("added"), from, to);
    const QString dayExpression = DayExpression(db, QStringLiteral("added"));
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    // When ordering by gain, ties are ordered by day ascending. TOrder::Date and TOrder::Day both
    // order by the day alone.
    const QString orderBy = order == TOrder::Gain
                                ? QStringLiteral("SUM(gain)") + direction + QStringLiteral(", ") + dayExpression
                                : dayExpression + direction;
    TQuery &q = db.Query;
    // The day expression is repeated in SELECT, GROUP BY and ORDER BY, and TurnoverSql supplies
    // the per-row turnover that the server sums.
    q.SetSQL(QStringLiteral("SELECT %1 AS added_day, SUM(gain) AS gain_sum, SUM(%2) AS oborot FROM store")
                 .arg(dayExpression, TurnoverSql())
             + filter.Where() + QStringLiteral(" GROUP BY ") + dayExpression + QStringLiteral(" ORDER BY ")
             + orderBy);
    filter.Bind(q);
    q.Open();
    QList<TDay> days;
    // The totals are reset here so they add up only this call's days.
    totalTurnover = 0;
    totalGain = 0;
    for (; !q.Eof(); q.Next()) {
        TDay day;
        day.Day = q.FieldAsDate(QStringLiteral("added_day"));
        day.Turnover = q.FieldAsFloat(QStringLiteral("oborot"));
        day.Gain = q.FieldAsFloat(QStringLiteral("gain_sum"));
        totalTurnover += day.Turnover;
        totalGain += day.Gain;
        days.append(day);
    }
    q.Close();
    return days;
}

QList<TGainReport::TDetailRow> TGainReport::Detail(const QDate &day)
{
    TReportConditions filter;
    filter.Add(QStringLiteral("(store.doc_id <> 0)"));
    // A period that starts and ends on the same day selects just that day.
    filter.AddPeriod(QStringLiteral("store.added"), day, day);
    // The same sales as the day's total: paid ones, completed or not.
    filter.Add(QStringLiteral("((store.unpaid = 0) OR (store.unpaid = 2))"));
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT store.id, store.article_id, store.quantity, store.price_base, store.price, "
                            "store.discount, store.gain, store.doc_id, store.doc_type, store.doc_number, "
                            "articles.name AS article_name FROM store LEFT JOIN articles ON store.article_id = "
                            "articles.id")
             + filter.Where() + QStringLiteral(" ORDER BY store.id DESC"));
    filter.Bind(q);
    q.Open();
    QList<TDetailRow> rows;
    totalTurnover = 0;
    totalGain = 0;
    for (; !q.Eof(); q.Next()) {
        TDetailRow row;
        row.MovementID = q.FieldAsInteger(QStringLiteral("id"));
        row.ArticleID = q.FieldAsInteger(QStringLiteral("article_id"));
        row.DocumentID = q.FieldAsInteger(QStringLiteral("doc_id"));
        row.DocumentType = int(q.FieldAsInteger(QStringLiteral("doc_type")));
        row.DocumentNumber = q.FieldAsFloat(QStringLiteral("doc_number"));
        row.ArticleName = q.FieldAsString(QStringLiteral("article_name"));
        const double quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        // Sold quantities show positive, returned ones negative.
        row.Quantity = quantity == 0 ? 0 : -quantity;
        row.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
        row.Price = q.FieldAsFloat(QStringLiteral("price"));
        row.Discount = q.FieldAsFloat(QStringLiteral("discount"));
        // MovementTurnover is given the stored quantity, not the sign-flipped display value.
        row.Turnover = MovementTurnover(row.DocumentID, quantity, row.Price, row.Discount);
        // Gain is taken as stored in the ledger, not recomputed from the prices.
        row.Gain = q.FieldAsFloat(QStringLiteral("gain"));
        totalTurnover += row.Turnover;
        totalGain += row.Gain;
        rows.append(row);
    }
    q.Close();
    return rows;
}

QString TGainReport::DayCaption(const QDate &day)
{
    return FormatDate(day) + QLatin1Char(' ') + ::WeekdayName(day);
}

QString TGainReport::ShortTypeName(int storeCode)
{
    // Codes 4 and 5 share one name; any other code gives an empty string.
    switch (storeCode) {
    case 0:
        return QStringLiteral("Фактура  ");
    case 1:
        return QStringLiteral("Проформа");
    case 2:
        return QStringLiteral("Разписка");
    case 3:
        return QStringLiteral("Протокол");
    case 4:
    case 5:
        return QStringLiteral("Известие");
    default:
        return QString();
    }
}

QString TGainReport::DocumentCaption(const TDetailRow &row)
{
    // Both 0 and -1 count as entries made by hand and are shown as "-".
    if (row.DocumentID == 0 || row.DocumentID == -1)
        return QStringLiteral("-");
    // The number is stored as a floating value, so it is truncated to an integer and padded; 42
    // gives "0000000042".
    const QString number = QString::number(qint64(row.DocumentNumber));
    return ShortTypeName(row.DocumentType) + QLatin1Char(' ') + number.rightJustified(10, QLatin1Char('0'));
}
