/*
 * Moves documents between the editor's model and the database. OpenDocument, OpenStored and
 * LoadRows fill a model from a header table and its row table; OpenNew fills a fresh one from the
 * settings and the company profile; OpenNoteTo builds a credit or debit note from a stored
 * invoice. SaveDocument validates and checks the stored annul flag and the date order. It then
 * writes the client, the header, the rows and the stock movements inside one transaction. The
 * queries share db.Query and db.AuxQuery, so each use is closed before the next opens.
 * OpenDocument, a prepared note and a save end with TakeSnapshot, so the model reads as unchanged.
 */
#include "documents/DocumentStore.h"

#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/PaymentMethod.h"
#include "db/Transaction.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "domain/Catalogs.h"
#include "domain/Countries.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/StoreLedger.h"
#include "domain/Vat.h"

#include <QSet>


namespace {

using TParams = QList<QPair<QString, QVariant>>;

// The leva-per-euro rate as a plain number text ("1.95583").
QString PlainNumberText(double value)
{
    // 15 significant digits keep the rate whole, and the separator swap lets TryReadNumber read
    // the text back.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
}

double NumberOf(const QString &text)
{
    // Unreadable text counts as 0, so an empty field is stored as 0.
    double value = 0;
    return TryReadNumber(text, value) ? value : 0;
}

QString DateField(const TQuery &q, const QString &column)
{
    // A NULL or invalid date gives an empty text.
    const QDateTime value = q.FieldAsDateTime(column);
    return value.isValid() ? FormatDate(value.date()) : QString();
}

QVariant DateParam(const QString &text)
{
    // An empty text is written as NULL.
    return text.isEmpty() ? QVariant() : QVariant(DbDateText(ParseDate(text)));
}

bool IsPaidWhenNew(const TDocumentModel &m)
{
    // The paid flag of a first save: proformas never; receipts and protocols as the settings say;
    // every other type is paid unless it is a bank payment, or when the settings mark bank
    // payments paid.
    switch (m.DocType) {
    case TDocType::Proforma:
        return false;
    case TDocType::Receipt:
        return SysSettings.receipt_payment_bank_paid_status;
    case TDocType::Protocol:
        return SysSettings.protocol_payment_bank_paid_status;
    default:
        return !m.Bank || SysSettings.invoice_payment_bank_paid_status;
    }
}

const QString kAnnulledMessage = QStringLiteral("Документът е анулиран и не може да бъде променян. Ако трябва да го "
                                               "промените, първо го възстановете от списъка с документи.");

// The stored state, not the model's: another window may have annulled it meanwhile.
bool IsStoredAnnulled(TDB &db, const TDocumentModel &m)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT anul FROM %1 WHERE id = %2").arg(HeaderTable(m.DocType)).arg(m.DocumentID));
    // A missing header counts as not annulled.
    const bool annulled = !q.Eof() && q.FieldAsBoolean(QStringLiteral("anul"));
    q.Close();
    return annulled;
}

bool MovesGoods(const TDocumentModel &m)
{
    if (m.Annulled)
        return false; // an annulled document has no movements until it is restored
    // Invoices and protocols move goods, receipts only when the settings keep store data, and
    // every other type never.
    switch (m.DocType) {
    case TDocType::Invoice:
    case TDocType::Protocol:
        return true;
    case TDocType::Receipt:
        return SysSettings.save_receipt_store_info;
    default:
        return false;
    }
}

// Every value the writes need, read from the model before the first of them.
struct TParsedDocument
{
    double Number = 0;
    QString NumberText;
    double SumAll = 0;
    double DDS = 0;
    double SumDDS = 0;
    int Rate = 0;
    double Fixing = 0;
    QList<double> Quantities;
    QList<double> Prices;
};

TParsedDocument Parse(const TDocumentModel &m)
{
    // Number takes the text's numeric value, so leading zeros drop. Quantities and prices come
    // from the row texts, one entry per row in row order, not from the articles.
    TParsedDocument p;
    p.NumberText = m.Number;
    p.Number = m.Number.toDouble();
    p.SumAll = m.TaxBase;
    p.DDS = m.Vat;
    p.SumDDS = m.AmountDue;
    p.Rate = m.VatRate.toInt();
    // A blank fixing falls back to the current setting.
    p.Fixing = m.Fixing.trimmed().isEmpty() ? SysSettings.currency_fixing_eur : NumberOf(m.Fixing);
    for (const TDocumentRow &row : m.Rows) {
        p.Quantities.append(NumberOf(row.QuantityText));
        p.Prices.append(NumberOf(row.PriceText));
    }
    return p;
}

} // namespace

