/*
 * Tests the shared catalog page behaviour through TCountingPage, which lists a set number of rows
 * and records every load, add, edit and delete it is asked for. The tests cover sorting by header
 * clicks and by the sort combos, the context menu and buttons following the selection, the
 * question asked when editing with nothing selected, and the confirmed order in which selected
 * rows are handed to be deleted. A TScriptedMessenger created in a test answers that test's
 * questions from its scripted list.
 */
#include "catalogs/CatalogPage.h"

#include "TestEnvironment.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// A page over a fixed list that counts its loads and records what it was asked to do.
class TCountingPage : public TCatalogPage
{
public:
    // The page is built from Setup() and has no parent widget.
    TCountingPage() : TCatalogPage(Setup(), nullptr) {}

    // The list has three columns but only two sort choices. headerSort maps each column to a
    // choice index, with -1 meaning the column sorts by nothing.
    static TCatalogPageSetup Setup()
    {
        TCatalogPageSetup setup;
        setup.title = QStringLiteral("Проба");
        setup.listName = QStringLiteral("lvTest");
        setup.columns = {QStringLiteral("Име"), QStringLiteral("Място"), QStringLiteral("Бележки")};
        setup.sortChoices = {{QStringLiteral("Име"), QStringLiteral("Име")},
                             {QStringLiteral("Място"), QStringLiteral("Място")}};
        setup.headerSort = {0, 1, -1};
        // Multiple selection lets the delete test select two rows at once.
        setup.multiSelect = true;
        setup.askAdd = QStringLiteral("Желаете ли да добавите нов запис?");
        return setup;
    }

    void Reload() override
    {
        // Each call counts as one load and shows rowCount rows with ids 1 to rowCount; a rowCount
        // of 0 shows an empty list.
        ++loads;
        QList<TCatalogRow> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows.append({i, {QStringLiteral("ред %1").arg(i), QStringLiteral("място"), QString()}});
        ShowRows(rows);
    }

    int rowCount = 3;
    int loads = 0;
    int adds = 0;
    QList<int> edited;
    QList<int> deleted;

protected:
    // The overrides only record their calls, so the tests can see which row indexes the page
    // passed to them.
    void AddRecord() override { ++adds; }
    void EditRecord(int row) override { edited << row; }
    void DeleteRows(const QList<int> &rows) override { deleted = rows; }
};

// Lists separators by nothing, plain actions by their object name and submenus by the name of
// their menu.
QStringList Entries(QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
    }
    return names;
}

} // namespace

