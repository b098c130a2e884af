/*
 * Turns a stored invoice, debit note or credit note, with the seller's profile, into a TEInvoice
 * for the e-invoice writer. BuildEInvoice resets the target, then fills parties, VAT category,
 * delivery, payment and lines in that order. The order matters because the category, chosen from
 * the seller's VAT number and the zero-rate reason, decides which VAT numbers are kept, the
 * delivery data and each line's category. Every absent required value goes into one list rather
 * than stopping at the first, so a failure names them all at once. Leva documents are written in
 * euro, with a note giving the leva amount due.
 */
#include "interchange/EInvoiceBuilder.h"

#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/Countries.h"
#include "domain/Currency.h"
#include "domain/DocumentObject.h"
#include "domain/DocumentSums.h"
#include "domain/Formats.h"
#include "domain/VatCategory.h"
#include "interchange/EInvoice.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

// Only day.month.year with dots parses after trimming; any other text, or empty text, gives an
// invalid date, which callers treat as absent or report as missing.
QDate ReadDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// VAT numbers carry their country's prefix; Bulgarian ones are often kept without it.
QString VatId(const QString &number)
{
    // Spaces are stripped and letters upper-cased, then a number that does not start with two
    // letters gets BG: "123 456 789" becomes "BG123456789" and "de123" becomes "DE123". Empty
    // input stays empty, meaning no VAT number.
    const QString n = number.simplified().remove(QLatin1Char(' ')).toUpper();
    if (n.isEmpty())
        return n;
    static const QRegularExpression prefixed(QStringLiteral("^[A-Z]{2}"));
    return prefixed.match(n).hasMatch() ? n : QStringLiteral("BG") + n;
}

} // namespace

QString UnitCodeOfMeasure(qint64 measureId)
{
    static const QHash<qint64, QString> codes = {
        {10, "ACR"},  {30, "GLL"},  {40, "ARE"},  {50, "BLL"},  {70, "H87"},  {82, "E34"},  {90, "ANN"},
        {110, "GRM"}, {130, "DAY"}, {150, "DAA"}, {170, "GLI"}, {190, "INH"}, {210, "CTM"}, {230, "KMK"},
        {250, "MTK"}, {260, "2P"},  {270, "KWH"}, {290, "KGM"}, {310, "KMT"}, {313, "SET"}, {315, "BX"},
        {320, "MTQ"}, {330, "LTR"}, {336, "4L"},  {338, "MWH"}, {340, "MON"}, {350, "MTR"}, {370, "MC"},
        {390, "4H"},  {410, "SMI"}, {430, "MIN"}, {450, "MLT"}, {470, "MMT"}, {490, "MGM"}, {500, "XPK"},
        {505, "E36"}, {506, "MTQ"}, {508, "MTQ"}, {510, "CGM"}, {530, "CLT"}, {550, "CMT"}, {560, "WEE"},
        {570, "SEC"}, {580, "E35"}, {590, "TNE"}, {592, "TKM"}, {595, "XBG"}, {610, "ONZ"}, {630, "LBR"},
        {650, "FOT"}, {670, "HLT"}, {690, "HUR"}, {700, "PR"},  {710, "YRD"},
    };
    // Any id not in the table falls back to C62; several ids can map to the same code, as 506 and
    // 508 do.
    return codes.value(measureId, QStringLiteral("C62"));
}

