/*
 * Checks that the report commands of the main window open their report list pages. The profit,
 * deliveries and write-offs commands must be enabled, sit in the store menu and show a page with
 * the expected object name and no rows yet. The motions report is in no menu and opens only
 * through Ctrl+Shift+Q.
 */
#include "CompanyEnvironment.h"

#include "shell/Main.h"
#include "store/ReportListPage.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// The profit and movement reports open in the main window: three from the store menu, the notes
// search only by its key.
class TestMovementReportCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an action's object name with the object name of the page it must show.
    void reportsOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        QTest::newRow("profit") << "miProfit" << "frmReportGain";
        QTest::newRow("deliveries") << "miDeliveries" << "frmReportDeliveries";
        QTest::newRow("write-offs") << "miWriteOffs" << "frmReportQuantitiesOut";
    }

    void reportsOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmMain main;
        QAction *action = main.Action(command);
        QVERIFY(action->isEnabled());
        // Only the action list of the menu named miStoreMenu is searched, so a command that is
        // reachable elsewhere but not listed there fails.
        QVERIFY(main.findChild<QMenu *>(QStringLiteral("miStoreMenu"))->actions().contains(action));
        action->trigger();
        auto *shown = qobject_cast<TReportListPage *>(main.CurrentPage());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), page);
        // No page runs by itself when it opens.
        QCOMPARE(shown->Model()->rowCount(), 0);
    }

    void motionsOnlyByTheirKey()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmMain main;
        // Shortcuts reach the actions of the active window, so the test shows the window and waits
        // for it to become active before sending the key.
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QAction *action = main.Action(QStringLiteral("miMotions"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Q")));
        // Every menu under the main window is searched, and a failure prints the name of the menu
        // that holds the action.
        for (QMenu *menu : main.findChildren<QMenu *>())
            QVERIFY2(!menu->actions().contains(action), qPrintable(menu->objectName()));
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        auto *shown = qobject_cast<TReportListPage *>(main.CurrentPage());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), QStringLiteral("frmReportMotions"));
    }
};

QTEST_MAIN(TestMovementReportCommands)
#include "tst_MovementReportCommands.moc"
