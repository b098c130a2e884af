/*
 * Registers the menu bar's menus, two submenus of the settings menu, a table of commands that have
 * no run action yet, and the exit, euro changeover and help commands. Each pending command is
 * built from three static tables joined by its name: kPendingCommands gives its caption, menu and
 * the entry it follows, while kPendingButtons and kPendingLinks add a toolbar button, a home link
 * and a start page. Every place names the entry it comes after, so the tables and the calls here
 * set the order of entries inside each menu. Shortcut slots come from each command's position in
 * ShortcutCommands().
 */
#include "shell/MainMenu.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/SystemSettings.h"
#include "shell/EuroChangeoverCommand.h"
#include "shell/Help.h"

namespace {

// One row of kPendingCommands: menu names the menu that holds the entry and after names the entry
// it comes after.
struct TPendingCommand
{
    const char *name;
    const char *caption;
    const char *menu;
    const char *after;
    // Defaulted so that rows without a separator can leave the field out.
    bool separatorBefore = false;
};

// Within a menu the rows form a chain, each naming the row above as after (miArticle after
// miArticlesList). Rows that start a menu's block leave after empty. miUpdate follows miHelp,
// which is registered only at the end of RegisterMainMenu.
const TPendingCommand kPendingCommands[] = {
    {"miCashNote", "Вносна бележка", "miNewDocument", "miProtocol", true},
    {"miPaymentOrder", "Платежно нареждане", "miNewDocument", "miCashNote"},
    {"miPaymentDocuments", "Банкови документи", "miIssuedDocuments", "miProtocols"},

    {"miArticlesList", "Списък с артикули", "miArticlesMenu", ""},
    {"miArticle", "Добавяне на артикул", "miArticlesMenu", "miArticlesList"},
    {"miGroupsList", "Списък с търговски групи", "miArticlesMenu", "miArticle", true},
    {"miGroup", "Добавяне на търговска група", "miArticlesMenu", "miGroupsList"},
    {"miSuppliersList", "Списък с доставчици", "miArticlesMenu", "miGroup", true},
    {"miSupplier", "Добавяне на доставчик", "miArticlesMenu", "miSuppliersList"},

    {"miClientsList", "Списък с клиенти", "miClientsMenu", ""},
    {"miClient", "Добавяне на клиент", "miClientsMenu", "miClientsList"},
    {"miClientsImport", "Внасяне на клиенти", "miClientsMenu", "miClient", true},
    {"miClientsExport", "Извличане на клиенти", "miClientsMenu", "miClientsImport"},

    {"miStore", "Складови движения", "miStoreMenu", ""},
    {"miStockNow", "Текущи складови наличности", "miStoreMenu", "miStore", true},
    {"miStockQuantities", "Количествена справка", "miStoreMenu", "miStockNow"},
    {"miStockState", "Търговско състояние на склада", "miStoreMenu", "miStockQuantities"},
    {"miDeliveries", "Справка доставки", "miStoreMenu", "miStockState", true},
    {"miWriteOffs", "Справка изписвания", "miStoreMenu", "miDeliveries"},
    {"miProfit", "Справка печалба", "miStoreMenu", "miWriteOffs"},

    {"miAccountsList", "Списък с банкови сметки", "miOtherMenu", ""},
    {"miAccount", "Добавяне на банкова сметка", "miOtherMenu", "miAccountsList"},
    {"miMeasures", "Мерни единици", "miOtherMenu", "miAccount", true},
    {"miPlaces", "Място на сделката", "miOtherMenu", "miMeasures"},
    {"miCreators", "Съставители", "miOtherMenu", "miPlaces"},
    {"miFaces", "Материално-отговорни лица", "miOtherMenu", "miCreators"},
    {"miReasons", "Основания и пояснения", "miOtherMenu", "miFaces"},

    {"miReportDocs", "Справка - издадени документи", "miReportsMenu", ""},
    {"miReportDocsCount", "Брой издадени документи", "miReportsMenu", "miReportDocs"},

    {"miBackupsList", "Списък с архиви", "miBackupsMenu", ""},
    {"miDBBackup", "Архивиране на данните", "miBackupsMenu", "miBackupsList", true},
    {"miFullBackup", "Архивиране на програмата", "miBackupsMenu", "miDBBackup"},
    {"miBackupRestore", "Възстановяване от архив", "miBackupsMenu", "miFullBackup"},
    {"miBackupsFolder", "Разлистване на архивите", "miBackupsMenu", "miBackupRestore", true},

    {"miUpdate", "Обновяване", "miSettingsMenu", "miHelp"},
};

// Links a pending command, by name, to the toolbar button it gets.
struct TPendingButton
{
    const char *command;
    TToolButton button;
};

// PendingCommand matches these rows by command name; a command with no row here keeps the default
// toolButton of TCommand.
const TPendingButton kPendingButtons[] = {
    {"miArticlesList", {"btnArticles", "Артикули", "Списък със стоки/услуги", 10}},
    {"miClientsList", {"btnClients", "Клиенти", "Списък с клиенти", 20}},
    {"miStore", {"btnStore", "Склад", "Складови движения", 30}},
    {"miReportDocs", {"btnReports", "Справки", "Справки", 40}},
    {"miBackupsList", {"btnBackups", "Архиви", "Списък с архиви", 50}},
    {"miGroupsList", {"btnGroups", "Групи", "Списък с търговски групи", 70}},
};

// Their home page links and the start page settings that open with them.
struct TPendingLink
{
    const char *command;
    THomeLink link;
    int startPage;
};

// Rows with an empty link only give a start page: miPaymentDocuments and miStore get start pages 6
// and 9 and no home link text.
const TPendingLink kPendingLinks[] = {
    {"miCashNote", {"Нова вносна бележка", 70}, 7},
    {"miPaymentOrder", {"Ново платежно нареждане", 80}, 8},
    {"miReportDocs", {"Справки и статистики »", 90}, 0},
    {"miPaymentDocuments", {}, 6},
    {"miStore", {}, 9},
};

// Builds the TCommand for one table row by scanning both side tables. A later matching row would
// overwrite an earlier one, but each name appears at most once in each table.
TCommand PendingCommand(const TPendingCommand &pending)
{
    TCommand command;
    // Names are plain ASCII; captions are Cyrillic and need UTF-8 decoding, which Latin-1 would
    // garble.
    command.name = QString::fromLatin1(pending.name);
    command.caption = QString::fromUtf8(pending.caption);
    command.place = {QString::fromLatin1(pending.menu), QString::fromLatin1(pending.after), pending.separatorBefore};
    // indexOf gives -1 when the name is not in the shortcut list, so such a command gets no slot;
    // the int cast narrows indexOf's size type.
    command.shortcutSlot = int(ShortcutCommands().indexOf(command.name));
    for (const TPendingButton &b : kPendingButtons) {
        if (qstrcmp(b.command, pending.name) == 0)
            command.toolButton = b.button;
    }
    for (const TPendingLink &l : kPendingLinks) {
        if (qstrcmp(l.command, pending.name) == 0) {
            command.homeLink = l.link;
            command.startPage = l.startPage;
        }
    }
    return command;
}

} // namespace

