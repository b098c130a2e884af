/*
 * Fills the bank's printed form for one payment_documents row, either a payment order (type 1) or
 * a deposit note (any other type). The build picks the template and the background picture by type
 * and sets the PDF name and title. It then reads the row by id and document type and writes the
 * shared fields, with IBANs and BICs spread one character per form cell. Orders also get client
 * and company payment data, dates, foreigner check boxes and payment system. While printing, the
 * row callback shows the scissors mark only on the first row, so later rows print without it.
 */
#include "print/PaymentDocumentPrint.h"

#include "app/Messages.h"
#include "db/DB.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/UtilsDigits.h"
#include "print/ReportPainter.h"

namespace {

QString StoredDate(const TQuery &q, const QString &field)
{
    // A null or invalid stored date gives empty text, not a formatted default.
    const QDateTime when = q.FieldAsDateTime(field);
    return when.isValid() ? FormatDate(when.date()) : QString();
}

} // namespace

// Every character gets a blank after it, the last one included; "ABCD12" grouped gives "A B C D  1
// 2 ".
QString SpreadOverCells(const QString &text, bool grouped)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        out += text[i];
        out += grouped && (i + 1) % 4 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
    }
    return out;
}

bool TPaymentDocumentPrint::BuildPaymentDocumentReport(int type, qint64 id, bool printDate)
{
    // Only type 1 is an order; any other value, for example 2, is treated as a note and queried
    // with document_type 0.
    const bool order = type == 1;
    const QString form = order ? QStringLiteral("PAYMENT_DOCUMENT_BG_ORDER") : QStringLiteral("PAYMENT_DOCUMENT_BG_NOTE");
    if (!LoadTemplate(QStringLiteral("REP_") + form, false))
        return false;
    // The form picture is checked after the template loads; without it the build stops and the
    // user is told the resource is missing.
    if (PictureResource(form).isEmpty()) {
        ShowSysMessage(kResourceMissing);
        return false;
    }
    if (TReportObject *background = Object(QStringLiteral("pvBackground")))
        background->picture = form;
    // The PDF name carries the record id, for example payment_document_7.pdf for id 7.
    Pdf.fileName = QStringLiteral("payment_document_%1.pdf").arg(id);
    Pdf.title = order ? QStringLiteral("Платежно нареждане") : QStringLiteral("Вносна бележка");
    Pdf.subject.clear();

    TQuery q(*DB);
    // Filtering on document_type as well as id means an id stored as the other type is reported as
    // not found.
    q.Open(QStringLiteral("SELECT * FROM payment_documents WHERE (id = %1) AND (document_type = %2)").arg(id).arg(order ? 1 : 0));
    if (q.Eof()) {
        ShowSysMessage(QStringLiteral("Документът не е открит (%1 с номер на запис %2).").arg(Pdf.title).arg(id));
        return false;
    }
    SetText(QStringLiteral("memBankName"), q.FieldAsString(QStringLiteral("bank")));
    SetText(QStringLiteral("memOffice"), q.FieldAsString(QStringLiteral("office")));
    SetText(QStringLiteral("memAddress"), q.FieldAsString(QStringLiteral("address")));
    const QDateTime sent = q.FieldAsDateTime(QStringLiteral("date_send"));
    // The date prints only when it was requested and the stored value is valid; it is formatted as
    // the date, then " г." and the weekday in parentheses.
    SetText(QStringLiteral("memDate"), printDate && sent.isValid()
                                           ? FormatDate(sent.date()) + QStringLiteral(" г. (") + WeekdayName(sent.date())
                                                 + QLatin1Char(')')
                                           : QString());
    SetText(QStringLiteral("memClientName"), q.FieldAsString(QStringLiteral("client_name")));
    const QString clientIban = q.FieldAsString(QStringLiteral("client_iban"));
    SetText(QStringLiteral("memClientIBAN"), SpreadOverCells(clientIban, true));
    // The client's bank name and BIC are not stored in the row but looked up from the IBAN.
    const TBankObject clientBank = BankByIBAN(clientIban);
    SetText(QStringLiteral("memClientBank"), clientBank.Name);
    SetText(QStringLiteral("memClientBIC"), SpreadOverCells(clientBank.BIC, false));

    // The currency is stored as an integer code; it picks both the printed currency code and the
    // wording of the amount in words.
    const int currency = int(q.FieldAsInteger(QStringLiteral("document_currency")));
    const double amount = q.FieldAsFloat(QStringLiteral("document_sum"));
    SetText(QStringLiteral("memCurrency"), PaymentCurrencyCode(currency));
    // The sum is printed with two decimals, and the same unrounded amount feeds the words.
    SetText(QStringLiteral("memSum"), FormatFixed2(amount));
    SetText(QStringLiteral("memSumWords"), PaymentAmountInWords(amount, currency));
    SetText(QStringLiteral("memReason"), q.FieldAsString(QStringLiteral("reason")));
    SetText(QStringLiteral("memNotes"), q.FieldAsString(QStringLiteral("notes")));
    // The company name is printed in capitals whatever case it was stored in.
    SetText(QStringLiteral("memCompanyName"), q.FieldAsString(QStringLiteral("company_name")).toUpper());
    SetText(QStringLiteral("memCompanyEIK"), q.FieldAsString(QStringLiteral("company_eik")));
    SetText(QStringLiteral("memCompanyPhone"), q.FieldAsString(QStringLiteral("company_phone")));

    if (order) {
        SetText(QStringLiteral("memClientEIK"), q.FieldAsString(QStringLiteral("client_eik")));
        SetText(QStringLiteral("memClientPayment"), q.FieldAsString(QStringLiteral("client_payment")));
        SetText(QStringLiteral("memDateFrom"), StoredDate(q, QStringLiteral("date_from")));
        SetText(QStringLiteral("memDateTo"), StoredDate(q, QStringLiteral("date_to")));
        SetText(QStringLiteral("memDateStart"), StoredDate(q, QStringLiteral("date_start")));
        // Only the stored value 1 counts as a foreigner; each Yes/No image pair then shows exactly
        // one image.
        const bool clientForeigner = q.FieldAsInteger(QStringLiteral("client_foreigner")) == 1;
        const bool companyForeigner = q.FieldAsInteger(QStringLiteral("company_foreigner")) == 1;
        SetVisible(QStringLiteral("imgClientForeignerYes"), clientForeigner);
        SetVisible(QStringLiteral("imgClientForeignerNo"), !clientForeigner);
        SetVisible(QStringLiteral("imgCompanyForeignerYes"), companyForeigner);
        SetVisible(QStringLiteral("imgCompanyForeignerNo"), !companyForeigner);
        // A stored 1 prints RINGS; any other value prints БИСЕРА.
        SetText(QStringLiteral("memPaymentSystem"),
                q.FieldAsInteger(QStringLiteral("payment_system")) == 1 ? QStringLiteral("RINGS") : QStringLiteral("БИСЕРА"));
        // The stored value plus one is prefixed with "00", so 0 gives "001" and 1 gives "002".
        SetText(QStringLiteral("memBankTax"),
                QStringLiteral("00") + QString::number(q.FieldAsInteger(QStringLiteral("bank_tax")) + 1));
        SetText(QStringLiteral("memCompanyPayment"), q.FieldAsString(QStringLiteral("company_payment")));
        const QString companyIban = q.FieldAsString(QStringLiteral("company_iban"));
        SetText(QStringLiteral("memCompanyIBAN"), SpreadOverCells(companyIban, true));
        // As for the client, the company's BIC is derived from its IBAN.
        SetText(QStringLiteral("memCompanyBIC"), SpreadOverCells(BankByIBAN(companyIban).BIC, false));
    }
    report.SetBeforePrintRow([this](int row) { FillPaymentRow(row); });
    return true;
}

void TPaymentDocumentPrint::FillPaymentRow(int row)
{
    rowCounter = row;
    SetVisible(QStringLiteral("imgScissors"), row == 0);
}

void PrintPaymentDocument(int type, qint64 id, bool printDate)
{
    TPaymentDocumentPrint print;
    if (print.BuildPaymentDocumentReport(type, id, printDate))
        print.PreviewOrPrint();
}

QString ExportPaymentDocumentPdf(int type, qint64 id)
{
    TPaymentDocumentPrint print;
    if (!print.BuildPaymentDocumentReport(type, id, true))
        return QString();
    // Export always prints the date, because the build is called with printDate true.
    return print.ExportPdf();
}