TDocumentRow TDocumentStore::NewRow()
{
    TDocumentRow row;
    // The company's measure when it has one above 0, else kDefaultMeasureId; the article gets the
    // same id.
    row.MeasureID = CompanyProfile.measure_id > 0 ? CompanyProfile.measure_id : kDefaultMeasureId;
    row.Article.MeasureID = row.MeasureID;
    return row;
}

int TDocumentStore::InitialRowCount(TDocType type)
{
    int n = 1;
    switch (type) {
    case TDocType::Invoice:
        n = SysSettings.invoice_rows;
        break;
    case TDocType::Proforma:
        n = SysSettings.proinvoice_rows;
        break;
    case TDocType::Receipt:
        n = SysSettings.receipt_rows;
        break;
    case TDocType::Protocol:
        n = SysSettings.protocol_rows;
        break;
    default:
        break;
    }
    // A setting of 0 still gives one row.
    return n == 0 ? 1 : n;
}

bool TDocumentStore::OpenDocument(TDocumentModel &m, TDocType type, qint64 id, qint64 clientId)
{
    // Built aside, so a failing read leaves the document on the screen as it was.
    TDocumentModel fresh;
    fresh.DocType = type;
    HeaderTable(type);
    bool found = true;
    // An id of 0 or below opens a new document.
    if (id > 0) {
        OpenStored(fresh, id);
        found = fresh.DocumentID > 0;
        // For a vanished id, the user is told, the model is reset to an empty one of the same type
        // and a new document opens, while false goes back to the caller.
        if (!found) {
            ShowSysMessage(QStringLiteral("За съжаление този документ е бил изтрит!"));
            fresh = TDocumentModel();
            fresh.DocType = type;
        }
    }
    if (fresh.IsNew())
        OpenNew(fresh, clientId);
    fresh.TakeSnapshot();
    m = fresh;
    return found;
}

TOutcome TDocumentStore::OpenNoteTo(TDocumentModel &m, qint64 invoiceId, TDocKind kind)
{
    // Only a credit or debit note can be prepared here.
    if (kind == TDocKind::Invoice)
        return TOutcome::Failed(QStringLiteral("Изберете кредитно или дебитно известие."));
    TDocumentModel invoice;
    invoice.DocType = TDocType::Invoice;
    if (invoiceId > 0)
        OpenStored(invoice, invoiceId);
    // An id of 0 or below, or one no longer stored, leaves the invoice new.
    if (invoice.IsNew())
        return TOutcome::Failed(QStringLiteral("Фактурата не е намерена: може да е изтрита. Обновете списъка и "
                                               "опитайте отново."));
    if (invoice.Kind != TDocKind::Invoice)
        return TOutcome::Failed(QStringLiteral("Известие се издава само към фактура, не към друго известие."));

    TDocumentModel note;
    note.DocType = TDocType::Invoice;
    OpenNew(note, 0);
    // What is not changed yet: leaving the prepared note asks whether to save it.
    note.TakeSnapshot();
    note.Kind = kind;
    note.NoteNumber = invoice.Number;
    note.NoteDate = invoice.Date;
    note.Place = invoice.Place;
    note.Client = invoice.Client;
    note.Receiver = invoice.Receiver;
    note.Creator = invoice.Creator;
    note.Reason = invoice.Reason;
    note.Fixing = invoice.Fixing;
    note.VatRate = invoice.VatRate;
    note.NullValue = invoice.NullValue;
    note.PaymentNote = invoice.PaymentNote;
    note.Bank = invoice.Bank;
    note.BankPayment = invoice.BankPayment;
    note.Account = invoice.Account;
    note.PayUntil = invoice.PayUntil;
    // Drops the empty rows OpenNew added; the note takes the invoice's rows instead.
    note.Rows.clear();
    for (TDocumentRow row : invoice.Rows) {
        TArticleObject &a = row.Article;
        // Prices are converted from the invoice's currency to the note's, which OpenNew set to the
        // current amount currency.
        a.Price = ConvertAmount(a.Price, invoice.Currency, note.Currency);
        a.PriceBase = ConvertAmount(a.PriceBase, invoice.Currency, note.Currency);
        // A credit note takes the amounts back with negative prices: such rows move no goods,
        // while a negative quantity would be booked as goods coming in with a minus.
        if (kind == TDocKind::CreditNote)
            a.Price = -a.Price;
        // The texts are rebuilt without the code, so a credit note's price text shows the minus.
        row.ShowArticle(false);
        note.Rows.append(row);
    }
    // The totals come from the copied rows, not from the invoice's stored sums.
    note.RecalculateTotals();
    m = note;
    return TOutcome::Done();
}

