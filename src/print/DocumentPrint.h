#pragma once

#include "domain/Currency.h"
#include "domain/DocumentTypes.h"
#include "domain/PrintLanguage.h"

#include "db/Query.h"
#include "print/Print.h"

#include <QDate>
#include <QList>


// One row of a printed document, as read for the print.
struct TDocumentPrintRow
{
    QString name;
    QString measure; // HTML in English prints, plain in Bulgarian ones
    double price = 0;
    double priceEuro = 0;
    double quantity = 0;
    double discount = 0;
};

// A document (invoice and its notes, proforma, goods receipt, protocol) filled into its template.
class TDocumentPrint : public TPrint
{
public:
    // Reads through db, which must belong to the calling thread.
    explicit TDocumentPrint(TDB &db);

    bool original = true;
    TPrintLanguage language = TPrintLanguage::Bulgarian;
    QString clientName;
    QString documentDate; // "dd.MM.yyyy"
    double fixingEur = 0;
    bool converted = false; // euro amounts computed from leva at the document's rate
    bool withPrices = true;

    // Loads and fills the template for the stored document. False when the template or the
    // document is missing (the user has been told).
    bool BuildDocumentReport(TDocType type, qint64 id);
    void FillDocumentRow(int row);

    // Title of the type ("Фактура", ...) and the number as stored, known after a build.
    QString typeTitle;
    QString number;

private:
    bool English() const { return language == TPrintLanguage::English; }
    QString Money(double amount) const;
    void FillClient(const TQuery &q, int templateNo);
    void FillCompany(int templateNo);
    void CollapseLine(const QString &name);
    void FillTotals(const TQuery &q, int templateNo);
    void FillLevaEquivalent(double due);
    void FillPayment(const TQuery &q, TDocType type);
    bool FillCode(qint64 clientId, const QDate &date);
    void PlaceLogo();
    void ReadRows(TDocType type, qint64 id);

    TDB &db;
    QList<TDocumentPrintRow> rows;
    TCurrency currency = TCurrency::BGN; // the document's own, kept from its issue
    bool euroPrint = false;
    QString currencyLabel;
};
