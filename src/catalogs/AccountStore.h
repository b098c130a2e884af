#pragma once

#include "domain/AccountObject.h"
#include "domain/Outcome.h"

#include <optional>

class TDB;

// Reads and writes the company's bank accounts.
class TAccountStore
{
public:
    explicit TAccountStore(TDB &db) : db(db) {}

    // The account with its bank's name and BIC; none when there is no such account.
    std::optional<TAccountObject> Load(qint64 id);
    // Checks the account (TAccountValidator), then inserts it (ID 0, which then takes the new
    // id) or updates it. A refused account is not written and keeps its values.
    TOutcome Save(TAccountObject &account);
    // After a Save: the new account became the company's default (options.account_id), as the
    // company had none; the caller updates CompanyProfile.
    bool MadeDefault() const { return madeDefault; }
    void Delete(qint64 id);

private:
    TDB &db;
    bool madeDefault = false;
};
