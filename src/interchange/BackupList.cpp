/*
 * Lists the backup archives of a folder for the backups view. Full archives are told apart from
 * data archives by fragments of their file names, and data archives are matched to the company by
 * its EIK.
 */
#include "interchange/BackupList.h"

#include "domain/Dates.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

int BackupKind(const QString &fileName)
{
    // This uses the same "full_" test as ListBackups, so both always agree on an archive's kind.
    return fileName.contains(QLatin1String("full_")) ? 0 : 1;
}

QList<TBackupObject> ListBackups(const QString &folder, const QString &eik)
{
    QList<TBackupObject> list;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        const bool full = name.contains(QLatin1String("full_"));
        // A data archive needs "db_" and the EIK somewhere in its name, so an empty EIK shows no
        // data archives.
        if (!full && !(name.contains(QLatin1String("db_")) && !eik.isEmpty() && name.contains(eik)))
            continue;
        TBackupObject backup;
        backup.Kind = full ? 0 : 1;
        backup.Modified = file.lastModified();
        backup.DateText = FormatDate(backup.Modified.date());
        backup.TimeText = FormatTime(backup.Modified.time());
        backup.FileName = name;
        backup.Size = file.size();
        list.append(backup);
    }
    // The stable sort keeps the folder's listing order among archives with equal times.
    std::stable_sort(list.begin(), list.end(),
                     [](const TBackupObject &a, const TBackupObject &b) { return a.Modified > b.Modified; });
    return list;
}
