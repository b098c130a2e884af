#pragma once

#include "app/Errors.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct TRemoteDetails;

// The stored currency code a company made on `created` starts with: "EUR" from the euro's first
// day in Bulgaria (1 January 2026) on, "BGN" before.
QString NewCompanyCurrencyCode(const QDate &created);

// Writes a new local company file with every table, index and seed row, at version DB_VERSION.
// The file is built under a temporary name and renamed into place, so a failure leaves nothing;
// an existing file is never overwritten (EDatabaseError).
void CreateCompanyFile(const QString &path);

// The server refused CREATE DATABASE to the user; the message says so in Bulgarian.
class EServerRightError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

// Creates the company's database on the server with the same tables and seed rows.
// Both start in the currency of NewCompanyCurrencyCode(today).
// The database must not exist yet. A user without the right gets EServerRightError.
void CreateRemoteCompanyDatabase(const TRemoteDetails &details);

// Whether the server has a database of that name that the user can see.
bool RemoteDatabaseExists(const TRemoteDetails &details);

// Every table of a company database, in the order of the schema.
const QStringList &CompanyTables();

// A database name that may be written into SQL: letters, digits and "_" only.
bool IsSafeDatabaseName(const QString &name);
