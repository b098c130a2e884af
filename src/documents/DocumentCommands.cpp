/*
 * Holds the document editor's rules that need no widgets: clean-up and checks of identifiers and
 * e-mails, arithmetic on the price and VAT fields, zero-VAT reason texts, database look-ups of
 * articles, clients, places, creators, standard texts and group articles, and the Bulgarian
 * wording of document names, messages and questions. The text and number helpers keep no state.
 * Every database helper uses one of TDB's shared query objects (Query for the two article
 * look-ups, AuxQuery for the rest), reads it to the end and closes it before returning.
 */
#include "documents/DocumentCommands.h"

#include "app/Companies.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ArticlesPicker.h"
#include "domain/DocumentOperations.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"

#include <cmath>

namespace {

// A zero-VAT reason may have at most this many characters; a longer one is cut to 117 and "..." is
// added, so it ends at exactly 120.
constexpr int kMaxZeroVatReason = 120;

// Only ASCII letters, digits, "-", "." and "_" pass, so "@", blanks and Cyrillic letters fail.
bool IsEmailChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
           || c == u'.' || c == u'_';
}

// An empty text gives true; IsSimpleEmail checks the lengths of the parts itself.
bool AllEmailChars(const QString &text)
{
    for (QChar c : text) {
        if (!IsEmailChar(c))
            return false;
    }
    return true;
}

// The value TryReadNumber leaves behind on a failed read is dropped, so a caller never sees a
// partly read number.
std::optional<double> ReadNumber(const QString &text)
{
    double value = 0;
    if (!TryReadNumber(text, value))
        return std::nullopt;
    return value;
}

// One column of every row the SQL returns, in the order the database returns them; no rows gives
// an empty list.
QStringList LoadColumn(TDB &db, const QString &sql, const QString &column)
{
    QStringList values;
    TQuery &q = db.AuxQuery;
    q.Open(sql);
    for (; !q.Eof(); q.Next())
        values.append(q.FieldAsString(column));
    q.Close();
    return values;
}

} // namespace

// Result.Caret starts at 0 and loses one for each removed character that stands before the caret;
// the clamped caret is then added. Example: "12 3-4" with caret 4 (behind "3"): the blank at 2
// gives -1 and the "-" at 4 is not before the caret, so the caret is -1 + 4 = 3 in "1234", still
// behind "3". The no-break space (0xA0) is removed like a blank.
TNormalizedText NormalizeIdentifier(const QString &text, int caret, int maxLength)
{
    TNormalizedText result;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t' || c == u'-' || c == QChar(0xA0)) {
            if (i < caret)
                --result.Caret;
            continue;
        }
        result.Text.append(c.toUpper());
    }
    // A caret outside the text is first brought into 0..text.size(), so a negative or overlong
    // caret cannot push the result out of range.
    result.Caret += qBound(0, caret, int(text.size()));
    if (maxLength >= 0 && result.Text.size() > maxLength)
        result.Text.truncate(maxLength);
    // Truncation can leave the caret past the shortened text, so it is clamped again.
    result.Caret = qBound(0, result.Caret, int(result.Text.size()));
    return result;
}

// The messages are not used. The EGN check runs only when the EIK check fails.
bool IsValidEIKOrEGN(const QString &text)
{
    QString message;
    return CheckEIK(text, message) || CheckEGN(text, message);
}

bool IsSimpleEmail(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    if (at < 0 || text.contains(QStringLiteral("..")))
        return false;
    const QString local = text.left(at);
    const QString domain = text.mid(at + 1);
    if (local.isEmpty() || domain.size() < 4)
        return false;
    const qsizetype dot = domain.indexOf(u'.');
    if (dot <= 0 || domain.size() - dot - 1 < 2)
        return false;
    return AllEmailChars(local) && AllEmailChars(domain);
}

