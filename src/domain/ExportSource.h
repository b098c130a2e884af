#pragma once

#include "domain/Currency.h"
#include "domain/DocumentTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TQuery;

// What is exported; the numbers are those of the command line and of the stored choices.
enum class TExportKind {
    Documents = 0,
    Articles = 1,
    Clients = 2,
    Accounts = 3,
    DocumentsReport = 4,
    PaymentDocuments = 5,
    StoreQuantities = 6,
    StoreCondition = 7,
    Profits = 8,
    StoreQuantitiesExtended = 9,
    DeliveriesByDay = 10,
    Deliveries = 11,
    QuantitiesOut = 12,
    Motions = 13,
};

inline constexpr int kExportKindCount = 14;

// Kinds whose rows a statement gives; the others take the rows a list shows.
bool IsQueryKind(TExportKind kind);

// One row of a list as it is shown: the first column, then the others in order. A documents
// report row also carries its document's currency and its client's EIK and VAT number.
struct TExportRow
{
    QStringList cells;
    TCurrency currency = TCurrency::BGN;
    QString clientEIK;
    QString clientVAT;
};

// Where the rows of one export come from: a statement with its bound parameters (query kinds)
// or the rows of the list (list kinds), with what a kind needs besides.
struct TExportSource
{
    TExportKind kind = TExportKind::Documents;
    // Documents: the list's type, which names the tables of the documents archive.
    TDocType docType = TDocType::Invoice;
    QString sql;
    QList<QPair<QString, QVariant>> params;
    QList<TExportRow> rows;
    // The currency of amounts that carry none of their own (prices, store values).
    TCurrency currency = TCurrency::BGN;
    // Extended quantities: the period, "dd.mm.yyyy".
    QString dateFrom;
    QString dateTo;

    // A query kind read by the statement and parameters of the query as it stands.
    static TExportSource FromQuery(TExportKind kind, const TQuery &query);
    // A list kind: the cells of each row as the list shows them, amounts in the company's currency.
    static TExportSource FromRows(TExportKind kind, const QList<QStringList> &rows);

    // The export window; set once by the main window's side, so that the lists below it need
    // not know it. Unset: the lists keep their export buttons hidden.
    static std::function<void(const TExportSource &source)> OpenWindow;
};
