/*
 * Keeps the list of one document type: it builds a filtered and ordered SELECT over the type's
 * header table, loads the rows into entries and sums the footer totals. SetListType sets the type
 * and resets the period from the stored dates. Load then runs Statement with BindFilter's
 * parameters, fills the entries, and calls SumTotals and ReadLastID in that order. The row
 * commands check the row index against entries, ask the user where needed, call the domain
 * routines on db, and then bring the entries, totals or lastId in line where the change touches
 * them. Each use of the shared db.Query is opened and closed inside one method.
 */
#include "documents/DocsList.h"

#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "documents/DocumentCommands.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/DocumentSums.h"
#include "domain/DocumentTypes.h"
#include "domain/StoreLedger.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"

#include <algorithm>

namespace {

// Parses a "dd.MM.yyyy" text, moves it by daysAfter days and gives the database's date text. The
// upper bound passes 1, so a filter up to day D binds D+1, and Statement's strict "<" keeps any
// time on day D.
QString DateParam(const QString &text, int daysAfter)
{
    return DbDateText(ParseDate(text).addDays(daysAfter));
}

// Opening words of Convert's success message. Any target not listed here, Protocol among them,
// gets the protocol title.
QString ConvertedTitle(TDocType targetType)
{
    switch (targetType) {
    case TDocType::Invoice:
        return QStringLiteral("Фактура № ");
    case TDocType::Proforma:
        return QStringLiteral("Проформа-фактура № ");
    case TDocType::Receipt:
        return QStringLiteral("Стокова разписка № ");
    default:
        return QStringLiteral("Протокол № ");
    }
}

} // namespace

// Indexed by TSortField. The order matches SortColumn's columns one for one, so the selector's
// index can be stored directly in SortField.
const QStringList &TDocsList::SortFieldNames()
{
    static const QStringList names = {QStringLiteral("номер"),          QStringLiteral("дата"),
                                      QStringLiteral("клиент"),         QStringLiteral("данъчна основа"),
                                      QStringLiteral("ДДС"),            QStringLiteral("общо"),
                                      QStringLiteral("плащане")};
    return names;
}

const QStringList &TDocsList::DirectionNames()
{
    static const QStringList names = {QStringLiteral("възходящо"), QStringLiteral("низходящо")};
    return names;
}

// An index outside the list falls back to "id", so even a bad stored field gives a valid ORDER BY:
// SortColumn(9) gives "id". The number sort is therefore an id sort.
QString TDocsList::SortColumn(int field)
{
    static const QStringList columns = {QStringLiteral("id"),      QStringLiteral("doc_date"), QStringLiteral("cl_name"),
                                        QStringLiteral("sum_all"), QStringLiteral("dds"),      QStringLiteral("sum_dds"),
                                        QStringLiteral("paid")};
    return columns.value(field, columns.first());
}

int TDocsList::SortFieldOfColumn(int column)
{
    // List columns 0 to 6 equal the sort fields one to one. Column 7, the notes, and any other
    // value give -1.
    return column >= 0 && column < kSortFieldCount ? column : -1;
}

QString TDocsList::PaidText(TPaidState paid)
{
    switch (paid) {
    case TPaidState::Paid:
        return QStringLiteral("Да");
    case TPaidState::PartlyPaid:
        return QStringLiteral("Частично");
    case TPaidState::NotPaid:
        break;
    }
    // NotPaid breaks out to this shared "-", and so does any value outside the enum.
    return QStringLiteral("-");
}

void TDocsList::SetListType(TDocType newType)
{
    DocTypeStem(newType); // refuses an unknown type before it reaches any statement
    type = newType;
    // The type must already be set here, because SetDefaultPeriod reads the MAX date from the new
    // type's header table.
    SetDefaultPeriod();
}