qint64 TDocumentStore::CountDocuments(TDocType type, const QString &condition)
{
    TQuery &q = db.AuxQuery;
    // condition is raw SQL put after WHERE; an empty one counts the whole table.
    q.Open(QStringLiteral("SELECT COUNT(id) AS docs_count FROM %1%2")
               .arg(HeaderTable(type), condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    const qint64 n = q.FieldAsInteger(QStringLiteral("docs_count"));
    q.Close();
    return n;
}

void TDocumentStore::OpenStored(TDocumentModel &m, qint64 id)
{
    const TDocType type = m.DocType;
    // Neighbours are counted only within the current numbering series.
    const int series = SysSettings.used_numbers;
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT * FROM %1 WHERE id = %2").arg(HeaderTable(type)).arg(id));
    // Not found: m is left as it was, so its DocumentID stays as the caller had it.
    if (q.Eof()) {
        q.Close();
        return;
    }
    m.DocumentID = id;
    m.Number = PadDocNumber(q.FieldAsString(QStringLiteral("doc_number")));
    Log.Write(QStringLiteral("Отваряне на документ (%1 %2)").arg(DocTypeName(type, false), m.Number));
    if (type == TDocType::Invoice) {
        m.Kind = DocKindFromStored(int(q.FieldAsInteger(QStringLiteral("doc_kind"))));
        m.NoteNumber = q.FieldAsString(QStringLiteral("proinvoice_number"));
        if (!m.NoteNumber.isEmpty())
            m.NoteNumber = PadDocNumber(m.NoteNumber);
        m.NoteDate = DateField(q, QStringLiteral("proinvoice_date"));
        // A NULL returns_goods reads as true.
        m.ReturnsGoods = !q.FieldHasValue(QStringLiteral("returns_goods"))
                         || q.FieldAsInteger(QStringLiteral("returns_goods")) != 0;
    }
    if (m.HasPaymentPanel())
        m.EventDate = DateField(q, QStringLiteral("event_date"));
    m.Date = DateField(q, QStringLiteral("doc_date"));
    m.Place = q.FieldAsString(QStringLiteral("place"));
    m.Client.ID = q.FieldAsInteger(QStringLiteral("cl_id"));
    m.Client.Name = q.FieldAsString(QStringLiteral("cl_name"));
    m.Client.Place = q.FieldAsString(QStringLiteral("cl_place"));
    m.Client.Address = q.FieldAsString(QStringLiteral("cl_address"));
    m.Client.EIK = q.FieldAsString(QStringLiteral("cl_eik"));
    m.Client.VATNumber = q.FieldAsString(QStringLiteral("cl_dds"));
    m.Client.Face = q.FieldAsString(QStringLiteral("cl_face"));
    m.Client.Phone = q.FieldAsString(QStringLiteral("cl_phone"));
    m.Client.Country = CountryOrDefault(q.FieldAsString(QStringLiteral("cl_country")), m.Client.VATNumber);
    m.Reason = q.FieldAsString(QStringLiteral("reason"));
    m.Currency = CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));

    // Money columns are rounded to 2 decimals on reading.
    m.TaxBase = RoundTo(q.FieldAsFloat(QStringLiteral("sum_all")), 2);
    m.EuroTotal = q.FieldAsFloat(QStringLiteral("retail_sum_all"));
    // The stored fixing, or the current setting when the column is NULL.
    m.Fixing = PlainNumberText(q.FieldHasValue(QStringLiteral("currency_fixing_eur"))
                                   ? q.FieldAsFloat(QStringLiteral("currency_fixing_eur"))
                                   : SysSettings.currency_fixing_eur);
    const QString rate = QString::number(q.FieldAsInteger(QStringLiteral("dds_percent")));
    // A rate no longer among the configured ones becomes empty; for example, a stored 9 with no
    // "9" in the list gives "".
    m.VatRate = SysSettings.dds_values.contains(rate) ? rate : QString();
    m.Vat = RoundTo(q.FieldAsFloat(QStringLiteral("dds")), 2);
    m.AmountDue = RoundTo(q.FieldAsFloat(QStringLiteral("sum_dds")), 2);

    if (m.HasPaymentPanel()) {
        m.SetPaymentCode(PaymentMethodFromInt(int(q.FieldAsInteger(QStringLiteral("payment_method_id")))));
        m.Account.ID = q.FieldAsInteger(QStringLiteral("account_id"));
        m.Account.BankID = q.FieldAsInteger(QStringLiteral("bank_id"));
        m.Account.IBAN = q.FieldAsString(QStringLiteral("iban"));
        m.Account.Bank = q.FieldAsString(QStringLiteral("bank"));
        m.Account.BIC = q.FieldAsString(QStringLiteral("bic"));
        m.PayUntil = q.FieldAsString(QStringLiteral("pay_until_str"));
        // The free pay-until text comes first, then the numeric term turned to text, and
        // kNoPayTerm when both are empty. SaveDocument stores kNoPayTerm back as an empty text.
        if (m.PayUntil.isEmpty())
            m.PayUntil = PaymentTermText(int(q.FieldAsInteger(QStringLiteral("pay_until"))), false);
        if (m.PayUntil.isEmpty())
            m.PayUntil = kNoPayTerm;
    }
    m.NullValue = q.FieldAsString(QStringLiteral("null_value"));
    m.PaymentNote = q.FieldAsString(QStringLiteral("payment_note"));
    m.Annulled = q.FieldAsBoolean(QStringLiteral("anul"));
    m.Creator = q.FieldAsString(QStringLiteral("creator"));
    m.Receiver = q.FieldAsString(QStringLiteral("receiver"));
    q.Close();

    m.HasPrevious = CountDocuments(type, QStringLiteral("(id < %1) AND (numbers_id = %2)").arg(id).arg(series)) > 0;
    m.HasNext = CountDocuments(type, QStringLiteral("(id > %1) AND (numbers_id = %2)").arg(id).arg(series)) > 0;

    // The mail is not on the header; it comes from the client catalog by cl_id.
    q.Open(QStringLiteral("SELECT mail FROM clients WHERE id = %1").arg(m.Client.ID));
    m.Client.Mail = q.FieldAsString(QStringLiteral("mail"));
    q.Close();

    LoadRows(m);
}

