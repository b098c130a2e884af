#pragma once

#include "db/RemoteConfig.h"

#include <QString>
#include <QStringList>

// The server's own dump tool (mariadb-dump) on a company database. A dump is never run through
// the server's client: a restore reads it as data (DumpReader). The password reaches the tool
// through an option file of mode 0600 in a private temporary folder, never on the command line.
// Errors are EDatabaseError with what the tool said.

// Writes the structure and rows of the tables, one INSERT per row, without a header comment.
void DumpServerTables(const TRemoteDetails &details, const QStringList &tables, const QString &file);
