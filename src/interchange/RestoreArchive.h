#pragma once

#include "interchange/BackupArchive.h"

#include <QString>

class TDB;

// An archive checked and made ready to take the company database's place.
struct TPreparedRestore
{
    QString checkedFile;     // a local company: the checked, upgraded file beside the live one
    QString scratchDatabase; // a server company: the database the dump was loaded into and checked
    int archiveVersion = 0;  // the schema version the archive was made at
};

// Reads the one entry the company's archives hold, by its bare name, into a temporary file and
// checks it: a local file must open, pass PRAGMA integrity_check and have every table; a dump
// must load into a scratch database and have every table. Older versions are upgraded. Runs on
// any thread; touches nothing of the live database. EVelError with the reason otherwise, and
// nothing is left behind.
TPreparedRestore PrepareRestore(const TBackupSource &target, const QString &archivePath,
                                const TProgress &progress = {});

// On the database's own thread: puts the prepared database in the live one's place in one step
// (a rename of the file; one RENAME TABLE of every table on the server) and connects again with
// the profile of the restored data. On failure the old database is kept, connected, and the
// error raised. Refused, with what was prepared removed, while another running copy of the
// program has the company open: it would go on writing to the data put aside.
void ApplyRestore(TDB &db, const TPreparedRestore &prepared);

// Why a restore is refused while another running copy of the program has the company open.
QString CompanyInUseMessage();

// True when no other running copy of the program has the company open: asked before the long
// preparation. ApplyRestore asks again while it takes the company.
bool CompanyFreeForRestore(TDB &db);

// Removes what PrepareRestore made, when the restore is not applied after all.
void DiscardRestore(const TBackupSource &target, const TPreparedRestore &prepared);

// Prepare and apply in one call, on the database's thread.
void RestoreDataArchive(TDB &db, const QString &archivePath);
