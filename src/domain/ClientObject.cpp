/*
 * Reads client rows into TClientObject and compares two clients on the fields that documents
 * print. Each read opens and closes its own TQuery for one SELECT by id. ReadClient and
 * DiffersFrom both settle the country through CountryOrDefault, so old rows and new ones compare
 * alike.
 */
#include "domain/ClientObject.h"

#include "db/DB.h"
#include "domain/Countries.h"

bool ReadClient(TDB &db, qint64 id, TClientObject &client)
{
    // A query of its own: callers may be walking the connection's shared ones.
    TQuery q(db);
    q.Open(QStringLiteral("SELECT name, place, address, address_mail, dds, eik, face, receiver, mail, phone, notes, group_id, iban, einvoice, country "
                          "FROM clients WHERE id = %1")
               .arg(id));
    // Reset first, so a missing id leaves every field at its default with only ID set, and nothing
    // from the client passed in survives.
    client = TClientObject();
    client.ID = id;
    const bool found = !q.Eof();
    if (found) {
        client.Name = q.FieldAsString(QStringLiteral("name"));
        client.Place = q.FieldAsString(QStringLiteral("place"));
        client.Address = q.FieldAsString(QStringLiteral("address"));
        client.VATNumber = q.FieldAsString(QStringLiteral("dds"));
        client.EIK = q.FieldAsString(QStringLiteral("eik"));
        client.Face = q.FieldAsString(QStringLiteral("face"));
        client.Receiver = q.FieldAsString(QStringLiteral("receiver"));
        client.Mail = q.FieldAsString(QStringLiteral("mail"));
        client.Phone = q.FieldAsString(QStringLiteral("phone"));
        // A null group_id becomes -1, the value a fresh TClientObject holds.
        client.GroupID = q.FieldHasValue(QStringLiteral("group_id")) ? q.FieldAsInteger(QStringLiteral("group_id")) : -1;
        client.IBAN = q.FieldAsString(QStringLiteral("iban"));
        client.AddressMail = q.FieldAsString(QStringLiteral("address_mail"));
        client.Notes = q.FieldAsString(QStringLiteral("notes"));
        client.EInvoice = q.FieldAsInteger(QStringLiteral("einvoice")) == 1;
        // Filled even for old rows: an empty country becomes the VAT number's country or
        // kHomeCountry, so a read client's Country is never empty.
        client.Country = CountryOrDefault(q.FieldAsString(QStringLiteral("country")), client.VATNumber);
    }
    q.Close();
    return found;
}

QString ReadClientName(TDB &db, qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT name FROM clients WHERE id = %1").arg(id));
    const QString name = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("name"));
    q.Close();
    return name;
}

bool TClientObject::DiffersFrom(const TClientObject &other) const
{
    // Countries compare after CountryOrDefault on each side, so Country "" with VAT "DE123456789"
    // equals Country "DE".
    return Name != other.Name || Place != other.Place || Address != other.Address || EIK != other.EIK
           || VATNumber != other.VATNumber || Face != other.Face || Phone != other.Phone
           || CountryOrDefault(Country, VATNumber) != CountryOrDefault(other.Country, other.VATNumber);
}
