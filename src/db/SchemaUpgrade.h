#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDB;

// One statement of an upgrade step; the follow-ups (filling a new column) run only when the
// statement itself succeeded, so a step applied to a file that already has it changes no data.
struct TUpgradeStatement
{
    QString sql;
    QStringList followUps;
};

// The statements that turn a local company file of version step - 1 into version step (1 to 37).
QList<TUpgradeStatement> UpgradeStep(int step);

// Applies steps version + 1 to DB_VERSION in one transaction and records DB_VERSION. A failing
// statement is logged and skipped. The indexes come with every connect (CreateMissingIndexes).
void UpgradeSchema(TDB &db, int version);

// Brings a company database on the server to DB_VERSION where its layout differs from a local
// file's: the currency columns, bank 32's IBAN code for databases recorded below version 33, and the
// seeded unit abbreviations for those below 37.
// Each ALTER sets the column on every existing row at once.
void UpgradeServerSchema(TDB &db);

// A change of data that needs the business rules above this layer (rewriting the store ledger);
// every connect runs it after the schema's upgrade. The program sets it at start; it must not
// raise: what it cannot do it logs and leaves for the next connect.
using TDataUpgrade = void (*)(TDB &db);
void SetDataUpgrade(TDataUpgrade upgrade);
void RunDataUpgrade(TDB &db);

// The schema version of an open local file: 0 when options has no db_version column;
// any other error is raised.
int ReadSchemaVersion(TDB &db);
