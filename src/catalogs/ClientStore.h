#pragma once

#include "catalogs/ClientValidator.h"

#include <optional>

class TDB;
struct TClientObject;

// What a save did.
struct TClientSaveResult
{
    bool Saved = false;
    // The check that stopped it, or the duplicate EIK (no focus then).
    std::optional<TClientCheckFailure> Failure;
};

inline const QString kDuplicateClientEIK = QStringLiteral("Вече има добавен клиент с този ЕИК (ЕГН)!");
inline const QString kClientGone = QStringLiteral("Клиентът вече не съществува. Обновете списъка.");

// Loads and stores the clients of the catalog on one company database.
class TClientStore
{
public:
    explicit TClientStore(TDB &db) : db(db) {}

    // A stored client, with the log line of its opening; false when there is none.
    bool Load(qint64 id, TClientObject &client);
    // Checks, then adds the client (ID 0) or changes it. A new client may not repeat the EIK of
    // a stored one while check_duplicate_clients is on, except the placeholders "000000000" and
    // "999999999"; a change is never tested for that. The e-mail is stored trimmed, every other
    // text as it stands; a new client gets its ID. On a failure nothing is written. A client
    // deleted meanwhile fails with kClientGone.
    TClientSaveResult Save(TClientObject &client);

private:
    bool EIKTaken(const QString &eik);
    bool Exists(qint64 id);

    TDB &db;
};
