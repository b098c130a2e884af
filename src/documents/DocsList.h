#pragma once

#include "domain/DocumentTypes.h"

#include "documents/DocsEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// What the documents list shows and does, without its widgets: the filter, the order, the
// loaded entries with their totals, and the commands of its context menu, on one company database.
class TDocsList
{
public:
    explicit TDocsList(TDB &db) : db(db) {}

    enum TSortField { kByNumber, kByDate, kByClient, kBySumAll, kByDDS, kBySumDDS, kByPaid, kSortFieldCount };

    // Texts of the sort selector, in its order; and the two directions.
    static const QStringList &SortFieldNames();
    static const QStringList &DirectionNames();
    // The column a sort field orders by.
    static QString SortColumn(int field);
    // The sort field of a list column; -1 for the notes column, which does not sort.
    static int SortFieldOfColumn(int column);

    // "-", "Да", "Частично" for not paid, paid, partly paid.
    static QString PaidText(TPaidState paid);

    // Takes the type and sets the default period.
    void SetListType(TDocType type);
    TDocType Type() const { return type; }

    // "от" := 01.01. of the last document's year (this year when there is none), "до" := the
    // last document's date (today when there is none).
    void SetDefaultPeriod();

    // Applied filter: dates are "dd.MM.yyyy" or empty; the caller checks them first.
    QString SearchText;
    QString DateFrom;
    QString DateTo;
    int SortField = kByNumber;
    bool Descending = true;
    // Flips as a click on a column heading does: descending becomes ascending, else descending.
    void SortByColumn(int column);

    // Runs the list statement and replaces the entries; reads the last id of the series.
    void Load();
    // The statement of the export, with the list's filter and order.
    QString ExportStatement() const;
    void BindFilter(TQuery &query) const;

    const QList<TDocsEntry> &Entries() const { return entries; }
    int Count() const { return entries.size(); }
    // A list of leva documents alone sums in leva, as it always did; once a euro document is in
    // it, the totals are in euro and every amount shows its own currency's sign.
    bool HasEuroDocuments() const { return hasEuroDocuments; }
    double TotalSumAll() const { return totalSumAll; }
    double TotalDDS() const { return totalDDS; }
    double TotalSumDDS() const { return totalSumDDS; }
    QString FooterCount() const;
    QString FooterSums() const;

    // The id of the type's last document in the current series: the only one that may be deleted.
    qint64 LastID() const { return lastId; }
    bool CanDelete(int row) const;
    // Print copies exist only for invoices and goods receipts.
    bool HasCopies() const;

    // The commands; each returns true when the database changed and the entries followed.
    // Annul and the deletes ask the user first; the domain routines behind them never ask.
    bool SetPaid(int row, TPaidState value);
    bool ToggleAnnul(int row);
    // Delete and DeleteAll change the database and the entries; a view's model runs the two
    // steps apart so it can announce the change of the entries.
    bool Delete(int row);
    bool DeleteDocument(int row);
    void RemoveEntry(int row);
    bool DeleteAll();
    bool DeleteAllDocuments();
    void Clear();
    // message: what to tell the user, on success and when the series is full.
    bool Clone(int row, QString &message);
    bool Convert(int row, TDocType targetType, QString &message);

private:
    QString Statement(const QString &select) const;
    void ReadLastID();
    void SumTotals();

    TDB &db;
    TDocType type = TDocType::Invoice;
    QList<TDocsEntry> entries;
    qint64 lastId = 0;
    double totalSumAll = 0;
    double totalDDS = 0;
    double totalSumDDS = 0;
    bool hasEuroDocuments = false;
};
