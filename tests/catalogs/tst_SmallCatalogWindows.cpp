/*
 * Tests the small catalog windows on a local sqlite company database: names lists (places, faces,
 * creators), units, trade groups and texts. Each test opens a fixture, seeds rows through the TDb
 * helpers, drives widgets found by object name with Control<>, and then checks widget state and
 * stored rows. Messages the windows show are collected in company.messenger.messages, and its
 * answers list supplies replies to questions. The static helpers turn lists, combos and menus into
 * string lists so QCOMPARE can show differences.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/CommandRegistry.h"
#include "app/Companies.h"
#include "catalogs/CatalogsRegistration.h"
#include "catalogs/Group.h"
#include "catalogs/Groups.h"
#include "catalogs/Measures.h"
#include "catalogs/NamesList.h"
#include "catalogs/Reason.h"
#include "catalogs/Reasons.h"
#include "documents/Document.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using TDb = TCompanyDatabase;

// The small catalogs' entry rules and the wiring of their dialogs and pages, on a local file.
class TestSmallCatalogWindows : public QObject
{
    Q_OBJECT

    static QStringList Items(const QListWidget *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        return items;
    }

    // Includes every item, also a leading placeholder such as "Без значение".
    static QStringList Items(const QComboBox *combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }

    // The tests call it with one item selected, so the order of selectedItems() does not matter.
    static QStringList Selected(const QListWidget *list)
    {
        QStringList items;
        for (const QListWidgetItem *item : list->selectedItems())
            items.append(item->text());
        return items;
    }

    // Only named actions are kept, so separators drop out and a menu compares to e.g. {"miAdd"}.
    static QStringList ActionNames(const QMenu *menu)
    {
        QStringList names;
        for (const QAction *action : menu->actions()) {
            if (!action->objectName().isEmpty())
                names.append(action->objectName());
        }
        return names;
    }

private slots:
    // Columns: which list, rows already stored, the text typed in the box, the expected entries
    // afterwards, the indices AddLines reports as selected, the lines refused as too long, and the
    // expected Chosen().
    void addLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("tooLong");
        QTest::addColumn<int>("chosen");

        // The rows fix the limits: 40 characters fit a place and 41 do not; 50 fit a person and 51
        // do not.
        const QString place40(40, QChar(u'М'));
        const QString face50(50, QChar(u'Л'));
        // The second line matches the first one just added, with case ignored, so only one entry
        // results and index 0 is reported.
        QTest::newRow("two lines differing in case add one")
            << "places" << QStringList() << "софия\nСОФИЯ" << QStringList{"софия"} << QList<int>{0} << QStringList()
            << 0;
        // "  софия  " trims to a match for the stored "София" at index 1, which is reported rather
        // than added. "Пловдив" is appended and the blank lines are ignored.
        QTest::newRow("a listed name is selected, not added")
            << "places" << QStringList{"Варна", "София"} << "  софия  \nПловдив\n\n"
            << QStringList{"Варна", "София", "Пловдив"} << QList<int>{1} << QStringList() << -1;
        QTest::newRow("place longer than its column stays out")
            << "places" << QStringList() << place40 + "\n" + place40 + "Я" << QStringList{place40} << QList<int>()
            << QStringList{place40 + "Я"} << 0;
        QTest::newRow("person of 51 characters is skipped")
            << "faces" << QStringList{"Мария"} << face50 + "\n" + face50 + "Я" << QStringList{"Мария", face50}
            << QList<int>() << QStringList{face50 + "Я"} << -1;
        QTest::newRow("lines trimmed before the comparison")
            << "creators" << QStringList{"Иван Петров"} << " иван петров \n Мария " << QStringList{"Иван Петров", "Мария"}
            << QList<int>{0} << QStringList() << -1;
    }

    // What the right arrow does with the lines typed in the entry box.
    void addLines()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, listed);
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, tooLong);
        QFETCH(int, chosen);
        TTestEnvironment env;
        TCompanyDatabase company;
        QVERIFY2(company.Install(QStringLiteral("sqlite")), qPrintable(company.error));
        // Any kind other than "places" or "faces" selects the creators list.
        const TNamesListKind &k = kind == "places" ? PlacesList() : kind == "faces" ? FacesList() : CreatorsList();
        for (const QString &name : listed)
            TDb::Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(k.table, k.column, name));
        TNamesListLogic logic(k);
        // Load must run before AddLines so that typed lines are compared with the stored names.
        logic.Load(*DB);

        const TNamesListLogic::TAddResult result = logic.AddLines(typed);
        QCOMPARE(logic.Entries(), entries);
        QCOMPARE(result.Selected, selected);
        QCOMPARE(result.TooLong, tooLong);
        QCOMPARE(logic.Chosen(), chosen);
    }

    // The places dialog: the arrows follow the box and the selection, the default combo the list,
    // a line too long stays in the box, and OK stores what is shown.
    void namesListDialog()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TDb::Exec(QStringLiteral("INSERT INTO places (place) VALUES ('Варна')"));
        TfrmNamesList window(*DB, PlacesList());
        QVERIFY(window.Load());
        auto *box = Control<QPlainTextEdit>(&window, "memPlace");
        auto *right = Control<QPushButton>(&window, "btnRight");
        auto *left = Control<QPushButton>(&window, "btnLeft");
        auto *list = Control<QListWidget>(&window, "lbPlaces");
        auto *combo = Control<QComboBox>(&window, "cbDefault");
        QCOMPARE(Items(combo), (QStringList{"Без значение", "Варна"}));
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!right->isEnabled());
        QVERIFY(!left->isEnabled());

        // A box with only spaces still leaves the right arrow disabled.
        box->setPlainText(QStringLiteral("   "));
        QVERIFY(!right->isEnabled());
        const QString tooLong(41, QChar(u'Д'));
        // Traced: "Русе" is added, "варна" selects the stored "Варна", and the 41-character line
        // is refused, stays alone in the box and is named in the one message.
        box->setPlainText(QStringLiteral("Русе\nварна\n") + tooLong);
        QVERIFY(right->isEnabled());
        right->click();
        QCOMPARE(Items(list), (QStringList{"Варна", "Русе"}));
        QCOMPARE(Selected(list), QStringList{"Варна"});
        QCOMPARE(Items(combo), (QStringList{"Без значение", "Варна", "Русе"}));
        QCOMPARE(box->toPlainText(), tooLong);
        QCOMPARE(company.messenger.messages.size(), 1);
        QVERIFY(company.messenger.messages[0].contains(tooLong));
        QVERIFY(left->isEnabled());

        // setCurrentIndex alone does not emit activated, which only user interaction sends, so the
        // test emits it to reach the dialog's handler.
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        list->clearSelection();
        list->item(1)->setSelected(true);
        // Deleting "Русе", the current default, resets the combo to the placeholder and leaves
        // nothing selected for the left arrow.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Items(list), QStringList{"Варна"});
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!left->isEnabled());

        combo->setCurrentIndex(1);
        emit combo->activated(1);
        Control<QPushButton>(&window, "btnOK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(TDb::Column(QStringLiteral("SELECT place AS v FROM places")), QStringList{"Варна"});
        // OK writes the list to the places table and the chosen default into the company record.
        QCOMPARE(Companies[0].DefaultPlace, QStringLiteral("Варна"));
    }

    // The units dialog: units join the active list once, a unit in use is refused with the
    // message, and the default combo follows.
    void measuresDialog()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // The article uses unit 290, which the later steps show to be "Килограм (кг)", so that
        // unit counts as in use.
        TDb::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id) VALUES ('', 'Брашно', 290, 0)"));
        TfrmMeasures window(*DB);
        QVERIFY(window.Load());
        auto *base = Control<QListWidget>(&window, "lbBase");
        auto *active = Control<QListWidget>(&window, "lbMeasures");
        auto *combo = Control<QComboBox>(&window, "cbDefault");
        QVERIFY(!Items(base).contains(QStringLiteral("Брой (бр.)")));
        // "Брой (бр.)" is the combo's only item at the start and is not offered in the base list.
        QCOMPARE(Items(combo), QStringList{"Брой (бр.)"});

        for (const QString &unit : {QStringLiteral("Килограм (кг)"), QStringLiteral("Чифт (чифт)")})
            base->findItems(unit, Qt::MatchExactly).first()->setSelected(true);
        Control<QPushButton>(&window, "btnRight")->click();
        // The second click adds nothing, since the units are already active.
        Control<QPushButton>(&window, "btnRight")->click();
        QCOMPARE(Items(active), (QStringList{"Килограм (кг)", "Чифт (чифт)"}));
        QCOMPARE(Items(combo), (QStringList{"Брой (бр.)", "Килограм (кг)", "Чифт (чифт)"}));

        active->selectAll();
        Control<QPushButton>(&window, "btnLeft")->click();
        QCOMPARE(Items(active), QStringList{"Килограм (кг)"});
        // Removing both keeps the unit in use and shows the message once; "Чифт (чифт)" goes.
        QCOMPARE(company.messenger.messages, QStringList{kMeasureInUseMessage});

        combo->setCurrentIndex(1);
        emit combo->activated(1);
        Control<QPushButton>(&window, "btnOK")->click();
        QVERIFY(window.Changed());
        // Only 290 is stored, so "Брой (бр.)" in the combo has no row in measures.
        QCOMPARE(TDb::Column(QStringLiteral("SELECT measure_id AS v FROM measures")), QStringList{"290"});
        QCOMPARE(TDb::Value(QStringLiteral("SELECT measure_id AS v FROM options")), QStringLiteral("290"));
    }

    // The group dialog refuses a blank name and stays open; a name is stored as typed.
    void groupDialog()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmGroup dialog(*DB);
        // Id 0 opens the dialog for adding, hence the adding title; an existing id gives the
        // editing title below.
        QVERIFY(dialog.Open(0));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ДОБАВЯНЕ НА ТЪРГОВСКА ГРУПА"));
        auto *name = Control<QLineEdit>(&dialog, "edtName");
        QCOMPARE(name->maxLength(), 65);
        name->setText(QStringLiteral("  "));
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(company.messenger.messages, QStringList{"Моля въведете наименование на групата!"});
        // The dialog stays open after the refusal, so its result is still Rejected and no row is
        // written.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(TDb::Count(QStringLiteral("`groups`")), qint64(0));

        name->setText(QStringLiteral("Напитки "));
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Id() > 0);
        // The trailing space survives, so the name is not trimmed on save.
        QCOMPARE(dialog.Name(), QStringLiteral("Напитки "));

        TfrmGroup edit(*DB);
        QVERIFY(edit.Open(dialog.Id()));
        QCOMPARE(edit.windowTitle(), QStringLiteral("РЕДАКЦИЯ НА ТЪРГОВСКА ГРУПА"));
        QCOMPARE(Control<QLineEdit>(&edit, "edtName")->text(), QStringLiteral("Напитки "));
    }

    void reasonDialog_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        // Each type is tried at its limit and one past it; the refusal states both the limit and
        // the typed length.
        QTest::newRow("reason of 50") << 0 << "Добавяне на основание" << 50 << "";
        QTest::newRow("reason of 51") << 0 << "Добавяне на основание" << 51
                                      << "Пълното описание може да бъде до 50 знака, а въведеното е 51 знака. "
                                         "Моля съкратете го!";
        QTest::newRow("note of 10000") << 1 << "Добавяне на пояснение" << 10000 << "";
        QTest::newRow("note of 10001") << 1 << "Добавяне на пояснение" << 10001
                                       << "Пълното описание може да бъде до 10000 знака, а въведеното е 10001 знака. "
                                          "Моля съкратете го!";
    }

    // A new text of each type: its title, the description's limit and the auto-fill choice.
    void reasonDialog()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(int, length);
        QFETCH(QString, message);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmReason dialog(*DB);
        // TextType alone chooses the title, the description limit and the stored text_type.
        TTextObject text;
        text.TextType = type;
        dialog.Open(text);
        QCOMPARE(dialog.windowTitle(), title);
        auto *fill = Control<QComboBox>(&dialog, "cbFillDocument");
        QCOMPARE(fill->count(), 5);
        QCOMPARE(fill->itemText(4), QStringLiteral("Попълва се автоматично при издаване на протокол"));

        // Checks run in order: title first, then description. Clearing afterwards makes the length
        // message index 0.
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(company.messenger.messages.value(0), QStringLiteral("Моля въведете заглавие!"));
        Control<QLineEdit>(&dialog, "edtName")->setText(QStringLiteral("Заглавие"));
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(company.messenger.messages.value(1), QStringLiteral("Моля въведете пълно описание!"));
        company.messenger.messages.clear();

        Control<QPlainTextEdit>(&dialog, "memDescription")->setPlainText(QString(length, QChar(u'Ж')));
        // The fill choice's index is what the checked column stores.
        fill->setCurrentIndex(3);
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(company.messenger.messages.value(0), message);
        // A refusal leaves the table empty; otherwise exactly one text is stored.
        QCOMPARE(TDb::Count(QStringLiteral("texts")), qint64(message.isEmpty() ? 1 : 0));
        if (message.isEmpty())
            QCOMPARE(TDb::Value(QStringLiteral("SELECT checked AS v FROM texts")), QStringLiteral("3"));
    }

    // The groups page: the general group first and neither edited nor deleted, a double-click
    // asks for a group's articles, a group with articles is kept with the refusal.
    void groupsPage()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const qint64 full = TDb::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Пълна')"));
        const qint64 empty = TDb::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Празна')"));
        // One article in "Пълна" makes it the group that cannot be deleted.
        TDb::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id) VALUES ('', 'С', 70, %1)").arg(full));
        TfrmGroups page(*DB);
        page.Reload();
        QVERIFY(company.env.LogLines().last().endsWith(QStringLiteral("Зареждане на номенклатурен списък с групи")));
        // The general group comes first with 0 articles. The others follow as "Празна" then
        // "Пълна", so not in insertion order.
        QCOMPARE(page.Model()->rowCount(), 3);
        QCOMPARE(page.Model()->Row(0).cells, (QStringList{"Обща (служебна) група", "0"}));
        QVERIFY(!Control<QPushButton>(&page, "btnPrint")->isVisibleTo(&page));
        QVERIFY(!Control<QLineEdit>(&page, "edtSearch")->isVisibleTo(&page));

        page.SelectRow(0);
        std::unique_ptr<QMenu> menu(page.BuildContextMenu());
        // The general group can only be added to: no edit or delete action, and DeleteSelected
        // asks no question.
        QCOMPARE(ActionNames(menu.get()), QStringList{"miAdd"});
        page.DeleteSelected();
        QVERIFY(company.messenger.questions.isEmpty());

        QSignalSpy articles(&page, &TfrmGroups::showGroupArticles);
        auto *list = Control<QTableView>(&page, "lvGroups");
        QCOMPARE(page.Model()->Row(2).cells, (QStringList{"Пълна", "1"}));
        emit list->doubleClicked(page.Model()->index(0, 0));
        emit list->doubleClicked(page.Model()->index(2, 0));
        QCOMPARE(articles.size(), 2);
        // A double-click on the general group asks for group 0 and one on "Пълна" for its own id.
        QCOMPARE(articles[0][0].toLongLong(), qint64(0));
        QCOMPARE(articles[1][0].toLongLong(), full);

        page.SelectRow(2);
        menu.reset(page.BuildContextMenu());
        QCOMPARE(ActionNames(menu.get()), (QStringList{"miAdd", "miEdit", "miDelete"}));
        // Yes answers are queued for any confirmation. The full group is still refused with the
        // message and stays, while row 1, "Празна", is removed from the model and the table.
        company.messenger.answers = {true, true};
        page.DeleteSelected();
        QCOMPARE(company.messenger.messages,
                 QStringList{"В тази група има добавени стоки и не може да бъде изтрита!"});
        QCOMPARE(page.Model()->rowCount(), 3);
        page.SelectRow(1);
        page.DeleteSelected();
        QCOMPARE(page.Model()->rowCount(), 2);
        QCOMPARE(TDb::Count(QStringLiteral("`groups` WHERE id = %1").arg(empty)), qint64(0));
    }

    // A click on the column clicked last flips the order; on another column it sorts by that.
    void reasonsPageSorting()
    {
        // The rows differ in order on both columns: "Б" has type 0 and "А" has type 1.
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Б', 'x', 0, 0)"));
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('А', 'y', 1, 0)"));
        TfrmReasons page(*DB);
        page.Reload();
        QCOMPARE(page.Model()->Row(0).cells[1], QStringLiteral("Б"));
        QHeaderView *header = Control<QTableView>(&page, "lvReasons")->horizontalHeader();

        const auto firstTitleAfterClick = [&](int column) {
            emit header->sectionClicked(column);
            return page.Model()->Row(0).cells[1];
        };
        // Traced: column 0 starts as the last-clicked column. Clicking it flips to descending
        // ("А", type 1, first). Clicking column 1 sorts by name and keeps descending ("Б").
        // Clicking column 1 again flips to ascending ("А").
        QCOMPARE(firstTitleAfterClick(0), QStringLiteral("А"));
        QVERIFY(page.OrderDescending());
        QCOMPARE(firstTitleAfterClick(1), QStringLiteral("Б"));
        QCOMPARE(page.Order(), TTextOrder::Name);
        QCOMPARE(firstTitleAfterClick(1), QStringLiteral("А"));
        QVERIFY(!page.OrderDescending());

        std::unique_ptr<QMenu> menu(page.BuildContextMenu());
        // The add submenu offers one action per text type, two in all, and the Add button's menu
        // has the same two.
        auto *types = menu->findChild<QMenu *>(QStringLiteral("miAddType"));
        QVERIFY(types);
        QCOMPARE(types->actions().size(), 2);
        QCOMPARE(types->actions()[0]->text(), QStringLiteral("Основание за промяна при известие"));
        QCOMPARE(Control<QPushButton>(&page, "btnAdd")->menu()->actions().size(), 2);
    }

    // Every command of the small catalogs works once registered, and so do the editor's windows.
    void commandsAreEnabled()
    {
        // The commands are registered with names only and no run. RegisterSmallCatalogsCommands
        // must give each of them a run, and the failing name is printed.
        const QStringList names = {"miGroupsList", "miGroup",  "miSuppliersList", "miSupplier", "miMeasures",
                                   "miPlaces",     "miCreators", "miFaces",       "miReasons"};
        TCommandRegistry registry;
        for (const QString &name : names) {
            TCommand command;
            command.name = name;
            registry.Add(command);
        }
        RegisterSmallCatalogsCommands(registry);
        for (const TCommand &command : registry.Commands())
            QVERIFY2(command.run, qPrintable(command.name));
        // Registration also sets the document editor's static window hooks for places, creators
        // and units.
        QVERIFY(TfrmDocument::PlacesWindow);
        QVERIFY(TfrmDocument::CreatorsWindow);
        QVERIFY(TfrmDocument::MeasuresWindow);
    }
};

// These tests build widgets, so they need QTEST_MAIN's full application rather than the GUI-less
// one.
QTEST_MAIN(TestSmallCatalogWindows)
#include "tst_SmallCatalogWindows.moc"