void TDocsList::SetDefaultPeriod()
{
    TQuery &q = db.Query;
    // MAX runs over every document of the type, not only the current series or the filter.
    q.Open(QStringLiteral("SELECT MAX(doc_date) AS doc_last_date FROM %1").arg(HeaderTable(type)));
    const QDateTime last = q.FieldAsDateTime(QStringLiteral("doc_last_date"));
    q.Close();
    // If no valid date comes back, as with an empty table, today stands in. So a last document in
    // March of some year gives "01.01." of that year to that day.
    const QDate lastDate = last.isValid() ? last.date() : QDate::currentDate();
    DateFrom = QStringLiteral("01.01.") + QString::number(lastDate.year());
    DateTo = FormatDate(lastDate);
}

void TDocsList::SortByColumn(int column)
{
    // A click on the notes column gives -1 and leaves both the field and the direction as they
    // are.
    const int field = SortFieldOfColumn(column);
    if (field < 0)
        return;
    SortField = field;
    // Each accepted click flips the direction, even when it also changes the field. From an
    // ascending sort, a click on another column sorts that column descending.
    Descending = !Descending;
}

QString TDocsList::Statement(const QString &select) const
{
    // The series condition is always present, with used_numbers written into the text. The other
    // conditions appear only when their text is set, and BindFilter must bind exactly those
    // placeholders, using the same emptiness tests.
    QStringList conditions = {QStringLiteral("(numbers_id = %1)").arg(SysSettings.used_numbers)};
    if (!SearchText.isEmpty()) {
        // The local file keeps numbers as REAL, whose text ends in ".0": match the whole number.
        const QString number = db.IsSQLite() ? QStringLiteral("CAST(doc_number AS INTEGER)") : QStringLiteral("doc_number");
        conditions << QStringLiteral("((%1 LIKE :search1) OR (cl_eik LIKE :search2) OR (cl_name LIKE :search3))").arg(number);
    }
    if (!DateFrom.isEmpty())
        conditions << QStringLiteral("(doc_date >= :date_from)");
    // Dates may carry a time: "up to the day" is "before the next day".
    if (!DateTo.isEmpty())
        conditions << QStringLiteral("(doc_date < :date_to)");
    const QString direction = Descending ? QStringLiteral(" DESC") : QString();
    const QString column = SortColumn(SortField);
    // Only the client column goes through DB->Collated. The other columns order by their raw
    // values.
    QString order = (SortField == kByClient ? DB->Collated(column) : column) + direction;
    // Any field but the number can tie, so id follows in the same direction to keep equal dates or
    // sums in a fixed order.
    if (SortField != kByNumber)
        order += QStringLiteral(", id") + direction;
    return select + QStringLiteral(" FROM ") + HeaderTable(type) + QStringLiteral(" WHERE ")
           + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order;
}

void TDocsList::BindFilter(TQuery &query) const
{
    if (!SearchText.isEmpty()) {
        // The same pattern goes into three names because each placeholder appears once in the
        // statement. A search for 12 becomes "%12%" and matches a number, EIK or name that
        // contains 12.
        const QString pattern = QLatin1Char('%') + SearchText + QLatin1Char('%');
        query.SetParam(QStringLiteral("search1"), pattern);
        query.SetParam(QStringLiteral("search2"), pattern);
        query.SetParam(QStringLiteral("search3"), pattern);
    }
    if (!DateFrom.isEmpty())
        query.SetParam(QStringLiteral("date_from"), DateParam(DateFrom, 0));
    if (!DateTo.isEmpty())
        query.SetParam(QStringLiteral("date_to"), DateParam(DateTo, 1));
}

QString TDocsList::ExportStatement() const
{
    // Shares Statement's WHERE and ORDER BY, so the caller must run BindFilter on its own query
    // before opening it.
    return Statement(QStringLiteral("SELECT id, doc_number, doc_date, cl_name, cl_place, cl_address, cl_id, cl_eik, "
                                    "cl_dds, cl_face, cl_phone, sum_all, dds, sum_dds, anul, paid, payment_note, currency"));
}

