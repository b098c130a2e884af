/*
 * Holds the global company profile and the code that reads and writes table options.
 * ReadCompanyProfile fills a TCompanyProfile from the options row and from the rows of table
 * numbers, and moves an old logo into the data folder. LoadCompanyOptions runs it for the global
 * DB. The SetOptions overloads write chosen columns of the options row, updating an existing row
 * or inserting the first one. They accept only column names found in OptionColumns.
 */
#include "db/CompanyProfile.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "db/DB.h"

#include <QFile>

TCompanyProfile CompanyProfile;

// SetOptions splices column names into its SQL text and accepts only names in this list. The list
// is built on the first call and then shared.
const QStringList &OptionColumns()
{
    static const QStringList columns = {
        QStringLiteral("name"), QStringLiteral("company_place"), QStringLiteral("address"),
        QStringLiteral("address_mail"), QStringLiteral("dds"), QStringLiteral("mail"), QStringLiteral("mail_accounter"),
        QStringLiteral("phone"), QStringLiteral("gsm"), QStringLiteral("dds_percent"), QStringLiteral("creator"),
        QStringLiteral("invoice_number"), QStringLiteral("proinvoice_number"), QStringLiteral("receipt_number"),
        QStringLiteral("protocol_number"), QStringLiteral("place"), QStringLiteral("measure_id"),
        QStringLiteral("payment_method"), QStringLiteral("account_id"), QStringLiteral("invoice_rows"),
        QStringLiteral("proinvoice_rows"), QStringLiteral("receipt_rows"), QStringLiteral("protocol_rows"),
        QStringLiteral("protocol_type"), QStringLiteral("logo_file"), QStringLiteral("null_values"),
        QStringLiteral("rep_invoices"), QStringLiteral("rep_invoices_credit"), QStringLiteral("rep_invoices_debit"),
        QStringLiteral("rep_proinvoices"), QStringLiteral("rep_receipts"), QStringLiteral("rep_protocols"),
        QStringLiteral("rep_period"), QStringLiteral("rep_client_id"), QStringLiteral("rep_payment_cash"),
        QStringLiteral("rep_payment_bank"), QStringLiteral("rep_sum_from"), QStringLiteral("rep_sum_to"),
        QStringLiteral("db_version"), QStringLiteral("english_on"), QStringLiteral("name_en"),
        QStringLiteral("company_place_en"), QStringLiteral("address_en"), QStringLiteral("face_en"),
        QStringLiteral("phone_en"), QStringLiteral("print_currency"), QStringLiteral("face"),
        QStringLiteral("currency"), QStringLiteral("print_leva"), QStringLiteral("einvoice_xml"),
        QStringLiteral("null_value_categories")};
    return columns;
}

namespace {

// Moves a logo file kept under AppDir into DataDir. Nothing happens for an empty name, a name
// IsSafeFileStem rejects, an empty AppDir, a program folder that is also the data folder, or a
// logo that is not there.
void MoveLogoToDataDir(const QString &logo)
{
    if (logo.isEmpty() || !IsSafeFileStem(logo) || AppDir.isEmpty() || AppDir == DataDir)
        return;
    const QString old = AppDir + logo;
    if (!QFile::exists(old))
        return;
    const QString target = DataDir + logo;
    // Any file of that name already in DataDir is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(target);
    // The old file is removed only when the copy succeeded and the new file is present, so a
    // failed copy leaves the logo where it was.
    if (QFile::copy(old, target) && QFile::exists(target))
        QFile::remove(old);
}

} // namespace