void TDocumentStore::LoadRows(TDocumentModel &m)
{
    for (const TArticleObject &article : ReadDocumentRows(db, m.DocType, m.DocumentID)) {
        TDocumentRow row;
        row.Article = article;
        // The texts are built from the articles without the code.
        row.ShowArticle(false);
        m.Rows.append(row);
    }

    TQuery &aux = db.AuxQuery;
    for (TDocumentRow &row : m.Rows) {
        // Rows not linked to an article skip both lookups.
        if (row.Article.ID <= 0)
            continue;
        aux.Open(QStringLiteral("SELECT price_base FROM store WHERE (doc_id = %1) AND (doc_type = %2) AND (article_id = %3)")
                     .arg(m.DocumentID)
                     .arg(m.StoreCode())
                     .arg(row.Article.ID));
        // The base price comes from this document's store movement for the article; with no
        // movement, it keeps what ReadDocumentRows gave.
        if (!aux.Eof())
            row.Article.PriceBase = aux.FieldAsFloat(QStringLiteral("price_base"));
        aux.Close();
        // The group too, so that saving again keeps the document's group list.
        aux.Open(QStringLiteral("SELECT group_id FROM articles WHERE id = %1").arg(row.Article.ID));
        row.Article.Group.ID = aux.FieldAsInteger(QStringLiteral("group_id"));
        aux.Close();
    }
}