void TDocsList::Load()
{
    Log.Write(QStringLiteral("Зареждане на списък с документи (") + DocTypeName(type, false) + QLatin1Char(')'));
    QString select;
    // The column lists differ by type. Only invoices read doc_kind, and only invoices and
    // proformas read payment_method_id. The loop below reads only columns that all three lists
    // share, except doc_kind, which it reads for invoices alone.
    if (type == TDocType::Invoice)
        select = QStringLiteral("SELECT id, paid, doc_kind, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, "
                                "cl_id, sum_all, dds, sum_dds, anul, creator, payment_method_id, payment_note, currency");
    else if (type == TDocType::Proforma)
        select = QStringLiteral("SELECT id, paid, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, cl_id, "
                                "sum_all, dds, sum_dds, anul, creator, payment_method_id, payment_note, currency");
    else
        select = QStringLiteral("SELECT id, paid, doc_number, doc_date, cl_name, cl_phone, cl_eik, cl_dds, cl_id, "
                                "sum_all, dds, sum_dds, anul, creator, payment_note, currency");
    TQuery &q = db.Query;
    q.SetSQL(Statement(select));
    BindFilter(q);
    q.Open();

    // The old entries are dropped only after the query has opened. If Open fails, the previous
    // list stays.
    entries.clear();
    entries.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TDocsEntry entry;
        TDocumentLiteObject &d = entry.Document;
        d.ID = q.FieldAsInteger(QStringLiteral("id"));
        d.Number = PadDocNumber(q.FieldAsString(QStringLiteral("doc_number")));
        // The number text, padded, also serves as the document's Name.
        d.Name = d.Number;
        d.DocType = type;
        // Every non-invoice type counts as TDocKind::Invoice, so SumTotals and the model's note
        // colouring treat it as a plain document.
        d.DocKind = type == TDocType::Invoice ? DocKindFromStored(int(q.FieldAsInteger(QStringLiteral("doc_kind")))) : TDocKind::Invoice;
        d.Annulled = q.FieldAsBoolean(QStringLiteral("anul"));
        d.ClientID = q.FieldAsInteger(QStringLiteral("cl_id"));
        d.Creator = q.FieldAsString(QStringLiteral("creator"));
        d.Date = FormatDate(q.FieldAsDate(QStringLiteral("doc_date")));
        d.Paid = PaidStateFromInt(int(q.FieldAsInteger(QStringLiteral("paid"))));
        d.Currency = CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));
        entry.ClientName = q.FieldAsString(QStringLiteral("cl_name"));
        entry.SumAll = q.FieldAsFloat(QStringLiteral("sum_all"));
        entry.DDS = q.FieldAsFloat(QStringLiteral("dds"));
        entry.SumDDS = q.FieldAsFloat(QStringLiteral("sum_dds"));
        // The lite object keeps the total as text with two decimals, beside the double that the
        // entry keeps for summing.
        d.SumDDS = FormatFixed2(entry.SumDDS);
        entry.PaymentNote = q.FieldAsString(QStringLiteral("payment_note"));
        entries.append(std::move(entry));
    }
    q.Close();
    // SumTotals needs the complete entries. ReadLastID runs last because it reopens the shared
    // db.Query, which was closed just above.
    SumTotals();
    ReadLastID();
}

void TDocsList::SumTotals()
{
    // An empty list gives false and zero totals.
    hasEuroDocuments = std::any_of(entries.cbegin(), entries.cend(),
                                   [](const TDocsEntry &e) { return e.Document.Currency == TCurrency::EUR; });
    // Leva are never added to euro: with a euro document in the list every leva figure counts
    // with its euro amount at the fixed rate.
    const auto amount = [this](double value, TCurrency currency) {
        // With a euro document present, a 100 leva amount adds its euro equivalent, while a euro
        // amount passes through EuroAmount with its own currency. Without one, values add as they
        // are.
        return hasEuroDocuments ? EuroAmount(value, currency) : value;
    };
    // The totals are reset on each call, because RemoveEntry and Clear sum again from scratch.
    totalSumAll = totalDDS = totalSumDDS = 0;
    for (const TDocsEntry &entry : std::as_const(entries)) {
        // An annulled document stays in the list, marked, and counts nowhere.
        if (entry.Document.Annulled)
            continue;
        const TDocKind kind = entry.Document.DocKind;
        // Each amount first passes through CountedAmount for the document's kind, then through the
        // currency step.
        totalSumAll += amount(CountedAmount(kind, entry.SumAll), entry.Document.Currency);
        totalDDS += amount(CountedAmount(kind, entry.DDS), entry.Document.Currency);
        totalSumDDS += amount(CountedAmount(kind, entry.SumDDS), entry.Document.Currency);
    }
}

