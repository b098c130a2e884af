/*
 * Maps the model's payment flags to and from a payment method, lists the article groups of the
 * rows, runs the totals chain and fills in the zero-VAT reason, and compares the live values
 * against a snapshot to tell whether the document changed. RecalculateTotals sums the rows into
 * TaxBase and then calls UpdateVatAndTotal, which derives Vat and AmountDue from it. MakeSnapshot
 * gathers the compared values into a TDocumentObject. IsDocumentModified checks a fresh snapshot
 * against the one stored in Snapshot, so Snapshot must be taken after the document is loaded or
 * saved.
 */
#include "documents/DocumentModel.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "domain/UtilsDigits.h"
#include "domain/Vat.h"

namespace {

// Longer reasons keep their first 117 characters plus "...", so a cut reason is exactly 120
// characters long.
constexpr int kMaxZeroVatReason = 120;

} // namespace

TPaymentMethod TDocumentModel::PaymentCode() const
{
    // Bank alone decides between cash and bank; any BankPayment value other than ePay or POS
    // counts as a payment order.
    if (!Bank)
        return TPaymentMethod::Cash;
    switch (BankPayment) {
    case bpEPay:
        return TPaymentMethod::EPay;
    case bpPOS:
        return TPaymentMethod::Pos;
    default:
        return TPaymentMethod::PaymentOrder;
    }
}

void TDocumentModel::SetPaymentCode(TPaymentMethod code)
{
    // Cash also resets BankPayment to bpOrder, so PaymentCode() returns the code passed in here.
    Bank = code != TPaymentMethod::Cash;
    BankPayment = code == TPaymentMethod::EPay ? bpEPay : code == TPaymentMethod::Pos ? bpPOS : bpOrder;
}

QString TDocumentModel::GroupIds() const
{
    QStringList ids;
    for (const TDocumentRow &row : Rows) {
        // Rows without a name are skipped and repeated groups are kept. Every id, the first and
        // last included, ends up wrapped in commas.
        if (!row.NameText.isEmpty() && row.Article.Group.ID != 0)
            ids.append(QString::number(row.Article.Group.ID));
    }
    return ids.isEmpty() ? QString() : QLatin1Char(',') + ids.join(QLatin1Char(',')) + QLatin1Char(',');
}

void TDocumentModel::RecalculateTotals()
{
    // The base adds the row values as their labels show them.
    double base = 0;
    EuroTotal = 0;
    for (const TDocumentRow &row : Rows) {
        // Each row is rounded to the row decimals before it is added. With 2 decimals, rows of
        // 1.234 and 2.341 give 1.23 + 2.34 = 3.57 rather than 3.575. EuroTotal is summed
        // unrounded.
        base += RoundTo(row.Value(), SysSettings.currency_row_total_decimals);
        EuroTotal += row.QuantityForTotals() * row.Article.PriceRetail;
    }
    TaxBase = RoundTo(base, 2);
    UpdateVatAndTotal(true);
}

void TDocumentModel::UpdateVatAndTotal(bool recomputeVat)
{
    // With no rate selected, Vat and AmountDue keep their previous values.
    if (VatRate.isEmpty())
        return;
    if (VatRate != QLatin1String("0")) {
        // With recomputeVat false, the Vat already held is kept, and only the amount due is
        // rebuilt from it.
        if (recomputeVat)
            Vat = RoundTo(VatAmount(TaxBase, VatRate.toInt()), 2);
        AmountDue = RoundTo(TaxBase + Vat, 2);
    } else {
        if (recomputeVat)
            Vat = 0;
        AmountDue = TaxBase;
    }
}

QString TDocumentModel::AmountDueInWords() const
{
    return AmountInWords(AmountDue, Currency, false);
}

