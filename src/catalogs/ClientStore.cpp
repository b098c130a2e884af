/*
 * Reads and writes rows of the clients table on one database. Save checks the client with
 * TClientValidator, then, for a new client, looks for a duplicate EIK. It then runs a single
 * INSERT or UPDATE whose parameters are bound the same way in both cases. Save adjusts the
 * caller's object, trimming the mail, filling the country and setting a new ID, so the caller
 * holds what was written. EIKTaken and Exists are single-row lookups that Save uses.
 */
#include "catalogs/ClientStore.h"

#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "domain/ClientObject.h"
#include "domain/Countries.h"

namespace {

// An empty control gives a null text, which the drivers bind as NULL: a client keeps "".
QString Text(const QString &text)
{
    // This keeps a text NOT NULL-safe for the columns: an empty but non-null string passes through
    // unchanged.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

bool TClientStore::Load(qint64 id, TClientObject &client)
{
    // Load writes its log line after the read, whatever it found.
    const bool found = ReadClient(db, id, client);
    Log.Write(QStringLiteral("Отваряне на клиент %1").arg(client.Name));
    return found;
}

// The EIK must match a stored value exactly; any client with it counts, whatever its id.
bool TClientStore::EIKTaken(const QString &eik)
{
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT id FROM clients WHERE eik = :eik"));
    q.SetParam(QStringLiteral("eik"), Text(eik));
    q.Open();
    const bool taken = !q.Eof();
    q.Close();
    return taken;
}

bool TClientStore::Exists(qint64 id)
{
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT id FROM clients WHERE id = :id"));
    q.SetParam(QStringLiteral("id"), id);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

TClientSaveResult TClientStore::Save(TClientObject &client)
{
    TClientSaveResult result;
    // Validation comes first, so a rejected client touches neither the database nor the caller's
    // object.
    result.Failure = TClientValidator::Validate(client);
    if (result.Failure)
        return result;
    const bool adding = client.ID == 0;
    // Placeholders stand for clients without a number of their own, and there may be many.
    if (adding && SysSettings.check_duplicate_clients && client.EIK != QLatin1String("000000000")
        && client.EIK != QLatin1String("999999999") && EIKTaken(client.EIK)) {
        result.Failure = TClientCheckFailure{kDuplicateClientEIK, TClientField::None};
        return result;
    }

    // The trimmed address is written back to the caller's object as well as stored.
    client.Mail = client.Mail.trimmed();
    TQuery q(db);
    if (adding) {
        q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, address_mail, dds, eik, face, receiver, "
                                "mail, phone, notes, group_id, iban, einvoice, country) VALUES (:name, :place, :address, "
                                ":address_mail, :dds, :eik, :face, :receiver, :mail, :phone, :notes, :group_id, :iban, "
                                ":einvoice, :country)"));
    } else {
        q.SetSQL(QStringLiteral("UPDATE clients SET name = :name, place = :place, address = :address, address_mail = "
                                ":address_mail, dds = :dds, eik = :eik, face = :face, receiver = :receiver, mail = "
                                ":mail, phone = :phone, notes = :notes, group_id = :group_id, iban = :iban, "
                                "einvoice = :einvoice, country = :country WHERE id = :id"));
        q.SetParam(QStringLiteral("id"), client.ID);
    }
    q.SetParam(QStringLiteral("name"), Text(client.Name));
    q.SetParam(QStringLiteral("place"), Text(client.Place));
    q.SetParam(QStringLiteral("address"), Text(client.Address));
    q.SetParam(QStringLiteral("address_mail"), Text(client.AddressMail));
    q.SetParam(QStringLiteral("dds"), Text(client.VATNumber));
    q.SetParam(QStringLiteral("eik"), Text(client.EIK));
    q.SetParam(QStringLiteral("face"), Text(client.Face));
    q.SetParam(QStringLiteral("receiver"), Text(client.Receiver));
    q.SetParam(QStringLiteral("mail"), Text(client.Mail));
    q.SetParam(QStringLiteral("phone"), Text(client.Phone));
    q.SetParam(QStringLiteral("notes"), Text(client.Notes));
    // A negative group ID is stored as 0.
    q.SetParam(QStringLiteral("group_id"), qMax<qint64>(client.GroupID, 0));
    q.SetParam(QStringLiteral("iban"), Text(client.IBAN));
    // The flag is stored as the integer 1 or 0.
    q.SetParam(QStringLiteral("einvoice"), client.EInvoice ? 1 : 0);
    // The country is resolved from the field and the VAT number, and the result is written back to
    // the client, so the caller gets exactly the stored code.
    client.Country = CountryOrDefault(client.Country, client.VATNumber);
    q.SetParam(QStringLiteral("country"), client.Country);
    // The log line is written before the statement runs, so it appears even when Execute does not
    // complete.
    Log.Write((adding ? QStringLiteral("Добавяне на нов клиент %1") : QStringLiteral("Промяна на клиент %1"))
                  .arg(client.Name));
    q.Execute();
    // Only an insert gets a new ID; an update keeps the one it was given.
    if (adding)
        client.ID = q.LastInsertId();
    // The server counts only rows it changed, so an unchanged client also affects none.
    else if (q.RowsAffected() == 0 && !Exists(client.ID)) {
        result.Failure = TClientCheckFailure{kClientGone, TClientField::None};
        return result;
    }
    result.Saved = true;
    return result;
}
