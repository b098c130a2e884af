/*
 * Implements "import-clients". It checks that the file exists, opens the company, and reads the
 * first 4096 bytes to decide whether the file is a spreadsheet saved as XML or the program's own
 * XML. It then runs ImportClients with --replace and the duplicate-check setting from the system
 * settings. On success it prints one counts line followed by the summary's reasons for each
 * skipped client.
 */
#include "cli/CliCommands.h"

#include "app/SystemSettings.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "db/DB.h"
#include "interchange/ClientsImport.h"

#include <QFile>

namespace {

// A workbook saved as XML names the spreadsheet namespace near its top; the program's own
// file does not.
TClientsFileKind KindOfFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is treated as the program's own XML format.
    if (!file.open(QIODevice::ReadOnly))
        return TClientsFileKind::UniversalXml;
    // Only the first 4096 bytes are searched, so either marker counts only if it appears within
    // them.
    const QByteArray head = file.read(4096);
    return head.contains("urn:schemas-microsoft-com:office:spreadsheet") || head.contains("<Workbook")
               ? TClientsFileKind::SpreadsheetXml
               : TClientsFileKind::UniversalXml;
}

int RunImportClients(const TCliArguments &arguments)
{
    const QString path = arguments.positional[0];
    // Existence is checked before OpenCompany, so a wrong path never opens the database.
    if (!QFile::exists(path))
        return BadInput(QStringLiteral("Файлът „%1“ не съществува.").arg(path), QStringLiteral("FILE"));
    if (const int rc = OpenCompany(arguments))
        return rc;
    TClientsImportOptions options;
    options.Kind = KindOfFile(path);
    options.Replace = arguments.Has(QStringLiteral("replace"));
    options.CheckDuplicates = SysSettings.check_duplicate_clients;
    const TClientsImportResult result = ImportClients(*DB, path, options);
    // A Database fault ends as Failed. Every other fault, such as an unrecognised or broken file,
    // ends as BadInput with the import's own message.
    if (!result.Ok())
        return result.Fault == TClientsImportFault::Database ? Failed(result.Error) : BadInput(result.Error);
    PrintOut(QStringLiteral("read %1 added %2 replaced %3 skipped %4")
                 .arg(result.Read)
                 .arg(result.Added)
                 .arg(result.Replaced)
                 .arg(result.Skipped));
    // Why each client was left out, and which rows held none.
    const QStringList summary = ClientsImportSummary(result).split(QLatin1Char('\n'));
    // Every line of the summary except the first is printed, one per call.
    for (const QString &line : summary.mid(1))
        PrintOut(line);
    return kExitDone;
}

} // namespace

// Registers the command with one FILE argument and the --replace flag, which takes no value.
TCliCommand ImportClientsCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("import-clients");
    command.arguments = QStringLiteral("FILE");
    command.summary = QStringLiteral("внася клиенти от XML файл на програмата или от XML таблица");
    command.details = QStringLiteral("Клиент с ЕИК, който вече е в каталога, се пропуска; с --replace взема данните от "
                                     "файла и запазва номера си.\nНеразпознат или повреден файл не променя нищо.\n"
                                     "Клиент без ЕИК не съвпада с никого и се добавя.\n"
                                     "Извежда: read N added N replaced N skipped N, после по ред за всеки пропуснат "
                                     "клиент и причината.");
    command.options = {{QStringLiteral("replace"), QString(), QStringLiteral("заменя данните на клиентите със същия ЕИК")}};
    command.minPositional = 1;
    command.maxPositional = 1;
    command.run = RunImportClients;
    return command;
}