class TestCatalogPage : public QObject
{
    Q_OBJECT

private slots:
    void headerClickSortsByItsColumnAndLoadsOnce_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("choice");
        QTest::newRow("first column") << 0 << 0;
        QTest::newRow("second column") << 1 << 1;
        // A column without a sort choice keeps the choice and only flips the order.
        QTest::newRow("unsorted column") << 2 << 1;
    }

    void headerClickSortsByItsColumnAndLoadsOnce()
    {
        QFETCH(int, column);
        QFETCH(int, choice);
        TCountingPage page;
        // The sort starts ascending on choice 1. The load count is reset after the first Reload,
        // so only the load caused by the click is counted.
        page.SetSort(1, false);
        page.Reload();
        page.loads = 0;
        // Emitting sectionClicked directly stands in for a mouse click on the header.
        emit page.findChild<QTableView *>(QStringLiteral("lvTest"))->horizontalHeader()->sectionClicked(column);
        QCOMPARE(page.loads, 1);
        QCOMPARE(page.SortChoice(), choice);
        // Each click flips the order, so an ascending sort becomes descending.
        QVERIFY(page.Descending());
    }

    void sortCombosReloadOnlyAListWithRows()
    {
        TCountingPage page;
        page.rowCount = 0;
        page.Reload();
        page.loads = 0;
        // With no rows, changing the sort order does not reload the list.
        page.findChild<QComboBox *>(QStringLiteral("cbOrderType"))->setCurrentIndex(1);
        QCOMPARE(page.loads, 0);
        page.rowCount = 2;
        page.Reload();
        page.loads = 0;
        // With rows, changing the sort field reloads exactly once.
        page.findChild<QComboBox *>(QStringLiteral("cbOrderField"))->setCurrentIndex(1);
        QCOMPARE(page.loads, 1);
    }

    void popupFollowsSelectionAndRows()
    {
        TCountingPage page;
        page.Reload();
        std::unique_ptr<QMenu> menu(page.BuildContextMenu());
        // With nothing selected, edit and delete are left out; the two sort submenus are still
        // shown.
        QCOMPARE(Entries(menu.get()), (QStringList{"miAdd", "miOrderField", "miOrderType"}));
        page.SelectRow(1);
        menu.reset(page.BuildContextMenu());
        QCOMPARE(Entries(menu.get()), (QStringList{"miAdd", "miEdit", "miDelete", "miOrderField", "miOrderType"}));
        page.rowCount = 0;
        page.Reload();
        menu.reset(page.BuildContextMenu());
        // An empty list offers only add; the sort submenus are dropped as well.
        QCOMPARE(Entries(menu.get()), QStringList{"miAdd"});
    }

    // The buttons do what the popup does; editing and deleting wait for a selected record.
    void buttonsAddEditAndDeleteTheSelection()
    {
        TScriptedMessenger messenger;
        // The single yes confirms the delete below.
        messenger.answers = {true};
        TCountingPage page;
        page.Reload();
        auto *add = page.findChild<QPushButton *>(QStringLiteral("btnNew"));
        auto *edit = page.findChild<QPushButton *>(QStringLiteral("btnEdit"));
        auto *remove = page.findChild<QPushButton *>(QStringLiteral("btnDelete"));
        QVERIFY(add && edit && remove);
        QCOMPARE((QStringList{add->text(), edit->text(), remove->text()}),
                 (QStringList{"Нов", "Редакция", "Изтриване"}));
        QVERIFY(add->isEnabled());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!remove->isEnabled());
        add->click();
        QCOMPARE(page.adds, 1);

        page.SelectRow(1);
        QVERIFY(edit->isEnabled());
        QVERIFY(remove->isEnabled());
        edit->click();
        // The row index given to SelectRow is the one EditRecord and DeleteRows receive.
        QCOMPARE(page.edited, QList<int>{1});
        remove->click();
        QCOMPARE(page.deleted, QList<int>{1});
        QCOMPARE(messenger.questions.size(), 1);

        // A reload to an empty list clears the selection, so edit and delete are disabled again.
        page.rowCount = 0;
        page.Reload();
        QVERIFY(add->isEnabled());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!remove->isEnabled());
    }

    void editWithoutSelectionAsksToAdd()
    {
        TScriptedMessenger messenger;
        messenger.answers = {true};
        TCountingPage page;
        page.Reload();
        // With nothing selected, editing asks the setup's askAdd question, and a yes calls
        // AddRecord.
        page.EditSelected();
        QCOMPARE(messenger.questions, QStringList{"Желаете ли да добавите нов запис?"});
        QCOMPARE(page.adds, 1);
        page.SelectRow(2);
        page.EditSelected();
        QCOMPARE(page.edited, QList<int>{2});
    }

    void deleteHandsTheSelectedRowsLastFirstAfterYes()
    {
        TScriptedMessenger messenger;
        messenger.answers = {false, true};
        TCountingPage page;
        page.Reload();
        auto *list = page.findChild<QTableView *>(QStringLiteral("lvTest"));
        list->selectionModel()->select(page.Model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->selectionModel()->select(page.Model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The first answer is no, so nothing is deleted. The second is yes, and rows 0 and 2 are
        // handed over last first, so removing one by index leaves the indexes of those still to go
        // valid.
        page.DeleteSelected();
        QVERIFY(page.deleted.isEmpty());
        page.DeleteSelected();
        QCOMPARE(page.deleted, (QList<int>{2, 0}));
        QCOMPARE(messenger.questions.size(), 2);
    }
};

QTEST_MAIN(TestCatalogPage)
#include "tst_catalogpage.moc"