void ReadCompanyProfile(TDB &db, TCompanyProfile &p)
{
    TQuery &q = db.Query;
    // The fields below are read only when an options row exists; with none, the profile keeps what
    // it held. Series 1 to 4 are still reread after this block.
    q.Open(QStringLiteral("SELECT * FROM options"), true);
    if (!q.Eof()) {
        const TMyCompany *company = CurrentCompany();
        // The EIK comes from the current company's record, not from the options row, and is empty
        // when no company is current.
        p.EIK = company ? company->EIK : QString();
        // Only the value 1 turns the flag on; any other value, such as 0 or 2, reads false. The
        // same holds for print_leva and einvoice_xml.
        p.english_on = q.FieldAsInteger(QStringLiteral("english_on")) == 1;
        p.name_en = q.FieldAsString(QStringLiteral("name_en"));
        p.company_place_en = q.FieldAsString(QStringLiteral("company_place_en"));
        p.address_en = q.FieldAsString(QStringLiteral("address_en"));
        p.face_en = q.FieldAsString(QStringLiteral("face_en"));
        p.phone_en = q.FieldAsString(QStringLiteral("phone_en"));
        p.print_currency = int(q.FieldAsInteger(QStringLiteral("print_currency")));
        // The stored text is trimmed and upper-cased, so " eur" reads as "EUR". Every other value,
        // an empty one included, falls back to "BGN".
        p.currency = q.FieldAsString(QStringLiteral("currency")).trimmed().toUpper() == QLatin1String("EUR")
                         ? QStringLiteral("EUR")
                         : QStringLiteral("BGN");
        p.print_leva = q.FieldAsInteger(QStringLiteral("print_leva")) == 1;
        p.einvoice_xml = q.FieldAsInteger(QStringLiteral("einvoice_xml")) == 1;
        p.name = q.FieldAsString(QStringLiteral("name"));
        p.company_place = q.FieldAsString(QStringLiteral("company_place"));
        p.address = q.FieldAsString(QStringLiteral("address"));
        p.dds = q.FieldAsString(QStringLiteral("dds"));
        p.face = q.FieldAsString(QStringLiteral("face"));
        p.dds_percent = int(q.FieldAsInteger(QStringLiteral("dds_percent")));
        p.phone = q.FieldAsString(QStringLiteral("phone"));
        p.gsm = q.FieldAsString(QStringLiteral("gsm"));
        p.mail = q.FieldAsString(QStringLiteral("mail"));
        p.mail_accounter = q.FieldAsString(QStringLiteral("mail_accounter"));
        p.address_mail = q.FieldAsString(QStringLiteral("address_mail"));
        p.creator = q.FieldAsString(QStringLiteral("creator"));
        p.place = q.FieldAsString(QStringLiteral("place"));
        p.payment_method = PaymentMethodFromInt(int(q.FieldAsInteger(QStringLiteral("payment_method"))));
        p.account_id = q.FieldAsInteger(QStringLiteral("account_id"));
        p.measure_id = q.FieldAsInteger(QStringLiteral("measure_id"));
        // A zero unit id is replaced by kDefaultMeasureId.
        if (p.measure_id == 0)
            p.measure_id = kDefaultMeasureId;
        p.logo_file = q.FieldAsString(QStringLiteral("logo_file"));
        p.protocol_type = int(q.FieldAsInteger(QStringLiteral("protocol_type")));
        p.null_values = q.FieldAsString(QStringLiteral("null_values"));
        p.null_value_categories = q.FieldAsString(QStringLiteral("null_value_categories"));
        p.Series[0] = {q.FieldAsString(QStringLiteral("invoice_number")),
                       q.FieldAsString(QStringLiteral("proinvoice_number")),
                       q.FieldAsString(QStringLiteral("receipt_number")),
                       q.FieldAsString(QStringLiteral("protocol_number"))};
        p.rep_invoices = q.FieldAsBoolean(QStringLiteral("rep_invoices"));
        p.rep_invoices_credit = q.FieldAsBoolean(QStringLiteral("rep_invoices_credit"));
        p.rep_invoices_debit = q.FieldAsBoolean(QStringLiteral("rep_invoices_debit"));
        p.rep_proinvoices = q.FieldAsBoolean(QStringLiteral("rep_proinvoices"));
        p.rep_receipts = q.FieldAsBoolean(QStringLiteral("rep_receipts"));
        p.rep_protocols = q.FieldAsBoolean(QStringLiteral("rep_protocols"));
        p.rep_period = int(q.FieldAsInteger(QStringLiteral("rep_period")));
        p.rep_client_id = q.FieldAsInteger(QStringLiteral("rep_client_id"));
        p.rep_payment_bank = q.FieldAsBoolean(QStringLiteral("rep_payment_bank"));
        p.rep_payment_cash = q.FieldAsBoolean(QStringLiteral("rep_payment_cash"));
        MoveLogoToDataDir(p.logo_file);
    }
    q.Close();
    // Each series from 1 to 4 comes from the numbers row whose numbers column equals the series;
    // series 3, for example, reads WHERE numbers = 3. A missing row gives four empty texts.
    for (int series = 1; series <= 4; ++series) {
        q.Open(QStringLiteral("SELECT invoice_number, proinvoice_number, receipt_number, protocol_number "
                              "FROM numbers WHERE numbers = %1")
                   .arg(series),
               true);
        p.Series[series] = q.Eof() ? TSeriesNumbers{}
                                   : TSeriesNumbers{q.FieldAsString(QStringLiteral("invoice_number")),
                                                    q.FieldAsString(QStringLiteral("proinvoice_number")),
                                                    q.FieldAsString(QStringLiteral("receipt_number")),
                                                    q.FieldAsString(QStringLiteral("protocol_number"))};
        q.Close();
    }
}