void TDocumentStore::OpenNew(TDocumentModel &m, qint64 clientId)
{
    const TDocType type = m.DocType;
    Log.Write(QStringLiteral("Издаване на нов документ (%1)").arg(DocTypeName(type, false)));
    m.Date = TodayText();
    m.Currency = AmountCurrency();
    // The event date is set only for types with the payment panel.
    m.EventDate = m.HasPaymentPanel() ? TodayText() : QString();
    m.Fixing = PlainNumberText(SysSettings.currency_fixing_eur);
    // A new document has a previous one when the table holds any document at all, whatever its
    // series, and never has a next.
    m.HasPrevious = CountDocuments(type, QString()) > 0;
    m.HasNext = false;
    // This is the number shown; on MySQL, SaveDocument reads it again under the lock.
    m.Number = NextDocumentNumber(type);
    if (m.HasPaymentPanel()) {
        const TPaymentMethod code = CompanyProfile.payment_method;
        m.SetPaymentCode(code);
        // Only the payment order and ePay methods take the company's account.
        if (code == TPaymentMethod::PaymentOrder || code == TPaymentMethod::EPay)
            m.Account = LoadAccount(CompanyProfile.account_id);
    }
    const TDocumentDefaults defaults = DocumentDefaults(CurrentCompany(), CompanyProfile);
    m.Place = defaults.Place;
    m.Creator = defaults.Creator;
    const int rows = InitialRowCount(type);
    // A row setting above the maximum adds no rows at all.
    if (rows <= kMaxDocumentRows) {
        for (int i = 0; i < rows; ++i)
            m.Rows.append(NewRow());
    }
    const QString rate = QString::number(CompanyProfile.dds_percent);
    // Same rule as for a stored rate: the company's rate is kept only if it is configured.
    m.VatRate = SysSettings.dds_values.contains(rate) ? rate : QString();
    m.ApplyZeroVatRule();
    m.RecalculateTotals();

    TClientObject client;
    // A client id fills the client from the catalog and makes its face the receiver; a failed read
    // leaves both unset.
    if (clientId > 0 && ReadClient(db, clientId, client)) {
        m.Client = client;
        m.Receiver = client.Face;
    }
}

QString TDocumentStore::NextDocumentNumber(TDocType type)
{
    return PadDocNumber(NextNumber(db, type, SysSettings.used_numbers));
}

TAccountObject TDocumentStore::LoadAccount(qint64 accountId)
{
    TAccountObject account;
    TQuery &q = db.AuxQuery;
    // The LEFT JOIN keeps an account whose bank is missing, with an empty BIC and bank; an unknown
    // id returns a default account.
    q.SetSQL(QStringLiteral("SELECT accounts.id, accounts.iban, accounts.bank_id, accounts.notes, banks.bic, banks.bank "
                            "FROM accounts LEFT JOIN banks ON accounts.bank_id = banks.id WHERE accounts.id = :id"));
    q.SetParam(QStringLiteral("id"), accountId);
    q.Open();
    if (!q.Eof()) {
        account.ID = q.FieldAsInteger(QStringLiteral("id"));
        account.IBAN = q.FieldAsString(QStringLiteral("iban"));
        account.BankID = q.FieldAsInteger(QStringLiteral("bank_id"));
        account.Notes = q.FieldAsString(QStringLiteral("notes"));
        account.BIC = q.FieldAsString(QStringLiteral("bic"));
        account.Bank = q.FieldAsString(QStringLiteral("bank"));
    }
    q.Close();
    return account;
}

qint64 TDocumentStore::SingleId(const QString &sql)
{
    TQuery &q = db.AuxQuery;
    q.Open(sql);
    // No row gives 0.
    const qint64 id = q.Eof() ? 0 : q.FieldAsInteger(QStringLiteral("id"));
    q.Close();
    return id;
}

qint64 TDocumentStore::PreviousId(const TDocumentModel &m)
{
    const int series = SysSettings.used_numbers;
    // A new document's previous is the last one in its series.
    if (m.IsNew())
        return SingleId(QStringLiteral("SELECT id FROM %1 WHERE numbers_id = %2 ORDER BY id DESC LIMIT 1")
                            .arg(HeaderTable(m.DocType))
                            .arg(series));
    return SingleId(QStringLiteral("SELECT id FROM %1 WHERE (id < %2) AND (numbers_id = %3) ORDER BY id DESC LIMIT 1")
                        .arg(HeaderTable(m.DocType))
                        .arg(m.DocumentID)
                        .arg(series));
}

qint64 TDocumentStore::NextId(const TDocumentModel &m)
{
    // The next is the smallest id above the current one within the series.
    return SingleId(QStringLiteral("SELECT id FROM %1 WHERE (id > %2) AND (numbers_id = %3) ORDER BY id LIMIT 1")
                        .arg(HeaderTable(m.DocType))
                        .arg(m.DocumentID)
                        .arg(SysSettings.used_numbers));
}

