/*
 * Creates documents from others, copies their rows and store movements, annuls, marks as paid and
 * deletes invoices, proformas, receipts, protocols and payment documents, all through the
 * database's auxiliary query. Column lists drive reading and writing: ReadRecord reads a source
 * header into a name-to-value map, NewHeader and ConvertRows reshape it, and Insert writes it,
 * using the same names as columns and bound parameters. CreateDocumentFrom holds the target type's
 * number lock and one transaction around numbering, insertion, row copying and stock movements,
 * committing only after all of them succeed. Refused input and database failures surface as
 * EDatabaseError.
 */
#include "domain/DocumentOperations.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentSums.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/StoreLedger.h"
#include "domain/Vat.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <optional>

namespace {

using TValues = QHash<QString, QVariant>;

// The columns every header table has; HeaderColumns adds the ones specific to a type, and
// numbers_id is dropped again when a source is read.
const QStringList &CommonHeaderColumns()
{
    static const QStringList columns = {
        QStringLiteral("numbers_id"),  QStringLiteral("doc_number"),        QStringLiteral("doc_date"),
        QStringLiteral("place"),       QStringLiteral("cl_id"),             QStringLiteral("cl_name"),
        QStringLiteral("cl_place"),    QStringLiteral("cl_address"),        QStringLiteral("cl_eik"),
        QStringLiteral("cl_dds"),      QStringLiteral("cl_face"),           QStringLiteral("cl_phone"),
        QStringLiteral("face"),        QStringLiteral("reason"),            QStringLiteral("sum_all"),
        QStringLiteral("dds_percent"), QStringLiteral("dds"),               QStringLiteral("sum_dds"),
        QStringLiteral("receiver"),    QStringLiteral("creator"),           QStringLiteral("anul"),
        QStringLiteral("group_ids"),   QStringLiteral("paid"),              QStringLiteral("retail_sum_all"),
        QStringLiteral("retail_dds"),  QStringLiteral("retail_sum_dds"),    QStringLiteral("null_value"),
        QStringLiteral("currency_fixing_eur"), QStringLiteral("payment_note"), QStringLiteral("currency"),
        QStringLiteral("cl_country"),
    };
    return columns;
}

// The payment panel columns, present only on invoice and proforma tables and copied as one block
// by NewHeader.
const QStringList &PaymentColumns()
{
    static const QStringList columns = {QStringLiteral("payment_method_id"), QStringLiteral("account_id"),
                                        QStringLiteral("iban"),              QStringLiteral("bank"),
                                        QStringLiteral("bank_id"),           QStringLiteral("bic"),
                                        QStringLiteral("pay_until"),         QStringLiteral("pay_until_str")};
    return columns;
}

// Everything a new document takes from its source unchanged; number, date, annulled and paid
// state, currency and numbering are set afresh by NewHeader, and the retail sums are not copied at
// all but filled by the currency handling in CreateDocumentFrom.
const QStringList &CopiedColumns()
{
    static const QStringList columns = {
        QStringLiteral("place"),     QStringLiteral("cl_id"),       QStringLiteral("cl_name"),
        QStringLiteral("cl_place"),  QStringLiteral("cl_address"),  QStringLiteral("cl_eik"),
        QStringLiteral("cl_dds"),    QStringLiteral("cl_face"),     QStringLiteral("cl_phone"),
        QStringLiteral("face"),      QStringLiteral("reason"),      QStringLiteral("sum_all"),
        QStringLiteral("dds_percent"), QStringLiteral("dds"),       QStringLiteral("sum_dds"),
        QStringLiteral("currency_fixing_eur"), QStringLiteral("null_value"), QStringLiteral("group_ids"),
        QStringLiteral("payment_note"), QStringLiteral("receiver"), QStringLiteral("creator"),
        QStringLiteral("cl_country"),
    };
    return columns;
}

// The header columns of a type's table, without id and added.
QStringList HeaderColumns(TDocType type)
{
    // Example: Invoice gets the common columns plus doc_kind, the proforma fields, returns_goods,
    // event_date and the payment columns; Proforma gets only event_date and the payment columns;
    // Receipt and Protocol get the common list alone.
    QStringList columns = CommonHeaderColumns();
    if (type == TDocType::Invoice)
        columns << QStringLiteral("doc_kind") << QStringLiteral("proinvoice_number") << QStringLiteral("proinvoice_date")
                << QStringLiteral("returns_goods");
    if (type == TDocType::Invoice || type == TDocType::Proforma)
        columns << QStringLiteral("event_date") << PaymentColumns();
    return columns;
}

// Type 0 has the short column set and any other value the long one; ClonePaymentDocument calls
// this only with 0 or 1.
const QStringList &PaymentDocumentColumns(int documentType)
{
    static const QStringList note = {
        QStringLiteral("document_type"), QStringLiteral("bank"),         QStringLiteral("office"),
        QStringLiteral("address"),       QStringLiteral("date_send"),    QStringLiteral("client_name"),
        QStringLiteral("client_iban"),   QStringLiteral("company_name"), QStringLiteral("company_eik"),
        QStringLiteral("document_sum"),  QStringLiteral("document_currency"), QStringLiteral("reason"),
        QStringLiteral("company_phone")};
    static const QStringList order = {
        QStringLiteral("document_type"),   QStringLiteral("bank"),          QStringLiteral("office"),
        QStringLiteral("address"),         QStringLiteral("date_send"),     QStringLiteral("date_from"),
        QStringLiteral("date_to"),         QStringLiteral("date_start"),    QStringLiteral("client_name"),
        QStringLiteral("client_iban"),     QStringLiteral("client_foreigner"), QStringLiteral("client_eik"),
        QStringLiteral("client_payment"),  QStringLiteral("company_name"),  QStringLiteral("company_foreigner"),
        QStringLiteral("company_eik"),     QStringLiteral("company_iban"),  QStringLiteral("company_phone"),
        QStringLiteral("company_payment"), QStringLiteral("document_sum"),  QStringLiteral("document_currency"),
        QStringLiteral("reason"),          QStringLiteral("notes"),         QStringLiteral("bank_tax"),
        QStringLiteral("payment_system")};
    return documentType == 0 ? note : order;
}

void RequireId(qint64 id)
{
    // Zero and negative ids are refused before any SQL text is built from them.
    if (id <= 0)
        throw EDatabaseError(QStringLiteral("Невалиден идентификатор на документ: %1").arg(id));
}

// One row read whole; empty when there is none.
std::optional<TValues> ReadRecord(TDB &db, const QString &sql, const QStringList &columns)
{
    // The auxiliary query is shared with Insert and the other helpers, so this one closes it on
    // both paths before returning.
    TQuery &q = db.AuxQuery;
    q.Open(sql);
    if (q.Eof()) {
        q.Close();
        return std::nullopt;
    }
    TValues values;
    for (const QString &column : columns)
        values.insert(column, q.FieldValue(column));
    q.Close();
    return values;
}

void Insert(TDB &db, const QString &table, const QStringList &columns, const TValues &values)
{
    QStringList params;
    for (const QString &column : columns)
        params << QLatin1Char(':') + column;
    TQuery &q = db.AuxQuery;
    // Table and column names are spliced into the text and values only bound; columns and params
    // come from one list, so for columns a, b the text is "INSERT INTO t (a, b) VALUES (:a, :b)".
    q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                    params.join(QStringLiteral(", "))));
    for (const QString &column : columns)
        q.SetParam(column, values.value(column));
    q.Execute();
}

