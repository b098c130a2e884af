#include "app/AppPaths.h"
#include "app/Application.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/SysMessageBoxes.h"
#include "app/SystemSettings.h"
#include "app/Translations.h"
#include "cli/CliRunner.h"
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "db/SchemaUpgrade.h"
#include "domain/LedgerMend.h"
#include "interchange/AutoBackup.h"
#include "print/HeadlessPdf.h"
#include "shell/FirstStart.h"
#include "shell/Main.h"
#include "shell/OnlineActions.h"

#include <QLineEdit>
#include <QStyleFactory>

#include <memory>

namespace {

void AskMainCompany()
{
    TfrmFirstStart dialog;
    if (dialog.exec() == QDialog::Accepted)
        InstallMainCompany(dialog.edtName->text(), dialog.edtEIK->text());
    else
        InstallMainCompany(QString(), QString());
}

// Start-up steps after the application object; an error ends start-up and reaches the handler
// in main, where the message boxes still exist.
int Run(TApplication &app)
{
    TSingleInstance instance;
    if (!instance.Acquire(app.arguments().mid(1)))
        return 0;

    auto splash = std::make_unique<TfrmSplash>();
    InitPathsAndLog(QCoreApplication::applicationDirPath());
    InstallQtTranslations();
    QApplication::setApplicationDisplayName(QStringLiteral("ВЕЛМОРАНТИС"));
    LocalDatabase = true;

    LoadSystemSettings();
    MigrateDataFiles(AppDir, DbDir, DataDir);
    ConfigureDatabaseMode();
    SetDataUpgrade(UpgradeStoreLedger);

    if (IsFirstStart()) {
        splash->hide();
        AskMainCompany();
        CreateMainCompanyFileIfMissing();
    }
    if (LocalDatabase && !CheckDatabaseFile())
        return 1;
    if (!CreateAndConnectDB())
        return 1;

    TfrmMain main;
    main.reconnectCompany = ReconnectCompany;
    QObject::connect(&instance, &TSingleInstance::activationRequested, &main,
                     [&main](const QStringList &arguments) { main.OpenFromSecondStart(arguments); });
    main.show();
    splash.release()->Finish();
    // An error here is reported; the program goes on with its window.
    Guarded([&] { main.ShowStartPage(app.arguments().mid(1)); });
    StartOnlineServices();
    const int code = app.exec();
    // Transfers end at once; nothing waits for a download to finish.
    StopOnlineServices();
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The headless PDF and the subcommands show no window: they need no display.
    const bool headlessPdf = argc > 1 && qstrcmp(argv[1], "--pdf") == 0;
    const bool command = IsCliCommandLine(arguments);
    if ((headlessPdf || command) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (command)
        QuietQtMessages();
    else
        UseBulgarianSystemDates();
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmorantis"));
    if (headlessPdf)
        return RunHeadlessPdf(app.arguments().mid(1));
    if (command) {
        const int rc = RunCli(app.arguments().mid(1));
        TAutoBackup::Wait();
        DestroyDB();
        return rc;
    }
    UseBulgarianLocale();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    TWidgetMessenger messenger;
    SetMessenger(&messenger);
    int rc = 1;
    Guarded([&] { rc = Run(app); });
    // An automatic archive being written is finished before the program ends.
    TAutoBackup::Wait();
    DestroyDB();
    SetMessenger(nullptr);
    return rc;
}
