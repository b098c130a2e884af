/*
 * Builds and runs the accounts page query. Statement assembles the SQL from three inputs: whether
 * a search is given, the sort choice and the direction. Prepare binds the search pattern to that
 * SQL, and Load runs it and reads each row into a TAccountObject with quotes removed from the bank
 * name. The page and its export both go through Prepare.
 */
#include "catalogs/AccountsList.h"

#include "db/DB.h"
#include "domain/Catalogs.h"

const QStringList &TAccountsList::SortFields()
{
    static const QStringList fields = {QStringLiteral("IBAN"), QStringLiteral("Банка"), QStringLiteral("BIC")};
    return fields;
}

QString TAccountsList::Statement(bool searching, int choice, bool descending) const
{
    QString sql = QStringLiteral("SELECT accounts.id, accounts.iban, accounts.bank_id, accounts.notes, banks.bic, "
                                 "banks.bank FROM accounts LEFT JOIN banks ON accounts.bank_id = banks.id");
    if (searching)
        sql += QStringLiteral(" WHERE ((accounts.iban LIKE :search1) OR (banks.bank LIKE :search2))");
    // The columns follow SortFields' order, with the bank name collated through db.Collated. A
    // choice outside 0..2, such as 5, falls back to accounts.iban.
    const QStringList columns = {QStringLiteral("accounts.iban"), db.Collated(QStringLiteral("banks.bank")),
                                 QStringLiteral("banks.bic")};
    // The direction applies to both the chosen column and the id tiebreaker.
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    sql += QStringLiteral(" ORDER BY ") + columns.value(choice, columns[0]) + direction;
    // Accounts of one bank keep a fixed order among themselves.
    sql += QStringLiteral(", accounts.id") + direction;
    return sql;
}

void TAccountsList::Prepare(TQuery &query, const QString &search, int choice, bool descending) const
{
    query.SetSQL(Statement(!search.isEmpty(), choice, descending));
    if (!search.isEmpty()) {
        // The search is wrapped for LIKE, so "BG12" becomes "%BG12%" and matches anywhere. The
        // pattern is bound twice because the statement names it as search1 and search2.
        const QString pattern = QLatin1Char('%') + search + QLatin1Char('%');
        query.SetParam(QStringLiteral("search1"), pattern);
        query.SetParam(QStringLiteral("search2"), pattern);
    }
}

QList<TAccountObject> TAccountsList::Load(const QString &search, int choice, bool descending)
{
    TQuery q(db);
    Prepare(q, search, choice, descending);
    q.Open();
    QList<TAccountObject> accounts;
    accounts.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TAccountObject account = ReadAccountRow(q);
        account.Bank.remove(QLatin1Char('"'));
        accounts.append(account);
    }
    q.Close();
    return accounts;
}