void TDocsList::ReadLastID()
{
    TQuery &q = db.Query;
    // The highest id of the type in the current series over the whole table, not only the filtered
    // entries. A row can be deleted only when that document is among the loaded entries.
    q.Open(QStringLiteral("SELECT MAX(id) AS last_id FROM %1 WHERE numbers_id = %2")
               .arg(HeaderTable(type))
               .arg(SysSettings.used_numbers));
    lastId = q.FieldAsInteger(QStringLiteral("last_id"));
    q.Close();
}

QString TDocsList::FooterCount() const
{
    return QStringLiteral("Общо документи: %1").arg(entries.size());
}

QString TDocsList::FooterSums() const
{
    // The caption switches to the euro form exactly when SumTotals converted the sums.
    return (hasEuroDocuments ? QStringLiteral("Общо (в евро): ") : QStringLiteral("Общо: ")) + FormatFixed2(totalSumAll)
           + QStringLiteral("   ") + FormatFixed2(totalDDS)
           + QStringLiteral("   ") + FormatFixed2(totalSumDDS);
}

bool TDocsList::CanDelete(int row) const
{
    // Only the row whose id equals lastId qualifies. If that document is filtered out, no row can
    // be deleted.
    return row >= 0 && row < entries.size() && entries[row].Document.ID == lastId;
}

bool TDocsList::HasCopies() const
{
    return type == TDocType::Invoice || type == TDocType::Receipt;
}

bool TDocsList::SetPaid(int row, TPaidState value)
{
    if (row < 0 || row >= entries.size())
        return false;
    ::SetPaid(db, entries[row].Document.ID, value, type);
    entries[row].Document.Paid = value;
    return true;
}

bool TDocsList::ToggleAnnul(int row)
{
    if (row < 0 || row >= entries.size())
        return false;
    // Works on a copy, which ::ToggleAnnul flips. The entry takes the new state only when the
    // routine succeeded, so a refusal leaves it untouched.
    TDocumentLiteObject document = entries[row].Document;
    if (!AskSysConfirm(AnnulQuestion(type, document.DocKind, document.Number, document.Annulled)))
        return false;
    if (!::ToggleAnnul(db, document))
        return false;
    entries[row].Document.Annulled = document.Annulled;
    return true;
}

bool TDocsList::Delete(int row)
{
    if (!DeleteDocument(row))
        return false;
    RemoveEntry(row);
    return true;
}

bool TDocsList::DeleteDocument(int row)
{
    // CanDelete already covers the bounds, so entries[row] below is in range.
    if (!CanDelete(row))
        return false;
    const TDocumentLiteObject &d = entries[row].Document;
    if (!AskSysConfirm(DeleteDocumentQuestion(type, d.DocKind, d.Number)))
        return false;
    if (!::DeleteDocument(db, d.ID, type, d.DocKind))
        return false;
    // After the delete, the previous document of the series becomes the last one and so the next
    // one that can be deleted. The entry itself stays until RemoveEntry.
    ReadLastID();
    return true;
}

void TDocsList::RemoveEntry(int row)
{
    // An out-of-range row is ignored and the totals stay as they are.
    if (row < 0 || row >= entries.size())
        return;
    entries.removeAt(row);
    // Summed again rather than subtracted, so the footer never shows a rounding residue.
    SumTotals();
}

