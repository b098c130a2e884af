/*
 * Loads the clients picker's list and history from the clients table. It reads id, name, place,
 * EIK and phone into display entries, and the entry id is the client id. The WHERE clause depends
 * on whether this is a letter search, a normal text search or an everywhere search. An empty text
 * lists every client.
 */
#include "documents/ClientsPicker.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"

namespace {

// All texts: they sort as on the server.
const QStringList kSortFields = {QStringLiteral("name"), QStringLiteral("place"), QStringLiteral("eik"),
                                 QStringLiteral("phone")};

} // namespace

QStringList TClientsPicker::Columns() const
{
    return {QStringLiteral("Име"), QStringLiteral("Населено място"), QStringLiteral("ЕИК"), QStringLiteral("Телефон")};
}

QStringList TClientsPicker::SortFieldCaptions() const
{
    return Columns();
}

int TClientsPicker::SortFieldOfColumn(int column) const
{
    // The columns and sort fields share one order, so the mapping is the identity for 0 to 3 and
    // -1 otherwise.
    return column >= 0 && column < kSortFields.size() ? column : -1;
}

void TClientsPicker::Fill(TQuery &q, QList<TPickerEntry> &entries) const
{
    entries.clear();
    for (; !q.Eof(); q.Next()) {
        entries.append({q.FieldAsInteger(QStringLiteral("id")),
                        {q.FieldAsString(QStringLiteral("name")), q.FieldAsString(QStringLiteral("place")),
                         q.FieldAsString(QStringLiteral("eik")), q.FieldAsString(QStringLiteral("phone"))}});
    }
    q.Close();
}

void TClientsPicker::Load()
{
    Log.Write(QStringLiteral("Зареждане на списък с клиенти"));
    QString condition;
    int parameters = 0;
    if (IsLetterSearch()) {
        condition = QStringLiteral("(name LIKE :search1)");
        parameters = 1;
    } else if (!SearchText.isEmpty() && !SearchEverywhere) {
        condition = QStringLiteral("((name LIKE :search1) OR (place LIKE :search2) OR (address LIKE :search3))");
        parameters = 3;
    } else if (!SearchText.isEmpty()) {
        condition = QStringLiteral("((name LIKE :search1) OR (place LIKE :search2) OR (address LIKE :search3) OR "
                                   "(eik LIKE :search4) OR (phone LIKE :search5))");
        parameters = 5;
    }
    QString sql = QStringLiteral("SELECT id, name, place, eik, phone, face FROM clients");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // An out-of-range SortField falls back to sorting by name.
    sql += OrderBy(DB->Collated(kSortFields.value(SortField, kSortFields.first())));
    TQuery &q = DB->Query;
    q.SetSQL(sql);
    // Every placeholder gets the same value, and the count must match the condition chosen above.
    // For example, text "ив" without SearchEverywhere binds search1 to search3 to "ив%".
    for (int i = 1; i <= parameters; ++i)
        q.SetParam(QStringLiteral("search%1").arg(i), SearchText + QLatin1Char('%'));
    q.Open();
    Fill(q, Entries);
}

void TClientsPicker::LoadHistory()
{
    Log.Write(QStringLiteral("Зареждане на клиенти - хронология"));
    TQuery &q = DB->Query;
    // Shows the most recently chosen clients first, at most kHistorySize of them.
    q.Open(QStringLiteral("SELECT id, name, place, eik, phone FROM clients WHERE %1 ORDER BY choose_date DESC LIMIT %2")
               .arg(ChosenCondition(QStringLiteral("choose_date")))
               .arg(kHistorySize));
    Fill(q, History);
}
