#include "domain/ClientObject.h"

#include "db/DB.h"

bool TClientObject::Load()
{
    TQuery &q = DB->Query;
    q.Open(QStringLiteral("SELECT name, place, address, address_mail, dds, eik, face, receiver, mail, phone, notes, "
                          "group_id, iban FROM clients WHERE id = %1")
               .arg(ID));
    const qint64 id = ID;
    *this = TClientObject();
    ID = id;
    if (q.Eof()) {
        q.Close();
        return false;
    }
    Name = q.FieldAsString(QStringLiteral("name"));
    Place = q.FieldAsString(QStringLiteral("place"));
    Address = q.FieldAsString(QStringLiteral("address"));
    EIK = q.FieldAsString(QStringLiteral("eik"));
    VATNumber = q.FieldAsString(QStringLiteral("dds"));
    Face = q.FieldAsString(QStringLiteral("face"));
    Receiver = q.FieldAsString(QStringLiteral("receiver"));
    Phone = q.FieldAsString(QStringLiteral("phone"));
    Mail = q.FieldAsString(QStringLiteral("mail"));
    GroupID = q.FieldHasValue(QStringLiteral("group_id")) ? q.FieldAsInteger(QStringLiteral("group_id")) : -1;
    IBAN = q.FieldAsString(QStringLiteral("iban"));
    q.Close();
    return true;
}

QString TClientObject::LoadName() const
{
    TQuery &q = DB->Query;
    q.Open(QStringLiteral("SELECT name FROM clients WHERE id = %1").arg(ID));
    const QString name = q.FieldAsString(QStringLiteral("name"));
    q.Close();
    return name;
}

bool TClientObject::DiffersFrom(const TClientObject &other) const
{
    return Name != other.Name || Place != other.Place || Address != other.Address || EIK != other.EIK
           || VATNumber != other.VATNumber || Face != other.Face || Phone != other.Phone;
}
