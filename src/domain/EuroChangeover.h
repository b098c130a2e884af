#pragma once

#include "domain/Outcome.h"

#include <QDateTime>
#include <QString>

class TDB;

// What the changeover did, for the window's message and the tests.
struct TEuroChangeover
{
    int Articles = 0;
    int Movements = 0;
    // The copy made before anything changed: a whole company file for a local company, a
    // script that puts the changed rows back for a company on a server.
    QString BackupPath;
};

// Moves a leva company to the euro once: first a backup copy of the company's data, then in one
// transaction the articles' sale, delivery and average delivery prices and the store ledger's
// prices and gains are converted at the fixed rate, rounded to the cent, and the company's
// currency becomes the euro. The euro sale price (price_retail) and the documents stay as they
// are: each document keeps the currency it was issued in. Refused for a company already in
// euro; a failed copy changes nothing. `now` names the backup.
TOutcome ChangeOverToEuro(TDB &db, TEuroChangeover *done = nullptr,
                          const QDateTime &now = QDateTime::currentDateTime());
