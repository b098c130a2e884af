#pragma once

#include <QString>
#include <QStringList>

class TDB;

// Facts of this machine and installation for the support: system, program and Qt versions,
// the database (the company file and its size, or the server), the folders and their contents.
// `db` may be null when no company is open.
QStringList SystemInfoReport(const TDB *db);

// "2 дни 0 ч. 5 мин. 7 сек.": the larger units only from the first that is not 0.
QString UptimeText(qint64 seconds);

// Writes the lines as UTF-8 text, whole or not at all; false when the file could not be written.
bool SaveSystemInfo(const QString &path, const QStringList &lines);
