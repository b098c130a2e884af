/*
 * Serves the "--pdf" command line. It sorts the arguments into flags and exactly three positionals
 * (stem, record id, file), and rejects anything else with the usage text and exit code 2. It then
 * runs the program's start-up steps in order inside Guarded: paths and log, settings, database
 * mode, the data upgrade hook, then the connection. Finally it builds and writes one document's
 * PDF. The database is destroyed afterwards in every case, and the exit code stays 1 unless every
 * step succeeded.
 */
#include "print/HeadlessPdf.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "db/SchemaUpgrade.h"
#include "domain/DocumentTypes.h"
#include "domain/LedgerMend.h"
#include "print/DocumentPrint.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString kUsage = QStringLiteral("Употреба: velmorantis --pdf <invoice|proinvoice|receipt|protocol> "
                                      "<номер на запис> <файл.pdf> [--copy] [--en]");

void PrintError(const QString &text)
{
    // qPrintable converts through the local 8-bit encoding, and the text goes to stderr with a
    // trailing newline.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

} // namespace

bool IsHeadlessPdf(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first() == QLatin1String("--pdf");
}

int RunHeadlessPdf(const QStringList &arguments)
{
    QStringList positional;
    bool copy = false;
    bool english = false;
    // mid(1) skips "--pdf" itself; flags may stand anywhere, and any other string, unknown options
    // included, counts as positional.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--copy"))
            copy = true;
        else if (argument == QLatin1String("--en"))
            english = true;
        else
            positional.append(argument);
    }
    bool idOk = false;
    // The id is parsed only when there are exactly three positionals; for "--pdf invoice 12 a.pdf"
    // it is 12, otherwise idOk stays false.
    const qint64 id = positional.size() == 3 ? positional[1].toLongLong(&idOk) : 0;
    const std::optional<TDocType> type = positional.isEmpty() ? std::nullopt : TypeFromStem(positional[0]);
    if (!IsHeadlessPdf(arguments) || positional.size() != 3 || !type || !idOk || id <= 0) {
        PrintError(kUsage);
        return 2;
    }
    // A relative file name is resolved against the current directory before start-up runs.
    const QString path = QFileInfo(positional[2]).absoluteFilePath();

    // Each early return inside the lambda leaves rc at 1, meaning not written; the failed step is
    // expected to have reported its reason.
    int rc = 1;
    const bool ran = Guarded([&] {
        InitPathsAndLog(QCoreApplication::applicationDirPath());
        LoadSystemSettings();
        ConfigureDatabaseMode();
        SetDataUpgrade(UpgradeStoreLedger);
        // The file check applies only to a local database.
        if (LocalDatabase && !CheckDatabaseFile())
            return;
        if (!CreateAndConnectDB())
            return;
        TDocumentPrint print(*DB);
        print.original = !copy;
        print.language = english ? TPrintLanguage::English : TPrintLanguage::Bulgarian;
        if (!print.BuildDocumentReport(*type, id))
            return;
        if (!print.WritePdf(path)) {
            PrintError(QStringLiteral("PDF файлът %1 не може да бъде записан.").arg(path));
            return;
        }
        rc = 0;
    });
    DestroyDB();
    // A false result from Guarded gives exit code 1 whatever rc holds.
    return ran ? rc : 1;
}