bool BuildEInvoice(const TDocumentObject &doc, const TCompanyProfile &seller, TEInvoice &e, QString &error)
{
    // Reset first so fields from an earlier build never survive into this one, even when this
    // build fails part way.
    e = TEInvoice();
    // Only invoice-type documents qualify; the kind then tells invoice, credit note and debit note
    // apart.
    if (doc.DocType != TDocType::Invoice) {
        error = QStringLiteral("Електронен документ се съставя само за фактура, кредитно и дебитно известие.");
        return false;
    }
    // Every missing value is collected here and the build fails only at the end, so one message
    // names all of them.
    QStringList missing;
    const bool note = doc.DocKind != TDocKind::Invoice;
    e.Type = doc.DocKind == TDocKind::CreditNote  ? TEInvoiceType::CreditNote
             : doc.DocKind == TDocKind::DebitNote ? TEInvoiceType::DebitNote
                                                  : TEInvoiceType::Invoice;
    e.Number = doc.Number.trimmed();
    if (e.Number.isEmpty())
        missing << QStringLiteral("номерът на документа");
    e.IssueDate = ReadDate(doc.Date);
    if (!e.IssueDate.isValid())
        missing << QStringLiteral("датата на документа");
    e.TaxPointDate = ReadDate(doc.EventDate);
    // The standard's currency list no longer holds the lev: a leva document is written in euro
    // at the fixed rate, and its note says so with the amount the paper document asks.
    const bool leva = doc.Currency == TCurrency::BGN;
    e.Currency = CurrencyCode(TCurrency::EUR);
    // Converts only when the document is in leva; otherwise amounts pass through unchanged.
    auto euro = [&](double amount) { return leva ? ConvertAmount(amount, TCurrency::BGN, TCurrency::EUR) : amount; };

    e.Seller.Name = seller.name.trimmed();
    e.Seller.Street = seller.address.trimmed();
    e.Seller.City = seller.company_place.trimmed();
    // The seller is always placed in Bulgaria, and its VAT number gets the BG prefix when stored
    // without one.
    e.Seller.Country = QStringLiteral("BG");
    e.Seller.LegalId = seller.EIK.trimmed();
    e.Seller.VatId = VatId(seller.dds);
    e.Seller.Email = seller.mail.trimmed();
    e.Seller.Phone = seller.phone.trimmed();
    if (e.Seller.Name.isEmpty())
        missing << QStringLiteral("името на фирмата");
    if (e.Seller.Street.isEmpty())
        missing << QStringLiteral("адресът на фирмата");
    if (e.Seller.City.isEmpty())
        missing << QStringLiteral("населеното място на фирмата");
    if (e.Seller.LegalId.isEmpty())
        missing << QStringLiteral("ЕИК на фирмата");

    const TClientObject &c = doc.Client;
    e.Buyer.Name = c.Name.trimmed();
    e.Buyer.Street = c.Address.trimmed();
    e.Buyer.City = c.Place.trimmed();
    e.Buyer.LegalId = c.EIK.trimmed();
    e.Buyer.VatId = VatId(c.VATNumber);
    // The buyer's country goes through CountryOrDefault, which is also given the VAT number to
    // fall back on.
    e.Buyer.Country = CountryOrDefault(c.Country, c.VATNumber);
    e.Buyer.Email = c.Mail.trimmed();
    e.Buyer.Phone = c.Phone.trimmed();
    if (e.Buyer.Name.isEmpty())
        missing << QStringLiteral("името на клиента");
    if (e.Buyer.Street.isEmpty())
        missing << QStringLiteral("адресът на клиента");
    if (e.Buyer.City.isEmpty())
        missing << QStringLiteral("населеното място на клиента");

    const int rate = doc.DDSPercent;
    TVatCategory category = TVatCategory::Standard;
    // A zero rate needs a stated reason, taken from NullValue and else from Reason, and the rate
    // decides the category. A seller without a VAT number is outside the scope of VAT; otherwise
    // the reason is looked up among the company's zero-rate reasons and their categories.
    if (rate == 0) {
        e.ExemptionReason = doc.NullValue.trimmed();
        if (e.ExemptionReason.isEmpty())
            e.ExemptionReason = doc.Reason.trimmed();
        if (e.ExemptionReason.isEmpty())
            missing << QStringLiteral("основанието за нулева ставка на ДДС");
        if (e.Seller.VatId.isEmpty()) {
            category = TVatCategory::NotSubject;
        } else if (!e.ExemptionReason.isEmpty()) {
            const TZeroVatCategoryFound found =
                ZeroVatCategoryOfReason(e.ExemptionReason, seller.null_values, seller.null_value_categories);
            category = found.Category;
            // An unknown reason is still accepted with the category the lookup returns; only a log
            // entry asks the user to assign it.
            if (found.Guessed)
                Log.Write(QStringLiteral("Електронна фактура %1: основанието за нулева ставка „%2“ не е сред познатите; "
                                         "записва се като освободена доставка (E). Изберете категорията му в "
                                         "основанията за нулева ставка на фирмата.")
                              .arg(e.Number, e.ExemptionReason));
        }
        // Outside the scope of VAT no party shows a VAT number.
        if (category == TVatCategory::NotSubject) {
            e.Seller.VatId.clear();
            e.Buyer.VatId.clear();
        }
        // Intra-community supplies need the buyer's VAT number; reverse charge accepts either the
        // VAT number or the EIK.
        if (category == TVatCategory::IntraCommunity && e.Buyer.VatId.isEmpty())
            missing << QStringLiteral("ИН по ДДС на клиента");
        if (category == TVatCategory::ReverseCharge && e.Buyer.VatId.isEmpty() && e.Buyer.LegalId.isEmpty())
            missing << QStringLiteral("ИН по ДДС или ЕИК на клиента");
    } else if (e.Seller.VatId.isEmpty()) {
        // A nonzero rate is standard VAT, which the seller can only charge with a VAT number.
        missing << QStringLiteral("ИН по ДДС на фирмата");
    }
    // The goods or services are delivered on the tax event date; goods that leave for another
    // member state also need the day and the country they go to.
    e.DeliveryDate = e.TaxPointDate;
    // For an intra-community supply without a tax event date, the issue date stands as the
    // delivery day, and the buyer's country is the place of delivery.
    if (category == TVatCategory::IntraCommunity) {
        if (!e.DeliveryDate.isValid())
            e.DeliveryDate = e.IssueDate;
        e.DeliveryCountry = e.Buyer.Country;
    }

    // Only the preceding invoice's number is required; its date may stay invalid when unreadable.
    if (note) {
        e.PrecedingNumber = doc.NoteNumber.trimmed();
        e.PrecedingDate = ReadDate(doc.NoteDate);
        if (e.PrecedingNumber.isEmpty())
            missing << QStringLiteral("номерът на фактурата, към която е известието");
    }

    // Without a stored payment code the document counts as paid in cash. Only a payment order
    // requires an IBAN, which is kept without spaces and upper-cased.
    const TPaymentMethod method = doc.PaymentCode.value_or(TPaymentMethod::Cash);
    switch (method) {
    case TPaymentMethod::PaymentOrder:
        e.Payment = TEInvoicePayment::CreditTransfer;
        e.Iban = doc.IBAN.simplified().remove(QLatin1Char(' ')).toUpper();
        e.Bic = doc.BIC.trimmed().toUpper();
        if (e.Iban.isEmpty())
            missing << QStringLiteral("IBAN на сметката за плащане");
        break;
    case TPaymentMethod::Pos:
        e.Payment = TEInvoicePayment::Card;
        break;
    case TPaymentMethod::EPay:
        e.Payment = TEInvoicePayment::Online;
        break;
    case TPaymentMethod::Cash:
        e.Payment = TEInvoicePayment::Cash;
        break;
    }
    // An amount due needs a due date; without a term it is due on the day of the document.
    e.DueDate = ReadDate(doc.PayUntil);
    // A missing or unreadable term makes the document due on its issue date.
    if (!e.DueDate.isValid())
        e.DueDate = e.IssueDate;
    e.Note = doc.PaymentNote.trimmed();

    // A credit note states what is owed back as positive amounts: its rows count with the sign
    // turned, so a charge among returned goods lessens the credit. A negative price (a discount
    // row) goes over as a negative quantity: the standard allows no negative price.
    const double sign = e.Type == TEInvoiceType::CreditNote ? -1 : 1;
    // rows keeps only the rows that become lines, so the paper sums below are computed over
    // exactly the same rows.
    QList<TArticleObject> rows;
    for (const TArticleObject &r : doc.Rows) {
        // Rows with a blank name are skipped entirely: they become neither lines nor part of the
        // paper sums.
        if (r.Name.trimmed().isEmpty())
            continue;
        rows.append(r);
        TEInvoiceLine line;
        line.Name = r.Name.trimmed();
        // A row without a quantity is worth its price, as the document counts it.
        line.Quantity = sign * (r.Quantity != 0 ? r.Quantity : 1);
        line.UnitCode = UnitCodeOfMeasure(r.MeasureID);
        // The unit price after discount comes from RowValue with quantity 1, divided by the fixed
        // rate for leva. A negative result, such as -5 for a discount row, becomes price 5 with
        // the quantity's sign turned.
        line.NetPrice = RowValue(r.Price, r.Discount, 1) / (leva ? kLevaPerEuro : 1);
        if (line.NetPrice < 0) {
            line.NetPrice = -line.NetPrice;
            line.Quantity = -line.Quantity;
        }
        // The line amount is the row's value for its stored quantity, rounded to cents in the
        // document's currency before conversion, with the credit-note sign applied.
        line.LineAmount = sign * euro(RoundTo(RowValue(r.Price, r.Discount, r.Quantity), 2));
        // Every line takes the document's single rate and the category chosen above.
        line.Category = category;
        line.VatPercent = rate;
        e.Lines.append(line);
    }
    if (e.Lines.isEmpty())
        missing << QStringLiteral("поне един ред със стока или услуга");
    else {
        const TDocumentSums paper = SumsOfRows(rows, rate);
        // Rounding is how much the paper tax base, signed and converted like the lines, differs
        // from their total. A base of 100.00 against lines summing to 99.99 gives 0.01, which
        // VatBreakdown adds to the first group.
        e.Rounding = RoundTo(sign * euro(paper.TaxBase) - LinesTotal(e), 2);
        if (leva) {
            // The rate is shown to five decimals and the leva amount due to cents, both with the
            // user's decimal separator. The note is appended after any payment note, with a space
            // between them.
            const QString rateText = FormatRounded(kLevaPerEuro, 5, DecimalSeparator());
            const QString levaNote =
                QStringLiteral("Документът е издаден в лева; сумите са превърнати в евро по фиксирания курс %1 лв. за 1 "
                               "евро. Сума за плащане по документа: %2 лв.")
                    .arg(rateText, FormatRounded(paper.AmountDue, 2, DecimalSeparator()));
            e.Note = e.Note.isEmpty() ? levaNote : e.Note + QStringLiteral(" ") + levaNote;
        }
    }

    // Failure is reported only here, so e stays filled as far as it got; callers must check the
    // result before using it.
    if (!missing.isEmpty()) {
        error = QStringLiteral("Електронната фактура не може да бъде съставена. Липсва: %1.").arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}
