#pragma once

#include "db/RemoteConfig.h"

#include <QString>
#include <QStringList>

// The server's own client tools (mariadb-dump, mariadb) on a company database. The password
// reaches them through an option file of mode 0600 in a private temporary folder, never on the
// command line. Errors are EDatabaseError with what the tool said.

// Writes the structure and rows of the tables, one INSERT per row, without a header comment.
void DumpServerTables(const TRemoteDetails &details, const QStringList &tables, const QString &file);

// Runs the statements of a dump file in the database of details.
void LoadServerDump(const TRemoteDetails &details, const QString &file);
