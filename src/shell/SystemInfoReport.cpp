/*
 * Collects text lines describing the machine, the program, the open database and the folders, and
 * writes them to a file. SystemInfoReport builds the lines in a fixed order, using helpers for the
 * uptime, time zone, database and folder listings. Facts that cannot be known, such as a missing
 * screen or uptime, are left out. SaveSystemInfo joins the lines with newlines through QSaveFile.
 */
#include "shell/SystemInfoReport.h"

#include "app/AppPaths.h"
#include "app/Version.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "domain/Dates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QScreen>
#include <QSysInfo>
#include <QTimeZone>

namespace {

// Seconds since the machine started, or -1 where the system does not tell.
qint64 Uptime()
{
    // /proc/uptime exists on Linux. Its first space-separated field is the seconds since boot with
    // a fraction, and the qint64 cast truncates it: "12345.67 …" gives 12345.
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double seconds = QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? qint64(seconds) : -1;
}

QString TimeZoneText()
{
    // Integer division drops partial hours toward zero: +5:30 (19800 s) shows as 5, and -3:30
    // (-12600 s) shows as -3.
    const int offset = QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTime()) / 3600;
    // The region by its code: Qt names languages only in English or in their own language.
    const QLocale locale = QLocale::system();
    const QString region = locale.language() == QLocale::C ? QStringLiteral("[неизвестен]") : locale.name();
    // arg already prints the minus of a negative offset, so only a non-negative one gets a "+".
    // The result reads "GMT +2 bg_BG", and a zero offset reads "GMT +0".
    return QStringLiteral("GMT %1%2 %3").arg(offset >= 0 ? QStringLiteral("+") : QString()).arg(offset).arg(region);
}

void AddDatabase(QStringList &lines, const TDB *db)
{
    // The concrete class picks the text. A null db, or any other TDB subclass, makes both
    // dynamic_casts yield null and falls to the last branch.
    if (const auto *local = dynamic_cast<const TSQLiteDB *>(db)) {
        const QFileInfo file(local->FilePath());
        lines << QStringLiteral("База данни: SQLite");
        lines << QStringLiteral("Файл на фирмата: %1 (%2 байта)").arg(file.absoluteFilePath()).arg(file.size());
    } else if (const auto *server = dynamic_cast<const TMySQLDB *>(db)) {
        const TRemoteDetails &d = server->Details();
        lines << QStringLiteral("База данни: MariaDB/MySQL сървър %1:%2, база %3").arg(d.server).arg(d.port).arg(d.database);
    } else {
        lines << QStringLiteral("База данни: няма отворена");
    }
}

void AddListing(QStringList &lines, const QString &folder)
{
    lines << QStringLiteral("Съдържание на директория: ") + folder;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    lines << names;
}

} // namespace

// Each unit comes from the whole seconds modulo the next unit up. For 173107: 2 days; 173107/3600
// = 48, and 48 % 24 = 0 hours; 2885 % 60 = 5 minutes; 7 seconds remain. The 0 hours still prints
// because days is not 0, and the seconds always print, even as "0 сек.".
QString UptimeText(qint64 seconds)
{
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds / 3600 % 24;
    const qint64 minutes = seconds / 60 % 60;
    QString text;
    if (days != 0)
        text += QStringLiteral("%1 дни ").arg(days);
    if (days != 0 || hours != 0)
        text += QStringLiteral("%1 ч. ").arg(hours);
    if (days != 0 || hours != 0 || minutes != 0)
        text += QStringLiteral("%1 мин. ").arg(minutes);
    return text + QStringLiteral("%1 сек.").arg(seconds % 60);
}

QStringList SystemInfoReport(const TDB *db)
{
    QStringList lines;
    lines << QStringLiteral("Име на компютър: ") + QSysInfo::machineHostName();
    // USER is used, or LOGNAME when USER is unset; the name is empty when neither is set.
    lines << QStringLiteral("Потребителско име: ") + qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    lines << QStringLiteral("Операционна система: ") + QSysInfo::prettyProductName();
    lines << QStringLiteral("Ядро: %1 %2 (%3)")
                 .arg(QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        lines << QStringLiteral("Разделителна способност: %1x%2 пиксела").arg(size.width()).arg(size.height());
    }
    lines << QStringLiteral("Име на програмата: ") + QCoreApplication::applicationFilePath();
    lines << QStringLiteral("Работна версия (DB): %1 (%2)").arg(ProgramVersion(), DB_VERSION_TEXT);
    lines << QStringLiteral("Версия на Qt: %1").arg(QString::fromLatin1(qVersion()));
    AddDatabase(lines, db);
    lines << QStringLiteral("Приложна директория: ") + DataDir;
    // DbDir gets its own line, and below its own listing, only when it differs from DataDir, so
    // one folder is not reported twice.
    if (DbDir != DataDir)
        lines << QStringLiteral("DB директория: ") + DbDir;
    lines << QStringLiteral("Директория на дневника: ") + LogDir;
    lines << QStringLiteral("Текуща директория: ") + QDir::currentPath();
    const qint64 uptime = Uptime();
    if (uptime >= 0)
        lines << QStringLiteral("Вашият компютър работи от: ") + UptimeText(uptime);
    lines << QStringLiteral("Часова зона (Регион): ") + TimeZoneText();
    lines << QStringLiteral("Десетичен знак: ") + QLocale::system().decimalPoint();
    lines << QStringLiteral("Формат на дата: дд.мм.гггг (%1)").arg(TodayText());
    AddListing(lines, AppDir);
    AddListing(lines, DataDir);
    if (DbDir != DataDir)
        AddListing(lines, DbDir);
    return lines;
}

bool SaveSystemInfo(const QString &path, const QStringList &lines)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A newline follows the last line too. The result of write is not checked here; a write error
    // makes commit return false.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}
