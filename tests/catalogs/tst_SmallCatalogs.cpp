/*
 * Checks the small catalogs (places, creators and faces name lists, units of measure, groups and
 * suppliers, and texts with their auto-fill choice) on a real company database, once per back end
 * row. Each test opens a fresh company database, seeds rows with direct SQL, drives the logic or
 * store class, then reads the tables back with raw queries. The settings file and the in-memory
 * Companies[0] and CompanyProfile are read too, so both the stored and the live copy are compared.
 * Failure tests create an insert trigger first, so a save fails part-way and must leave everything
 * as it was.
 */
#include "CompanyEnvironment.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"
#include "catalogs/MeasuresLogic.h"
#include "catalogs/NamedCatalogStore.h"
#include "catalogs/NamesListLogic.h"
#include "catalogs/ReasonStore.h"
#include "db/CompanyProfile.h"

#include <QtTest>

using TDb = TCompanyDatabase;

// The small catalogs' rewrites, checks and counts on a real company database, local file and
// server.
class TestSmallCatalogs : public QObject
{
    Q_OBJECT

    // Inserts into the table fail for the row whose column holds the value (an SQL literal).
    static void FailInsert(const QString &table, const QString &column, const QString &value)
    {
        // One trigger per table, named after it, so a second call for the same table in one
        // database would clash with the first; the MySQL branch raises SQLSTATE 45000, the other
        // branch uses SQLite's RAISE(ABORT), and either way the insert raises a database error.
        const QString name = QStringLiteral("fail_") + table;
        DB->ExecuteSQL(DB->IsMySQL() ? QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW BEGIN "
                                                      "IF NEW.%3 = %4 THEN SIGNAL SQLSTATE '45000' "
                                                      "SET MESSAGE_TEXT = 'injected'; END IF; END")
                                           .arg(name, table, column, value)
                                     : QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN NEW.%3 = %4 "
                                                      "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                           .arg(name, table, column, value));
    }

    // Any name other than "places" or "creators" yields the faces list, so the data rows must
    // spell the kinds exactly.
    static const TNamesListKind &Kind(const QString &name)
    {
        return name == QLatin1String("places") ? PlacesList()
               : name == QLatin1String("creators") ? CreatorsList()
                                                   : FacesList();
    }

    static void Fill(const TNamesListKind &kind, const QStringList &names)
    {
        // Names go in one insert each in list order, so Stored, which orders by id, gives them
        // back in the order given here.
        for (const QString &name : names)
            TDb::Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(kind.table, kind.column, name));
    }

    static QStringList Stored(const TNamesListKind &kind)
    {
        // Aliased as v because TDb::Column reads that column by name.
        return TDb::Column(QStringLiteral("SELECT %1 AS v FROM %2 ORDER BY id").arg(kind.column, kind.table));
    }

    // The stored default: the settings file's key and the company entry, or the profile column and
    // the profile; "<none>" for a key never written and "<null>" for a NULL column.
    static QStringList StoredDefault(const TNamesListKind &kind)
    {
        // A list whose default lives with the company is read from the settings file under the
        // company EIK plus the kind's suffix, and from Companies[0]; the others are read from the
        // face column of options and the profile member, both as text.
        if (kind.companyDefault) {
            const TIniFile ini(SettingsFileToWrite());
            const QString key = Companies[0].EIK + kind.settingSuffix;
            return {ini.ValueExists(kMainSection, key) ? ini.ReadString(kMainSection, key, QString())
                                                       : QStringLiteral("<none>"),
                    Companies[0].*kind.companyDefault};
        }
        return {TDb::Value(QStringLiteral("SELECT COALESCE(face, '<null>') AS v FROM options")),
                CompanyProfile.*kind.profileDefault};
    }

    // No ORDER BY, so callers sort before comparing more than one id.
    static QList<qint64> Measures()
    {
        QList<qint64> ids;
        for (const QString &id : TDb::Column(QStringLiteral("SELECT measure_id AS v FROM measures")))
            ids.append(id.toLongLong());
        return ids;
    }

    static QStringList Names(const QList<TIDObject> &units)
    {
        QStringList names;
        for (const TIDObject &unit : units)
            names.append(unit.Name);
        return names;
    }

    static void SetDefaultMeasure(qint64 id)
    {
        // The options row and the in-memory profile are set together so the logic, whichever it
        // reads, sees the same default.
        SetOptions(*DB, {QStringLiteral("measure_id")}, {id}, {TFieldType::ftInteger});
        CompanyProfile.measure_id = id;
    }

    static qint64 AddText(const QString &name, int type, int checked)
    {
        // Returns the new row's id; the checked value is the auto-fill choice the reason tests
        // watch.
        return TDb::Insert(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) "
                                          "VALUES ('%1', 'Описание', %2, %3)")
                               .arg(name)
                               .arg(type)
                               .arg(checked));
    }

    static QStringList Checked()
    {
        // MySQL needs CONCAT because there || is a logical OR by default; the other back end
        // concatenates with ||. Each row reads as "name:checked", e.g. "A:0".
        return TDb::Column(QStringLiteral("SELECT %1 AS v FROM texts ORDER BY id")
                               .arg(DB->IsMySQL() ? QStringLiteral("CONCAT(name, ':', checked)")
                                                  : QStringLiteral("name || ':' || checked")));
    }

