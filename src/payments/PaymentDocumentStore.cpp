/*
 * Maps payment documents to and from rows of payment_documents. NewDocument builds defaults from
 * the bank documents settings and the company profile. Load turns a row into the text fields the
 * form shows. Save builds an INSERT or UPDATE from the column list of the document's type and
 * binds each value by name from a single hash. The navigation queries walk ids across both types,
 * and SamePaymentDocument compares two documents field by field.
 */
#include "payments/PaymentDocumentStore.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "domain/Catalogs.h"
#include "domain/Dates.h"
#include "domain/Formats.h"

namespace {

// The columns a note writes. Save binds only these for a note, so the order-only columns (client
// EIK, notes, bank tax and the rest) are never written for a note, even when the object carries
// values for them, such as a CompanyIBAN copied from the settings.
const QStringList kNoteColumns = {
    QStringLiteral("bank"),         QStringLiteral("office"),       QStringLiteral("address"),
    QStringLiteral("date_send"),    QStringLiteral("client_name"),  QStringLiteral("client_iban"),
    QStringLiteral("company_name"), QStringLiteral("company_eik"),  QStringLiteral("document_sum"),
    QStringLiteral("document_currency"), QStringLiteral("reason"),  QStringLiteral("company_phone")};

// Every column Save knows. The placeholder names equal the column names, and the values hash in
// Save has one entry for each of these 24, so adding a column means adding it here and there.
const QStringList kOrderColumns = {
    QStringLiteral("bank"),             QStringLiteral("office"),          QStringLiteral("address"),
    QStringLiteral("date_send"),        QStringLiteral("date_from"),       QStringLiteral("date_to"),
    QStringLiteral("date_start"),       QStringLiteral("client_name"),     QStringLiteral("client_iban"),
    QStringLiteral("client_foreigner"), QStringLiteral("client_eik"),      QStringLiteral("client_payment"),
    QStringLiteral("company_name"),     QStringLiteral("company_foreigner"), QStringLiteral("company_eik"),
    QStringLiteral("company_iban"),     QStringLiteral("company_phone"),   QStringLiteral("company_payment"),
    QStringLiteral("document_sum"),     QStringLiteral("document_currency"), QStringLiteral("reason"),
    QStringLiteral("notes"),            QStringLiteral("bank_tax"),        QStringLiteral("payment_system")};

// A null or invalid stored date becomes empty text rather than a formatted invalid date, so an
// order with no period reads back with DateFrom "".
QString StoredDateText(const TQuery &q, const QString &field)
{
    const QDate date = q.FieldAsDate(field);
    return date.isValid() ? FormatDate(date) : QString();
}

// An empty or unreadable date leaves the column empty.
QVariant DateValue(const QString &text)
{
    // The fallback is a null QVariant typed as a string, so the bound parameter becomes SQL NULL
    // instead of an empty text.
    return IsValidDate(text) ? QVariant(DbDateText(ParseDate(text))) : QVariant(QMetaType(QMetaType::QString));
}

// Whitespace-only counts as empty, but a non-empty text is returned untrimmed: Either("  ", "X")
// gives "X", while Either(" A ", "X") gives " A ".
QString Either(const QString &text, const QString &otherwise)
{
    return text.trimmed().isEmpty() ? otherwise : text;
}

// The profile's account, or the first one where the profile names none that exists.
TAccountObject DefaultAccount(TDB &db)
{
    // A negative Selected, meaning no listed account matched the profile's id, falls back to the
    // first account.
    const TChoiceList<TAccountObject> accounts = LoadAccounts(db, CompanyProfile.account_id, false);
    if (accounts.Items.isEmpty())
        return TAccountObject();
    return accounts.Items.value(qMax(0, accounts.Selected)).Object;
}

} // namespace

// Each company field prefers the settings, then the profile. The phone nests two fallbacks:
// settings phone, else profile phone, else gsm. For an order, an empty settings IBAN takes the
// default account's IBAN, and the bank is looked up from that IBAN only when the settings name no
// bank.
TPaymentDocumentObject TPaymentDocumentStore::NewDocument(TPaymentType type) const
{
    TPaymentDocumentObject d;
    d.DocumentType = TypeCode(type);
    d.Bank = SysSettings.bankdocs_bank;
    d.Office = SysSettings.bankdocs_office;
    d.Address = SysSettings.bankdocs_address;
    d.DateSend = TodayText();
    d.CompanyName = Either(SysSettings.bankdocs_company_name, CompanyProfile.name);
    d.CompanyEIK = Either(SysSettings.bankdocs_company_eik, CompanyProfile.EIK);
    d.CompanyPhone = Either(SysSettings.bankdocs_company_phone, Either(CompanyProfile.phone, CompanyProfile.gsm));
    d.CompanyIBAN = SysSettings.bankdocs_company_iban;
    if (type == TPaymentType::Order) {
        if (d.CompanyIBAN.isEmpty())
            d.CompanyIBAN = DefaultAccount(db).IBAN;
        // The order goes to the bank that keeps the orderer's account.
        if (d.Bank.isEmpty() && !d.CompanyIBAN.isEmpty())
            d.Bank = BankByIBAN(db, d.CompanyIBAN).Name;
    }
    // Bulgaria pays in euro since 2026.
    d.DocumentCurrency = 1;
    return d;
}

