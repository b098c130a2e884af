#pragma once

#include "domain/Currency.h"
#include "domain/DocumentTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// What the documents report asks for; the page fills it from its controls.
struct TDocsReportFilter
{
    bool invoices = true;
    bool credit = true;
    bool debit = true;
    bool proinvoices = false;
    bool receipts = false;
    bool protocols = false;
    // "dd.MM.yyyy" or empty for an open end.
    QString dateFrom;
    QString dateTo;
    qint64 clientId = 0;
    bool paymentBank = true;
    // 0 "всички", 1 "пл. нареждане", 2 the ePay item, 3 "на POS".
    int bankType = 0;
    bool paymentCash = true;
    // 0: every group.
    qint64 groupId = 0;
    // 0 "всички", 1 "неплатени", 2 "платени", 3 "частично".
    int paid = 0;
    QString author;
    // Index of TDocsReport::OrderFieldNames.
    int orderField = 0;
    bool descending = true;
    // The numbering series that is listed.
    int series = 0;
};

struct TDocsReportRow
{
    qint64 id = 0;
    TDocType type = TDocType::Invoice;
    TDocKind kind = TDocKind::Invoice;
    bool annulled = false;
    QString number; // padded to 10 digits
    QString date;   // "dd.MM.yyyy"
    QString clientName;
    QString clientPhone;
    QString clientEIK;
    QString clientVAT;
    double sumAll = 0;
    double dds = 0;
    double sumDDS = 0;
    TCurrency currency = TCurrency::BGN;
    // -1 where the type has no payment method or the run did not read it.
    int paymentMethod = -1;
};

// The documents report without its window: the checks, the statements of its three ways of
// listing (the filter, the quick search, a given set of invoices), the rows and the totals.
// Totals are in euro: leva documents are converted at the fixed rate, row by row.
class TDocsReport
{
public:
    explicit TDocsReport(TDB &db) : db(db) {}

    enum class TCheck { Ok, NoType, BadDateFrom, BadDateTo, NoPayment };
    static TCheck Check(const TDocsReportFilter &filter);
    static QString CheckMessage(TCheck check);

    // Report mode; the filter must have passed Check.
    void Run(const TDocsReportFilter &filter);
    // Search mode: kind 0 documents by number and client fields, 1 by article name in their
    // rows. Annulled documents are included.
    void Search(const QString &text, int kind, int series);
    // The given invoices, oldest first.
    void ListInvoices(const QList<qint64> &ids);

    const QList<TDocsReportRow> &Rows() const { return rows; }
    int Count() const { return int(rows.size()); }
    double TotalSumAll() const { return totalSumAll; }
    double TotalDDS() const { return totalDDS; }
    double TotalSumDDS() const { return totalSumDDS; }

    // "номер", "дата", "клиент", "телефон", "данъчна основа", "ДДС", "общо".
    static const QStringList &OrderFieldNames();
    // The order field of a list column header; -1 for the columns without one.
    static int OrderFieldOfColumn(int column);
    // 0 "В брой", 1 "Пл. нареждане", 2 "На POS", 3 the ePay item; empty for anything else.
    static QString PaymentName(int method);
    static QString KindName(TDocKind kind);

    // The report statement of one type, for the checks of its conditions.
    QString ReportStatement(TDocType type, const TDocsReportFilter &filter) const;

private:
    void Clear();
    void Read(TQuery &q, TDocType type, bool hasKind, bool hasPayment, bool hasPhone);
    QString NumberText() const;

    TDB &db;
    QList<TDocsReportRow> rows;
    double totalSumAll = 0;
    double totalDDS = 0;
    double totalSumDDS = 0;
};