void LoadCompanyOptions()
{
    if (!DB)
        throw EDatabaseError(QStringLiteral("Няма връзка с базата с данни."));
    DB->LoadCompanyOptions();
}

// Writes the given columns of the options row in one statement. The three lists must be non-empty
// and of equal length, and every column must be in OptionColumns. Otherwise EDatabaseError is
// thrown before any SQL runs.
void SetOptions(TDB &db, const QStringList &columns, const QVariantList &values, const QList<TFieldType> &types)
{
    if (columns.isEmpty() || columns.size() != values.size() || columns.size() != types.size())
        throw EDatabaseError(QStringLiteral("Непълен списък от настройки за запис."));
    for (const QString &column : columns) {
        if (!OptionColumns().contains(column))
            throw EDatabaseError(QStringLiteral("Непозната колона на настройките: %1").arg(column));
    }
    db.Query.Open(QStringLiteral("SELECT name FROM options"), true);
    // Whether a row exists decides between UPDATE and INSERT. The UPDATE has no WHERE clause, so
    // it applies to every row of options.
    const bool exists = !db.Query.Eof();
    db.Query.Close();
    QStringList placeholders;
    QStringList assignments;
    // Each column binds to a parameter of its own name. For the columns name and dds, the
    // statement is UPDATE options SET name = :name, dds = :dds, or INSERT INTO options (name, dds)
    // VALUES (:name, :dds).
    for (const QString &column : columns) {
        placeholders.append(QLatin1Char(':') + column);
        assignments.append(column + QStringLiteral(" = :") + column);
    }
    if (exists)
        db.AuxQuery.SetSQL(QStringLiteral("UPDATE options SET %1").arg(assignments.join(QStringLiteral(", "))));
    else
        db.AuxQuery.SetSQL(QStringLiteral("INSERT INTO options (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // Values are bound by name with their matching field type, pairing the three lists by
    // position.
    for (qsizetype i = 0; i < columns.size(); ++i)
        db.AuxQuery.SetParamTyped(columns[i], values[i], types[i]);
    db.AuxQuery.Execute();
}

// The same write on the global DB; throws EDatabaseError when no connection exists.
void SetOptions(const QStringList &columns, const QVariantList &values, const QList<TFieldType> &types)
{
    if (!DB)
        throw EDatabaseError(QStringLiteral("Няма връзка с базата с данни."));
    SetOptions(*DB, columns, values, types);
}

void SetOptionInteger(const QString &column, qint64 value)
{
    SetOptions({column}, {value}, {TFieldType::ftInteger});
}

void SetOptionText(const QString &column, const QString &value)
{
    SetOptions({column}, {value}, {TFieldType::ftString});
}