QString DateOnly(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return DbDateText(value.toDateTime().date());
    if (value.typeId() == QMetaType::QDate)
        return DbDateText(value.toDate());
    // Any other value is taken as text and cut to its first ten characters, the "yyyy-MM-dd" part
    // of a text such as "2024-03-05 10:00:00".
    return value.toString().left(10);
}

bool IsEmptyValue(const QVariant &value)
{
    // A null value and a text of only blanks both count as empty.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The header of the new document, by the rules of the mode, made at `now`.
TValues NewHeader(TDocType s, int m, TDocType t, const TValues &source, const QString &number, const QDateTime &now)
{
    // Every header column starts as a null value, so a column no rule below sets is written as
    // NULL.
    const QVariant none;
    const QString today = DbDateText(now.date());
    TValues values;
    for (const QString &column : HeaderColumns(t))
        values.insert(column, none);
    // added is not among HeaderColumns; CreateDocumentFrom appends it to the insert's column list.
    values[QStringLiteral("added")] = DbDateTimeText(now);

    values[QStringLiteral("numbers_id")] = SysSettings.used_numbers;
    // The number text is stored as an integer, so a padded text such as "0000000042" is written as
    // 42.
    values[QStringLiteral("doc_number")] = number.toLongLong();
    values[QStringLiteral("doc_date")] = today;
    values[QStringLiteral("anul")] = 0;
    // A new document made from another is unpaid unless it takes the source's state.
    values[QStringLiteral("paid")] = int(TPaidState::NotPaid);
    for (const QString &column : CopiedColumns())
        values[column] = source.value(column);
    // The new document always takes the company's current currency, not the source's;
    // CreateDocumentFrom converts the rows when the two differ.
    values[QStringLiteral("currency")] = CurrencyCode(AmountCurrency());

    // The target is an invoice when it is made as one, or when an invoice is cloned.
    const bool invoiceTarget = m == kMakeInvoice || (m == kCloneDocument && s == TDocType::Invoice);
    if (invoiceTarget) {
        // Only an invoice source passes on its kind; any other source gives kind 0.
        values[QStringLiteral("doc_kind")] = s == TDocType::Invoice ? source.value(QStringLiteral("doc_kind")).toInt() : 0;
        const QVariant returns = source.value(QStringLiteral("returns_goods"));
        // returns_goods is 1 unless an invoice source has a stored value for it.
        values[QStringLiteral("returns_goods")] = s == TDocType::Invoice && !returns.isNull() ? returns.toInt() : 1;
        // The paid state comes over from an invoice or proforma source; from a receipt or protocol
        // the new invoice stays unpaid.
        if (s != TDocType::Receipt && s != TDocType::Protocol)
            values[QStringLiteral("paid")] = source.value(QStringLiteral("paid"));
        // An invoice made from a proforma records that proforma's number and date; an invoice made
        // from an invoice keeps the proforma reference it had, with an empty date written as NULL.
        if (s == TDocType::Proforma) {
            values[QStringLiteral("proinvoice_number")] = source.value(QStringLiteral("doc_number"));
            values[QStringLiteral("proinvoice_date")] = DateOnly(source.value(QStringLiteral("doc_date")));
        } else if (s == TDocType::Invoice && !IsEmptyValue(source.value(QStringLiteral("proinvoice_number")))) {
            values[QStringLiteral("proinvoice_number")] = source.value(QStringLiteral("proinvoice_number"));
            const QString date = DateOnly(source.value(QStringLiteral("proinvoice_date")));
            values[QStringLiteral("proinvoice_date")] = date.isEmpty() ? none : QVariant(date);
        }
    }
    // Given the five modes TargetType accepts, every invoice or proforma target gets today as its
    // event date instead of the source's.
    if ((m == kMakeInvoice || m == kCloneDocument || m == kMakeProforma) && (t == TDocType::Invoice || t == TDocType::Proforma))
        values[QStringLiteral("event_date")] = today;
    const bool sourceHasPayment = s == TDocType::Invoice || s == TDocType::Proforma;
    // Payment columns come only from an invoice or proforma source, and not when a receipt or
    // protocol is made, since their tables lack them.
    if ((m == kMakeInvoice || m == kMakeProforma || (m == kCloneDocument && sourceHasPayment)) && sourceHasPayment) {
        for (const QString &column : PaymentColumns())
            values[column] = source.value(column);
    }
    return values;
}

// A source in another currency than the new document's: its rows' prices converted, the sums
// made again from them.
void ConvertRows(QList<TArticleObject> &rows, TValues &header, TCurrency from, TCurrency to)
{
    // Prices are converted one by one at the fixed rate and rounded to the cent, so the sums below
    // come from the rounded prices: a price of 10.00 BGN becomes 5.11 EUR.
    for (TArticleObject &row : rows)
        row.Price = ConvertAmount(row.Price, from, to);
    // The VAT percent here was copied from the source by NewHeader.
    const int rate = header.value(QStringLiteral("dds_percent")).toInt();
    const TDocumentSums sums = SumsOfRows(rows, rate);
    header[QStringLiteral("sum_all")] = sums.TaxBase;
    header[QStringLiteral("dds")] = sums.Vat;
    header[QStringLiteral("sum_dds")] = sums.AmountDue;
    // For a euro target CreateDocumentFrom copies these sums into the retail columns itself.
    if (to == TCurrency::EUR)
        return;
    // A leva target gets retail totals from the rows' PriceRetail, which the conversion above
    // leaves as read: the base is rounded to the cent, VAT is taken from that base, and the total
    // is rounded again.
    double euro = 0;
    for (const TArticleObject &row : rows)
        euro += row.Quantity * row.PriceRetail;
    const double euroBase = RoundTo(euro, 2);
    const double euroVat = VatAmount(euroBase, rate);
    header[QStringLiteral("retail_sum_all")] = euroBase;
    header[QStringLiteral("retail_dds")] = euroVat;
    header[QStringLiteral("retail_sum_dds")] = RoundTo(euroBase + euroVat, 2);
}

// The stored part of CopyDocumentRows, on rows already read.
void WriteCopiedRows(TDB &db, const QList<TArticleObject> &rows, TDocType sourceType, int mode, bool copyRows,
                     TDocType targetType, qint64 targetId)
{
    // With copyRows false the rows are skipped, but the movements below are still written.
    if (copyRows) {
        TQuery &q = db.AuxQuery;
        // A clone writes into the source type's row table and a conversion into the target type's;
        // for a clone these agree, as TargetType returns the source type.
        const QString table = RowTable(mode == kCloneDocument ? sourceType : targetType);
        for (int i = 0; i < rows.size(); ++i) {
            const TArticleObject &row = rows[i];
            q.SetSQL(QStringLiteral("INSERT INTO %1 (doc_id, row_index, article_id, article_name, quantity, "
                                    "measure_id, price, price_retail, discount) VALUES (:doc_id, :row_index, "
                                    ":article_id, :article_name, :quantity, :measure_id, :price, :price_retail, "
                                    ":discount)")
                         .arg(table));
            q.SetParam(QStringLiteral("doc_id"), targetId);
            // row_index is renumbered from 0 in the order read, so gaps in the source's indexes
            // close up.
            q.SetParam(QStringLiteral("row_index"), i);
            q.SetParam(QStringLiteral("article_id"), row.ID);
            q.SetParam(QStringLiteral("article_name"), row.Name);
            q.SetParam(QStringLiteral("quantity"), row.Quantity);
            q.SetParam(QStringLiteral("measure_id"), row.MeasureID);
            q.SetParam(QStringLiteral("price"), row.Price);
            q.SetParam(QStringLiteral("price_retail"), row.PriceRetail);
            q.SetParam(QStringLiteral("discount"), row.Discount);
            q.Execute();
        }
    }

    // A conversion moves the goods only when its source did not move them already.
    const bool clone = mode == kCloneDocument;
    // Example: a receipt that moved the goods, made into an invoice, writes no movements, while a
    // proforma made into an invoice writes them; whether a receipt moves stock depends on the
    // setting read at this moment.
    if (DocumentMovesStock(targetType) && (clone || !DocumentMovesStock(sourceType)))
        WriteDocumentMovements(db, clone ? sourceType : targetType, targetId, true);
}

QString CreationLogLine(TDocType type)
{
    switch (type) {
    case TDocType::Invoice:
        return QStringLiteral("Създаване на фактура");
    case TDocType::Proforma:
        return QStringLiteral("Създаване на проформа-фактура");
    case TDocType::Receipt:
        return QStringLiteral("Създаване на стокова разписка");
    default:
        return QStringLiteral("Създаване на протокол");
    }
}

} // namespace

