#pragma once

#include "domain/IDObject.h"

// One of the company's bank accounts; Bank is the bank's name.
struct TAccountObject : TIDObject
{
    QString IBAN;
    QString BIC;
    QString Bank;
    qint64 BankID = 0;
    QString Notes;
};
