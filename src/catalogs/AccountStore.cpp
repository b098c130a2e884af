/*
 * Loads, saves and deletes rows of the accounts table. Load joins the bank so that an account also
 * carries its bank's BIC and name. Save runs TAccountValidator first, then writes inside one
 * transaction. For a new account it may also make that account the company default in the options,
 * and it records this in madeDefault for MadeDefault to report. Delete removes the row by id
 * without further checks.
 */
#include "catalogs/AccountStore.h"

#include "catalogs/AccountValidator.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Catalogs.h"

std::optional<TAccountObject> TAccountStore::Load(qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT accounts.id, accounts.iban, accounts.bank_id, accounts.notes, banks.bic, banks.bank "
                          "FROM accounts LEFT JOIN banks ON accounts.bank_id = banks.id WHERE accounts.id = %1")
               .arg(id));
    if (q.Eof())
        return std::nullopt;
    TAccountObject account = ReadAccountRow(q);
    // Quotes are stripped from the bank name, as TAccountsList::Load does, so the editor and the
    // list show the same text.
    account.Bank.remove(QLatin1Char('"'));
    q.Close();
    return account;
}

TOutcome TAccountStore::Save(TAccountObject &account)
{
    const TOutcome checked = TAccountValidator::Validate(db, account);
    if (!checked)
        return checked;
    // An ID of 0 or below selects the INSERT branch; any positive ID updates that row.
    const bool isNew = account.ID <= 0;
    // Cleared once validation has passed, so an update, or an insert when a default already
    // exists, reports false.
    madeDefault = false;
    // The insert and the default option are written under one transaction and become final
    // together at Commit.
    TTransaction transaction(db);
    TQuery q(db);
    if (!isNew) {
        q.SetSQL(QStringLiteral("UPDATE accounts SET iban = :iban, bank_id = :bank_id, notes = :notes WHERE id = :id"));
        q.SetParam(QStringLiteral("id"), account.ID);
    } else {
        q.SetSQL(QStringLiteral("INSERT INTO accounts (iban, bank_id, notes) VALUES (:iban, :bank_id, :notes)"));
    }
    q.SetParam(QStringLiteral("iban"), account.IBAN);
    q.SetParam(QStringLiteral("bank_id"), account.BankID);
    q.SetParam(QStringLiteral("notes"), account.Notes);
    q.Execute();
    if (isNew) {
        account.ID = q.LastInsertId();
        // The company's first account, or the first after its default went, becomes the default
        // that new documents and payment forms start with.
        q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM accounts, options "
                              "WHERE (accounts.id = options.account_id) AND (accounts.id <> %1)")
                   .arg(account.ID));
        // n counts the accounts, other than the new one, that options.account_id points at. If
        // options holds 5 and account 5 exists, n = 1 and nothing changes. If options is empty or
        // points at a deleted account, n = 0 and the new account becomes the default.
        madeDefault = q.FieldAsInteger(QStringLiteral("n")) == 0;
        q.Close();
        if (madeDefault)
            SetOptions(db, {QStringLiteral("account_id")}, {account.ID}, {TFieldType::ftInteger});
    }
    transaction.Commit();
    // The account's display name is its IBAN.
    account.Name = account.IBAN;
    return TOutcome::Done();
}

void TAccountStore::Delete(qint64 id)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM accounts WHERE id = %1").arg(id));
}