// NetPrice takes the VAT out of a gross price: 120 at rate 20 gives 120 * 100 / 120 = 100.
std::optional<QString> ApplyPriceCommand(TPriceCommand command, const QString &fieldText, double levaPerEuro,
                                         int vatRate)
{
    const std::optional<double> value = ReadNumber(fieldText);
    if (!value)
        return std::nullopt;
    switch (command) {
    case TPriceCommand::BgnToEur:
        // A rate of zero or below would divide by zero or flip the sign, so the field is left
        // unchanged. EurToBgn multiplies, so it has no such check.
        if (levaPerEuro <= 0)
            return std::nullopt;
        return FormatMoney(*value / levaPerEuro);
    case TPriceCommand::EurToBgn:
        return FormatMoney(*value * levaPerEuro);
    case TPriceCommand::NetPrice:
        return FormatMoney(*value * 100 / (vatRate + 100));
    }
    // Reached only by a command value outside the three cases.
    return std::nullopt;
}

double AdjustedVat(double vat, int cents)
{
    // On the rounded cents, so that repeated steps do not gather binary error.
    return RoundTo((std::llround(RoundTo(vat, 2) * 100) + cents) / 100.0, 2);
}

// An empty or non-numeric text gives none, so the caller can leave the field as it is.
std::optional<QString> AdjustedVat(const QString &vatText, int cents)
{
    const std::optional<double> value = ReadNumber(vatText);
    if (!value)
        return std::nullopt;
    return FormatFixed2(AdjustedVat(*value, cents));
}

