/*
 * Holds the client block's rules for copying a catalog client or a company from public data into
 * the fields. It also keeps the VAT number, the country and the receiver consistent as fields are
 * edited. LookUpEIK decides which of the two sources a typed EIK fills from.
 */
#include "documents/ClientBlock.h"

#include "documents/DocumentCommands.h"
#include "domain/Countries.h"

void TClientBlock::TakeClient(const TClientObject &client, bool newDocument)
{
    Name = client.Name;
    Place = client.Place;
    Address = client.Address;
    EIK = client.EIK;
    VATNumber = client.VATNumber;
    // The client's stored VAT number is kept exactly as it is, and is not rebuilt from the EIK.
    FillVAT = false;
    Face = client.Face;
    Phone = client.Phone;
    Country = client.Country;
    if (newDocument)
        Receiver = client.Face;
    // This runs after the new-document line, so a client's own receiver overrides the contact
    // person.
    if (!client.Receiver.isEmpty())
        Receiver = client.Receiver;
}

bool TClientBlock::TakeNapCompany(const TNapCompany &company)
{
    if (!Name.isEmpty() || !Place.isEmpty())
        return false;
    Name = company.Name;
    Place = company.Place;
    Address = company.Address;
    VATNumber = company.VATNumber;
    // The EIK is not taken from the company. With the box ticked, ApplyFillVAT rebuilds the VAT
    // number as "BG" plus the block's own EIK. For example, EIK "123" gives "BG123".
    FillVAT = !company.VATNumber.trimmed().isEmpty();
    ApplyFillVAT();
    Country = CountryOfVatNumber(VATNumber);
    return true;
}

void TClientBlock::VATEdited(QString &countryFromVat)
{
    // For example, if "DE" came from an earlier prefix, typing an "FR..." number moves both values
    // to the new country. A country picked by hand that differs from countryFromVat stays as it
    // is.
    if (!Country.isEmpty() && Country != countryFromVat)
        return;
    countryFromVat = CountryOfVatNumber(VATNumber);
    Country = countryFromVat;
}

void TClientBlock::ApplyFillVAT()
{
    VATNumber = FillVAT ? QStringLiteral("BG") + EIK : QString();
}

void TClientBlock::FaceEdited(bool newDocument)
{
    if (newDocument)
        Receiver = Face;
}

void TakeClientRecord(TClientObject &documentClient, const TClientObject &client)
{
    documentClient.ID = client.ID;
    documentClient.Mail = client.Mail;
    documentClient.GroupID = client.GroupID;
    documentClient.IBAN = client.IBAN;
    documentClient.Receiver = client.Receiver;
}

TEIKLookup LookUpEIK(TDB &db, const QString &eik, const TClientBlock &block, bool fromCompanyData,
                     const QString &companyDataPath)
{
    TEIKLookup found;
    const QList<qint64> ids = FindClientsByText(db, eik);
    TClientObject client;
    // Only a single match that can be read counts. No match, several matches or a failed read fall
    // through to the company data.
    if (ids.size() == 1 && ReadClient(db, ids.first(), client)) {
        found.Client = client;
        return found;
    }
    if (fromCompanyData && block.Name.isEmpty() && block.Place.isEmpty())
        found.Company = FindNapCompany(companyDataPath, eik);
    return found;
}
