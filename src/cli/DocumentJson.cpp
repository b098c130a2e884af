/*
 * Turns a checked JSON object into a document model in the editor's way. Parse runs
 * CheckDocumentJson and keeps the root object only when it passes. Fill then opens a new document
 * of that type, applies the client fields, the header fields, the payment fields and the rows in a
 * fixed order, and recalculates the totals. Later keys overwrite what earlier steps filled, so a
 * typed name replaces a catalog client's name. Fill relies on the choice checks of Parse: it
 * indexes the kind and method lists with no range check. KeyOf maps a failed editor check back to
 * a JSON key for the message.
 */
#include "cli/DocumentJson.h"

#include "app/SystemSettings.h"
#include "documents/ClientBlock.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "documents/NapCompanies.h"
#include "domain/Catalogs.h"
#include "domain/Countries.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <vector>

namespace {

// A JSON number as the text a user would type: its decimals as written, without trailing zeros.
QString NumberText(double value)
{
    // RunCli sets the separator to '.', so the separator here is '.' for the command line.
    const QChar separator = DecimalSeparator();
    // Nine decimals, then trailing zeros and a bare separator are cut: 12.5 formats as
    // "12.500000000" and gives "12.5", and 3 gives "3".
    QString text = FormatRounded(value, 9, separator);
    if (text.contains(separator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(1);
    }
    // A value that rounds to minus zero, such as -0.0000000001, would show as "-0" and is given as
    // "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString TextOf(const QJsonValue &value)
{
    // Strings are passed through exactly as written, so "20.00" stays "20.00". Other non-number
    // values, such as booleans, give an empty string.
    return value.isDouble() ? NumberText(value.toDouble()) : value.toString();
}

// The block carries no e-mail field, so a round trip through BlockOf and ShowBlock leaves
// m.Client.Mail as it was.
TClientBlock BlockOf(const TDocumentModel &m)
{
    TClientBlock block;
    block.Name = m.Client.Name;
    block.Place = m.Client.Place;
    block.Address = m.Client.Address;
    block.EIK = m.Client.EIK;
    block.VATNumber = m.Client.VATNumber;
    block.Face = m.Client.Face;
    block.Receiver = m.Receiver;
    block.Phone = m.Client.Phone;
    block.Country = m.Client.Country;
    return block;
}

void ShowBlock(const TClientBlock &block, TDocumentModel &m)
{
    m.Client.Name = block.Name;
    m.Client.Place = block.Place;
    m.Client.Address = block.Address;
    m.Client.EIK = block.EIK;
    m.Client.VATNumber = block.VATNumber;
    m.Client.Face = block.Face;
    m.Receiver = block.Receiver;
    m.Client.Phone = block.Phone;
    m.Client.Country = block.Country;
}

// The record is copied first, then the block applies its own rules for taking a client, which
// depend on whether the document is new, and the result is written back to the model.
void TakeCatalogClient(const TClientObject &client, TDocumentModel &m)
{
    TakeClientRecord(m.Client, client);
    TClientBlock block = BlockOf(m);
    block.TakeClient(client, m.IsNew());
    ShowBlock(block, m);
}

// A number typed into a row field: refused with the paste check's message, else taken.
std::optional<TJsonFailure> TypeNumber(TDocumentRow &row, TRowField field, const QJsonValue &value, const QString &key)
{
    const QString typed = TextOf(value);
    // The last argument is true for price and discount and false for quantity. Any non-empty
    // message means the text is refused, and the row is left unchanged.
    const TPasteCheck check = CheckPastedNumber(typed, TDocumentRow::Fallback(field), field != TRowField::Quantity);
    if (!check.Message.isEmpty())
        return TJsonFailure{key, check.Message};
    row.ApplyText(field, typed);
    return std::nullopt;
}

// The company's unit by its abbreviation ("кг") or by its name ("Килограм", in any case); -1 when
// it keeps no such unit. The long list holds "name (abbreviation)" for each id of the short one.
qint64 MeasureByAbbrevOrName(const TChoiceList<TIDObject> &abbreviations, const TChoiceList<TIDObject> &names,
                             const QString &unit)
{
    // The abbreviation must match exactly, case included. A name match ignores case but must carry
    // the suffix: with abbreviation 5 "кг" and name 5 "Килограм (кг)", the unit "килограм" gives
    // suffix " (кг)", the chopped text "Килограм" matches, and 5 is returned.
    for (const auto &item : abbreviations.Items) {
        if (item.Text == unit)
            return item.Object.ID;
    }
    for (const auto &item : names.Items) {
        const int index = IndexOfID(abbreviations, item.Object.ID);
        // A name whose id has no abbreviation gets an empty suffix, so the whole name text is
        // compared.
        const QString suffix = index >= 0 ? QStringLiteral(" (") + abbreviations.Items[index].Text + QLatin1Char(')')
                                          : QString();
        // An empty unit never matches by name; it could only match an abbreviation that is itself
        // empty.
        if (!unit.isEmpty() && item.Text.endsWith(suffix)
            && item.Text.chopped(suffix.size()).compare(unit, Qt::CaseInsensitive) == 0)
            return item.Object.ID;
    }
    return -1;
}

} // namespace

std::optional<TJsonFailure> TDocumentJson::Parse(const QByteArray &text, TDocType type, TDocumentJson &document)
{
    QJsonObject root;
    if (auto failure = CheckDocumentJson(text, type, root))
        return failure;
    document.type = type;
    // On failure this is not reached, so the document keeps its previous type and root.
    document.root = root;
    return std::nullopt;
}

std::optional<TJsonFailure> TDocumentJson::Fill(TDB &db, TDocumentStore &store, TDocumentModel &m) const
{
    // m is reset to a new document of the type first, so even a failure returned below leaves m
    // opened and partly filled.
    store.OpenDocument(m, type, 0);
    const QJsonObject &r = root;
    const auto text = [](const QJsonObject &object, const char *key) { return TextOf(object.value(QLatin1String(key))); };
    const auto given = [](const QJsonObject &object, const char *key) { return JsonGiven(object, QLatin1String(key)); };

    // The client: from the catalog by id, or typed; a valid EIK finds its client as typing it does.
    const QJsonObject client = r.value(QStringLiteral("client")).toObject();
    // A client_id of 0 counts as not given, and the client is then taken only from the typed
    // fields.
    const bool byId = given(r, "client_id") && r.value(QStringLiteral("client_id")).toInteger() > 0;
    if (byId) {
        TClientObject found;
        if (!ReadClient(db, r.value(QStringLiteral("client_id")).toInteger(), found))
            return TJsonFailure{QStringLiteral("client_id"), QStringLiteral("Няма клиент с този номер в каталога.")};
        TakeCatalogClient(found, m);
    }
    // The EIK is written even after a catalog client; the lookup runs only for a typed client
    // whose EIK is valid.
    if (given(client, "eik")) {
        const QString eik = NormalizeIdentifier(text(client, "eik"), 0, -1).Text;
        m.Client.EIK = eik;
        if (!byId && IsValidEIKOrEGN(eik)) {
            TClientBlock block = BlockOf(m);
            const TEIKLookup found = LookUpEIK(db, eik, block, SysSettings.auto_fill_client_info_from_nap == 1,
                                               NapCompaniesPath());
            // A catalog client found by the EIK wins over a registry company; the registry data is
            // shown only when TakeNapCompany accepts it.
            if (found.Client) {
                TakeCatalogClient(*found.Client, m);
            } else if (found.Company && block.TakeNapCompany(*found.Company)) {
                ShowBlock(block, m);
            }
        }
    }
    if (given(client, "name"))
        m.Client.Name = text(client, "name");
    if (given(client, "place"))
        m.Client.Place = text(client, "place");
    if (given(client, "address"))
        m.Client.Address = text(client, "address");
    // The country of the old VAT number is computed before the number is replaced, and VATEdited
    // receives it together with the new number in the block.
    if (given(client, "vat")) {
        TClientBlock block = BlockOf(m);
        QString countryFromVat = CountryOfVatNumber(block.VATNumber);
        block.VATNumber = NormalizeIdentifier(text(client, "vat"), 0, -1).Text;
        block.VATEdited(countryFromVat);
        ShowBlock(block, m);
    }
    // Country comes after vat, so a given country replaces any country that VATEdited set.
    if (given(client, "country"))
        m.Client.Country = NormalizedCountryCode(text(client, "country"));
    if (given(client, "mol")) {
        TClientBlock block = BlockOf(m);
        block.Face = text(client, "mol");
        block.FaceEdited(m.IsNew());
        ShowBlock(block, m);
    }
    if (given(client, "phone"))
        m.Client.Phone = text(client, "phone");
    if (given(client, "email"))
        m.Client.Mail = text(client, "email");
    if (given(r, "receiver"))
        m.Receiver = text(r, "receiver");
    if (given(r, "creator"))
        m.Creator = text(r, "creator");

    if (given(r, "kind"))
        m.Kind = TDocKind(kJsonKinds.indexOf(text(r, "kind")));
    if (given(r, "returns_goods"))
        m.ReturnsGoods = r.value(QStringLiteral("returns_goods")).toBool();
    const QJsonObject to = r.value(QStringLiteral("to")).toObject();
    if (given(to, "number"))
        m.NoteNumber = text(to, "number");
    if (given(to, "date"))
        m.NoteDate = text(to, "date");
    if (given(r, "date"))
        m.Date = text(r, "date");
    if (given(r, "event_date"))
        m.EventDate = text(r, "event_date");
    if (given(r, "place"))
        m.Place = text(r, "place");
    if (given(r, "notes"))
        m.PaymentNote = text(r, "notes");
    // Currency is set before the rows, because each article's price is converted with
    // ArticleInCurrency into m.Currency.
    if (given(r, "currency"))
        m.Currency = CurrencyFromCode(text(r, "currency"));
    if (given(r, "vat_percent")) {
        // Only a rate that the editor offers can be chosen; any other leaves none chosen.
        const QString rate = text(r, "vat_percent");
        // The rate is matched as text: the number 20 becomes "20", while the string "20.00" is
        // kept as written and fails unless the settings list holds that exact text.
        m.VatRate = SysSettings.dds_values.contains(rate) ? rate : QString();
        // The zero-VAT rule is applied even when no rate was accepted and VatRate is empty.
        m.ApplyZeroVatRule();
    }
    if (given(r, "vat_reason"))
        m.NullValue = text(r, "vat_reason");

    const QJsonObject payment = r.value(QStringLiteral("payment")).toObject();
    if (given(payment, "method")) {
        static const QList<TPaymentMethod> codes = {TPaymentMethod::Cash, TPaymentMethod::PaymentOrder,
                                                    TPaymentMethod::Pos, TPaymentMethod::EPay};
        // codes must follow the order of kJsonMethods; Parse has already limited method to that
        // list.
        m.SetPaymentCode(codes[kJsonMethods.indexOf(text(payment, "method"))]);
    }
    if (given(payment, "iban"))
        m.Account.IBAN = NormalizeIdentifier(text(payment, "iban"), 0, -1).Text;
    if (given(payment, "bic"))
        m.Account.BIC = text(payment, "bic");
    if (given(payment, "bank"))
        m.Account.Bank = text(payment, "bank");
    if (given(payment, "pay_until"))
        m.PayUntil = text(payment, "pay_until");

    if (given(r, "rows")) {
        // Both lists are loaded once per Fill, not once per row: false gives the abbreviations,
        // and true gives the "name (abbreviation)" texts.
        const TChoiceList<TIDObject> measures = LoadMeasures(db, false);
        const TChoiceList<TIDObject> measureNames = LoadMeasures(db, true);
        const QJsonArray rows = r.value(QStringLiteral("rows")).toArray();
        // Given rows replace all the rows of the new document, including any default ones.
        m.Rows.clear();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QJsonObject json = rows[i].toObject();
            const QString key = QStringLiteral("rows[%1].").arg(i);
            TDocumentRow row = TDocumentStore::NewRow();
            // An article_id of 0 counts as not given, and the row stays as typed.
            if (given(json, "article_id") && json.value(QStringLiteral("article_id")).toInteger() > 0) {
                const auto article = FindArticleById(db, json.value(QStringLiteral("article_id")).toInteger());
                if (!article)
                    return TJsonFailure{key + QStringLiteral("article_id"), QStringLiteral("Няма артикул с този номер.")};
                row.Article = ArticleInCurrency(*article, m.Currency);
                // The quantity is reset to 1 before the row is shown; a quantity given later in
                // the same row overrides it.
                row.Article.Quantity = 1;
                row.ShowArticle(SysSettings.auto_fill_article_code_in_document == 1);
            }
            // A given name replaces the article's name, since it is applied after the article.
            if (given(json, "name"))
                row.NameText = text(json, "name");
            if (given(json, "unit")) {
                const QString unit = text(json, "unit").trimmed();
                row.MeasureID = MeasureByAbbrevOrName(measures, measureNames, unit);
                QStringList kept;
                for (const auto &item : measureNames.Items)
                    kept << QStringLiteral("„%1“").arg(item.Text);
                if (row.MeasureID < 0)
                    return TJsonFailure{key + QStringLiteral("unit"),
                                        QStringLiteral("Моля изберете мерна единица! Фирмата няма мерна единица „%1“. "
                                                       "Мерни единици на фирмата: %2.")
                                            .arg(unit, kept.join(QStringLiteral(", ")))};
            }
            // A unit the company does not keep is shown as none chosen.
            if (IndexOfID(measures, row.MeasureID) < 0)
                row.MeasureID = -1;
            const QList<QPair<const char *, TRowField>> numbers = {
                {"quantity", TRowField::Quantity}, {"price", TRowField::Price}, {"discount", TRowField::Discount}};
            // The fields are typed in the order quantity, price, discount, and the first refused
            // one stops Fill with that row's key, such as "rows[2].price".
            for (const auto &[name, field] : numbers) {
                if (!given(json, name))
                    continue;
                if (auto failure = TypeNumber(row, field, json.value(QLatin1String(name)), key + QLatin1String(name)))
                    return failure;
            }
            m.Rows.append(row);
        }
    }
    // Totals are recalculated only after all rows are in, and only when no failure was returned
    // earlier.
    m.RecalculateTotals();
    return std::nullopt;
}

QString TDocumentJson::KeyOf(const TCheckFailure &failure)
{
    // The row prefix is built for every failure but used only by the row cases; failure.Row is
    // used as the JSON row index.
    const QString row = QStringLiteral("rows[%1].").arg(failure.Row);
    switch (failure.Focus) {
    case TDocumentField::EIK: return QStringLiteral("client.eik");
    case TDocumentField::ClientName: return QStringLiteral("client.name");
    case TDocumentField::ClientPlace: return QStringLiteral("client.place");
    case TDocumentField::ClientAddress: return QStringLiteral("client.address");
    case TDocumentField::VATNumber: return QStringLiteral("client.vat");
    case TDocumentField::Face: return QStringLiteral("client.mol");
    case TDocumentField::Phone: return QStringLiteral("client.phone");
    case TDocumentField::Country: return QStringLiteral("client.country");
    case TDocumentField::Date: return QStringLiteral("date");
    case TDocumentField::EventDate: return QStringLiteral("event_date");
    case TDocumentField::Place: return QStringLiteral("place");
    case TDocumentField::NoteNumber: return QStringLiteral("to.number");
    case TDocumentField::NoteDate: return QStringLiteral("to.date");
    case TDocumentField::RowName: return row + QStringLiteral("name");
    case TDocumentField::RowQuantity: return row + QStringLiteral("quantity");
    case TDocumentField::RowMeasure: return row + QStringLiteral("unit");
    case TDocumentField::RowPrice: return row + QStringLiteral("price");
    case TDocumentField::IBAN: return QStringLiteral("payment.iban");
    case TDocumentField::BIC: return QStringLiteral("payment.bic");
    case TDocumentField::Bank: return QStringLiteral("payment.bank");
    case TDocumentField::PayUntil: return QStringLiteral("payment.pay_until");
    case TDocumentField::Creator: return QStringLiteral("creator");
    case TDocumentField::Receiver: return QStringLiteral("receiver");
    case TDocumentField::ZeroVatReason: return QStringLiteral("vat_reason");
    case TDocumentField::VatRate: return QStringLiteral("vat_percent");
    // Reason and Fixing have no JSON key, so the message is printed without a key.
    case TDocumentField::Reason:
    case TDocumentField::Fixing:
        return QString();
    case TDocumentField::None:
        break;
    }
    // The sign of a note's amount, the number of rows and their groups come from the rows.
    return failure.Message == kMaxNumberMessage ? QString() : QStringLiteral("rows");
}
