#pragma once

#include "documents/NapCompanies.h"
#include "domain/ClientObject.h"

#include <QString>

#include <optional>

class TDB;

// The client block of the document editor as plain values, and what fills which of its fields.
struct TClientBlock
{
    QString Name;
    QString Place;
    QString Address;
    QString EIK;
    QString VATNumber;
    bool FillVAT = false; // "Автоматично запълване на ИН по ДДС"
    QString Face;
    QString Receiver;
    QString Phone;
    QString Country; // ISO 3166 code; empty: the VAT number's prefix, else Bulgaria

    // A client of the catalog, chosen in the picker or found by its EIK: every field. The
    // receiver is the client's own when it has one, else on a new document its contact person.
    void TakeClient(const TClientObject &client, bool newDocument);
    // A company of the public data, only into a block without a name and a place: name, place,
    // address and VAT number, the box ticked when the VAT number is not blank. False when the
    // block already had a name or a place.
    bool TakeNapCompany(const TNapCompany &company);
    // The box: ticked writes "BG" + the EIK into the VAT number, cleared empties it.
    void ApplyFillVAT();
    // The VAT number was typed: the country follows its prefix while it is empty or still the
    // one an earlier prefix gave (countryFromVat), and countryFromVat becomes the new prefix's.
    void VATEdited(QString &countryFromVat);
    // The contact person was typed: on a new document the receiver follows it.
    void FaceEdited(bool newDocument);
};

// A client of the catalog taken into a document: its id and the fields that the block does not
// show (e-mail, group, IBAN, own receiver); the block takes the rest with TakeClient.
void TakeClientRecord(TClientObject &documentClient, const TClientObject &client);

// What a valid EIK or EGN typed into the block finds: the one client whose name, place, address
// or EIK contains it; failing that, when fromCompanyData is set and the block has neither a name
// nor a place, the company of the public data file at companyDataPath. Neither when nothing fits.
struct TEIKLookup
{
    std::optional<TClientObject> Client;
    std::optional<TNapCompany> Company;
};
TEIKLookup LookUpEIK(TDB &db, const QString &eik, const TClientBlock &block, bool fromCompanyData,
                     const QString &companyDataPath);
