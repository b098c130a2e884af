/*
 * Defines the restore command. RunRestore resolves FILE to an absolute path and opens the company.
 * It refuses while the company is in use elsewhere, then replaces the data from the archive
 * without asking for confirmation and logs the path.
 */
#include "cli/CliCommands.h"

#include "app/JFCLogFile.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "db/DB.h"
#include "interchange/RestoreArchive.h"

#include <QFileInfo>

namespace {

int RunRestore(const TCliArguments &arguments)
{
    // A relative FILE is resolved against the current folder here, so the same absolute path is
    // checked, restored and logged.
    const QString path = QFileInfo(arguments.positional.first()).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return BadInput(QStringLiteral("Моля изберете съществуващ файл!"), QStringLiteral("FILE"));
    if (const int rc = OpenCompany(arguments))
        return rc;
    // It takes *DB, so it must come after OpenCompany has set the connection up.
    if (!CompanyFreeForRestore(*DB))
        return Failed(CompanyInUseMessage());
    // The archive is checked in full before it replaces anything; a bad one leaves the data as it was.
    RestoreDataArchive(*DB, path);
    Log.Write(QStringLiteral("Възстановена база данни от архив ") + path);
    return kExitDone;
}

} // namespace

TCliCommand RestoreCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("restore");
    command.arguments = QStringLiteral("FILE");
    command.summary = QStringLiteral("заменя данните на фирмата с архив, направен от backup или от прозореца");
    command.details = QStringLiteral("Архивът се проверява изцяло, преди да замени базата; при грешка тя остава както е.\n"
                                     "Командата не пита за потвърждение. Отказва, докато фирмата е отворена в друго копие на програмата.");
    command.minPositional = 1;
    command.maxPositional = 1;
    command.run = RunRestore;
    return command;
}