bool DocumentMovesStock(TDocType type)
{
    // Proformas never move stock; receipts move it only while save_receipt_store_info is on, read
    // at each call.
    return type == TDocType::Invoice || type == TDocType::Protocol || (type == TDocType::Receipt && SysSettings.save_receipt_store_info);
}

TDocType TargetType(TDocType sourceType, int mode)
{
    switch (mode) {
    case kMakeInvoice:
        return TDocType::Invoice;
    case kCloneDocument:
        return sourceType;
    case kMakeReceipt:
        return TDocType::Receipt;
    case kMakeProtocol:
        return TDocType::Protocol;
    case kMakeProforma:
        return TDocType::Proforma;
    default:
        // An unknown mode stops creation before the log line and before any query.
        throw EDatabaseError(QStringLiteral("Непознат начин на създаване на документ: %1").arg(mode));
    }
}

TOutcome CreateDocumentFrom(TDB &db, TDocType sourceType, qint64 sourceId, int mode, TNewDocument *created)
{
    RequireType(sourceType);
    RequireId(sourceId);
    const TDocType targetType = TargetType(sourceType, mode);
    Log.Write(CreationLogLine(sourceType));

    QStringList sourceColumns = HeaderColumns(sourceType);
    // numbers_id is not read from the source, since NewHeader sets it from the settings.
    sourceColumns.removeAll(QStringLiteral("numbers_id"));
    const auto source =
        ReadRecord(db, QStringLiteral("SELECT * FROM %1 WHERE id = %2").arg(HeaderTable(sourceType)).arg(sourceId),
                   sourceColumns);
    // A missing source is thrown as an error rather than returned as a failed outcome.
    if (!source)
        throw EDatabaseError(QStringLiteral("Документът (%1 %2) не е намерен.").arg(DocTypeName(sourceType, false)).arg(sourceId));

    TNewDocument result;
    result.Type = targetType;
    {
        // The outcome is told after the lock is given back: another desk may be waiting for it.
        TNumberLock lock(db, targetType);
        // The transaction is declared after the lock, so at the closing brace it ends first and
        // the lock is given back last.
        TTransaction transaction(db);
        result.Number = NextNumber(db, targetType, SysSettings.used_numbers);
        // A number too long for its field ends the block with nothing written and the transaction
        // never committed; the failure is told only after the lock is gone.
        if (IsNumberTooLong(result.Number)) {
            result.Number.clear();
        } else {
            // The header and its movements carry one reading of the program's clock.
            const QDateTime now = QDateTime::currentDateTime();
            // added goes last in the list so that Insert binds the timestamp NewHeader set.
            const QStringList columns = HeaderColumns(targetType) << QStringLiteral("added");
            TValues header = NewHeader(sourceType, mode, targetType, *source, result.Number, now);
            // The rows are read into a local list and may be converted before they are written to
            // the new document; the source's stored rows stay as they are.
            QList<TArticleObject> rows = ReadDocumentRows(db, sourceType, sourceId);
            const TCurrency sourceCurrency = CurrencyFromCode(source->value(QStringLiteral("currency")).toString());
            const TCurrency currency = AmountCurrency();
            if (sourceCurrency != currency)
                ConvertRows(rows, header, sourceCurrency, currency);
            // For a euro document the retail columns mirror the header's own sums, whether those
            // were converted or copied.
            if (currency == TCurrency::EUR) {
                header[QStringLiteral("retail_sum_all")] = header.value(QStringLiteral("sum_all"));
                header[QStringLiteral("retail_dds")] = header.value(QStringLiteral("dds"));
                header[QStringLiteral("retail_sum_dds")] = header.value(QStringLiteral("sum_dds"));
            }
            Insert(db, HeaderTable(targetType), columns, header);
            // The id is read from the same auxiliary query right after the insert, before anything
            // else runs on it.
            result.ID = db.AuxQuery.LastInsertId();
            if (result.ID <= 0)
                throw EDatabaseError(QStringLiteral("Базата не върна номера на новия документ."));
            // Rows are always copied here; whether goods move follows the rules in
            // WriteCopiedRows.
            WriteCopiedRows(db, rows, sourceType, mode, true, targetType, result.ID);
            transaction.Commit();
        }
    }
    // An empty number marks only the too-long case, since every other failure was thrown.
    if (result.Number.isEmpty())
        return TOutcome::Failed(kMaxNumberMessage);
    // created may be null when the caller needs only the outcome.
    if (created)
        *created = result;
    return TOutcome::Done();
}

