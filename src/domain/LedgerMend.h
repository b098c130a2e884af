#pragma once

#include "domain/Outcome.h"

#include <QDateTime>
#include <QString>

class TDB;

// What the mend of the store ledger did, for the log and the tests.
struct TLedgerMend
{
    int Documents = 0;  // documents whose movements were written again
    int Movements = 0;  // movements written
    int Changed = 0;    // movements that differ from those they replaced
    // The copy made before anything changed: the whole company file for a local company, a
    // script that puts the old movements back for a company on a server.
    QString BackupPath;
};

// Older versions wrote document movements at the price before the discount, in the document's
// currency, with a credit note's goods leaving the store again. Once per company (options
// ledger_version below 1): a copy of the data first, then in one transaction every saved
// document's movements are written again from its rows by today's rules, the articles'
// quantities and average delivery prices recomputed. Movements entered by hand stay. A failed
// copy changes nothing.
TOutcome MendStoreLedger(TDB &db, TLedgerMend *done = nullptr, const QDateTime &now = QDateTime::currentDateTime());

// The data upgrade run on connect: the mend when the company still needs it; an error is
// logged and the mend is tried again on the next connect.
void UpgradeStoreLedger(TDB &db);