// Registration order matters for the places below: menus first, then the commands that sit in
// them.
void RegisterMainMenu(TCommandRegistry &registry)
{
    const QPair<QString, QString> bar[] = {
        {QStringLiteral("miDocumentsMenu"), QStringLiteral("Документи")},
        {QStringLiteral("miArticlesMenu"), QStringLiteral("Стоки / Услуги")},
        {QStringLiteral("miClientsMenu"), QStringLiteral("Клиенти")},
        {QStringLiteral("miStoreMenu"), QStringLiteral("Склад")},
        {QStringLiteral("miOtherMenu"), QStringLiteral("Други номенклатури")},
        {QStringLiteral("miReportsMenu"), QStringLiteral("Справки")},
        {QStringLiteral("miBackupsMenu"), QStringLiteral("Архиви")},
        {QStringLiteral("miSettingsMenu"), QStringLiteral("Настройки")},
    };
    // Chains the bar menus. The first one follows an empty name and each next one follows the
    // previous, e.g. miArticlesMenu after miDocumentsMenu.
    QString previous;
    for (const auto &[name, caption] : bar) {
        // The empty menu name in the place is shared by all eight bar menus, which sets them apart
        // from the submenus below that name miSettingsMenu.
        registry.AddMenu({name, caption, {QString(), previous}, {}, {}});
        previous = name;
    }
    // Together with the help and update entries this gives the settings menu miSettings,
    // miNumbering, miCompanies, a separator, miHelp, then miUpdate.
    registry.AddMenu({QStringLiteral("miNumbering"), QStringLiteral("Текуща номерация"),
                      {QStringLiteral("miSettingsMenu"), QStringLiteral("miSettings")}, {}, {}});
    registry.AddMenu({QStringLiteral("miCompanies"), QStringLiteral("Избор на фирма"),
                      {QStringLiteral("miSettingsMenu"), QStringLiteral("miNumbering")}, {}, {}});

    for (const TPendingCommand &pending : kPendingCommands)
        registry.Add(PendingCommand(pending));

    // Unlike the pending rows, exit gets a run action and is runnable from the start.
    TCommand exit;
    exit.name = QStringLiteral("miProgramExit");
    exit.caption = QStringLiteral("Изход от програмата");
    exit.place = {QStringLiteral("miDocumentsMenu"), QStringLiteral("miPrinterSetup"), true};
    exit.shortcutSlot = int(ShortcutCommands().indexOf(exit.name));
    // Exiting goes through the host, so the main window decides how the program closes.
    exit.run = [](TCommandHost &host) { host.ProgramExit(); };
    registry.Add(exit);

    // Registered before help, which follows the same entry after a separator.
    RegisterEuroChangeoverCommand(registry);

    TCommand help;
    help.name = QStringLiteral("miHelp");
    help.caption = QStringLiteral("Помощ");
    help.place = {QStringLiteral("miSettingsMenu"), QStringLiteral("miCompanies"), true};
    help.shortcutSlot = int(ShortcutCommands().indexOf(help.name));
    help.run = [](TCommandHost &) { OpenHelp(); };
    registry.Add(help);
}