private slots:
    // Global test data: every test below runs once per back end row added here.
    void initTestCase_data() { AddBackendRows(); }

    // Runs before each test row and skips it when that row's back end is not available.
    void init() { SKIP_MISSING_BACKEND(); }

    void namesListRewrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("places") << "places";
        QTest::newRow("creators") << "creators";
        QTest::newRow("faces") << "faces";
    }

    // The table holds the list as shown, in its order, and the chosen entry is the default.
    void namesListRewrite()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, kind);
        const TNamesListKind &k = Kind(kind);
        Fill(k, {"Първо", "Второ", "Трето"});
        TNamesListLogic logic(k);
        logic.Load(*DB);
        // A freshly loaded list has no chosen entry for this company and profile.
        QCOMPARE(logic.Entries(), (QStringList{"Първо", "Второ", "Трето"}));
        QCOMPARE(logic.Chosen(), -1);

        // Trace: three loaded, "Четвърто" added gives four, removing row 0 leaves Второ, Трето,
        // Четвърто, and row 1 is then Трето.
        logic.AddLines(QStringLiteral("Четвърто"));
        logic.Remove({0});
        logic.Choose(1);
        QCOMPARE(logic.ChosenText(), QStringLiteral("Трето"));
        logic.Save(*DB);

        // The table holds exactly the shown list in shown order, so Save rewrites the rows instead
        // of only adding the new one.
        QCOMPARE(Stored(k), (QStringList{"Второ", "Трето", "Четвърто"}));
        // Both the stored default and the live copy must read Трето.
        QCOMPARE(StoredDefault(k), (QStringList{"Трето", "Трето"}));
    }

    void namesListFailureKeepsOldList_data() { namesListRewrite_data(); }

    // An insert that fails half-way through the rewrite leaves the old list and the old default.
    void namesListFailureKeepsOldList()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, kind);
        const TNamesListKind &k = Kind(kind);
        Fill(k, {"Старо 1", "Старо 2"});
        // Taken before the trigger exists, so the comparison below checks that the failed save
        // restored this exact pair.
        const QStringList before = StoredDefault(k);
        FailInsert(k.table, k.column, QStringLiteral("'Грешка'"));

        TNamesListLogic logic(k);
        logic.Load(*DB);
        // Newline-separated text adds three entries; the trigger fires on the second one, after
        // "Ново" has already been inserted.
        logic.AddLines(QStringLiteral("Ново\nГрешка\nПоследно"));
        // Index 2 is "Ново" (two old entries come first), so a default change would show if the
        // rollback were partial.
        logic.Choose(2);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, logic.Save(*DB));

        // Both old rows survive: the deletes and the insert before the failing one must be undone
        // together.
        QCOMPARE(Stored(k), (QStringList{"Старо 1", "Старо 2"}));
        QCOMPARE(StoredDefault(k), before);
    }

    void removedDefaultIsStoredAsNone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("stored");
        // A creator default written as empty text reads back as "" from the file; a face default
        // is stored as NULL, so it shows as "<null>", while the live copies are empty in both
        // cases.
        QTest::newRow("creators") << "creators" << QStringList{"", ""};
        QTest::newRow("faces") << "faces" << QStringList{"<null>", ""};
    }

    // Removing the chosen default leaves none chosen, and OK stores no default.
    void removedDefaultIsStoredAsNone()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, kind);
        QFETCH(QStringList, stored);
        const TNamesListKind &k = Kind(kind);
        Fill(k, {"Иван", "Петър"});
        // Both places a default can live are set, so whichever kind the row tests starts with
        // Петър chosen.
        Companies[0].DefaultCreator = QStringLiteral("Петър");
        SetOptionText(QStringLiteral("face"), QStringLiteral("Петър"));
        CompanyProfile.face = QStringLiteral("Петър");

        TNamesListLogic logic(k);
        logic.Load(*DB);
        QCOMPARE(logic.ChosenText(), QStringLiteral("Петър"));
        // Row 1 is Петър, so removing it must clear the choice instead of moving it to Иван.
        logic.Remove({1});
        QCOMPARE(logic.Chosen(), -1);
        logic.Save(*DB);

        QCOMPARE(Stored(k), QStringList{"Иван"});
        QCOMPARE(StoredDefault(k), stored);
    }

    void openingDefault_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("chosen");
        // Trace: own "Варна" is row 1; empty own falls back to the profile's Пловдив at row 0; own
        // "Русе" is not listed and gives -1 without falling back to the profile, though Пловдив is
        // listed.
        QTest::newRow("company's own") << "Варна" << "Пловдив" << 1;
        QTest::newRow("profile's when own is empty") << "" << "Пловдив" << 0;
        QTest::newRow("none when not listed") << "Русе" << "Пловдив" << -1;
    }

    // A place opens preselected from the company's own default, else from the profile's.
    void openingDefault()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, own);
        QFETCH(QString, profile);
        QFETCH(int, chosen);
        Fill(PlacesList(), {"Пловдив", "Варна"});
        Companies[0].DefaultPlace = own;
        CompanyProfile.place = profile;
        TNamesListLogic logic(PlacesList());
        logic.Load(*DB);
        QCOMPARE(logic.Chosen(), chosen);
    }

    // "Брой (бр.)" chosen as the default stores 70; an unchanged list is not rewritten.
    void measuresDefaultPiece()
    {
        OPEN_COMPANY_DATABASE(company);
        // Two units stored, neither of them the default the test later chooses.
        TDb::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (700)"));
        TDb::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
        SetDefaultMeasure(290);
        TMeasuresLogic logic;
        logic.Load(*DB);
        // "Брой (бр.)" is not one of the base units to add, yet it heads Choices as the first
        // entry.
        QVERIFY(!Names(logic.Base()).contains(QStringLiteral("Брой (бр.)")));
        // Active is sorted by name, not by the insert order 700 then 290.
        QCOMPARE(Names(logic.Active()), (QStringList{"Килограм (кг)", "Чифт (чифт)"}));
        QCOMPARE(logic.Choices(), (QStringList{"Брой (бр.)", "Килограм (кг)", "Чифт (чифт)"}));
        // The default 290 is index 1 of Choices, behind "Брой (бр.)".
        QCOMPARE(logic.Chosen(), 1);

        // The list shows the units by name, not in the table's order: still no change to write.
        FailInsert(QStringLiteral("measures"), QStringLiteral("measure_id"), QStringLiteral("700"));
        // With the trigger on 700, a save that rewrote the units would fail here; a true result
        // shows only the default was written.
        logic.Choose(0);
        QVERIFY(logic.Save(*DB));
        // The test expects this option to be 70 once "Брой (бр.)" is chosen.
        QCOMPARE(TDb::Value(QStringLiteral("SELECT measure_id AS v FROM options")), QStringLiteral("70"));
        QCOMPARE(CompanyProfile.measure_id, qint64(70));
        QList<qint64> kept = Measures();
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, (QList<qint64>{290, 700}));
        // Nothing changed since the last save, so Save reports false.
        QVERIFY(!logic.Save(*DB));
    }

    void measureInUseIsKept_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QList<qint64>>("stored");
        // Units go from the last selected upwards: the first one in use stops the removal.
        QTest::newRow("upper in use") << qint64(290) << QStringList{"Килограм (кг)"} << QList<qint64>{290};
        // Trace of Remove with rows {0, 1}: row 1 goes first. With 290 in use, row 1 is removed
        // and row 0 stops the run, so only Килограм is kept. With 700 in use, row 1 stops at once
        // and both stay.
        QTest::newRow("lower in use") << qint64(700) << QStringList{"Килограм (кг)", "Чифт (чифт)"}
                                      << QList<qint64>{290, 700};
    }

    // A unit that articles use stays with the message; units removed before it stay removed.
    void measureInUseIsKept()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(qint64, used);
        QFETCH(QStringList, kept);
        QFETCH(QList<qint64>, stored);
        TDb::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
        TDb::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (700)"));
        // One article uses the unit under test; group 0 keeps the insert independent of the groups
        // table.
        TDb::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id) VALUES ('', 'Брашно', %1, 0)")
                      .arg(used));
        SetDefaultMeasure(700);
        TMeasuresLogic logic;
        logic.Load(*DB);
        QCOMPARE(Names(logic.Active()), (QStringList{"Килограм (кг)", "Чифт (чифт)"}));
        QCOMPARE(logic.Chosen(), 2);

        // A failed removal returns a false outcome whose message is the shared in-use text; the
        // units removed before it stay out of Active.
        const TOutcome outcome = logic.Remove(*DB, {0, 1});
        QVERIFY(!outcome);
        QCOMPARE(outcome.Message, kMeasureInUseMessage);
        QCOMPARE(Names(logic.Active()), kept);
        logic.Save(*DB);
        // Save writes what Remove left, so the table matches the kept names.
        QList<qint64> units = Measures();
        std::sort(units.begin(), units.end());
        QCOMPARE(units, stored);
        // A removed default falls back to "Брой".
        QCOMPARE(TDb::Value(QStringLiteral("SELECT measure_id AS v FROM options")),
                 QString::number(kept.size() == 2 ? 700 : 70));
    }

    // A rewrite that fails half-way leaves the units and the default as they were.
    void measuresFailureKeepsOldList()
    {
        // Runs without a default set, so the options value checked at the end is the one the
        // database starts with.
        OPEN_COMPANY_DATABASE(company);
        TDb::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
        FailInsert(QStringLiteral("measures"), QStringLiteral("measure_id"), QStringLiteral("705"));
        TMeasuresLogic logic;
        logic.Load(*DB);
        QList<int> rows;
        // Base rows are located by id rather than by position, so the test does not depend on
        // where these units sit in the base list.
        for (int row = 0; row < logic.Base().size(); ++row) {
            if (logic.Base()[row].ID == 700 || logic.Base()[row].ID == 705)
                rows.append(row);
        }
        // The result is where the added units land in Active: Килограм stays at 0 and the two new
        // ones follow.
        QCOMPARE(logic.Add(rows), (QList<int>{1, 2}));
        logic.Choose(2);
        // 705 hits the trigger during the save, so the table, the options column and the profile
        // copy must all keep the values this test expects from before the save.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, logic.Save(*DB));
        QCOMPARE(Measures(), QList<qint64>{290});
        QCOMPARE(TDb::Value(QStringLiteral("SELECT measure_id AS v FROM options")), QStringLiteral("0"));
        QCOMPARE(CompanyProfile.measure_id, qint64(70));
    }

    void namedCatalogSave_data()
    {
        // Each test is run for the groups catalog and the suppliers catalog, both driven by the
        // same store.
        QTest::addColumn<bool>("groups");
        QTest::newRow("groups") << true;
        QTest::newRow("suppliers") << false;
    }

    // A name is stored as typed under the id the connection gave it, and logged; a blank name
    // is refused with the catalog's message.
    void namedCatalogSave()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(bool, groups);
        const TNamedCatalog &catalog = groups ? GroupsCatalog() : SuppliersCatalog();
        TNamedCatalogStore store(*DB, catalog);
        // Only blanks count as empty; text with blanks around a letter passes, and Check returns
        // an empty string when there is nothing to refuse.
        QCOMPARE(store.Check(QStringLiteral("   ")), catalog.emptyMessage);
        QCOMPARE(store.Check(QStringLiteral(" а ")), QString());

        // Id 0 means insert; the first row makes sure the id checked next is not simply the first
        // one.
        store.Save(0, QStringLiteral("Първа"));
        const qint64 id = store.Save(0, QStringLiteral(" Напитки "));
        // The returned id is the highest id in the table, so it is the new row's.
        QCOMPARE(TDb::Value(QStringLiteral("SELECT MAX(id) AS v FROM %1").arg(catalog.table)), QString::number(id));
        // The name is stored untrimmed.
        QCOMPARE(store.ReadName(id), QStringLiteral(" Напитки "));
        // A non-zero id updates that row and returns the same id; the count of 2 shows no row was
        // added.
        QCOMPARE(store.Save(id, QStringLiteral("Храни")), id);
        QCOMPARE(store.ReadName(id), QStringLiteral("Храни"));
        QCOMPARE(TDb::Count(catalog.table), qint64(2));

        const QStringList log = company.env.LogLines();
        QVERIFY(log.size() >= 2);
        // Lines are matched by their ending, so anything written before the message text does not
        // matter; the add is logged just before the change.
        QVERIFY2(log[log.size() - 2].endsWith(catalog.logAdd.arg(QStringLiteral(" Напитки "))), qPrintable(log.join('\n')));
        QVERIFY(log.last().endsWith(catalog.logChange.arg(QStringLiteral("Храни"))));
    }

    void namedCatalogDelete_data() { namedCatalogSave_data(); }

    // A row that no article uses is deleted; one with an article is kept with the refusal.
    void namedCatalogDelete()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(bool, groups);
        const TNamedCatalog &catalog = groups ? GroupsCatalog() : SuppliersCatalog();
        TNamedCatalogStore store(*DB, catalog);
        const qint64 unused = store.Save(0, QStringLiteral("Празна"));
        const qint64 used = store.Save(0, QStringLiteral("Пълна"));
        TDb::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, %1) VALUES ('', 'Стока', 70, %2)")
                      .arg(catalog.articleColumn)
                      .arg(used));

        // Deleting an unused row gives a true outcome.
        QVERIFY(store.Delete(unused));
        const TOutcome refused = store.Delete(used);
        QVERIFY(!refused);
        QCOMPARE(refused.Message, catalog.refusal);
        // Only the used row is left after the refusal.
        QCOMPARE(TDb::Column(QStringLiteral("SELECT id AS v FROM %1").arg(catalog.table)), QStringList{QString::number(used)});
    }

    void namedCatalogRows_data() { namedCatalogSave_data(); }

    // Every row by name, whatever the case of its first letter, with its number of articles; the
    // groups start with the general group and the articles in no group.
    void namedCatalogRows()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(bool, groups);
        const TNamedCatalog &catalog = groups ? GroupsCatalog() : SuppliersCatalog();
        TNamedCatalogStore store(*DB, catalog);
        const qint64 b = store.Save(0, QStringLiteral("Билки"));
        const qint64 a = store.Save(0, QStringLiteral("аптека"));
        // Two articles with owner 0 and three with b; none with a, so a's count must be 0.
        for (qint64 owner : {qint64(0), qint64(0), b, b, b})
            TDb::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, %1) VALUES ('', 'Стока', 70, %2)")
                          .arg(catalog.articleColumn)
                          .arg(owner));

        QStringList rows;
        // Each row is turned into "id|name|count" for one list comparison.
        for (const TCatalogRow &row : store.Rows())
            rows.append(QString::number(row.id) + QLatin1Char('|') + row.cells.join(QLatin1Char('|')));
        // аптека sorts before Билки although its first letter is a small one, so the order ignores
        // case.
        QStringList expected = {QStringLiteral("%1|аптека|0").arg(a), QStringLiteral("%1|Билки|3").arg(b)};
        if (groups)
            expected.prepend(QStringLiteral("0|Обща (служебна) група|2"));
        QCOMPARE(rows, expected);
    }

    // Saving a text with an auto-fill choice takes the choice from every other text of its
    // type, and from nothing else.
    void autoFillChoiceMovesToTheSavedText()
    {
        OPEN_COMPANY_DATABASE(company);
        // Trace: A is a note with choice 1, B a note with 2 and C a reason with 1.
        AddText(QStringLiteral("A"), kNoteType, 1);
        AddText(QStringLiteral("B"), kNoteType, 2);
        AddText(QStringLiteral("C"), kReasonType, 1);
        TReasonStore store(*DB);
        TTextObject text;
        text.Name = QStringLiteral("D");
        text.Description = QStringLiteral("Плащане по сметка");
        text.TextType = kNoteType;
        text.Checked = 1;
        const qint64 id = store.Save(text);
        // Saving D as a note with 1 clears A, which has the same type and value; B has another
        // value and C another type, so both stay.
        QCOMPARE(Checked(), (QStringList{"A:0", "B:2", "C:1", "D:1"}));

        // Read returns the stored text, so the save below goes through the update path with D's
        // id.
        text = store.Read(id);
        QCOMPARE(text.Description, QStringLiteral("Плащане по сметка"));
        text.Checked = 2;
        // Changing D to 2 clears B in the same way, and A stays at 0.
        QCOMPARE(store.Save(text), id);
        QCOMPARE(Checked(), (QStringList{"A:0", "B:0", "C:1", "D:2"}));
    }

    // A text that cannot be written leaves the other texts' choices as they were.
    void failedTextSaveKeepsOtherChoices()
    {
        OPEN_COMPANY_DATABASE(company);
        AddText(QStringLiteral("A"), kNoteType, 1);
        FailInsert(QStringLiteral("texts"), QStringLiteral("name"), QStringLiteral("'Грешка'"));
        TTextObject text;
        text.Name = QStringLiteral("Грешка");
        text.Description = QStringLiteral("Описание");
        text.TextType = kNoteType;
        text.Checked = 1;
        // The clearing of A's choice and the failing insert must be undone together, so A still
        // shows 1.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TReasonStore(*DB).Save(text));
        QCOMPARE(Checked(), QStringList{"A:1"});
    }

    // The texts page sorts by type, title or description in either direction.
    void textsOrder()
    {
        OPEN_COMPANY_DATABASE(company);
        // The types and mixed-case letters are picked so each order gives a different sequence.
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('бета', 'Я', 0, 0)"));
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Алфа', 'в', 1, 0)"));
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Гама', 'Б', 1, 0)"));
        TReasonStore store(*DB);
        // cells[1] holds the title; the test collects those in the order Rows returns.
        const auto titles = [&](TTextOrder order, bool descending) {
            QStringList names;
            for (const TCatalogRow &row : store.Rows(order, descending))
                names.append(row.cells[1]);
            return names;
        };
        // бета is the only text of type 0, so it is first ascending and last descending.
        QCOMPARE(titles(TTextOrder::Type, false).first(), QStringLiteral("бета"));
        QCOMPARE(titles(TTextOrder::Type, true).last(), QStringLiteral("бета"));
        QCOMPARE(titles(TTextOrder::Name, false), (QStringList{"Алфа", "бета", "Гама"}));
        QCOMPARE(titles(TTextOrder::Name, true), (QStringList{"Гама", "бета", "Алфа"}));
        // Descriptions Б, в, Я sort without regard to case, giving Гама, Алфа, бета.
        QCOMPARE(titles(TTextOrder::Description, false), (QStringList{"Гама", "Алфа", "бета"}));
        // cells[0] holds the type's display name, not the number.
        QCOMPARE(store.Rows(TTextOrder::Type, false).first().cells[0], TextTypeName(kReasonType));
    }
};

// Builds main for the test; the .moc include below is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestSmallCatalogs)
#include "tst_SmallCatalogs.moc"
