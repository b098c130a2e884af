/*
 * Serializes an e-invoice as UBL XML, either an Invoice or a CreditNote, under the EN 16931
 * customization. WriteUbl runs a TUbl over an output buffer. Its Write emits, in the order the
 * schemas require, the header, parties, delivery, payment means, a rounding allowance or charge,
 * the VAT breakdown, the monetary totals and each line. Small helpers put aggregate elements in
 * the cac namespace and single values in cbc. Amounts get two decimals; quantities and prices get
 * up to six. SaveUbl writes the same bytes to a file through QSaveFile.
 */
#include "interchange/UblWriter.h"

#include "domain/Formats.h"
#include "interchange/EInvoice.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// The UBL schemas' own namespace names: receivers match them byte for byte.
QString UblNamespace(const QString &schema)
{
    // "Invoice" gives urn:oasis:names:specification:ubl:schema:xsd:Invoice-2, which becomes the
    // root's default namespace.
    return QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:") + schema + QStringLiteral("-2");
}

// kCac qualifies every aggregate element and kCbc every single value in the writer.
const QString kCac = UblNamespace(QStringLiteral("CommonAggregateComponents"));
const QString kCbc = UblNamespace(QStringLiteral("CommonBasicComponents"));

QString IsoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Up to six decimals, without trailing zeros: quantities and unit prices.
QString Decimal(double value)
{
    // The rounded text loses its trailing zeros and then a dot left at the end. "2.500000" becomes
    // "2.5" and "3.000000" becomes "3".
    QString text = FormatRounded(value, 6, QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

class TUbl
{
public:
    // Writes into the caller's buffer and keeps a reference to the invoice, so both must outlive
    // Write; auto-formatting indents the output.
    TUbl(QByteArray &out, const TEInvoice &invoice) : x(&out), e(invoice) { x.setAutoFormatting(true); }

    void Write()
    {
        // A debit note keeps the Invoice root and differs only in its type code.
        const bool credit = e.Type == TEInvoiceType::CreditNote;
        const QString root = credit ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
        x.writeStartDocument();
        x.writeDefaultNamespace(UblNamespace(root));
        x.writeNamespace(kCac, QStringLiteral("cac"));
        x.writeNamespace(kCbc, QStringLiteral("cbc"));
        x.writeStartElement(root);
        Basic("CustomizationID", QStringLiteral("urn:cen.eu:en16931:2017"));
        Basic("ID", e.Number);
        Basic("IssueDate", IsoDate(e.IssueDate));
        // The two schemas order these differently: a credit note has no due date of its own and
        // puts the tax point before its type, an invoice after its note.
        if (!credit && e.DueDate.isValid())
            Basic("DueDate", IsoDate(e.DueDate));
        if (credit && e.TaxPointDate.isValid())
            Basic("TaxPointDate", IsoDate(e.TaxPointDate));
        // 381 marks a credit note, 383 a debit note and 380 any other invoice.
        Basic(credit ? "CreditNoteTypeCode" : "InvoiceTypeCode",
              credit ? QStringLiteral("381") : e.Type == TEInvoiceType::DebitNote ? QStringLiteral("383") : QStringLiteral("380"));
        if (!e.Note.isEmpty())
            Basic("Note", e.Note);
        if (!credit && e.TaxPointDate.isValid())
            Basic("TaxPointDate", IsoDate(e.TaxPointDate));
        Basic("DocumentCurrencyCode", e.Currency);
        // The preceding invoice is referenced only when its number is known; its date is optional.
        if (!e.PrecedingNumber.isEmpty()) {
            Start("BillingReference");
            Start("InvoiceDocumentReference");
            Basic("ID", e.PrecedingNumber);
            if (e.PrecedingDate.isValid())
                Basic("IssueDate", IsoDate(e.PrecedingDate));
            End();
            End();
        }
        Party("AccountingSupplierParty", e.Seller);
        Party("AccountingCustomerParty", e.Buyer);
        Delivery();
        PaymentMeans(credit);
        const QList<TEInvoiceVatGroup> groups = VatBreakdown(e);
        // Rounding becomes a document-level charge when positive or an allowance when negative,
        // always with a positive amount. It takes the first VAT group's category and rate. For
        // -0.03 this writes ChargeIndicator false and Amount 0.03. With no VAT groups it is left
        // out.
        if (e.Rounding != 0 && !groups.isEmpty()) {
            Start("AllowanceCharge");
            Basic("ChargeIndicator", e.Rounding > 0 ? QStringLiteral("true") : QStringLiteral("false"));
            Basic("AllowanceChargeReason", QStringLiteral("Закръгляване"));
            Amount("Amount", std::fabs(e.Rounding));
            Category("TaxCategory", groups.first().Category, groups.first().Percent, false);
            End();
        }
        // Total VAT is the sum of the group amounts, rounded once at the end. Groups of 1.005 and
        // 2.004 sum to 3.009, written as 3.01.
        double vat = 0;
        for (const TEInvoiceVatGroup &g : groups)
            vat += g.Vat;
        vat = RoundTo(vat, 2);
        Start("TaxTotal");
        Amount("TaxAmount", vat);
        for (const TEInvoiceVatGroup &g : groups) {
            Start("TaxSubtotal");
            Amount("TaxableAmount", g.Taxable);
            Amount("TaxAmount", g.Vat);
            Category("TaxCategory", g.Category, g.Percent, true);
            End();
        }
        End();
        const double lines = LinesTotal(e);
        const double taxExclusive = RoundTo(lines + e.Rounding, 2);
        Start("LegalMonetaryTotal");
        Amount("LineExtensionAmount", lines);
        Amount("TaxExclusiveAmount", taxExclusive);
        Amount("TaxInclusiveAmount", RoundTo(taxExclusive + vat, 2));
        // The rounding shows again as AllowanceTotalAmount or ChargeTotalAmount by its sign; zero
        // writes neither.
        if (e.Rounding < 0)
            Amount("AllowanceTotalAmount", -e.Rounding);
        if (e.Rounding > 0)
            Amount("ChargeTotalAmount", e.Rounding);
        Amount("PayableAmount", RoundTo(taxExclusive + vat, 2));
        End();
        // Lines are numbered from 1 in their order in the invoice.
        for (qsizetype i = 0; i < e.Lines.size(); ++i)
            Line(credit, int(i) + 1, e.Lines[i]);
        x.writeEndElement();
        x.writeEndDocument();
    }

private:
    QXmlStreamWriter x;
    const TEInvoice &e;

    // Every Start needs a matching End, since End closes whatever element is open; nesting rests
    // only on the call order.
    void Start(const char *name) { x.writeStartElement(kCac, QLatin1String(name)); }
    void End() { x.writeEndElement(); }
    void Basic(const char *name, const QString &value) { x.writeTextElement(kCbc, QLatin1String(name), value); }

    // Every amount carries the document currency and is written rounded to two decimals with a
    // dot.
    void Amount(const char *name, double value)
    {
        x.writeStartElement(kCbc, QLatin1String(name));
        x.writeAttribute(QStringLiteral("currencyID"), e.Currency);
        x.writeCharacters(FormatRounded(value, 2, QLatin1Char('.')));
        x.writeEndElement();
    }

    // withReason is true only inside TaxSubtotal. The line and rounding categories write only the
    // ID, the rate and the scheme.
    void Category(const char *element, TVatCategory category, int percent, bool withReason)
    {
        Start(element);
        Basic("ID", VatCategoryCode(category));
        // Outside the scope of VAT there is no rate at all.
        if (category != TVatCategory::NotSubject)
            Basic("Percent", QString::number(percent));
        // Every non-standard category in the breakdown gets the invoice's single exemption reason
        // text. An exempt one gets no code, only the text.
        if (withReason && category != TVatCategory::Standard) {
            const QString code = ExemptionReasonCode(category);
            if (!code.isEmpty())
                Basic("TaxExemptionReasonCode", code);
            Basic("TaxExemptionReason", e.ExemptionReason);
        }
        Start("TaxScheme");
        Basic("ID", QStringLiteral("VAT"));
        End();
        End();
    }

    // The codes of the standard's list (VATEX) that name the category itself; exempt supplies
    // have one per article of the directive, which the reason's text tells instead.
    static QString ExemptionReasonCode(TVatCategory category)
    {
        switch (category) {
        case TVatCategory::ReverseCharge:
            return QStringLiteral("VATEX-EU-AE");
        case TVatCategory::IntraCommunity:
            return QStringLiteral("VATEX-EU-IC");
        case TVatCategory::Export:
            return QStringLiteral("VATEX-EU-G");
        case TVatCategory::NotSubject:
            return QStringLiteral("VATEX-EU-O");
        case TVatCategory::Exempt:
        case TVatCategory::Standard:
            break;
        }
        return QString();
    }

    void Delivery()
    {
        // Delivery is left out entirely when neither a date nor a country is set.
        if (!e.DeliveryDate.isValid() && e.DeliveryCountry.isEmpty())
            return;
        Start("Delivery");
        if (e.DeliveryDate.isValid())
            Basic("ActualDeliveryDate", IsoDate(e.DeliveryDate));
        if (!e.DeliveryCountry.isEmpty()) {
            Start("DeliveryLocation");
            Start("Address");
            Start("Country");
            Basic("IdentificationCode", e.DeliveryCountry);
            End();
            End();
            End();
        }
        End();
    }

    void Party(const char *role, const TEInvoiceParty &p)
    {
        Start(role);
        Start("Party");
        Start("PostalAddress");
        // Street and city are optional, but the country code and the registration name are always
        // written.
        if (!p.Street.isEmpty())
            Basic("StreetName", p.Street);
        if (!p.City.isEmpty())
            Basic("CityName", p.City);
        Start("Country");
        Basic("IdentificationCode", p.Country);
        End();
        End();
        if (!p.VatId.isEmpty()) {
            Start("PartyTaxScheme");
            Basic("CompanyID", p.VatId);
            Start("TaxScheme");
            Basic("ID", QStringLiteral("VAT"));
            End();
            End();
        }
        Start("PartyLegalEntity");
        Basic("RegistrationName", p.Name);
        if (!p.LegalId.isEmpty())
            Basic("CompanyID", p.LegalId);
        End();
        if (!p.Phone.isEmpty() || !p.Email.isEmpty()) {
            Start("Contact");
            if (!p.Phone.isEmpty())
                Basic("Telephone", p.Phone);
            if (!p.Email.isEmpty())
                Basic("ElectronicMail", p.Email);
            End();
        }
        End();
        End();
    }

    void PaymentMeans(bool credit)
    {
        Start("PaymentMeans");
        // The code stays 10 for cash; a transfer gives 30, a card 48 and online payment 68.
        QString code = QStringLiteral("10");
        switch (e.Payment) {
        case TEInvoicePayment::CreditTransfer:
            code = QStringLiteral("30");
            break;
        case TEInvoicePayment::Card:
            code = QStringLiteral("48");
            break;
        case TEInvoicePayment::Online:
            code = QStringLiteral("68");
            break;
        case TEInvoicePayment::Cash:
            break;
        }
        Basic("PaymentMeansCode", code);
        // A credit note has no DueDate element of its own, so its due date goes here.
        if (credit && e.DueDate.isValid())
            Basic("PaymentDueDate", IsoDate(e.DueDate));
        // Only a credit transfer names the payee's account. The IBAN is written even when empty,
        // the BIC only when set.
        if (e.Payment == TEInvoicePayment::CreditTransfer) {
            Start("PayeeFinancialAccount");
            Basic("ID", e.Iban);
            if (!e.Bic.isEmpty()) {
                Start("FinancialInstitutionBranch");
                Basic("ID", e.Bic);
                End();
            }
            End();
        }
        End();
    }

    void Line(bool credit, int number, const TEInvoiceLine &line)
    {
        Start(credit ? "CreditNoteLine" : "InvoiceLine");
        Basic("ID", QString::number(number));
        // Quantity and net price keep up to six decimals through Decimal, while the line amount is
        // rounded to two.
        x.writeStartElement(kCbc, credit ? QStringLiteral("CreditedQuantity") : QStringLiteral("InvoicedQuantity"));
        x.writeAttribute(QStringLiteral("unitCode"), line.UnitCode);
        x.writeCharacters(Decimal(line.Quantity));
        x.writeEndElement();
        Amount("LineExtensionAmount", line.LineAmount);
        Start("Item");
        Basic("Name", line.Name);
        Category("ClassifiedTaxCategory", line.Category, line.VatPercent, false);
        End();
        Start("Price");
        x.writeStartElement(kCbc, QStringLiteral("PriceAmount"));
        x.writeAttribute(QStringLiteral("currencyID"), e.Currency);
        x.writeCharacters(Decimal(line.NetPrice));
        x.writeEndElement();
        End();
        End();
    }
};

} // namespace

QByteArray WriteUbl(const TEInvoice &invoice)
{
    QByteArray out;
    TUbl(out, invoice).Write();
    return out;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed write leaves
// any earlier file as it was. The message names the path and gives Qt's reason.
bool SaveUbl(const TEInvoice &invoice, const QString &path, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteUbl(invoice)) < 0 || !file.commit()) {
        error = QStringLiteral("Файлът „%1“ не може да бъде записан: %2. Проверете папката и свободното място.")
                    .arg(path, file.errorString());
        return false;
    }
    return true;
}
