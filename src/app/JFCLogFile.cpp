/*
 * The program-wide log. Every accessor takes the one mutex, so the enabled flag, the file name and
 * the last written text stay consistent across threads. Write opens the file for appending, writes
 * one line and closes it again when the QFile goes out of scope. RotateLogIfLarge needs no log
 * object, and start-up calls it before SetFileName names the file.
 */
#include "app/JFCLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

// An existing log is continued, never emptied by naming it.
TJFCLogFile Log(true, false);

bool TJFCLogFile::Enabled() const
{
    QMutexLocker lock(&mutex);
    return enabled;
}

void TJFCLogFile::SetEnabled(bool value)
{
    QMutexLocker lock(&mutex);
    enabled = value;
}

QString TJFCLogFile::FileName() const
{
    QMutexLocker lock(&mutex);
    return fileName;
}

void TJFCLogFile::SetFileName(const QString &name)
{
    QMutexLocker lock(&mutex);
    fileName = name;
    // A disabled log or an empty name only records the name; enabling the log later does not
    // create the folder.
    if (!enabled || name.isEmpty())
        return;
    // mkdir makes just the last folder level and quietly fails when it already exists or its
    // parent is missing.
    QDir().mkdir(QFileInfo(name).absolutePath());
    if (DeleteOnChangeName && QFile::exists(name))
        QFile::remove(name);
}

QString TJFCLogFile::FormatLine(const QDateTime &when, const QString &text)
{
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" > ") + text
           + QLatin1Char('\n');
}

void TJFCLogFile::Write(const QString &text)
{
    // Formatting happens outside the lock, so the time is taken before any wait and the lock
    // covers only the file work.
    const QByteArray line = FormatLine(QDateTime::currentDateTime(), text).toUtf8();
    QMutexLocker lock(&mutex);
    if (fileName.isEmpty() || !enabled)
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // One write call per line keeps lines whole even against another process appending.
    if (file.write(line) == line.size())
        lastText = text;
}

QString TJFCLogFile::LogText() const
{
    QMutexLocker lock(&mutex);
    return lastText;
}

QString RotateLogIfLarge(const QString &logDir, const QDateTime &now)
{
    const QString current = logDir + QStringLiteral("velmorantis.txt");
    const QFileInfo info(current);
    // A missing file counts as -1 and is never moved; a log of exactly kLogRotateSize bytes stays
    // too, only 10485761 bytes or more rotate.
    const qint64 size = info.exists() ? info.size() : -1;
    if (size <= kLogRotateSize)
        return QString();
    // logDir must end with a separator, since names are joined to it directly; hh without an AP
    // marker is the 24-hour hour.
    const QString moved = logDir + QStringLiteral("velmorantis_")
                          + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss")) + QStringLiteral(".log");
    return QFile::rename(current, moved) ? moved : QString();
}
