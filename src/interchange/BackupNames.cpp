/*
 * Builds the names and folder of backup archives, derives a short computer id from the machine id
 * file, formats byte counts for display and decides whether the daily automatic backup is still
 * due. Each function stands alone and shares no state, apart from the DataDir path and the decimal
 * separator it reads.
 */
#include "interchange/BackupNames.h"

#include "app/AppPaths.h"
#include "domain/Formats.h"

#include <QFile>

QString BackupFolder()
{
    return DataDir + QStringLiteral("backup/");
}

QString DataArchiveName(const QString &eik, const QDateTime &now)
{
    // Every field of the time stamp is zero-padded and runs from year down to second, so the names
    // of one company sort in time order.
    return eik + QStringLiteral("_db_backup_") + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"))
           + QStringLiteral(".zip");
}

QString FullArchiveName(const QDateTime &now)
{
    return QStringLiteral("velmorantis_full_backup_") + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"))
           + QStringLiteral(".zip");
}

QString AutoArchiveName(const QString &eik, const QString &mainEik, const QString &computerId, const QDate &today)
{
    // Only the day goes into the name, so automatic archives made on one day by the same computer
    // for the same companies get the same name.
    return eik + QLatin1Char('_') + mainEik + QLatin1Char('_') + computerId + QLatin1Char('_')
           + today.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".zip");
}

QString ComputerId(const QString &machineIdFile)
{
    QFile file(machineIdFile);
    // Both an unreadable file and a first line whose first 8 characters are not hex give the same
    // "X".
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("X");
    bool ok = false;
    // The machine id is 32 hex digits; its first 8 play the part of a volume serial number.
    const quint32 serial = QString::fromLatin1(file.readLine().trimmed().left(8)).toUInt(&ok, 16);
    if (!ok)
        return QStringLiteral("X");
    // Example: a first line starting "0001000a" gives serial 0x0001000A, high half 1 and low half
    // 10, so the result is "110". The two halves are joined without a separator.
    return QString::number(serial >> 16) + QString::number(serial & 0xFFFF);
}

QString SizeText(qint64 bytes)
{
    const auto pattern = [](double value, const char *unit) {
        // "#.##": up to two decimals, no trailing zeros.
        QString text = FormatRounded(value, 2, DecimalSeparator());
        if (text.contains(DecimalSeparator())) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(DecimalSeparator()))
                text.chop(1);
        }
        return text + QLatin1Char(' ') + QLatin1String(unit);
    };
    constexpr qint64 kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;
    // The tests use strict "greater than", so exactly 1 MiB shows as "1024 KB" and exactly 1024
    // bytes shows as "1024 bytes".
    if (bytes > kGiB)
        return pattern(double(bytes) / double(kGiB), "GB");
    if (bytes > kMiB)
        return pattern(double(bytes) / double(kMiB), "MB");
    if (bytes <= kKiB)
        return pattern(double(bytes), "bytes");
    return pattern(double(bytes) / double(kKiB), "KB");
}

qint64 DayNumber(const QDate &date)
{
    return QDate(1899, 12, 30).daysTo(date);
}

bool AutoBackupDue(bool serverCompany, bool keepArchives, qint64 lastBackupDay, const QDate &today)
{
    if (serverCompany && !keepArchives)
        return false;
    // The backup is due on any other day, earlier or later, not only the day after.
    return lastBackupDay != DayNumber(today);
}

bool SameFolder(const QString &a, const QString &b)
{
    // Only blanks and case are ignored, so "dir" and "dir/" count as different folders.
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}
