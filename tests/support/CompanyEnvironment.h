#pragma once

#include "CompanyDatabase.h"
#include "TestEnvironment.h"

// A private test environment whose current company is a fresh database of one back end, installed
// as the program's DB; what the program tells the user is recorded in messenger. The local file
// lies where start-up looks for the main company.
class TCompanyEnvironment : public TCompanyDatabase
{
public:
    ~TCompanyEnvironment();

    bool Open(const QString &backend);

    TTestEnvironment env;
    TScriptedMessenger messenger;
};

// The company of the current backend row, reached as `name`.
#define OPEN_COMPANY_DATABASE(name)                                                               \
    QFETCH_GLOBAL(QString, backend);                                                              \
    OPEN_FIXTURE(TCompanyEnvironment, name, backend)
