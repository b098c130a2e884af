#pragma once

#include <QString>

// One bank of the banks table as lists show it: the name without double quotes.
struct TBankObject
{
    qint64 ID = 0;
    QString Name;
    QString BIC;
    QString IBANStart;
    QString Address;
    QString Site;
};