QString TDocumentModel::DefaultZeroVatReason(const QString &nullValues)
{
    const QStringList lines = nullValues.split(QLatin1Char('\n'));
    QString reason;
    // An empty reasons list gives the built-in default. A list whose first line is blank leaves
    // the reason empty. Only the first line is used, with '\r' stripped so CRLF text adds no stray
    // character.
    if (nullValues.isEmpty())
        reason = QStringLiteral("Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС");
    else if (!lines.first().trimmed().isEmpty())
        reason = QStringLiteral("Неначислен ДДС съгласно ") + QString(lines.first()).remove(QLatin1Char('\r'));
    if (reason.size() > kMaxZeroVatReason)
        reason = reason.left(kMaxZeroVatReason - 3) + QStringLiteral("...");
    return reason;
}

void TDocumentModel::ApplyZeroVatRule()
{
    // Any rate other than "0", an empty one included, clears the reason.
    NullValue = VatRate == QLatin1String("0") ? DefaultZeroVatReason(CompanyProfile.null_values) : QString();
}

TDocumentObject TDocumentModel::MakeSnapshot() const
{
    TDocumentObject s;
    s.ID = DocumentID;
    s.DocType = DocType;
    s.DocKind = Kind;
    s.Currency = Currency;
    s.Number = Number;
    s.Annulled = Annulled;
    s.Client = Client;
    s.ClientID = Client.ID;
    s.Date = Date;
    s.Place = Place;
    s.Reason = Reason;
    s.NullValue = NullValue;
    s.FixingText = Fixing;
    s.NoteNumber = NoteNumber;
    s.NoteDate = NoteDate;
    s.ReturnsGoods = ReturnsGoods;
    s.EventDate = EventDate;
    // Documents without a payment panel store no payment code, so their payment fields never count
    // as changed.
    s.PaymentCode = HasPaymentPanel() ? PaymentCode() : std::optional<TPaymentMethod>();
    s.AccountID = Account.ID;
    s.IBAN = Account.IBAN;
    s.BIC = Account.BIC;
    s.PayUntil = PayUntil;
    s.PaymentNote = PaymentNote;
    s.Creator = Creator;
    s.Receiver = Receiver;
    s.DDSPercent = VatRate.toInt();
    s.DDS = Vat;
    for (const TDocumentRow &row : Rows) {
        // The article is copied so that the edited name and measure go into the snapshot without
        // touching the row.
        TArticleObject a = row.Article;
        a.Name = row.NameText;
        a.MeasureID = row.MeasureID;
        s.Rows.append(a);
    }
    return s;
}

bool TDocumentModel::IsDocumentModified() const
{
    const TDocumentObject now = MakeSnapshot();
    const TDocumentObject &old = Snapshot;
    // Row counts are compared first, so the row loop below can index both lists with the same i.
    if (now.Client.DiffersFrom(old.Client) || now.Date != old.Date || now.Place != old.Place
        || now.Reason != old.Reason || now.FixingText != old.FixingText || now.NullValue != old.NullValue
        || now.DDS != old.DDS || now.PaymentNote != old.PaymentNote || now.Creator != old.Creator
        || now.Receiver != old.Receiver || now.DDSPercent != old.DDSPercent || now.Rows.size() != old.Rows.size())
        return true;
    // The note fields count only for invoices, and the payment fields only when the document has a
    // payment panel.
    if (DocType == TDocType::Invoice && (now.DocKind != old.DocKind || now.NoteNumber != old.NoteNumber
                                || now.NoteDate != old.NoteDate || now.ReturnsGoods != old.ReturnsGoods))
        return true;
    if (HasPaymentPanel() && (now.EventDate != old.EventDate || now.PaymentCode != old.PaymentCode
                              || now.IBAN != old.IBAN || now.BIC != old.BIC || now.PayUntil != old.PayUntil))
        return true;
    for (qsizetype i = 0; i < now.Rows.size(); ++i) {
        const TArticleObject &a = now.Rows[i];
        const TArticleObject &b = old.Rows[i];
        if (a.Name != b.Name || a.Quantity != b.Quantity || a.MeasureID != b.MeasureID || a.Discount != b.Discount
            || a.Price != b.Price)
            return true;
    }
    return false;
}
