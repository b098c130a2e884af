/*
 * Opens the main window over a SQLite company fixture holding one supplier and one text row. It
 * fires a small catalog's menu action or toolbar button by object name, then checks the page that
 * becomes current: a TCatalogPage with the expected object name, shown, with the expected first
 * cell in row 0, and with the original print action disabled.
 */
#include "CompanyEnvironment.h"

#include "catalogs/CatalogPage.h"
#include "print/PrintPlan.h"
#include "shell/Main.h"

#include <QAction>
#include <QToolButton>
#include <QtTest>

// The small catalogs' pages open in the main window from its menu and toolbar.
class TestSmallCatalogCommands : public QObject
{
    Q_OBJECT

private slots:
    void pagesOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("firstRow");
        // The groups row is in the fresh fixture without any insert below; the supplier and text
        // rows come from the inserts.
        QTest::newRow("groups") << "miGroupsList" << "frmGroups" << "Обща (служебна) група";
        QTest::newRow("groups button") << "btnGroups" << "frmGroups" << "Обща (служебна) група";
        QTest::newRow("suppliers") << "miSuppliersList" << "frmSuppliers" << "Доставчик";
        QTest::newRow("texts") << "miReasons" << "frmReasons" << "Пояснение към документ";
    }

    void pagesOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        QFETCH(QString, firstRow);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // The rows are inserted before the window is built, so the page's model finds them when it
        // opens.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Доставчик')"));
        TCompanyDatabase::Exec(
            QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Т', 'О', 1, 0)"));
        TfrmMain main;
        // Names starting with "btn" are toolbar buttons found as children; every other name is a
        // registered action.
        if (command.startsWith(QLatin1String("btn")))
            main.findChild<QToolButton *>(command)->click();
        else
            main.Action(command)->trigger();
        auto *shown = qobject_cast<TCatalogPage *>(main.CurrentPage());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), page);
        QVERIFY(main.IsShown(shown));
        QCOMPARE(shown->Model()->Row(0).cells.value(0), firstRow);
        // A catalog page leaves the print command off.
        QVERIFY(!main.PrintAction(TPrintCommand::Original)->isEnabled());
    }
};

QTEST_MAIN(TestSmallCatalogCommands)
#include "tst_SmallCatalogCommands.moc"