// The WHERE also matches the type, so an id that belongs to a document of the other type returns
// false. On false, d is left untouched.
bool TPaymentDocumentStore::Load(TPaymentType type, qint64 id, TPaymentDocumentObject &d)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT * FROM payment_documents WHERE (id = %1) AND (document_type = %2)")
               .arg(id)
               .arg(TypeCode(type)));
    if (q.Eof())
        return false;
    // The object is reset first so no field of a previously loaded document survives. ID and
    // DocumentType come from the arguments, not the row.
    d = TPaymentDocumentObject();
    d.ID = id;
    d.DocumentType = TypeCode(type);
    d.Bank = q.FieldAsString(QStringLiteral("bank"));
    d.Office = q.FieldAsString(QStringLiteral("office"));
    d.Address = q.FieldAsString(QStringLiteral("address"));
    d.DateSend = StoredDateText(q, QStringLiteral("date_send"));
    d.DateFrom = StoredDateText(q, QStringLiteral("date_from"));
    d.DateTo = StoredDateText(q, QStringLiteral("date_to"));
    d.DateStart = StoredDateText(q, QStringLiteral("date_start"));
    d.ClientName = q.FieldAsString(QStringLiteral("client_name"));
    d.ClientIBAN = q.FieldAsString(QStringLiteral("client_iban"));
    // Any stored value other than 1 reads as 0, so the flag is always 0 or 1.
    d.ClientForeigner = q.FieldAsInteger(QStringLiteral("client_foreigner")) == 1 ? 1 : 0;
    d.ClientEIK = q.FieldAsString(QStringLiteral("client_eik"));
    d.ClientPayment = q.FieldAsString(QStringLiteral("client_payment"));
    d.CompanyName = q.FieldAsString(QStringLiteral("company_name"));
    d.CompanyForeigner = q.FieldAsInteger(QStringLiteral("company_foreigner")) == 1 ? 1 : 0;
    d.CompanyEIK = q.FieldAsString(QStringLiteral("company_eik"));
    d.CompanyIBAN = q.FieldAsString(QStringLiteral("company_iban"));
    d.CompanyPhone = q.FieldAsString(QStringLiteral("company_phone"));
    d.CompanyPayment = q.FieldAsString(QStringLiteral("company_payment"));
    // The stored number is turned back into text with two decimals, the form in which the form and
    // SamePaymentDocument expect it.
    d.DocumentSum = FormatFixed2(q.FieldAsFloat(QStringLiteral("document_sum")));
    d.DocumentCurrency = int(q.FieldAsInteger(QStringLiteral("document_currency")));
    d.Reason = q.FieldAsString(QStringLiteral("reason"));
    d.Notes = q.FieldAsString(QStringLiteral("notes"));
    d.BankTax = int(q.FieldAsInteger(QStringLiteral("bank_tax")));
    d.PaymentSystem = int(q.FieldAsInteger(QStringLiteral("payment_system")));
    return true;
}

