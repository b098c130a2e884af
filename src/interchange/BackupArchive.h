#pragma once

#include "db/RemoteConfig.h"

#include <QString>

#include <functional>
#include <optional>

class TDB;

// What a data archive is made from. Taken from the open database on the GUI thread; the archive
// itself is made from it on any thread, with connections and tools of its own.
struct TBackupSource
{
    QString sqliteFile;                   // a local company's file
    std::optional<TRemoteDetails> remote; // a company on a server
    // The archive's one entry: the local file's own name, or "export.sql" for a server dump.
    QString entryName;
};

inline const QString kServerDumpName = QStringLiteral("export.sql");

TBackupSource BackupSourceOf(const TDB &db);

using TProgress = std::function<void(double done)>;

// Writes a consistent copy of a local company file (SQLite's VACUUM INTO from a connection of
// its own) to target, which must not exist. Raises EDatabaseError.
void CopyDatabaseFile(const QString &source, const QString &target);

// The data archive: the company's database copied while it stays open, or the dump of every
// table of its server database, zipped under the entry name. Nothing is left at archivePath
// when it fails.
void MakeDataArchive(const TBackupSource &source, const QString &archivePath, const TProgress &progress = {});

// The full archive for moving the installation: the settings file, the other files of DataDir
// (never the secret store, archives or temporary files) and every company's database, each a
// consistent copy (a local file) or a dump named after the company's file with ".sql".
void MakeFullArchive(const QString &archivePath, const TProgress &progress = {});
