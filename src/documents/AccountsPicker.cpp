/*
 * Loads bank accounts joined with their banks for the accounts picker, either filtered by search
 * and sorted, or as the list of recently chosen accounts. Both loads go through Fill, which builds
 * the display entries and the full account records as parallel lists, so row i of each is the same
 * account. Delete keeps the record lists in step with the deletion.
 */
#include "documents/AccountsPicker.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "domain/Catalogs.h"
#include "db/Transaction.h"

namespace {

// All texts: they sort as on the server.
const QStringList kSortFields = {QStringLiteral("accounts.iban"), QStringLiteral("banks.bank"),
                                 QStringLiteral("banks.bic")};

// The LEFT JOIN keeps accounts whose bank is unset or missing; their bank fields come back null.
const QString kSelect = QStringLiteral("SELECT accounts.id, accounts.iban, accounts.bank_id, accounts.notes, banks.bic, "
                                       "banks.bank FROM accounts LEFT JOIN banks ON accounts.bank_id = banks.id");

} // namespace

QStringList TAccountsPicker::Columns() const
{
    return {QStringLiteral("IBAN"), QStringLiteral("Банка"), QStringLiteral("Бележки")};
}

QStringList TAccountsPicker::SortFieldCaptions() const
{
    return {QStringLiteral("IBAN"), QStringLiteral("Банка"), QStringLiteral("BIC")};
}

// For example, column 0 gives field 0 (IBAN), column 1 gives field 1 (bank), and column 2 gives
// -1.
int TAccountsPicker::SortFieldOfColumn(int column) const
{
    // The notes column does not sort: BIC, the third field, is not shown.
    return column == 0 || column == 1 ? column : -1;
}

void TAccountsPicker::Fill(TQuery &q, QList<TPickerEntry> &entries, QList<TAccountObject> &accounts) const
{
    entries.clear();
    accounts.clear();
    for (; !q.Eof(); q.Next()) {
        const TAccountObject a = ReadAccountRow(q);
        entries.append({a.ID, {a.IBAN, a.Bank, a.Notes}});
        accounts.append(a);
    }
    q.Close();
}

void TAccountsPicker::Load()
{
    QString sql = kSelect;
    if (!SearchText.isEmpty())
        sql += QStringLiteral(" WHERE ((accounts.iban LIKE :search1) OR (banks.bank LIKE :search2))");
    // A SortField outside the list falls back to the first field, IBAN.
    sql += OrderBy(DB->Collated(kSortFields.value(SortField, kSortFields.first())));
    TQuery &q = DB->Query;
    q.SetSQL(sql);
    if (!SearchText.isEmpty()) {
        // The pattern is wrapped in % so that text found anywhere in the IBAN or bank name
        // matches; the same pattern is bound to both parameters.
        const QString pattern = QLatin1Char('%') + TypedText() + QLatin1Char('%');
        q.SetParam(QStringLiteral("search1"), pattern);
        q.SetParam(QStringLiteral("search2"), pattern);
    }
    q.Open();
    Fill(q, Entries, Accounts);
}

void TAccountsPicker::LoadHistory()
{
    Log.Write(QStringLiteral("Зареждане на банкови сметки - хронология"));
    TQuery &q = DB->Query;
    // Newest choose_date first, at most kHistorySize rows.
    q.Open(kSelect + QStringLiteral(" WHERE %1 ORDER BY accounts.choose_date DESC LIMIT %2")
                         .arg(ChosenCondition(QStringLiteral("accounts.choose_date")))
                         .arg(kHistorySize));
    Fill(q, History, HistoryAccounts);
}

void TAccountsPicker::Delete(const QList<qint64> &ids)
{
    // Also removes the deleted ids from both cached record lists.
    TPickerLogic::Delete(ids);
    Accounts.removeIf([&](const TAccountObject &a) { return ids.contains(a.ID); });
    HistoryAccounts.removeIf([&](const TAccountObject &a) { return ids.contains(a.ID); });
}
