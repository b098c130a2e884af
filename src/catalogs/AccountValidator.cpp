/*
 * Checks an account before it is stored. CheckIBAN runs first, and its own message is returned
 * unchanged. Then the accounts holding the same IBAN are counted.
 */
#include "catalogs/AccountValidator.h"

#include "db/DB.h"
#include "domain/AccountObject.h"
#include "domain/UtilsIBAN.h"

TOutcome TAccountValidator::Validate(TDB &db, const TAccountObject &account)
{
    QString message;
    if (!CheckIBAN(account.IBAN, message))
        return TOutcome::Failed(message);
    TQuery q(db);
    // A stored account leaves itself out of the count, so re-saving it unchanged is not a
    // duplicate. A new account is compared with every row.
    if (account.ID > 0) {
        q.SetSQL(QStringLiteral("SELECT COUNT(id) AS have_account FROM accounts WHERE (iban = :iban) AND (id <> :id)"));
        q.SetParam(QStringLiteral("id"), account.ID);
    } else {
        q.SetSQL(QStringLiteral("SELECT COUNT(id) AS have_account FROM accounts WHERE iban = :iban"));
    }
    q.SetParam(QStringLiteral("iban"), account.IBAN);
    q.Open();
    const qint64 count = q.FieldAsInteger(QStringLiteral("have_account"));
    q.Close();
    if (count > 0)
        return TOutcome::Failed(QStringLiteral("Този IBAN вече съществува в списъка с вашите сметки!"));
    return TOutcome::Done();
}
