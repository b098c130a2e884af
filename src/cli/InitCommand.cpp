/*
 * Implements "init", the first start without windows. It validates the company name, the EIK and
 * the optional currency before touching any file. It refuses unless the database is local and this
 * is the first start. It then writes the settings and the main company, creates the company's
 * database file and, if --currency was given, stores the currency there. If an exception is thrown
 * after the settings are written, both files are removed before it is rethrown, and on success the
 * database path is printed.
 */
#include "cli/CliCommands.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "db/CompanyProfile.h"
#include "db/DatabaseStartup.h"
#include "db/Query.h"
#include "db/SQLiteDB.h"
#include "documents/DocumentCommands.h"

#include <QFile>

namespace {

// The width of the profile's name on a server, as the first start's dialog takes it.
constexpr int kMaxCompanyName = 150;

int RunInit(const TCliArguments &arguments)
{
    // Both values are trimmed before any check, so a name of only spaces counts as empty. The
    // length limit applies to the trimmed name.
    const QString name = arguments.Value(QStringLiteral("name")).trimmed();
    const QString eik = arguments.Value(QStringLiteral("eik")).trimmed();
    if (name.isEmpty())
        return BadInput(QStringLiteral("Моля въведете името на фирмата."), QStringLiteral("--name"));
    // size() counts UTF-16 code units, and the limit is 150 of them.
    if (name.size() > kMaxCompanyName)
        return BadInput(QStringLiteral("Името може да съдържа най-много %1 знака.").arg(kMaxCompanyName),
                        QStringLiteral("--name"));
    if (!IsValidEIKOrEGN(eik))
        return BadInput(QStringLiteral("Моля въведете валиден ЕИК (ЕГН)."), QStringLiteral("--eik"));
    // The currency is checked only when --currency is given. Without it, no currency option is
    // written and the new company keeps its default.
    const QString currency = arguments.Value(QStringLiteral("currency"));
    if (arguments.Has(QStringLiteral("currency")) && currency != QLatin1String("EUR") && currency != QLatin1String("BGN"))
        return BadInput(QStringLiteral("Допустимите стойности са: EUR, BGN."), QStringLiteral("--currency"));

    // The settings must be loaded before LocalDatabase and IsFirstStart are read, because both
    // depend on what is already on disk.
    LoadCliSettings();
    if (!LocalDatabase || !IsFirstStart())
        return Failed(QStringLiteral("Програмата вече има настройки или база на основната фирма (%1). Командата init е "
                                     "само за първото стартиране; фирмите се добавят от прозореца на фирмите.")
                          .arg(DataDir));
    // Both paths are worked out before anything is written, so the cleanup below knows which files
    // to remove.
    const QString settings = SettingsFileToWrite();
    const QString database = DbDir + kMainCompanyFile;
    InstallMainCompany(name, eik);
    // The settings file's existence is the only sign checked here that InstallMainCompany managed
    // to write it.
    if (!QFile::exists(settings))
        return Failed(QStringLiteral("Файлът с настройки %1 не може да бъде записан.").arg(settings));
    // Only exceptions from creating the database file and writing the currency are caught. The
    // exception is rethrown after the files are removed, so the caller still sees it.
    try {
        CreateMainCompanyFileIfMissing();
        if (arguments.Has(QStringLiteral("currency"))) {
            // The currency is written through a connection of its own to the new SQLite file,
            // which ends with this block.
            TSQLiteDB db(database);
            db.Open();
            SetOptions(db, {QStringLiteral("currency")}, {currency}, {TFieldType::ftString});
        }
    } catch (...) {
        // Neither file existed before: none is left half made.
        QFile::remove(database);
        QFile::remove(settings);
        throw;
    }
    // The database path is the command's only output on standard output.
    PrintOut(database);
    return kExitDone;
}

} // namespace

// Registers the command with onCompany set to false, since there is no company yet to open. It
// declares no positional arguments.
TCliCommand InitCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("init");
    command.summary = QStringLiteral("първото стартиране без прозорци: файл с настройки и база на основната фирма");
    command.details = QStringLiteral("Отказва, когато настройките или базата вече съществуват. Извежда пътя на базата.\n"
                                     "Валутата по подразбиране е тази на нова фирма днес (евро от 2026 г.).");
    command.options = {{QStringLiteral("name"), QStringLiteral("ИМЕ"), QStringLiteral("името на фирмата")},
                       {QStringLiteral("eik"), QStringLiteral("ЕИК"), QStringLiteral("ЕИК на фирмата")},
                       {QStringLiteral("currency"), QStringLiteral("EUR|BGN"), QStringLiteral("валута на новите документи")}};
    command.onCompany = false;
    command.run = RunInit;
    return command;
}