QList<TArticleObject> ReadDocumentRows(TDB &db, TDocType type, qint64 docId)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT row_index, article_name, quantity, measure_id, price, price_retail, article_id, "
                          "discount FROM %1 WHERE doc_id = %2 ORDER BY row_index")
               .arg(RowTable(type))
               .arg(docId));
    QList<TArticleObject> rows;
    for (; !q.Eof(); q.Next()) {
        TArticleObject row;
        row.ID = q.FieldAsInteger(QStringLiteral("article_id"));
        row.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
        row.Name = q.FieldAsString(QStringLiteral("article_name"));
        row.Price = q.FieldAsFloat(QStringLiteral("price"));
        row.PriceRetail = q.FieldAsFloat(QStringLiteral("price_retail"));
        row.Quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        row.Discount = q.FieldAsFloat(QStringLiteral("discount"));
        // StoreQuantity starts equal to the quantity read.
        row.StoreQuantity = row.Quantity;
        rows.append(row);
    }
    q.Close();
    return rows;
}

bool CopyDocumentRows(TDB &db, TDocType sourceType, TDocKind, qint64 sourceId, int mode, bool copyRows,
                      const QString &, TDocType targetType, qint64 targetId, const QDateTime &)
{
    RequireType(sourceType);
    RequireType(targetType);
    RequireId(sourceId);
    RequireId(targetId);
    // Reading the source rows and writing the copies run in one transaction, committed after both.
    TTransaction transaction(db);
    const QList<TArticleObject> rows = ReadDocumentRows(db, sourceType, sourceId);
    WriteCopiedRows(db, rows, sourceType, mode, copyRows, targetType, targetId);
    transaction.Commit();
    return true;
}