TSaveResult TDocumentStore::SaveDocument(TDocumentModel &m, bool ask)
{
    TSaveResult result;
    // The checks run before any write; each failing path shows its message and sets
    // result.Failure.
    if (auto failure = TDocumentValidator::Validate(m)) {
        ShowSysMessage(failure->Message);
        result.Failure = failure;
        return result;
    }
    const bool isNew = m.IsNew();
    // The annul flag is read from the database, not from the model.
    if (!isNew && IsStoredAnnulled(db, m)) {
        result.Failure = TCheckFailure{kAnnulledMessage};
        ShowSysMessage(kAnnulledMessage);
        return result;
    }
    // Only changes to a stored document ask; a declined question returns with no failure set.
    if (!isNew && ask && !AskSysConfirm(SaveChangesQuestion(m.DocType, m.Kind, m.Number)))
        return result;

    const TDocType type = m.DocType;
    const int series = SysSettings.used_numbers;
    const QString header = HeaderTable(type);
    const QString rowTable = RowTable(type);
    const QDate date = ParseDate(m.Date);
    if (isNew) {
        TQuery &q = db.AuxQuery;
        // A new document may not be dated before the last one in its series. If the last is dated
        // the 10th, a new one dated the 9th is refused, and the failure points at the Date field.
        q.Open(QStringLiteral("SELECT id, doc_date FROM %1 WHERE numbers_id = %2 ORDER BY id DESC LIMIT 1")
                   .arg(header)
                   .arg(series));
        const QDate last = q.Eof() ? QDate() : q.FieldAsDateTime(QStringLiteral("doc_date")).date();
        q.Close();
        if (last.isValid() && date < last) {
            result.Failure = TCheckFailure{QStringLiteral("Моля проверете датата! Последният документ е с по нова дата!"),
                                           TDocumentField::Date};
            ShowSysMessage(result.Failure->Message);
            return result;
        }
    }

    // Everything the writes need from the model is taken here, before the lock and the
    // transaction.
    TParsedDocument p = Parse(m);
    const QString groupIds = m.GroupIds();

    // Two desks on one server: the number is read again under the lock, inside the transaction.
    std::optional<TNumberLock> lock;
    // The lock is taken only for new documents, and before the transaction opens.
    if (isNew)
        lock.emplace(db, type);
    // Held in an optional, so the too-long path can end it before the lock.
    std::optional<TTransaction> transaction(std::in_place, db);
    // On other databases, the number read when the document opened stays.
    if (isNew && db.IsMySQL()) {
        p.NumberText = NextNumber(db, type, series);
        p.Number = p.NumberText.toDouble();
        p.NumberText = PadDocNumber(p.NumberText);
    }
    // The transaction ends before the lock, the reverse of the order in which they were opened.
    if (IsNumberTooLong(p.NumberText)) {
        // The other desks must not wait on the lock while the message is on screen.
        transaction.reset();
        lock.reset();
        result.Failure = TCheckFailure{kMaxNumberMessage};
        ShowSysMessage(kMaxNumberMessage);
        return result;
    }

    TQuery &q = db.AuxQuery;
    qint64 clientId = m.Client.ID;
    // An empty EIK would link every client typed without one to the same catalog entry.
    if (!m.Client.EIK.isEmpty()) {
        // An EIK match replaces the model's client id with the lowest matching id; no match gives
        // 0.
        q.SetSQL(QStringLiteral("SELECT id FROM clients WHERE %1 = :eik ORDER BY id")
                     .arg(db.CodeCollated(QStringLiteral("eik"))));
        q.SetParam(QStringLiteral("eik"), m.Client.EIK);
        q.Open();
        clientId = q.Eof() ? 0 : q.FieldAsInteger(QStringLiteral("id"));
        q.Close();
    }
    // With no client id, because nothing matched the EIK or because the document had none, a
    // catalog entry is added from the document's client. Its mail, notes, group and IBAN are left
    // blank.
    if (clientId == 0) {
        q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, address_mail, dds, eik, face, receiver, mail, "
                                "phone, notes, group_id, iban, country) VALUES (:name, :place, :address, :address_mail, :dds, "
                                ":eik, :face, :receiver, :mail, :phone, :notes, :group_id, :iban, :country)"));
        q.SetParam(QStringLiteral("name"), m.Client.Name);
        q.SetParam(QStringLiteral("place"), m.Client.Place);
        q.SetParam(QStringLiteral("address"), m.Client.Address);
        q.SetParam(QStringLiteral("address_mail"), QString());
        q.SetParam(QStringLiteral("dds"), m.Client.VATNumber);
        q.SetParam(QStringLiteral("eik"), m.Client.EIK);
        q.SetParam(QStringLiteral("face"), m.Client.Face);
        q.SetParam(QStringLiteral("receiver"), m.Receiver);
        q.SetParam(QStringLiteral("mail"), QString());
        q.SetParam(QStringLiteral("phone"), m.Client.Phone);
        q.SetParam(QStringLiteral("notes"), QString());
        q.SetParam(QStringLiteral("group_id"), QVariant());
        q.SetParam(QStringLiteral("iban"), QString());
        q.SetParam(QStringLiteral("country"), CountryOrDefault(m.Client.Country, m.Client.VATNumber));
        q.Execute();
        // The new entry's id goes into the header's cl_id.
        clientId = q.LastInsertId();
    }

    TParams params;
    auto add = [&params](const QString &name, const QVariant &value) { params.append({name, value}); };
    // Set only on insert, so an update keeps the stored number, annul flag and paid state.
    if (isNew) {
        add(QStringLiteral("anul"), 0);
        add(QStringLiteral("numbers_id"), series);
        add(QStringLiteral("doc_number"), p.Number);
        add(QStringLiteral("paid"), int(IsPaidWhenNew(m) ? TPaidState::Paid : TPaidState::NotPaid));
    }
    if (type == TDocType::Invoice) {
        add(QStringLiteral("doc_kind"), int(m.Kind));
        // A cleared note number must not leave the old one stored.
        add(QStringLiteral("proinvoice_number"), m.NoteNumber.isEmpty() ? QVariant() : QVariant(m.NoteNumber.toDouble()));
        // The note date is stored only with a note number.
        add(QStringLiteral("proinvoice_date"), m.NoteNumber.isEmpty() ? QVariant() : DateParam(m.NoteDate));
        add(QStringLiteral("returns_goods"), m.ReturnsGoods ? 1 : 0);
    }
    if (m.HasPaymentPanel())
        add(QStringLiteral("event_date"), DateParam(m.EventDate));
    add(QStringLiteral("doc_date"), DateParam(m.Date));
    add(QStringLiteral("place"), m.Place);
    add(QStringLiteral("cl_id"), clientId);
    add(QStringLiteral("cl_name"), m.Client.Name);
    add(QStringLiteral("cl_place"), m.Client.Place);
    add(QStringLiteral("cl_address"), m.Client.Address);
    add(QStringLiteral("cl_eik"), m.Client.EIK);
    add(QStringLiteral("cl_dds"), m.Client.VATNumber);
    add(QStringLiteral("cl_face"), m.Client.Face);
    add(QStringLiteral("cl_phone"), m.Client.Phone);
    add(QStringLiteral("cl_country"), CountryOrDefault(m.Client.Country, m.Client.VATNumber));
    add(QStringLiteral("face"), CompanyProfile.face);
    add(QStringLiteral("reason"), m.Reason);
    add(QStringLiteral("sum_all"), p.SumAll);
    add(QStringLiteral("dds"), p.DDS);
    add(QStringLiteral("sum_dds"), p.SumDDS);
    add(QStringLiteral("dds_percent"), p.Rate);
    add(QStringLiteral("currency"), CurrencyCode(m.Currency));
    if (m.Currency == TCurrency::EUR) {
        // The document's own sums are its euro figures.
        add(QStringLiteral("retail_sum_all"), p.SumAll);
        add(QStringLiteral("retail_dds"), p.DDS);
        add(QStringLiteral("retail_sum_dds"), p.SumDDS);
    } else {
        // Other currencies store euro figures from EuroTotal: the base rounded to 2 decimals
        // (100.004 gives 100.00), the VAT from that base and the rate, and their sum rounded
        // again.
        const double euroBase = RoundTo(m.EuroTotal, 2);
        const double euroVat = VatAmount(euroBase, p.Rate);
        add(QStringLiteral("retail_sum_all"), euroBase);
        add(QStringLiteral("retail_dds"), euroVat);
        add(QStringLiteral("retail_sum_dds"), RoundTo(euroBase + euroVat, 2));
    }
    add(QStringLiteral("currency_fixing_eur"), p.Fixing);
    add(QStringLiteral("null_value"), m.NullValue);
    if (m.HasPaymentPanel()) {
        add(QStringLiteral("payment_method_id"), int(m.PaymentCode()));
        add(QStringLiteral("account_id"), m.Account.ID);
        add(QStringLiteral("bank_id"), m.Account.BankID);
        add(QStringLiteral("iban"), m.Account.IBAN.trimmed());
        add(QStringLiteral("bank"), m.Account.Bank);
        add(QStringLiteral("bic"), m.Account.BIC);
        // kNoPayTerm is stored as an empty text and the numeric term always as 0, so OpenStored
        // reads the text first and falls back to kNoPayTerm.
        add(QStringLiteral("pay_until_str"), m.PayUntil.trimmed() == kNoPayTerm ? QString() : m.PayUntil);
        add(QStringLiteral("pay_until"), 0);
    }
    add(QStringLiteral("payment_note"), m.PaymentNote);
    add(QStringLiteral("creator"), m.Creator);
    add(QStringLiteral("receiver"), m.Receiver);
    add(QStringLiteral("group_ids"), groupIds);

    QStringList columns;
    QStringList values;
    // An insert gets ":place"-style placeholders and an update gets "place = :place" pairs; both
    // bind by the same names below.
    for (const auto &[name, value] : params) {
        columns.append(name);
        values.append(isNew ? QLatin1Char(':') + name : name + QStringLiteral(" = :") + name);
    }
    // The header and its movements carry one reading of the program's clock, not the server's.
    const QDateTime now = QDateTime::currentDateTime();
    // The update's SET list is built from values alone, since each entry already names its column.
    if (isNew)
        q.SetSQL(QStringLiteral("INSERT INTO %1 (%2, added) VALUES (%3, :added)")
                     .arg(header, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    else
        q.SetSQL(QStringLiteral("UPDATE %1 SET %2 WHERE id = :invoice_id").arg(header, values.join(QStringLiteral(", "))));
    for (const auto &[name, value] : params)
        q.SetParam(name, value);
    if (isNew)
        q.SetParam(QStringLiteral("added"), DbDateTimeText(now));
    else
        q.SetParam(QStringLiteral("invoice_id"), m.DocumentID);

    const QString typeName = DocTypeName(type, false);
    Log.Write((isNew ? QStringLiteral("Запис на нов документ (%1 %2) на обща стойност %3 %4")
                     : QStringLiteral("Промяна на документ (%1 %2) на обща стойност %3 %4"))
                  .arg(typeName, p.NumberText, FormatFixed2(m.AmountDue), UnitWord(m.Currency)));
    // The header is written before the rows, since an insert's rows need its new id.
    q.Execute();
    qint64 docId = m.DocumentID;
    if (isNew) {
        docId = q.LastInsertId();
    } else {
        // An update deletes every stored row and writes them all again, with fresh row_index
        // values.
        q.Execute(QStringLiteral("DELETE FROM %1 WHERE doc_id = %2").arg(rowTable).arg(docId));
    }

    for (int i = 0; i < m.Rows.size(); ++i) {
        const TDocumentRow &row = m.Rows[i];
        q.SetSQL(QStringLiteral("INSERT INTO %1 (doc_id, row_index, article_id, article_name, quantity, measure_id, price, "
                                "price_retail, discount) VALUES (:doc_id, :row_index, :article_id, :article_name, "
                                ":quantity, :measure_id, :price, :price_retail, :discount)")
                     .arg(rowTable));
        q.SetParam(QStringLiteral("doc_id"), docId);
        q.SetParam(QStringLiteral("row_index"), i);
        // Rows not linked to an article are stored with article_id 0.
        q.SetParam(QStringLiteral("article_id"), qMax<qint64>(row.Article.ID, 0));
        q.SetParam(QStringLiteral("article_name"), row.NameText);
        // p.Quantities and p.Prices line up with m.Rows, since Parse built one entry per row in
        // order.
        q.SetParam(QStringLiteral("quantity"), p.Quantities[i]);
        q.SetParam(QStringLiteral("measure_id"), row.MeasureID);
        q.SetParam(QStringLiteral("price"), p.Prices[i]);
        q.SetParam(QStringLiteral("price_retail"), row.Article.PriceRetail);
        q.SetParam(QStringLiteral("discount"), row.Article.Discount);
        q.Execute();
    }

    // Read back from the rows just written, so that the editor and every other path store the
    // same movements.
    const int moved = WriteDocumentMovements(db, type, docId, MovesGoods(m));
    if (moved > 0)
        Log.Write(QStringLiteral("Складови движения по %1 № %2: %3").arg(typeName, p.NumberText).arg(moved));
    // The model is changed only after the commit.
    transaction->Commit();

    m.DocumentID = docId;
    m.Number = p.NumberText;
    m.Client.ID = clientId;
    // The snapshot marks the saved state as unchanged.
    m.TakeSnapshot();
    result.Saved = true;
    result.WasNew = isNew;
    return result;
}
