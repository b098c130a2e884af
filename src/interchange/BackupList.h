#pragma once

#include "domain/BackupObject.h"

#include <QList>
#include <QString>

// The archives of a folder that the backups list shows: every full archive, and the data
// archives of the company with that EIK; newest first.
QList<TBackupObject> ListBackups(const QString &folder, const QString &eik);

// The archive's kind by its name: 0 full, 1 data.
int BackupKind(const QString &fileName);