void RemoveStoreMovements(TDB &db, qint64 id, TDocType type, TDocKind)
{
    RequireType(type);
    RequireId(id);
    TTransaction transaction(db);
    RemoveDocumentMovements(db, type, id);
    transaction.Commit();
}

TOutcome DeleteDocument(TDB &db, qint64 id, TDocType type, TDocKind kind)
{
    RequireType(type);
    RequireId(id);
    TTransaction transaction(db);
    // Movements, header and rows are all removed inside the one transaction, the movements first.
    RemoveStoreMovements(db, id, type, kind);
    db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(HeaderTable(type)).arg(id));
    db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE doc_id = %2").arg(RowTable(type)).arg(id));
    transaction.Commit();
    return TOutcome::Done();
}

TOutcome DeletePaymentDocument(TDB &db, qint64 id)
{
    RequireId(id);
    // A single statement, run without a transaction of its own.
    db.ExecuteSQL(QStringLiteral("DELETE FROM payment_documents WHERE id = %1").arg(id));
    return TOutcome::Done();
}

TOutcome ToggleAnnul(TDB &db, TDocumentLiteObject &document)
{
    RequireType(document.DocType);
    RequireId(document.ID);
    TTransaction transaction(db);
    // The flag passed to WriteDocumentMovements below is true only when the document was annulled
    // before this call and its type moves stock.
    db.ExecuteSQL(QStringLiteral("UPDATE %1 SET anul = %2 WHERE id = %3")
                      .arg(HeaderTable(document.DocType))
                      .arg(document.Annulled ? 0 : 1)
                      .arg(document.ID));
    // Annulled, the document counts nowhere; restored, its goods move again as when it was saved.
    WriteDocumentMovements(db, document.DocType, document.ID, document.Annulled && DocumentMovesStock(document.DocType));
    transaction.Commit();
    // The object's flag flips only after the commit, so an error thrown earlier leaves it as it
    // was.
    document.Annulled = !document.Annulled;
    return TOutcome::Done();
}

