/*
 * Opens the store page in three ways, through the menu action, the toolbar button and the start
 * page setting, over a SQLite fixture holding one article. The page loads asynchronously, so each
 * check waits until loading ends before counting the tree's articles. A second test checks that
 * triggering the command while the store is still loading keeps the same page, and that a later
 * trigger builds a new one.
 */
#include "CompanyEnvironment.h"

#include "app/SystemSettings.h"
#include "shell/Main.h"
#include "store/Store.h"
#include "store/StoreTreeModel.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The store page opens in the main window from its menu, its toolbar button and as start page.
class TestStoreCommand : public QObject
{
    Q_OBJECT

private slots:
    void storeOpens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "miStore";
        QTest::newRow("button") << "btnStore";
        // The third way reads start page number 9 from the setting, and the test expects it to
        // open the store.
        QTest::newRow("start page") << "9";
    }

    void storeOpens()
    {
        QFETCH(QString, how);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TCompanyDatabase::AddArticle(QStringLiteral("Лампа"));
        TfrmMain main;
        // The command must be enabled as soon as the window exists, before any page has opened.
        QVERIFY(main.Action(QStringLiteral("miStore"))->isEnabled());
        if (how == QLatin1String("btnStore")) {
            main.findChild<QToolButton *>(how)->click();
        } else if (how == QLatin1String("miStore")) {
            main.Action(how)->trigger();
        } else {
            SysSettings.start_page = how.toInt();
            main.ShowStartPage({});
        }
        auto *store = qobject_cast<TfrmStore *>(main.CurrentPage());
        QVERIFY(store);
        QVERIFY(main.IsShown(store));
        // The article count is only meaningful once loading has finished, so the check polls until
        // it has.
        QTRY_VERIFY(!store->IsLoading());
        QCOMPARE(store->Tree()->ArticleCount(), 1);
    }

    void loadingPageIsNotReplaced()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmMain main;
        main.Action(QStringLiteral("miStore"))->trigger();
        auto *store = qobject_cast<TfrmStore *>(main.CurrentPage());
        // The page must still be loading right after the trigger, or the next step would test
        // nothing.
        QVERIFY(store && store->IsLoading());
        main.Action(QStringLiteral("miStore"))->trigger();
        // A repeated command during loading must not put a new page in place of the loading one.
        QCOMPARE(main.CurrentPage(), store);
        QTRY_VERIFY(!store->IsLoading());
        main.Action(QStringLiteral("miStore"))->trigger();
        // Once loading is over, the same command builds a fresh store page.
        QVERIFY(main.CurrentPage() != store);
    }
};

QTEST_MAIN(TestStoreCommand)
#include "tst_StoreCommand.moc"
