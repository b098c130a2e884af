#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

class TDB;

// The figures of the home page, all in euro (leva documents converted at the fixed rate).
// Sales are the tax bases of the invoices that are not annulled, of every numbering series:
// invoices and debit notes add, credit notes subtract whatever sign they were stored with.
struct TSalesFigures
{
    double thisMonth = 0;
    double lastMonth = 0;
    // The twelve months up to this one, the oldest first; each the month's first day and sales.
    QList<QPair<QDate, double>> months;
    // Unpaid invoices and debit notes past their pay-until date, oldest first, and their totals
    // with VAT.
    QList<qint64> overdueIds;
    double overdueTotal = 0;
};
Q_DECLARE_METATYPE(TSalesFigures)

class TSalesSummary
{
public:
    static TSalesFigures Compute(TDB &db, const QDate &today);

    // Unpaid invoices past due on `today`; total (with VAT, in euro) when asked.
    static QList<qint64> OverdueInvoices(TDB &db, const QDate &today, double *total = nullptr);

    // The last day to pay: a term of the editor ("1 ден" ... "1 месец") counts from the
    // document date, a typed date is itself, an empty text falls back to the older day codes.
    // Invalid when there is no term ("без срок" or free words).
    static QDate DueDate(const QDate &docDate, const QString &payUntil, int legacyDays);
};
