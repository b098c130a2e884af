/*
 * Command-line backup of a company's data. It opens the company, then picks a target: the given
 * file as an absolute path, or a generated name in the backups folder. The archive is written
 * through a temporary file, the saving is logged, and the path is printed. The exit code tells the
 * caller the outcome.
 */
#include "cli/CliCommands.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "interchange/ExportTarget.h"
#include "db/DB.h"
#include "interchange/BackupArchive.h"
#include "interchange/BackupNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

int RunBackup(const TCliArguments &arguments)
{
    // A nonzero code from opening the company is returned unchanged.
    if (const int rc = OpenCompany(arguments))
        return rc;
    QString target;
    if (arguments.positional.isEmpty()) {
        const QString folder = BackupFolder();
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder))
            return Failed(QStringLiteral("Директория %1 не може да бъде създадена!").arg(folder));
        const TMyCompany *company = CurrentCompany();
        // With no current company, the name is made with an empty EIK.
        target = folder + DataArchiveName(company ? company->EIK : QString(), QDateTime::currentDateTime());
    } else {
        target = QFileInfo(arguments.positional.first()).absoluteFilePath();
    }
    const TBackupSource source = BackupSourceOf(*DB);
    // The archive goes into a temporary file first, so the target is either replaced whole or left
    // as it was.
    WriteThroughTemporary(target, [&](const QString &temporary) { MakeDataArchive(source, temporary); });
    Log.Write(QStringLiteral("Вашият архив ") + QFileInfo(target).fileName() + QStringLiteral(" е записан"));
    // The printed path is the absolute one.
    PrintOut(target);
    return kExitDone;
}

} // namespace

TCliCommand BackupCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("backup");
    command.arguments = QStringLiteral("[FILE]");
    command.summary = QStringLiteral("архив на данните на фирмата; извежда пътя му");
    command.details = QStringLiteral("Без FILE архивът отива в папката с архивите под името, което дава и прозорецът.\n"
                                     "FILE се заменя цял или изобщо не се променя.");
    command.minPositional = 0;
    // At most one positional argument, the target file, is accepted.
    command.maxPositional = 1;
    command.run = RunBackup;
    return command;
}