// ID 0 inserts and binds document_type. Any other ID updates and never changes the stored type.
// For a note the insert reads "INSERT INTO payment_documents (document_type, bank, office, ...)
// VALUES (:document_type, :bank, :office, ...)".
qint64 TPaymentDocumentStore::Save(const TPaymentDocumentObject &d)
{
    const bool order = PaymentTypeFromCode(d.DocumentType) == TPaymentType::Order;
    const QStringList &columns = order ? kOrderColumns : kNoteColumns;
    QString sql;
    if (d.ID == 0) {
        sql = QStringLiteral("INSERT INTO payment_documents (document_type, ") + columns.join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (:document_type, :") + columns.join(QStringLiteral(", :"))
              + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const QString &column : columns)
            sets << column + QStringLiteral(" = :") + column;
        sql = QStringLiteral("UPDATE payment_documents SET ") + sets.join(QStringLiteral(", "))
              + QStringLiteral(" WHERE id = :id");
    }
    // Save does not check the parse result; it relies on ValidatePaymentDocument having rejected a
    // sum that does not read as a number.
    double sum = 0;
    TryReadNumber(d.DocumentSum, sum);
    // Unlike the other dates, which become NULL, an unreadable or empty send date is stored as
    // today.
    const QDate sent = IsValidDate(d.DateSend) ? ParseDate(d.DateSend) : QDate::currentDate();
    const QHash<QString, QVariant> values = {
        {QStringLiteral("bank"), d.Bank},
        {QStringLiteral("office"), d.Office},
        {QStringLiteral("address"), d.Address},
        {QStringLiteral("date_send"), DbDateText(sent)},
        {QStringLiteral("date_from"), DateValue(d.DateFrom)},
        {QStringLiteral("date_to"), DateValue(d.DateTo)},
        {QStringLiteral("date_start"), DateValue(d.DateStart)},
        {QStringLiteral("client_name"), d.ClientName},
        {QStringLiteral("client_iban"), d.ClientIBAN},
        {QStringLiteral("client_foreigner"), d.ClientForeigner == 1 ? 1 : 0},
        {QStringLiteral("client_eik"), d.ClientEIK},
        {QStringLiteral("client_payment"), d.ClientPayment},
        {QStringLiteral("company_name"), d.CompanyName},
        {QStringLiteral("company_foreigner"), d.CompanyForeigner == 1 ? 1 : 0},
        {QStringLiteral("company_eik"), d.CompanyEIK},
        {QStringLiteral("company_iban"), d.CompanyIBAN},
        {QStringLiteral("company_phone"), d.CompanyPhone},
        {QStringLiteral("company_payment"), d.CompanyPayment},
        {QStringLiteral("document_sum"), RoundTo(sum, 2)},
        {QStringLiteral("document_currency"), d.DocumentCurrency},
        {QStringLiteral("reason"), d.Reason},
        {QStringLiteral("notes"), d.Notes},
        {QStringLiteral("bank_tax"), d.BankTax},
        {QStringLiteral("payment_system"), d.PaymentSystem},
    };
    // Uses the database's shared auxiliary query rather than a local one, so the SQL and every
    // parameter are set anew on each call.
    TQuery &q = db.AuxQuery;
    q.SetSQL(sql);
    if (d.ID == 0)
        q.SetParam(QStringLiteral("document_type"), d.DocumentType);
    else
        q.SetParam(QStringLiteral("id"), d.ID);
    // Only the type's columns are bound. The hash entries for order-only columns go unused for a
    // note.
    for (const QString &column : columns)
        q.SetParam(column, values.value(column));
    q.Execute();
    // A new row's id comes from the insert, while an update returns the id it was given.
    return d.ID == 0 ? q.LastInsertId() : d.ID;
}

void TPaymentDocumentStore::Delete(qint64 id)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM payment_documents WHERE id = %1").arg(id));
}

// Counts documents of both types, since navigation moves across notes and orders alike.
bool TPaymentDocumentStore::HasBefore(qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT COUNT(id) AS docs_count FROM payment_documents WHERE id < %1").arg(id));
    return q.FieldAsInteger(QStringLiteral("docs_count")) > 0;
}

bool TPaymentDocumentStore::HasAfter(qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT COUNT(id) AS docs_count FROM payment_documents WHERE id > %1").arg(id));
    return q.FieldAsInteger(QStringLiteral("docs_count")) > 0;
}

// With ids 3, 7 and 9: Neighbour(7, false) gives 3, Neighbour(9, true) gives nothing, and
// Neighbour(0, false), or any id ≤ 0, gives 9, the last one.
std::optional<TPaymentDocumentRef> TPaymentDocumentStore::Neighbour(qint64 id, bool next)
{
    QString sql = QStringLiteral("SELECT id, document_type FROM payment_documents");
    if (next)
        sql += QStringLiteral(" WHERE id > %1 ORDER BY id").arg(id);
    else if (id > 0)
        sql += QStringLiteral(" WHERE (id < %1) ORDER BY id DESC").arg(id);
    else
        sql += QStringLiteral(" ORDER BY id DESC");
    TQuery q(db);
    q.Open(sql + QStringLiteral(" LIMIT 1"));
    if (q.Eof())
        return std::nullopt;
    // The type is decoded from the row so the caller can pass it straight to Load, whose WHERE
    // needs it.
    return TPaymentDocumentRef{q.FieldAsInteger(QStringLiteral("id")),
                               PaymentTypeFromCode(q.FieldAsInteger(QStringLiteral("document_type")))};
}

// ID is not compared, so a document equals its saved copy. Texts compare exactly, so a sum of
// "12.5" differs from "12.50".
bool SamePaymentDocument(const TPaymentDocumentObject &a, const TPaymentDocumentObject &b)
{
    return a.DocumentType == b.DocumentType && a.Bank == b.Bank && a.Office == b.Office && a.Address == b.Address
           && a.DateSend == b.DateSend && a.DateFrom == b.DateFrom && a.DateTo == b.DateTo
           && a.DateStart == b.DateStart && a.ClientName == b.ClientName && a.ClientIBAN == b.ClientIBAN
           && a.ClientForeigner == b.ClientForeigner && a.ClientEIK == b.ClientEIK
           && a.ClientPayment == b.ClientPayment && a.CompanyName == b.CompanyName
           && a.CompanyForeigner == b.CompanyForeigner && a.CompanyEIK == b.CompanyEIK
           && a.CompanyIBAN == b.CompanyIBAN && a.CompanyPhone == b.CompanyPhone
           && a.CompanyPayment == b.CompanyPayment && a.DocumentSum == b.DocumentSum
           && a.DocumentCurrency == b.DocumentCurrency && a.Reason == b.Reason && a.Notes == b.Notes
           && a.BankTax == b.BankTax && a.PaymentSystem == b.PaymentSystem;
}
