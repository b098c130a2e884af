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
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "print/HeadlessPdf.h"
#include "shell/FirstStart.h"
#include "shell/Main.h"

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

int Run(TApplication &app)
{
    TSingleInstance instance;
    if (!instance.Acquire())
        return 0;

    auto splash = std::make_unique<TfrmSplash>();
    InitPathsAndLog(QCoreApplication::applicationDirPath());
    QApplication::setApplicationDisplayName(QStringLiteral("ВЕЛМОРАНТИС"));

    TWidgetMessenger messenger;
    SetMessenger(&messenger);
    LocalDatabase = true;

    LoadSystemSettings();
    MigrateDataFiles(AppDir, DbDir, DataDir);
    ConfigureDatabaseMode();

    const bool firstStart = IsFirstStart();
    if (firstStart) {
        splash->hide();
        AskMainCompany();
        if (!Guarded([] { CreateMainCompanyFileIfMissing(); })) {
            splash.reset();
            SetMessenger(nullptr);
            return 1;
        }
    }

    if (LocalDatabase && !CheckDatabaseFile()) {
        splash.reset();
        SetMessenger(nullptr);
        return 1;
    }
    // Errors are handled here, while the messenger that shows them still exists.
    bool connected = false;
    if (!Guarded([&] { connected = CreateAndConnectDB(); }) || !connected) {
        DestroyDB();
        splash.reset();
        SetMessenger(nullptr);
        return 1;
    }

    auto main = std::make_unique<TfrmMain>();
    main->reconnectCompany = ReconnectCompany;
    QObject::connect(&instance, &TSingleInstance::activationRequested, main.get(), &TfrmMain::BringToFront);
    splash->Finish();
    splash.reset();
    main->show();

    const int rc = app.exec();
    main.reset();
    DestroyDB();
    SetMessenger(nullptr);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    // The headless PDF runs without a display and before any window exists.
    const bool headlessPdf = argc > 1 && qstrcmp(argv[1], "--pdf") == 0;
    if (headlessPdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmorantis"));
    if (headlessPdf)
        return RunHeadlessPdf(app.arguments().mid(1));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    int rc = 1;
    Guarded([&] { rc = Run(app); });
    return rc;
}
