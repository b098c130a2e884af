/*
 * Works out the sales figures. Compute runs one grouped query over twelve months, turns each month
 * and currency sum into euro, and fills the months oldest first. It then calls OverdueInvoices,
 * which keeps the unpaid invoices whose DueDate lies before today and adds up their totals in
 * euro.
 */
#include "store/SalesSummary.h"

#include "db/DB.h"
#include "db/Query.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"

#include <QHash>

namespace {

// The older day codes and the editor's fixed phrases share these terms.
constexpr int kTermDays[] = {1, 2, 3, 7, 14, 30};

} // namespace

QDate TSalesSummary::DueDate(const QDate &docDate, const QString &payUntil, int legacyDays)
{
    const QString text = payUntil.trimmed();
    // With no text, legacyDays counts only when it equals one of kTermDays. For example, 7 gives
    // docDate + 7 days, while 5 gives an invalid date.
    if (text.isEmpty()) {
        for (int days : kTermDays)
            if (days == legacyDays)
                return docDate.addDays(days);
        return {};
    }
    // Each term's phrase is compared without regard to case. Only after no phrase matches is the
    // text tried as a typed date.
    for (int days : kTermDays)
        if (text.compare(PaymentTermText(days, false), Qt::CaseInsensitive) == 0)
            return docDate.addDays(days);
    if (IsValidDate(text))
        return ParseDate(text);
    return {};
}

QList<qint64> TSalesSummary::OverdueInvoices(TDB &db, const QDate &today, double *total)
{
    TQuery q(db);
    // Only documents dated before today can be past due; the term decides the rest.
    q.SetSQL(QStringLiteral("SELECT id, doc_date, pay_until_str, pay_until, sum_dds, currency FROM invoices "
                            "WHERE (anul = 0) AND (paid = 0) AND ((doc_kind = 0) OR (doc_kind = 2)) "
                            "AND (doc_date < :today) ORDER BY doc_date, id"));
    q.SetParam(QStringLiteral("today"), DbDateText(today));
    q.Open();
    QList<qint64> ids;
    double sum = 0;
    for (; !q.Eof(); q.Next()) {
        const QDate due = DueDate(q.FieldAsDate(QStringLiteral("doc_date")), q.FieldAsString(QStringLiteral("pay_until_str")),
                                  int(q.FieldAsInteger(QStringLiteral("pay_until"))));
        // An invalid due date means there is no term, so the invoice is skipped. A due date equal
        // to today is not yet overdue. For example, a document dated on the 1st with a 14-day term
        // is due on the 15th; it is skipped on the 15th and counted from the 16th.
        if (!due.isValid() || due >= today)
            continue;
        ids << q.FieldAsInteger(QStringLiteral("id"));
        // Each invoice is converted by its own currency before it is added.
        sum += EuroAmount(q.FieldAsFloat(QStringLiteral("sum_dds")),
                          CurrencyFromCode(q.FieldAsString(QStringLiteral("currency"))));
    }
    // The total is written only when the caller passes a pointer.
    if (total)
        *total = sum;
    return ids;
}

TSalesFigures TSalesSummary::Compute(TDB &db, const QDate &today)
{
    TSalesFigures figures;
    // thisMonth is the first day of today's month and first is eleven months earlier. The query
    // covers twelve whole months up to the start of the next month.
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate first = thisMonth.addMonths(-11);
    const QString month = db.IsSQLite() ? QStringLiteral("substr(doc_date, 1, 7)")
                                        : QStringLiteral("DATE_FORMAT(doc_date, '%Y-%m')");
    TQuery q(db);
    // One pass over the year, summed per month and currency; never leva added to euro.
    q.SetSQL(QStringLiteral("SELECT %1 AS month, currency, "
                            "SUM(CASE WHEN doc_kind = 1 THEN -ABS(sum_all) ELSE sum_all END) AS total FROM invoices "
                            "WHERE (anul = 0) AND (doc_date >= :date_from) AND (doc_date < :date_to) "
                            "GROUP BY %1, currency")
                 .arg(month));
    q.SetParam(QStringLiteral("date_from"), DbDateText(first));
    q.SetParam(QStringLiteral("date_to"), DbDateText(thisMonth.addMonths(1)));
    q.Open();
    // A month can come back once per currency. Each row is converted to euro before it is added to
    // that month's key.
    QHash<QString, double> sums;
    for (; !q.Eof(); q.Next()) {
        const double total = q.FieldAsFloat(QStringLiteral("total"));
        sums[q.FieldAsString(QStringLiteral("month"))] +=
            EuroAmount(total, CurrencyFromCode(q.FieldAsString(QStringLiteral("currency"))));
    }
    q.Close();
    // A month with no row gets 0 from value(), so the list has twelve entries in every case.
    for (int i = 0; i < 12; ++i) {
        const QDate m = first.addMonths(i);
        figures.months.append({m, sums.value(m.toString(QStringLiteral("yyyy-MM")))});
    }
    // The last entry is this month and index 10 is the month before it.
    figures.thisMonth = figures.months.last().second;
    figures.lastMonth = figures.months[10].second;
    figures.overdueIds = OverdueInvoices(db, today, &figures.overdueTotal);
    return figures;
}
