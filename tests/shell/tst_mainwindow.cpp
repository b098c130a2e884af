/*
 * Checks the main window and its helpers: shortcut text in both directions, shortcut lists read
 * from the settings file, menu, print and company actions, the exit question, numbering series and
 * help pages. Each window test builds a TTestEnvironment and then sets any globals it needs
 * (Companies, CurrentCompanyIndex, SysSettings) before constructing TfrmMain, because the checks
 * right after construction show the window reads them then. Data-driven tests pair a slot X_data,
 * which declares columns and rows, with a slot X that fetches them, so the names and types given
 * to QFETCH must match the columns exactly.
 */
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "shell/Help.h"
#include "shell/Main.h"
#include "shell/ShortcutText.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs the private slots in declaration order, and runs each slot once for every row its
// X_data slot adds.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void shortcutText_data()
    {
        // text is what gets parsed, shortcut is the sequence it must give, and written is what
        // writing that sequence back must give; the two strings differ only when modifiers come in
        // another order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("written");
        QTest::newRow("function key") << "F4" << QKeySequence(Qt::Key_F4) << "F4";
        QTest::newRow("ctrl letter") << "Ctrl+D" << QKeySequence(Qt::CTRL | Qt::Key_D) << "Ctrl+D";
        QTest::newRow("windows order") << "Shift+Ctrl+N" << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N)
                                       << "Shift+Ctrl+N";
        // Modifiers in another order parse to the same sequence but are written back in Shift+Ctrl
        // order, so for this row the round trip does not return the input.
        QTest::newRow("other order is read") << "Ctrl+Shift+N" << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N)
                                             << "Shift+Ctrl+N";
        QTest::newRow("named key") << "Alt+Ins" << QKeySequence(Qt::ALT | Qt::Key_Insert) << "Alt+Ins";
        QTest::newRow("page down") << "Ctrl+PgDn" << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << "Ctrl+PgDn";
        QTest::newRow("empty") << "" << QKeySequence() << "";
        // A key name the parser does not know makes the whole text give an empty sequence, which
        // writes back as an empty string.
        QTest::newRow("unknown") << "Ctrl+Щ" << QKeySequence() << "";
    }

    void shortcutText()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, written);
        // Each row checks both directions, so it also fixes the one spelling that writing
        // produces.
        QCOMPARE(ShortcutFromText(text), shortcut);
        QCOMPARE(ShortcutToText(shortcut), written);
    }

    void shortcutsFromSettings_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("invoice");
        // With 28 items the stored list is used: item 22 gives the backup command Ctrl+D, and the
        // empty items leave the invoice and help commands with no key. With 27 items every command
        // keeps its default instead, so backup has none, the invoice has F4 and help has F1.
        QTest::newRow("28 items, custom kept") << 28 << "Ctrl+D" << "";
        QTest::newRow("27 items, all defaults") << 27 << "" << "F4";
    }

    void shortcutsFromSettings()
    {
        QFETCH(int, count);
        QFETCH(QString, backup);
        QFETCH(QString, invoice);
        TTestEnvironment env;
        // A QStringList built from a count holds that many empty strings, so the join gives
        // count-1 commas; index 22 is below both counts.
        QStringList items(count);
        items[22] = QStringLiteral("Ctrl+D");
        // The data folder is created first so the settings file has a place to be written.
        QDir().mkpath(DataDir);
        WriteSettingText(kMainSection, QStringLiteral("shortcuts"), items.join(QLatin1Char(',')));
        // Settings are loaded before the window is built; no ApplyShortcuts call follows, so the
        // keys must already be applied during construction.
        LoadSystemSettings();
        TfrmMain main;
        QCOMPARE(main.Action(QStringLiteral("miDBBackup"))->shortcut(), ShortcutFromText(backup));
        QCOMPARE(main.Action(QStringLiteral("miInvoice"))->shortcut(), ShortcutFromText(invoice));
        QCOMPARE(main.Action(QStringLiteral("miHelp"))->shortcut(),
                 count == 28 ? QKeySequence() : QKeySequence(Qt::Key_F1));
    }

    void hiddenCommandGetsNoShortcut()
    {
        TTestEnvironment env;
        TfrmMain main;
        // Hiding the command and then reapplying shortcuts removes its F4, while the visible
        // miSettings keeps F11.
        main.Action(QStringLiteral("miInvoice"))->setVisible(false);
        main.ApplyShortcuts();
        QVERIFY(main.Action(QStringLiteral("miInvoice"))->shortcut().isEmpty());
        QCOMPARE(main.Action(QStringLiteral("miSettings"))->shortcut(), QKeySequence(Qt::Key_F11));
    }

    void everyShortcutCommandIsInTheMenus()
    {
        TTestEnvironment env;
        TfrmMain main;
        // Every name that ShortcutCommands lists must match an action that Action finds; on
        // failure the missing name is printed.
        for (const QString &name : ShortcutCommands())
            QVERIFY2(main.Action(name), qPrintable(name));
    }

    void printCommandsDisabledAtHome()
    {
        TTestEnvironment env;
        TfrmMain main;
        // The print actions are switched on first, so the check proves that ShowHome disables them
        // rather than that they started disabled.
        main.SetPrintActionsEnabled(true);
        main.ShowHome();
        const QList<QAction *> all = main.findChildren<QAction *>();
        for (QAction *a : all) {
            // Print and PDF actions are recognised only by these text prefixes, so renamed items
            // would leave this loop with nothing to check.
            if (a->text().startsWith(QStringLiteral("Печат - ")) || a->text().startsWith(QStringLiteral("PDF - ")))
                QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        }
    }

    void titlesAndCompanies()
    {
        TTestEnvironment env;
        // The company list and index 1 are set before the window exists, so the title and the
        // status label show the second company.
        Companies = {TMyCompany{QStringLiteral("Алфа"), QStringLiteral("1"), kMainCompanyFile},
                     TMyCompany{QStringLiteral("Бета"), QStringLiteral("2"), QStringLiteral("2.vlm")}};
        CurrentCompanyIndex = 1;
        TfrmMain main;
        QCOMPARE(main.windowTitle(), QStringLiteral("Бета - ВЕЛМОРАНТИС"));
        QCOMPARE(main.lblActiveCompany->text(), QStringLiteral(" Бета"));
        // The company menu is filled on aboutToShow, so the signal is emitted by hand before its
        // actions are read; entry 0 is the main company with its suffix, and the current entry 1
        // is checked.
        emit main.miCompanies->aboutToShow();
        const QList<QAction *> items = main.miCompanies->actions();
        QCOMPARE(items[0]->text(), QStringLiteral("Алфа (основна фирма)"));
        QVERIFY(items[1]->isChecked());
    }

    // The window's close and "Изход от програмата" ask the same exit question when the settings
    // ask for it, and only a yes leaves.
    void closing_data()
    {
        // programExit chooses the menu command over close(), ask is the show_close_msg setting,
        // answer is the scripted reply, and closed is whether the program must end.
        QTest::addColumn<bool>("programExit");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("closed");
        // Each way gets three cases, six rows in all; "asked, no" is the only case that stays
        // open.
        for (const bool programExit : {false, true}) {
            const char *way = programExit ? "program exit" : "window close";
            QTest::addRow("%s, no question", way) << programExit << false << false << true;
            QTest::addRow("%s, asked, yes", way) << programExit << true << true << true;
            QTest::addRow("%s, asked, no", way) << programExit << true << false << false;
        }
    }

    void closing()
    {
        QFETCH(bool, programExit);
        QFETCH(bool, ask);
        QFETCH(bool, answer);
        QFETCH(bool, closed);
        TTestEnvironment env;
        // messenger.answers holds the reply the question will get, and messenger.questions
        // collects every question asked.
        TScriptedMessenger messenger;
        messenger.answers = {answer};
        SysSettings.show_close_msg = ask;
        TfrmMain main;
        main.show();
        if (programExit)
            main.Action(QStringLiteral("miProgramExit"))->trigger();
        else
            QCOMPARE(main.close(), closed);
        // Exactly one question is asked when the setting asks for it, and none otherwise,
        // whichever way the exit came.
        QCOMPARE(messenger.questions.size(), ask ? 1 : 0);
        // The closing entry must be the last log line exactly when the program ended; value() on
        // an empty log gives an empty string, which does not end with that text, so an empty log
        // counts as not closed.
        QCOMPARE(env.LogLines().value(env.LogLines().size() - 1).endsWith(QStringLiteral("ЗАТВАРЯНЕ на ВЕЛМОРАНТИС")),
                 closed);
        if (programExit) {
            // Once the program quits, closing the window asks nothing more.
            messenger.questions.clear();
            messenger.answers = {false};
            // After a yes the window closes with no second question; after a no the queued false
            // keeps it open, and the question comes again because the setting asks.
            QCOMPARE(main.close(), closed);
            QCOMPARE(messenger.questions.size(), closed ? 0 : int(ask));
        }
    }

    void numberingSeriesIsWrittenAtOnce()
    {
        TTestEnvironment env;
        TfrmMain main;
        // The numbering menu is filled on aboutToShow; triggering entry 3 chooses series 3.
        emit main.miNumbering->aboutToShow();
        main.miNumbering->actions().at(3)->trigger();
        QCOMPARE(SysSettings.used_numbers, 3);
        // Reloading from the file proves the choice was written straight away, not only kept in
        // SysSettings.
        LoadSystemSettings();
        QCOMPARE(SysSettings.used_numbers, 3);
    }

    void helpPagesAreWrittenOut()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/help/");
        // ExtractHelp writes the help pages into the folder and returns the full path of the page
        // asked for.
        const QString page = ExtractHelp(folder, QStringLiteral("documents.html"));
        QCOMPARE(page, folder + QStringLiteral("documents.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Издаване на документи")));
        // The style sheet is written along with the page.
        QVERIFY(QFile::exists(folder + QStringLiteral("style.css")));
        // A page name that climbs out of the folder gives an empty path.
        QVERIFY(ExtractHelp(folder, QStringLiteral("../../etc/passwd")).isEmpty());
    }

    // An installed program (prefix/bin/velmorantis) opens the pages of prefix/share/velmorantis/help;
    // one run from its build folder, or asked for a page the package lacks, writes them out.
    void helpPageOfAnInstalledProgram_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opened"); // "installed", "user" or "" for none
        QTest::newRow("installed page") << true << "documents.html" << "installed";
        // The installed help folder holds only index.html and documents.html, so reports.html is
        // served from the user folder instead.
        QTest::newRow("page the installed folder lacks") << true << "reports.html" << "user";
        QTest::newRow("run from the build folder") << false << "documents.html" << "user";
        QTest::newRow("page not shipped, installed") << true << "../../etc/passwd" << "";
        QTest::newRow("page not shipped, build folder") << false << "../../etc/passwd" << "";
        QTest::newRow("no page, installed") << true << "" << "";
        QTest::newRow("no page, build folder") << false << "" << "";
    }

    void helpPageOfAnInstalledProgram()
    {
        QFETCH(bool, installed);
        QFETCH(QString, page);
        QFETCH(QString, opened);
        QTemporaryDir prefix;
        const QString bin = prefix.path() + QStringLiteral("/bin/");
        QVERIFY(QDir().mkpath(bin));
        const QString shared = prefix.path() + QStringLiteral("/share/velmorantis/");
        // The installed layout is built only for installed rows; its files stay empty because only
        // their existence matters.
        if (installed) {
            QVERIFY(QDir().mkpath(shared + QStringLiteral("help")));
            for (const QString &name : {QStringLiteral("index.html"), QStringLiteral("documents.html")}) {
                QFile file(shared + QStringLiteral("help/") + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        // From the bin folder, InstalledDataDir returns the share folder with a trailing slash
        // when that layout exists, and an empty string otherwise.
        QCOMPARE(InstalledDataDir(bin), installed ? shared : QString());

        const QString user = prefix.path() + QStringLiteral("/user/help/");
        const QString installedDir = InstalledDataDir(bin);
        // An empty installed folder is passed as an empty string, so HelpPage can only use the
        // user folder.
        const QString path =
            HelpPage(installedDir.isEmpty() ? QString() : installedDir + QStringLiteral("help/"), user, page);
        if (opened.isEmpty())
            QVERIFY2(path.isEmpty(), qPrintable(path));
        else
            QCOMPARE(path, (opened == QLatin1String("installed") ? shared + QStringLiteral("help/") : user) + page);
        // For installed rows, any path returned must be an existing file.
        QVERIFY(!installed || path.isEmpty() || QFileInfo(path).isFile());
    }
};

// QTEST_MAIN supplies main() and runs the slots; the moc include brings in the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
