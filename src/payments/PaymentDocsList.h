#pragma once

#include "domain/PaymentDocumentLiteObject.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// What the payment documents list shows: the search text in force, the period ("dd.mm.yyyy",
// either may be empty) and the order.
struct TPaymentDocsFilter
{
    QString Search;
    QString DateFrom;
    QString DateTo;
    int SortField = 0; // the column: date, payee, bank, currency, amount, type
    bool Descending = true;
};

// The period the list opens with: from the first of January of the year of the last document to
// its date, or this year up to today when there is none.
struct TDefaultPeriod
{
    int Year = 0;
    QString LastDate;
    QString From() const { return QStringLiteral("01.01.") + QString::number(Year); }
};

class TPaymentDocsList
{
public:
    explicit TPaymentDocsList(TDB &db) : db(db) {}

    static QStringList Columns();
    static QStringList SortFieldNames();

    // The statement of the list and of its export, its parameters bound. The period's dates must
    // be valid or empty.
    void Prepare(TQuery &query, const TPaymentDocsFilter &filter) const;
    QList<TPaymentDocumentLiteObject> Load(const TPaymentDocsFilter &filter) const;
    TDefaultPeriod DefaultPeriod(const QDate &today) const;

    // The cells of a list row; the bank is found from the payee IBAN.
    static QStringList Cells(const TPaymentDocumentLiteObject &document);

private:
    TDB &db;
};