void SetPaid(TDB &db, qint64 id, TPaidState value, TDocType type)
{
    RequireType(type);
    RequireId(id);
    // The state is checked before its number is put into the SQL text.
    if (!IsPaidState(value))
        throw EDatabaseError(QStringLiteral("Непознато състояние на плащане: %1").arg(int(value)));
    db.ExecuteSQL(
        QStringLiteral("UPDATE %1 SET paid = %2 WHERE id = %3").arg(HeaderTable(type)).arg(int(value)).arg(id));
}

bool ClonePaymentDocument(TDB &db, const TPaymentDocumentLiteObject &document, qint64 *newId)
{
    Log.Write(QStringLiteral("Клониране на платежен документ!"));
    RequireId(document.ID);
    // Only types 0 and 1 are cloned; any other type returns false without touching the table.
    if (document.DocumentType != 0 && document.DocumentType != 1)
        return false;
    const QStringList &columns = PaymentDocumentColumns(document.DocumentType);
    // The type is part of the WHERE clause, so an id stored with another type is not found and the
    // call returns false.
    auto values = ReadRecord(db,
                             QStringLiteral("SELECT * FROM payment_documents WHERE (id = %1) AND (document_type = %2)")
                                 .arg(document.ID)
                                 .arg(document.DocumentType),
                             columns);
    if (!values)
        return false;
    (*values)[QStringLiteral("date_send")] = DbDateText(QDate::currentDate());
    (*values)[QStringLiteral("document_sum")] = RoundTo(values->value(QStringLiteral("document_sum")).toDouble(), 2);
    // The copy is dated today, its sum rounded to the cent and its period dates cleared; for type
    // 0 those three columns are not in the list, so Insert never binds them.
    for (const QString &column : {QStringLiteral("date_from"), QStringLiteral("date_to"), QStringLiteral("date_start")})
        (*values)[column] = QVariant();
    TTransaction transaction(db);
    Insert(db, QStringLiteral("payment_documents"), columns, *values);
    // The new id is read before the commit from the query Insert used.
    const qint64 id = db.AuxQuery.LastInsertId();
    transaction.Commit();
    // newId may be null when the caller needs only success.
    if (newId)
        *newId = id;
    return true;
}
