/*
 * Installs two hooks, then registers four commands of the main window. The profile page's euro
 * changeover and the document window's mailer both run against the open database and return false
 * when there is none. "Общи настройки" and the system-information key open TfrmSettings, on the
 * last chosen page or on the system page, with a callback that reapplies settings. They call
 * ApplySettings again after Open returns. "За программата" wires its shortcut and settings
 * callbacks to the host, and the last-actions key mails the log.
 */
#include "shell/SettingsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/SystemSettings.h"
#include "shell/About.h"
#include "documents/Document.h"
#include "shell/SendMail.h"
#include "db/DB.h"
#include "shell/EuroChangeoverCommand.h"
#include "shell/LastActions.h"
#include "shell/Settings.h"
#include "shell/SettingsProfilePage.h"

#include <QApplication>

void RegisterSettingsCommands(TCommandRegistry &registry)
{
    // The profile page offers the same changeover as the settings menu.
    TSettingsProfilePage::euroChangeover = [] { return DB && RunEuroChangeover(*DB); };
    // Documents are mailed through the server of the settings' mail page.
    TfrmDocument::MailWindow = [](QWidget *parent, TDocType type, qint64 id) {
        // Without an open database nothing is mailed and the result is false.
        return DB && TfrmSendMail::Open(parent, *DB, type, id);
    };

    TCommand settings;
    settings.name = QStringLiteral("miSettings");
    settings.caption = QStringLiteral("Общи настройки");
    settings.place = {QStringLiteral("miSettingsMenu"), QString()};
    // indexOf gives -1 when the name is not in ShortcutCommands.
    settings.shortcutSlot = int(ShortcutCommands().indexOf(settings.name));
    settings.toolButton = {QStringLiteral("btnSettings"), QStringLiteral("Настройки"), QStringLiteral("Настройки"), 60};
    settings.run = [](TCommandHost &host) {
        // The window opens on the page the user chose last.
        TfrmSettings::Open(QApplication::activeWindow(), TfrmSettings::PageAtRow(SysSettings.settings_page),
                           [&host] { host.ApplySettings(); });
        // Runs after the window returns, whether or not the callback has already run.
        host.ApplySettings();
    };
    registry.Add(settings);

    TCommand about;
    about.name = QStringLiteral("miAbout");
    about.caption = QStringLiteral("За програмата");
    about.place = {QStringLiteral("miSettingsMenu"), QStringLiteral("miUpdate")};
    about.shortcutSlot = int(ShortcutCommands().indexOf(about.name));
    about.run = [](TCommandHost &host) {
        TfrmAbout window(QApplication::activeWindow());
        // Changes made from the about window reach the main window through these two callbacks
        // while it is open.
        window.shortcutsChanged = [&host] { host.ApplySettings(); };
        window.settingsClosed = [&host] { host.ApplySettings(); };
        window.exec();
    };
    registry.Add(about);

    // Keys of the main window alone: no menu entry, no button.
    TCommand systemInfo;
    systemInfo.name = QStringLiteral("miSystemInfo");
    systemInfo.caption = QStringLiteral("Системна информация");
    // A fixed key instead of a shortcut slot, since the command has neither a menu entry nor a
    // button.
    systemInfo.fixedShortcut = QStringLiteral("Ctrl+S");
    systemInfo.run = [](TCommandHost &host) {
        TfrmSettings::Open(QApplication::activeWindow(), TfrmSettings::kSystemInfo, [&host] { host.ApplySettings(); });
        host.ApplySettings();
    };
    registry.Add(systemInfo);

    TCommand lastActions;
    lastActions.name = QStringLiteral("miSendLastActions");
    lastActions.caption = QStringLiteral("Изпращане на последните действия");
    lastActions.fixedShortcut = QStringLiteral("Ctrl+Shift+S");
    // Needs nothing from the host.
    lastActions.run = [](TCommandHost &) { SendLastActions(); };
    registry.Add(lastActions);
}
