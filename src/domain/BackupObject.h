#pragma once

#include "domain/IDObject.h"

#include <QDateTime>

// One backup archive as the backups list shows it.
struct TBackupObject : TIDObject
{
    int Kind = 0; // 0 full, 1 data
    QDateTime Modified;
    QString DateText;
    QString TimeText;
    QString FileName;
    qint64 Size = 0;
};
