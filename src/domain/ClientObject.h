#pragma once

#include "domain/IDObject.h"

class TDB;

// A row of clients; Name is the client name.
struct TClientObject : TIDObject
{
    QString Place;
    QString Address;
    QString EIK;
    QString VATNumber;
    // ISO 3166-1 alpha-2; empty in rows written before countries were kept (see CountryOrDefault).
    QString Country;
    QString Face;
    QString Receiver;
    QString Phone;
    QString Mail;
    qint64 GroupID = -1;
    QString IBAN;
    QString AddressMail;
    QString Notes;
    // Wants the e-invoice XML beside the PDF of its invoices.
    bool EInvoice = false;

    // The fields printed on documents (the country among them); Receiver, Mail, GroupID, IBAN, AddressMail and Notes are not
    // compared.
    bool DiffersFrom(const TClientObject &other) const;
};

// The one reader of a client: false (and the client emptied but for its id) when there is none.
bool ReadClient(TDB &db, qint64 id, TClientObject &client);
// The client's name; empty when there is no such client.
QString ReadClientName(TDB &db, qint64 id);
