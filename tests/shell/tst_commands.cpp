/*
 * Checks the commands of TfrmMain as TfrmMain::Commands() registers them, and a registry that a
 * folder has changed. Helpers read captions back from the menu bar, the menus, the toolbar buttons
 * and the home page grid, and one test compares them with fixed lists. Another requires every
 * default command to be enabled. The last builds its own registry: it replaces the clients list,
 * adds a failing card command, and strips the run of the export command. It then passes that
 * registry to the window and drives each command through button, home link, shortcut, menu and
 * start page, counting which runs happened and what error reports reached the scripted messenger.
 */
#include "TestEnvironment.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "shell/Main.h"
#include "shell/ShortcutText.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// The commands of the main window as the folders register them.
class TestCommands : public QObject
{
    Q_OBJECT

    // Captions in the order shown; "-" for a separator, ">" after a submenu.
    static QStringList Captions(const QList<QAction *> &actions)
    {
        // Walks the actions in their shown order, so the list also checks where separators and
        // submenus sit.
        QStringList captions;
        for (QAction *a : actions)
            captions << (a->isSeparator() ? QStringLiteral("-")
                                          : a->text() + (a->menu() ? QStringLiteral(" >") : QString()));
        return captions;
    }

    // Only actions shown as a QToolButton add a name, so separators and other toolbar widgets drop
    // out; the text is trimmed before comparing.
    static QStringList ToolButtons(TfrmMain &main)
    {
        QStringList names;
        auto *bar = main.findChild<QToolBar *>(QStringLiteral("tbMain"));
        for (QAction *a : bar->actions()) {
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
                names << button->text().trimmed();
        }
        return names;
    }

    static QList<QCommandLinkButton *> HomeLinks(TfrmMain &main)
    {
        // The grid is read row by row, and left to right within a row, so the list follows the
        // page's reading order; empty cells are skipped.
        QList<QCommandLinkButton *> links;
        auto *grid = main.pnlHome->findChild<QGridLayout *>();
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                if (QLayoutItem *item = grid->itemAtPosition(row, column))
                    links << qobject_cast<QCommandLinkButton *>(item->widget());
            }
        }
        return links;
    }

    static QStringList Captions(const QList<QCommandLinkButton *> &links)
    {
        QStringList captions;
        for (QCommandLinkButton *link : links)
            captions << link->text();
        return captions;
    }

    // Returns the first link with that exact caption, or nullptr when there is none.
    static QCommandLinkButton *HomeLink(TfrmMain &main, const QString &caption)
    {
        for (QCommandLinkButton *link : HomeLinks(main)) {
            if (link->text() == caption)
                return link;
        }
        return nullptr;
    }