bool TDocsList::DeleteAll()
{
    if (!DeleteAllDocuments())
        return false;
    Clear();
    return true;
}

bool TDocsList::DeleteAllDocuments()
{
    // Counts every document of the type, whatever the series or filter, because the deletes below
    // empty the whole tables.
    TQuery count(db);
    count.Open(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(HeaderTable(type)));
    const qint64 stored = count.FieldAsInteger(QStringLiteral("n"));
    count.Close();
    if (!AskSysConfirm(DeleteAllDocumentsQuestion(type, stored)))
        return false;
    TTransaction transaction(db);
    // The documents' movements go with them, or the articles would go on counting their goods;
    // movements entered by hand (doc_id 0 or -1) stay.
    const QString codes = type == TDocType::Invoice ? QStringLiteral("%1, %2, %3")
                                                 .arg(StoreCode(TDocType::Invoice, TDocKind::Invoice))
                                                 .arg(StoreCode(TDocType::Invoice, TDocKind::CreditNote))
                                                 .arg(StoreCode(TDocType::Invoice, TDocKind::DebitNote))
                                           : QString::number(StoreCode(type, TDocKind::Invoice));
    // The SELECT and the DELETE share this text, so the articles collected are exactly those whose
    // movements are removed.
    const QString movements = QStringLiteral("FROM store WHERE (doc_id > 0) AND (doc_type IN (%1))").arg(codes);
    QList<qint64> articles;
    TQuery q(db);
    // Articles must be collected before the DELETE, since the same query finds nothing afterwards.
    for (q.Open(QStringLiteral("SELECT DISTINCT article_id ") + movements); !q.Eof(); q.Next())
        articles.append(q.FieldAsInteger(QStringLiteral("article_id")));
    q.Close();
    db.ExecuteSQL(QStringLiteral("DELETE ") + movements);
    db.ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(HeaderTable(type)));
    db.ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(RowTable(type)));
    // Quantities are recomputed only after all the deletes, so no removed movement still counts.
    for (qint64 article : articles)
        RecomputeCurrentQuantity(db, article);
    transaction.Commit();
    // The tables are empty, so no row can match lastId until the next Load.
    lastId = 0;
    return true;
}

void TDocsList::Clear()
{
    // Clear touches only the entries and totals. lastId is left to DeleteAllDocuments or the next
    // Load.
    entries.clear();
    SumTotals();
}

bool TDocsList::Clone(int row, QString &message)
{
    if (row < 0 || row >= entries.size())
        return false;
    const TDocumentLiteObject &d = entries[row].Document;
    TNewDocument created;
    // The entries are not changed. The caller reloads the list to show the new document. On
    // failure, outcome.Message is what the user is told.
    if (const TOutcome outcome = CreateDocumentFrom(db, type, d.ID, kCloneDocument, &created); !outcome) {
        message = outcome.Message;
        return false;
    }
    message = QStringLiteral("Документ № ") + d.Number + QStringLiteral(" е клониран и записан успешно като № ")
              + PadDocNumber(created.Number) + QLatin1Char('!');
    return true;
}

bool TDocsList::Convert(int row, TDocType targetType, QString &message)
{
    // Refuses converting to the same type and any target that IsDocumentType rejects.
    if (row < 0 || row >= entries.size() || targetType == type || !IsDocumentType(targetType))
        return false;
    const TDocumentLiteObject &d = entries[row].Document;
    TNewDocument created;
    if (const TOutcome outcome = CreateDocumentFrom(db, type, d.ID, ConversionMode(targetType), &created); !outcome) {
        message = outcome.Message;
        return false;
    }
    message = ConvertedTitle(targetType) + PadDocNumber(created.Number)
              + (targetType == TDocType::Protocol ? QStringLiteral(" базиран на ") : QStringLiteral(" базирана на "))
              + DocTypeName(type, false) + QStringLiteral(" № ") + d.Number + QStringLiteral(" е създадена успешно!");
    return true;
}
