#pragma once

#include "domain/IDObject.h"

// A row of clients; Name is the client name.
struct TClientObject : TIDObject
{
    QString Place;
    QString Address;
    QString EIK;
    QString VATNumber;
    QString Face;
    QString Receiver;
    QString Phone;
    QString Mail;
    qint64 GroupID = -1;
    QString IBAN;

    // Reads the client with this ID; false (and the fields cleared) when there is none.
    bool Load();
    QString LoadName() const;
    // The fields printed on documents; Receiver, Mail, GroupID and IBAN are not compared.
    bool DiffersFrom(const TClientObject &other) const;
};