// Removing "\r" lets text with CRLF line ends split cleanly. Lines that are empty or only blanks
// are dropped, but kept lines are not trimmed. An empty text gives an empty list.
QStringList ZeroVatReasonLines(const QString &nullValues)
{
    QStringList lines;
    for (QString line : nullValues.split(u'\n')) {
        line.remove(u'\r');
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

// The prefix is 24 characters, so a line of 110 makes 134, which is cut to its first 117 plus
// "...".
QString ZeroVatReasonFromLine(const QString &line)
{
    QString reason = QStringLiteral("Неначислен ДДС съгласно ") + line;
    if (reason.size() > kMaxZeroVatReason)
        reason = reason.left(kMaxZeroVatReason - 3) + QStringLiteral("...");
    return reason;
}

// Each field falls back on its own, so the place can come from the company and the creator from
// the profile. A null company or an empty company value uses the profile's.
TDocumentDefaults DocumentDefaults(const TMyCompany *company, const TCompanyProfile &profile)
{
    TDocumentDefaults defaults;
    defaults.Place = company && !company->DefaultPlace.isEmpty() ? company->DefaultPlace : profile.place;
    defaults.Creator = company && !company->DefaultCreator.isEmpty() ? company->DefaultCreator : profile.creator;
    return defaults;
}

namespace {

// The columns a row takes from an article, as the articles picker reads them.
const QString kRowArticleSelect = QStringLiteral(
    "SELECT articles.id, articles.code, articles.name, articles.measure_id, articles.group_id, articles.price, "
    "articles.price_agg, articles.price_base, articles.price_retail, articles.service, articles.current_quantity, "
    "measures_base.measure, measures_base.abbrev_bg FROM articles LEFT JOIN measures_base ON "
    "articles.measure_id = measures_base.measure_id");

} // namespace

// The text goes in with "%" on both sides through three named parameters of the same value, so it
// may stand anywhere in the name, code or barcode. An empty text gives "%%", which matches every
// non-null value.
TArticleLookup FindArticleByText(TDB &db, const QString &text)
{
    TQuery &q = db.Query;
    q.SetSQL(kRowArticleSelect + QStringLiteral(" WHERE ((articles.name LIKE :search1) OR "
                                                "(articles.code LIKE :search2) OR (articles.barcode LIKE :search3))"));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    for (const char *name : {"search1", "search2", "search3"})
        q.SetParam(QLatin1String(name), pattern);
    q.Open();
    TArticleLookup found;
    for (; !q.Eof(); q.Next()) {
        // Every match is counted, but only the first row is read into Article.
        if (++found.Matches == 1)
            found.Article = ReadArticleRow(q);
    }
    q.Close();
    // With no match or several matches the first article's values must not stay, so Article goes
    // back to a default object.
    if (found.Matches != 1)
        found.Article = TArticleObject();
    return found;
}

// Uses the same column list as the text look-up, so both fill an article the same way. Only the
// first row is read.
std::optional<TArticleObject> FindArticleById(TDB &db, qint64 id)
{
    TQuery &q = db.Query;
    q.SetSQL(kRowArticleSelect + QStringLiteral(" WHERE articles.id = :id"));
    q.SetParam(QStringLiteral("id"), id);
    q.Open();
    std::optional<TArticleObject> found;
    if (!q.Eof())
        found = ReadArticleRow(q);
    q.Close();
    return found;
}

// Several columns are selected, but only the ids are returned, in the order the database gives
// them.
QList<qint64> FindClientsByText(TDB &db, const QString &text)
{
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT id, name, place, eik, phone, face FROM clients WHERE ((name LIKE :search1) OR "
                            "(place LIKE :search2) OR (address LIKE :search3) OR (eik LIKE :search4) )"));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    for (const char *name : {"search1", "search2", "search3", "search4"})
        q.SetParam(QLatin1String(name), pattern);
    q.Open();
    QList<qint64> ids;
    for (; !q.Eof(); q.Next())
        ids.append(q.FieldAsInteger(QStringLiteral("id")));
    q.Close();
    return ids;
}

QStringList LoadPlaces(TDB &db)
{
    return LoadColumn(db, QStringLiteral("SELECT id, place FROM places"), QStringLiteral("place"));
}

QStringList LoadCreators(TDB &db)
{
    return LoadColumn(db, QStringLiteral("SELECT id, creator FROM creators"), QStringLiteral("creator"));
}

// A text is a default for this document type when its checked value equals the type's number plus
// one. A later default row overwrites an earlier one. A reason with a blank name is left out of
// the list but can still be the default reason. Rows whose text type is neither 0 nor 1 are
// skipped, and each default stays none when no row matches.
TStandardTexts LoadStandardTexts(TDB &db, TDocType docType)
{
    TStandardTexts texts;
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT id, name, description, text_type, checked FROM texts"));
    for (; !q.Eof(); q.Next()) {
        TTextObject text;
        text.ID = q.FieldAsInteger(QStringLiteral("id"));
        text.Name = q.FieldAsString(QStringLiteral("name"));
        text.Description = q.FieldAsString(QStringLiteral("description"));
        text.TextType = int(q.FieldAsInteger(QStringLiteral("text_type")));
        text.Checked = int(q.FieldAsInteger(QStringLiteral("checked")));
        const bool isDefault = text.Checked == int(docType) + 1;
        if (text.TextType == 0) {
            if (!text.Name.trimmed().isEmpty())
                texts.Reasons.append(text);
            if (isDefault)
                texts.DefaultReason = text.Description;
        } else if (text.TextType == 1) {
            texts.PaymentNotes.append(text);
            if (isDefault)
                texts.DefaultPaymentNote = text.Description;
        }
    }
    q.Close();
    return texts;
}

qint64 CountGroupArticles(TDB &db, qint64 groupId)
{
    TQuery &q = db.AuxQuery;
    // COUNT returns one row even for an empty group, so the field is read without an end check.
    q.Open(QStringLiteral("SELECT COUNT(id) AS articles_count FROM articles WHERE group_id = %1").arg(groupId));
    const qint64 n = q.FieldAsInteger(QStringLiteral("articles_count"));
    q.Close();
    return n;
}

// The id follows the chosen field in ORDER BY, so articles with equal names, codes or prices keep
// the order in which they were added. Group.ID is filled from the argument, not from the query.
QList<TArticleObject> LoadGroupArticles(TDB &db, qint64 groupId, TGroupOrder order)
{
    QString field;
    switch (order) {
    case TGroupOrder::Added: field = QStringLiteral("id"); break;
    case TGroupOrder::Name: field = db.Collated(QStringLiteral("name")); break;
    case TGroupOrder::Code: field = db.Collated(QStringLiteral("code")); break;
    case TGroupOrder::Price: field = QStringLiteral("price"); break;
    }
    TQuery &q = db.AuxQuery;
    // The code and purchase price too: the row shows the code when asked, and the store
    // movement of a sale needs the purchase price.
    q.Open(QStringLiteral("SELECT id, code, name, measure_id, price, price_base, price_retail FROM articles "
                          "WHERE group_id = %1 ORDER BY %2, id")
               .arg(groupId)
               .arg(field));
    QList<TArticleObject> articles;
    for (; !q.Eof(); q.Next()) {
        TArticleObject a;
        a.ID = q.FieldAsInteger(QStringLiteral("id"));
        a.Code = q.FieldAsString(QStringLiteral("code"));
        a.Name = q.FieldAsString(QStringLiteral("name"));
        a.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
        a.Price = q.FieldAsFloat(QStringLiteral("price"));
        a.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
        a.PriceRetail = q.FieldAsFloat(QStringLiteral("price_retail"));
        a.Group.ID = groupId;
        articles.append(a);
    }
    q.Close();
    return articles;
}

// Only the sale and purchase prices are converted; PriceRetail keeps the company's currency. The
// article is taken by value, so the caller's object is not changed.
TArticleObject ArticleInCurrency(TArticleObject article, TCurrency currency)
{
    article.Price = ConvertAmount(article.Price, AmountCurrency(), currency);
    article.PriceBase = ConvertAmount(article.PriceBase, AmountCurrency(), currency);
    return article;
}

// A row counts as empty only when it has no article (id of 0 or less) and its name text is blank.
bool IsEmptyRow(const TDocumentRow &row)
{
    return row.Article.ID <= 0 && row.NameText.trimmed().isEmpty();
}

// The index only moves forward, so each empty row takes at most one article, and copies of newRow
// are added once the empty rows run out. Example: rows [typed, empty, typed] with three articles:
// the first fills row 1, the second and third go into new rows 3 and 4, giving five rows.
QList<TDocumentRow> RowsWithArticles(QList<TDocumentRow> rows, const QList<TArticleObject> &articles,
                                     const TDocumentRow &newRow, bool withCode)
{
    qsizetype next = 0;
    for (const TArticleObject &article : articles) {
        while (next < rows.size() && !IsEmptyRow(rows[next]))
            ++next;
        if (next == rows.size())
            rows.append(newRow);
        TDocumentRow &row = rows[next++];
        row.Article = article;
        row.Article.Quantity = 1;
        row.Article.Discount = 0;
        row.MeasureID = article.MeasureID;
        row.ShowArticle(withCode);
    }
    return rows;
}

// Invoices, and any other type, offer no conversion.
QList<TDocType> ConversionTargets(TDocType sourceType)
{
    switch (sourceType) {
    case TDocType::Proforma:
        return {TDocType::Invoice, TDocType::Receipt, TDocType::Protocol};
    case TDocType::Receipt:
        return {TDocType::Invoice, TDocType::Proforma, TDocType::Protocol};
    case TDocType::Protocol:
        return {TDocType::Invoice, TDocType::Receipt};
    default:
        return {};
    }
}

// Every target other than proforma, receipt and protocol, invoice included, gives kMakeInvoice.
int ConversionMode(TDocType targetType)
{
    switch (targetType) {
    case TDocType::Proforma:
        return kMakeProforma;
    case TDocType::Receipt:
        return kMakeReceipt;
    case TDocType::Protocol:
        return kMakeProtocol;
    default:
        return kMakeInvoice;
    }
}

// The default branch gives the protocol wording, so any type not named above is described as a
// protocol.
QString ConvertedMessage(TDocType targetType)
{
    switch (targetType) {
    case TDocType::Invoice:
        return QStringLiteral("Фактурата е създадена успешно. Можете да я отворите от списъка с фактури.");
    case TDocType::Proforma:
        return QStringLiteral("Проформа-фактурата е създадена успешно. Можете да я отворите от списъка с проформа-фактури.");
    case TDocType::Receipt:
        return QStringLiteral("Стоковата разписка е създадена успешно. Можете да я отворите от списъка със стокови разписки.");
    default:
        return QStringLiteral("Протоколът е създаден успешно. Можете да го отворите от списъка с протоколи.");
    }
}

// The message ends without a period until the optional clause about the "Next" button is added;
// the period is added last.
QString ClonedMessage(TDocType type, bool nextWasDisabled)
{
    QString message;
    switch (type) {
    case TDocType::Invoice:
        message = QStringLiteral("Фактурата е клонирана успешно. Можете да я отворите от списъка с фактури");
        break;
    case TDocType::Proforma:
        message = QStringLiteral("Проформа-фактурата е клонирана успешно. Можете да я отворите от списъка с проформа-фактури");
        break;
    case TDocType::Receipt:
        message = QStringLiteral("Стоковата разписка е клонирана успешно. Можете да я отворите от списъка със стокови разписки");
        break;
    default:
        message = QStringLiteral("Протоколът е клониран успешно. Можете да го отворите от списъка с протоколи");
        break;
    }
    if (nextWasDisabled)
        message += QStringLiteral(" или след като натиснете бутона \"Следващ\"");
    return message + QLatin1Char('.');
}

// The invoice number is padded, while the source number is used exactly as passed.
QString InvoiceCreatedMessage(const QString &invoiceNumber, TDocType sourceType, const QString &sourceNumber)
{
    return QStringLiteral("Фактура № ") + PadDocNumber(invoiceNumber) + QStringLiteral(" базирана на ")
           + DocTypeName(sourceType, false) + QStringLiteral(" № ") + sourceNumber
           + QStringLiteral(" е създадена успешно!");
}

// Only an invoice has note names; the kind of any other type is ignored and its type name is used.
QString DocumentName(TDocType type, TDocKind kind, bool capitalised)
{
    if (type == TDocType::Invoice && kind == TDocKind::CreditNote)
        return capitalised ? QStringLiteral("Кредитно известие") : QStringLiteral("кредитно известие");
    if (type == TDocType::Invoice && kind == TDocKind::DebitNote)
        return capitalised ? QStringLiteral("Дебитно известие") : QStringLiteral("дебитно известие");
    return DocTypeName(type, capitalised);
}

namespace {

// "фактура № 0000000003", the document as a sentence names it.
QString NamedDocument(TDocType type, TDocKind kind, const QString &number)
{
    return DocumentName(type, kind, false) + QStringLiteral(" № ") + PadDocNumber(number);
}

} // namespace

QString DocumentStoredMessage(TDocType type, TDocKind kind, const QString &number)
{
    // The participle agrees with the name: "фактура ... записана", "известие ... записано".
    const bool note = type == TDocType::Invoice && kind != TDocKind::Invoice;
    const QString stored = note                          ? QStringLiteral("записано")
                           : type == TDocType::Protocol ? QStringLiteral("записан")
                                                        : QStringLiteral("записана");
    return DocumentName(type, kind, true) + QStringLiteral(" № ") + PadDocNumber(number) + QStringLiteral(" е ")
           + stored + QLatin1Char('.');
}

QString SaveChangesQuestion(TDocType type, TDocKind kind, const QString &number)
{
    const QString named = NamedDocument(type, kind, number);
    // "във фактура", "в протокол": before в and ф the preposition takes its vowel.
    const bool withVowel = named.startsWith(u'в') || named.startsWith(u'ф');
    // The number is padded inside the named document, and the preposition is chosen from the first
    // letter of that name.
    return QStringLiteral("Запис на промените %1 %2?").arg(withVowel ? QStringLiteral("във") : QStringLiteral("в"), named);
}

// With annulled set, the question is about taking the annulment back and warns that the document
// will again count in reports and stock.
QString AnnulQuestion(TDocType type, TDocKind kind, const QString &number, bool annulled)
{
    if (annulled)
        return QStringLiteral("Отмяна на анулирането на %1? Документът отново ще се брои в справките и склада.")
            .arg(NamedDocument(type, kind, number));
    return QStringLiteral("Анулиране на %1?").arg(NamedDocument(type, kind, number));
}

QString DeleteDocumentQuestion(TDocType type, TDocKind kind, const QString &number)
{
    return QStringLiteral("Изтриване на %1? Изтритият документ не може да бъде възстановен.")
        .arg(NamedDocument(type, kind, number));
}

// The invoice wording covers notes too, since notes are invoices of another kind. The count is
// shown as passed.
QString DeleteAllDocumentsQuestion(TDocType type, qint64 count)
{
    QString what;
    switch (type) {
    case TDocType::Invoice:
        what = QStringLiteral("всички фактури и известия");
        break;
    case TDocType::Proforma:
        what = QStringLiteral("всички проформа-фактури");
        break;
    case TDocType::Receipt:
        what = QStringLiteral("всички стокови разписки");
        break;
    case TDocType::Protocol:
        what = QStringLiteral("всички протоколи");
        break;
    }
    return QStringLiteral("Изтриване на %1 на фирмата (%2 бр.)? Изтритите документи не могат да бъдат "
                          "възстановени.")
        .arg(what)
        .arg(count);
}

// Receipt type 1 and 2 have their own titles and every other value gives the goods receipt title.
// Protocol kinds 10 to 50 have titles and any other value gives the warranty card title. Invoices
// and other types get an empty title.
QString DocumentTitle(TDocType docType, int receiptType, int protocolType)
{
    switch (docType) {
    case TDocType::Proforma:
        return QStringLiteral("ПРОФОРМА ФАКТУРА");
    case TDocType::Receipt:
        return receiptType == 1   ? QStringLiteral("СКЛАДОВА РАЗПИСКА")
               : receiptType == 2 ? QStringLiteral("ГАРАНЦИОННА КАРТА")
                                  : QStringLiteral("СТОКОВА РАЗПИСКА");
    case TDocType::Protocol:
        switch (protocolType) {
        case 10:
            return QStringLiteral("ПРИЕМО-ПРЕДАВАТЕЛЕН");
        case 20:
            return QStringLiteral("ПРОТОКОЛ");
        case 30:
            return QStringLiteral("ПОРЪЧКА");
        case 40:
            return QStringLiteral("ОПИС");
        case 50:
            return QStringLiteral("ОФЕРТА");
        default:
            return QStringLiteral("ГАРАНЦИОННА КАРТА");
        }
    default:
        return QString();
    }
}

// Three lines: the name with its EIK, the place and address, then the person from the profile's
// face field.
QString CompanyBlockText(const TCompanyProfile &profile)
{
    return profile.name + QStringLiteral(" (ЕИК: ") + profile.EIK + QStringLiteral(")\n") + QStringLiteral("Адрес: ")
           + profile.company_place + QStringLiteral(", ") + profile.address + QStringLiteral("\nМ.О.Л.: ")
           + profile.face;
}

// The rate must be exactly the text "0", so "0.00" or " 0" does not offer the list.
bool OffersZeroVatReasons(const QString &vatRate, const QString &nullValues)
{
    return vatRate == QLatin1String("0") && !ZeroVatReasonLines(nullValues).isEmpty();
}
