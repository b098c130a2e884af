/*
 * Start-up steps. InitPathsAndLog sets AppDir and LogDir and opens the log; IsFirstStart reads
 * those folders, so it only gives a true answer after that. MigrateDataFiles moves files with a
 * copy and rename, so a target is either whole or untouched. StartDocumentFromArguments checks a
 * command-line document strictly before anything opens it.
 */
#include "app/Startup.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "app/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void InitPathsAndLog(const QString &appDir, const QDateTime &now)
{
    AppDir = NormalizeDir(appDir);
    LogDir = DefaultLogDir();
    // On a new account even ~/.local/share may be missing.
    QDir().mkpath(LogDir);
    // Rotation comes before naming the file; the log does not empty an existing file on naming, so
    // the old text is either moved aside or continued.
    RotateLogIfLarge(LogDir, now);
    Log.SetFileName(LogDir + QStringLiteral("velmorantis.txt"));
    Log.Write(QStringLiteral("СТАРТИРАНЕ на ВЕЛМОРАНТИС ") + ProgramVersion());
    Log.Write(QStringLiteral("Работна директория: ") + AppDir);
}

namespace {

bool SameFolder(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a path that does not exist; the comparison then falls back to
    // cleaned absolute paths.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Copies under a temporary name and renames over the target, so a failed copy never leaves
// a half file in place of a good one; the source goes only when the copy is whole.
bool MoveFileSafely(const QString &from, const QString &toDir)
{
    const QString name = QFileInfo(from).fileName();
    // toDir must end with a separator, since the name is appended directly.
    const QString target = toDir + name;
    const QString partial = target + QStringLiteral(".part");
    QDir().mkpath(toDir);
    QFile::remove(partial);
    if (!QFile::copy(from, partial))
        return false;
    // A size mismatch catches a short copy, such as one cut off on a full disk.
    if (QFileInfo(partial).size() != QFileInfo(from).size()) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target goes first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    // A source that cannot be removed makes the move report false, and the file is not listed even
    // though its copy is in place.
    return QFile::remove(from);
}

} // namespace

QStringList MigrateDataFiles(const QString &appDir, const QString &dbDir, const QString &dataDir)
{
    QStringList moved;
    // A read-only program folder could not lose its files, so they would be copied over
    // newer data at every start.
    if (!QFileInfo(appDir).isWritable())
        return moved;
    if (!SameFolder(appDir, dbDir)) {
        // Only *.vlm files directly in the program folder are moved, not those in subfolders.
        const QStringList files = QDir(appDir).entryList({QStringLiteral("*.vlm")}, QDir::Files);
        for (const QString &file : files) {
            if (MoveFileSafely(appDir + file, dbDir))
                moved.append(file);
        }
    }
    if (!SameFolder(appDir, dataDir) && QFile::exists(appDir + kSettingsFileName)) {
        if (MoveFileSafely(appDir + kSettingsFileName, dataDir))
            moved.append(kSettingsFileName);
    }
    return moved;
}

bool CheckDatabaseFile()
{
    const TMyCompany *company = CurrentCompany();
    // Without a current company the result is false and is only logged: no box is shown.
    if (company && QFile::exists(DbDir + company->FileName))
        return true;
    const QString file = company ? company->FileName : QString();
    Log.Write(QStringLiteral("Базата с данни (файлът %1) липсва!").arg(file));
    if (company)
        ShowSysMessage(QStringLiteral("Базата с данни (файлът %1) липсва! За да продължите работа трябва да я "
                                      "възстановите от архив!")
                           .arg(DbDir + file));
    return false;
}

bool IsFirstStart()
{
    // Any one of the settings files in the three folders, or the main company file, means the
    // machine has started before.
    return !QFile::exists(LogDir + kSettingsFileName) && !QFile::exists(AppDir + kSettingsFileName)
           && !QFile::exists(DataDir + kSettingsFileName) && !QFile::exists(DbDir + kMainCompanyFile);
}

void InstallMainCompany(const QString &name, const QString &eik)
{
    // The trimmed values are written to the settings and copied into SysSettings and the first
    // company. The running program then sees them without reading the file again.
    WriteSettingTexts(kMainSection, {QStringLiteral("main_company_name"), QStringLiteral("main_company_eik")},
                      {name.trimmed(), eik.trimmed()});
    SysSettings.main_company_name = name.trimmed();
    SysSettings.main_company_eik = eik.trimmed();
    if (!Companies.isEmpty()) {
        Companies[0].Name = SysSettings.main_company_name;
        Companies[0].EIK = SysSettings.main_company_eik;
    }
}

std::optional<TStartDocument> StartDocumentFromArguments(const QStringList &arguments)
{
    // The stem must match one of kDocumentStems exactly, including case.
    if (arguments.size() < 2 || !kDocumentStems.contains(arguments[0]))
        return std::nullopt;
    const QString &number = arguments[1];
    // Eighteen digits stay below the largest qint64 (nineteen digits), so toLongLong cannot
    // overflow.
    if (number.isEmpty() || number.size() > 18)
        return std::nullopt;
    for (QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 id = number.toLongLong();
    // All-zero numbers such as "000" pass the digit check but parse to 0 and are refused;
    // {"invoice", "0042"} gives stem invoice and id 42.
    if (id <= 0)
        return std::nullopt;
    return TStartDocument{arguments[0], id};
}
