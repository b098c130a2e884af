#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// DataDir + "backup/".
QString BackupFolder();

// EIK + "_db_backup_" + "yyyy.MM.dd_hh.mm.ss" + ".zip"
QString DataArchiveName(const QString &eik, const QDateTime &now);
// "velmorantis_full_backup_" + "yyyy.MM.dd_hh.mm.ss" + ".zip"
QString FullArchiveName(const QDateTime &now);
// EIK + "_" + main company's EIK + "_" + computer id + "_" + "yyyy_MM_dd" + ".zip"
QString AutoArchiveName(const QString &eik, const QString &mainEik, const QString &computerId, const QDate &today);

// This computer's id: the high and the low 16 bits of a 32-bit number derived from the machine
// id, each in decimal, written one after the other; "X" when the machine has no id.
QString ComputerId(const QString &machineIdFile = QStringLiteral("/etc/machine-id"));

// A file size as the backups list shows it: "#.## GB" above 1 GiB, "#.## MB" above 1 MiB,
// "#.## bytes" up to 1024 bytes, "#.## KB" otherwise.
QString SizeText(qint64 bytes);

// An automatic backup is due once a day: a local company always, a server one only when the
// automatic archives are kept. Days are whole day numbers (days since 30.12.1899).
bool AutoBackupDue(bool serverCompany, bool keepArchives, qint64 lastBackupDay, const QDate &today);
qint64 DayNumber(const QDate &date);

// Two folders that name the same place, compared trimmed and without regard to case.
bool SameFolder(const QString &a, const QString &b);
