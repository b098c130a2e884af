/*
 * Builds and runs the clients list query from the fields SearchText, SearchEverywhere, SortField
 * and Descending. Statement adds the filter and order to a given SELECT, and BindFilter binds the
 * matching search parameters, so the two must always agree. Load and ExportStatement both use
 * Statement, so the list and the export share the same filter and order. Delete removes the given
 * ids in one transaction.
 */
#include "catalogs/ClientsList.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/Transaction.h"

namespace {

// These are in the same order as SortFieldNames, so a sort index names the same field in both
// lists.
const QStringList kSortColumns = {QStringLiteral("name"), QStringLiteral("place"), QStringLiteral("eik"),
                                  QStringLiteral("phone")};

} // namespace

const QStringList &TClientsList::SortFieldNames()
{
    static const QStringList names = {QStringLiteral("Име"), QStringLiteral("Населено място"), QStringLiteral("ЕИК"),
                                      QStringLiteral("Телефон")};
    return names;
}

QString TClientsList::Statement(const QString &select) const
{
    QString sql = select;
    // With a search text "ив" and SearchEverywhere off, the clause is WHERE ((name LIKE :search1)
    // OR (place LIKE :search2) OR (address LIKE :search3)); turning it on adds :search4 and
    // :search5.
    if (!SearchText.isEmpty()) {
        sql += QStringLiteral(" WHERE ((name LIKE :search1) OR (place LIKE :search2) OR (address LIKE :search3)");
        if (SearchEverywhere) {
            // A phone never typed is NULL in a local file: its condition is then false, not unknown.
            sql += db.IsSQLite() ? QStringLiteral(" OR (eik LIKE :search4) OR (IFNULL(phone, '') LIKE :search5)")
                                 : QStringLiteral(" OR (eik LIKE :search4) OR (phone LIKE :search5)");
        }
        sql += QLatin1Char(')');
    }
    const QString direction = Descending ? QStringLiteral(" DESC") : QString();
    // An out-of-range SortField falls back to name, the first column.
    sql += QStringLiteral(" ORDER BY ") + db.Collated(kSortColumns.value(SortField, kSortColumns.first())) + direction;
    // The id keeps clients of one name in the same order on every load and back end.
    sql += QStringLiteral(", id") + direction;
    return sql;
}

void TClientsList::BindFilter(TQuery &query) const
{
    if (SearchText.isEmpty())
        return;
    const QString pattern = QLatin1Char('%') + SearchText + QLatin1Char('%');
    // The number of parameters bound here, 3 or 5, must match the placeholders Statement wrote.
    // Each is bound with the same pattern, for example "%ив%".
    for (int i = 1; i <= (SearchEverywhere ? 5 : 3); ++i)
        query.SetParam(QStringLiteral("search%1").arg(i), pattern);
}

QList<TCatalogRow> TClientsList::Load()
{
    Log.Write(QStringLiteral("Зареждане на списък с клиенти"));
    // This uses the database's shared query, so it is closed again before Load returns.
    TQuery &q = db.Query;
    q.SetSQL(Statement(QStringLiteral("SELECT id, name, place, eik, phone, face FROM clients")));
    BindFilter(q);
    q.Open();
    QList<TCatalogRow> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        // The cells are put in the page's column order (name, place, EIK, М.О.Л., phone), not the
        // order of the SELECT.
        rows.append({q.FieldAsInteger(QStringLiteral("id")),
                     {q.FieldAsString(QStringLiteral("name")), q.FieldAsString(QStringLiteral("place")),
                      q.FieldAsString(QStringLiteral("eik")), q.FieldAsString(QStringLiteral("face")),
                      q.FieldAsString(QStringLiteral("phone"))}});
    }
    q.Close();
    return rows;
}

void TClientsList::Delete(const QList<qint64> &ids)
{
    // All deletes are committed together, and only once the whole loop has run.
    TTransaction transaction(db);
    for (qint64 id : ids)
        db.ExecuteSQL(QStringLiteral("DELETE FROM clients WHERE id = %1").arg(id));
    transaction.Commit();
}

QString TClientsList::ExportStatement() const
{
    // This selects more columns than the list, with the same filter and order as the list.
    return Statement(QStringLiteral("SELECT id, name, place, address, address_mail, eik, dds, phone, mail, face, "
                                    "receiver, iban, country FROM clients"));
}