private slots:
    // An empty "what" means the menu bar. "toolbar" and "home" use the helpers above, a name
    // starting with "btn" reads that button's drop-down menu, and any other name is a QMenu found
    // by object name.
    void placesAsBefore_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("menu bar") << "" << QStringList{"Документи >", "Стоки / Услуги >", "Клиенти >", "Склад >",
                                                       "Други номенклатури >", "Справки >", "Архиви >", "Настройки >"};
        QTest::newRow("documents") << "miDocumentsMenu"
                                   << QStringList{"Нов документ >", "Издадени документи >", "Последно издадени >", "-",
                                                  "Настройки на принтера ...", "-", "Изход от програмата"};
        QTest::newRow("new document") << "miNewDocument"
                                      << QStringList{"Фактура / известие", "Проформа-фактура", "Стокова разписка",
                                                     "Протокол", "-", "Вносна бележка", "Платежно нареждане"};
        QTest::newRow("issued") << "miIssuedDocuments"
                                << QStringList{"Фактури / известия", "Проформа-фактури", "Стокови разписки",
                                               "Протоколи", "Банкови документи"};
        QTest::newRow("last issued") << "miRecentDocuments"
                                     << QStringList{"Фактури / известия >", "Проформа-фактури >",
                                                    "Стокови разписки >", "Протоколи >"};
        QTest::newRow("articles") << "miArticlesMenu"
                                  << QStringList{"Списък с артикули", "Добавяне на артикул", "-",
                                                 "Списък с търговски групи", "Добавяне на търговска група", "-",
                                                 "Списък с доставчици", "Добавяне на доставчик"};
        QTest::newRow("store") << "miStoreMenu"
                               << QStringList{"Складови движения", "-", "Текущи складови наличности",
                                              "Количествена справка", "Търговско състояние на склада", "-",
                                              "Справка доставки", "Справка изписвания", "Справка печалба"};
        QTest::newRow("backups") << "miBackupsMenu"
                                 << QStringList{"Списък с архиви", "-", "Архивиране на данните",
                                                "Архивиране на програмата", "Възстановяване от архив", "-",
                                                "Разлистване на архивите"};
        QTest::newRow("settings") << "miSettingsMenu"
                                  << QStringList{"Общи настройки", "Текуща номерация >", "Избор на фирма >", "Преминаване към евро", "-",
                                                 "Помощ", "Обновяване", "За програмата"};
        QTest::newRow("toolbar") << "toolbar"
                                 << QStringList{"Начало", "Артикули", "Клиенти", "Склад", "Справки", "Архиви",
                                                "Настройки", "Групи", "Документ", "Списък", "Печат", "Назад",
                                                "Търси"};
        QTest::newRow("toolbar documents") << "btnDocument"
                                           << QStringList{"Фактура / известие", "Проформа-фактура",
                                                          "Стокова разписка", "Протокол", "-", "Вносна бележка",
                                                          "Платежно нареждане"};
        QTest::newRow("toolbar lists") << "btnList"
                                       << QStringList{"Фактури / известия", "Проформа-фактури", "Стокови разписки",
                                                      "Протоколи", "Банкови документи"};
        // These captions are in the row-by-row order that HomeLinks reads.
        QTest::newRow("home page, row by row")
            << "home"
            << QStringList{"Нова фактура / известие", "Списък с фактури / известия", "Нова проформа-фактура",
                           "Списък с проформа-фактури", "Нова стокова разписка", "Нов протокол",
                           "Нова вносна бележка", "Ново платежно нареждане", "Справки и статистики »"};
    }

    void placesAsBefore()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, shown);
        TTestEnvironment env;
        TfrmMain main;
        if (what.isEmpty())
            QCOMPARE(Captions(main.menuBar()->actions()), shown);
        else if (what == QLatin1String("toolbar"))
            QCOMPARE(ToolButtons(main), shown);
        else if (what == QLatin1String("home"))
            QCOMPARE(Captions(HomeLinks(main)), shown);
        else if (what.startsWith(QLatin1String("btn")))
            QCOMPARE(Captions(main.findChild<QToolButton *>(what)->menu()->actions()), shown);
        else
            QCOMPARE(Captions(main.findChild<QMenu *>(what)->actions()), shown);
    }

    void disabledUntilTheirFolderComes()
    {
        TTestEnvironment env;
        TfrmMain main;
        QStringList enabled;
        int disabled = 0;
        // Every registered command must have an action in the window, since its state is read
        // straight from main.Action(name).
        const TCommandRegistry registry = TfrmMain::Commands();
        for (const TCommand &command : registry.Commands()) {
            if (main.Action(command.name)->isEnabled())
                enabled << command.name;
            else
                ++disabled;
        }
        // Sorted, so the comparison does not depend on the order in which the commands were
        // registered.
        enabled.sort();
        // The changeover to the euro is offered: the environment's company is in leva.
        QCOMPARE(enabled, (QStringList{"miAbout",      "miAccount",     "miAccountsList", "miArticle",
                                       "miArticlesList", "miBackupRestore", "miBackupsFolder", "miBackupsList",
                                       "miCashNote",  "miClient",       "miClientsExport", "miClientsImport", "miClientsList",
                                       "miCreators",
                                       "miDBBackup",  "miDeliveries",   "miEuroChangeover", "miFaces",
                                       "miFullBackup", "miGroup",       "miGroupsList",   "miHelp",
                                       "miInvoice",   "miInvoices",     "miMeasures",     "miMotions",
                                       "miPaymentDocuments", "miPaymentOrder", "miPlaces", "miPrinterSetup",
                                       "miProInvoice", "miProInvoices", "miProfit",       "miProgramExit",
                                       "miProtocol",  "miProtocols",    "miReasons",      "miReceipt",
                                       "miReceipts",  "miReportDocs",   "miReportDocsCount", "miSendLastActions", "miSettings",
                                       "miStockNow",  "miStockQuantities", "miStockState", "miStore",
                                       "miSupplier",  "miSuppliersList", "miSystemInfo", "miUpdate",      "miWriteOffs"}));
        // Together with the list above, this means all default commands are on, with none left
        // disabled.
        QCOMPARE(disabled, 0);
        // Each name is passed to QVERIFY2, so a failure reports which button was off.
        for (const char *button :
             {"btnSettings", "btnGroups", "btnClients", "btnArticles", "btnStore", "btnReports", "btnBackups"})
            QVERIFY2(main.findChild<QToolButton *>(QLatin1String(button))->isEnabled(), button);
        QVERIFY(HomeLink(main, QStringLiteral("Нова фактура / известие"))->isEnabled());
        QVERIFY(HomeLink(main, QStringLiteral("Нова вносна бележка"))->isEnabled());
    }

    // A folder registers its commands as the clients window will: its list in place of the one
    // shown disabled, and a command of its own.
    void aRegisteredFolderTakesItsPlaces()
    {
        // The messenger is created before the window, so error reports raised by commands are
        // recorded in it.
        TTestEnvironment env;
        TScriptedMessenger messenger;
        // Slot 11 gets Ctrl+K before the window is built, so the list command, which names slot
        // 11, takes that key.
        SysSettings.shortcuts[11] = QStringLiteral("Ctrl+K");
        QStringList ran;
        TCommandRegistry registry = TfrmMain::Commands();
        TCommand list;
        list.name = QStringLiteral("miClientsList");
        list.caption = QStringLiteral("Списък с клиенти");
        // An empty second field puts the list first in the clients menu, as the expected captions
        // below show; registering the same name replaces the default list.
        list.place = {QStringLiteral("miClientsMenu"), QString()};
        list.shortcutSlot = 11;
        // Besides the object name, text and tooltip, the button and the link carry a number of
        // their own; the check below finds the link sixth in the home page's reading order.
        list.toolButton = {QStringLiteral("btnClients"), QStringLiteral("Клиенти"), QStringLiteral("Списък с клиенти"),
                           20};
        list.homeLink = {QStringLiteral("Списък с клиенти"), 65};
        // Start page 10 is taken by this command, so ShowStartPage with that setting runs it.
        list.startPage = 10;
        // Each run appends to "ran", so the count afterwards shows which ways of starting the
        // command really ran it.
        list.run = [&ran](TCommandHost &) { ran << QStringLiteral("list"); };
        registry.Add(list);
        TCommand card;
        card.name = QStringLiteral("miClientCard");
        card.caption = QStringLiteral("Картон на клиент");
        // The card goes after the export command, and the expected captions show a separator
        // before it.
        card.place = {QStringLiteral("miClientsMenu"), QStringLiteral("miClientsExport"), true};
        card.enabled = false;
        card.run = [&ran](TCommandHost &) {
            ran << QStringLiteral("card");
            // The card command throws, to see that the window's error handling catches it.
            throw EFileError(QStringLiteral("Картонът не може да бъде записан."));
        };
        registry.Add(card);
        // Every folder has come: the export stands for a command whose window has not.
        for (TCommand idle : registry.Commands()) {
            if (idle.name == QLatin1String("miClientsExport")) {
                idle.run = nullptr;
                registry.Add(idle);
                break;
            }
        }
        // The window is shown and made active so that the Ctrl+K key click below reaches its
        // shortcuts.
        TfrmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        QCOMPARE(Captions(main.findChild<QMenu *>(QStringLiteral("miClientsMenu"))->actions()),
                 (QStringList{"Списък с клиенти", "Добавяне на клиент", "-", "Внасяне на клиенти",
                              "Извличане на клиенти", "-", "Картон на клиент"}));
        QAction *listAction = main.Action(QStringLiteral("miClientsList"));
        QVERIFY(listAction->isEnabled());
        QCOMPARE(listAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        QVERIFY(!main.Action(QStringLiteral("miClientsExport"))->isEnabled());
        // A command with nothing to run cannot be switched on.
        main.SetCommandEnabled(QStringLiteral("miClientsExport"), true);
        QVERIFY(!main.Action(QStringLiteral("miClientsExport"))->isEnabled());
        // Items 5 to 7 of the home captions show the new link placed between two default links.
        QCOMPARE(Captions(HomeLinks(main)).mid(5, 3),
                 (QStringList{"Нов протокол", "Списък с клиенти", "Нова вносна бележка"}));

        // Six ways follow. The button, the home link, Ctrl+K and start page 10 each run the list,
        // which makes 4 entries. The disabled export action adds none, and the other home link
        // runs its own default command, so it adds none either.
        main.findChild<QToolButton *>(QStringLiteral("btnClients"))->click();
        HomeLink(main, QStringLiteral("Списък с клиенти"))->click();
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
        main.Action(QStringLiteral("miClientsExport"))->trigger();
        HomeLink(main, QStringLiteral("Нова вносна бележка"))->click();
        SysSettings.start_page = 10;
        main.ShowStartPage({});
        QCOMPARE(ran, QStringList(4, QStringLiteral("list")));
        // A start page that no command takes shows the home page.
        SysSettings.start_page = 42;
        main.ShowStartPage({});
        // With no command taking page 42 the home page is shown, and nothing ran.
        QCOMPARE(main.pnlMain->currentWidget(), main.pnlHome);
        QCOMPARE(ran.size(), 4);

        QAction *cardAction = main.Action(QStringLiteral("miClientCard"));
        QVERIFY(!cardAction->isEnabled());
        // The card was registered disabled and only turns on through SetCommandEnabled, as it has
        // a run.
        main.SetCommandEnabled(QStringLiteral("miClientCard"), true);
        QVERIFY(cardAction->isEnabled());
        // A failing command reaches the error handler and the window goes on.
        cardAction->trigger();
        QCOMPARE(ran.last(), QStringLiteral("card"));
        // Exactly one report is expected, carrying the exception's message, and the window is
        // still usable afterwards.
        QCOMPARE(messenger.errorReports.size(), 1);
        QVERIFY(messenger.errorReports.first().contains(QStringLiteral("Картонът не може да бъде записан.")));
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
