/*
 * Runs the article store and list against a company database that OPEN_COMPANY_DATABASE gives each
 * test empty. Every test runs once per backend row from AddBackendRows. Helpers write groups,
 * suppliers and articles straight into the tables, skipping TArticleStore, while the tests save
 * and load through TArticleStore and read back through TArticlesList or plain queries. Save
 * returns an empty optional on success, or a TArticleCheck naming the message and field when it
 * refuses. Dump snapshots the tables, so a refused or failed save can be shown to have written
 * nothing, and triggers that abort statements on store make the database fail part way through a
 * save or delete.
 */
#include "CompanyEnvironment.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "catalogs/ArticleStore.h"
#include "catalogs/ArticlesList.h"
#include "db/CompanyProfile.h"
#include "domain/Formats.h"

#include <QtTest>

// Lets TArticleField serve as a column type in QTest data tables, as checks_data uses it.
Q_DECLARE_METATYPE(TArticleField)

// Articles stored and listed on a real company database, local file and server: the checks
// before a save, the opening store entry of a new article, edits, deletes with the store
// history, the list's filters, order and VAT column.
class TestArticles : public QObject
{
    Q_OBJECT

    static qint64 AddGroup(const QString &name)
    {
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('%1')").arg(name));
    }

    static qint64 AddSupplier(const QString &name)
    {
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('%1')").arg(name));
    }

    // Writes an article row directly, with measure 70 and as goods, so it gets neither the store's
    // checks nor an opening entry. A group of 0 is the common group and a supplier of 0 means
    // none.
    static qint64 AddArticle(const QString &name, const QString &code, qint64 group, qint64 supplier, double price,
                             const QString &barcode = QString())
    {
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO articles (name, code, barcode, group_id, supplier_id, measure_id, price, "
                                "service) VALUES (:name, :code, :barcode, :group_id, :supplier_id, 70, :price, 0)"));
        q.SetParam(QStringLiteral("name"), name);
        q.SetParam(QStringLiteral("code"), code);
        q.SetParam(QStringLiteral("barcode"), barcode);
        q.SetParam(QStringLiteral("group_id"), group);
        q.SetParam(QStringLiteral("supplier_id"), supplier);
        q.SetParam(QStringLiteral("price"), price);
        q.Execute();
        return q.LastInsertId();
    }

    // A valid new article as the editor would hand it over.
    static TArticleModel NewModel(const QString &name = QStringLiteral("Болт М8"))
    {
        // NewArticle supplies the defaults that newArticleRoundTrip checks; only the name and the
        // two prices are filled, which is enough to pass the checks.
        TArticleModel m = TArticleStore::NewArticle(0);
        m.Name = name;
        m.PriceText = QStringLiteral("12.50");
        m.PriceBaseText = QStringLiteral("8.00");
        return m;
    }

    // "SELECT a, b FROM ..." as lines "a|b".
    static QStringList Rows(const QString &sql)
    {
        QStringList rows;
        TQuery &q = DB->Query;
        q.Open(sql);
        // Column names come from the text between SELECT and FROM, split on a comma and a space,
        // so the SQL must list plain column names in exactly that form.
        const QStringList columns = sql.section(QStringLiteral("SELECT "), 1).section(QStringLiteral(" FROM"), 0, 0)
                                        .split(QStringLiteral(", "));
        for (; !q.Eof(); q.Next()) {
            QStringList values;
            for (const QString &c : columns)
                values.append(q.FieldAsString(c));
            rows.append(values.join(QLatin1Char('|')));
        }
        q.Close();
        return rows;
    }

    // Everything a save could write, to compare before and after one that must write nothing.
    static QStringList Dump()
    {
        // Articles and store rows are both taken in id order, so two dumps compare equal only when
        // nothing was written.
        return Rows(QStringLiteral("SELECT id, name, price, current_quantity FROM articles ORDER BY id"))
               + Rows(QStringLiteral("SELECT article_id, quantity FROM store ORDER BY id"));
    }

    static QStringList Names(const QList<TCatalogRow> &rows)
    {
        QStringList names;
        // The first cell of each row is the name.
        for (const TCatalogRow &row : rows)
            names << row.cells.value(0);
        return names;
    }

private slots:
    // Each row becomes a global data set, so every test function here runs once for each backend.
    void initTestCase_data() { AddBackendRows(); }

    void init()
    {
        // Resets the separator and settings before each test, so the expected texts do not depend
        // on earlier tests.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
    }

    void newArticleRoundTrip()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 group = AddGroup(QStringLiteral("Железария"));
        const qint64 supplier = AddSupplier(QStringLiteral("Доставки ООД"));
        // A new article carries the chosen group and these defaults before anything is typed.
        TArticleModel m = TArticleStore::NewArticle(group);
        QCOMPARE(m.MeasureID, qint64(70));
        QCOMPARE(m.PriceText, QStringLiteral("0.00"));
        QCOMPARE(m.CriticalQuantityText, QStringLiteral("0"));
        QVERIFY(m.QuantityText.isEmpty());
        m.Name = QStringLiteral("Болт М8");
        m.Code = QStringLiteral("B-8");
        m.Barcode = QStringLiteral("3800123,3800456");
        m.Notes = QStringLiteral("поцинковани");
        m.SupplierID = supplier;
        m.PriceText = QStringLiteral("12.5");
        m.PriceBaseText = QStringLiteral("8");
        m.PriceRetailText = QStringLiteral("6.39");
        m.CriticalQuantityText = QStringLiteral("3");
        TArticleStore store(*DB);
        // An empty result means the save passed its checks and wrote the article.
        QVERIFY(!store.Save(m));
        QVERIFY(m.ID > 0);
        QCOMPARE(d.Count(QStringLiteral("articles")), qint64(1));
        QCOMPARE(d.Value(QStringLiteral("SELECT MAX(id) AS v FROM articles")).toLongLong(), m.ID);
        // The save also logs the addition under the article's name.
        QVERIFY(d.env.LogLines().join(u'\n').contains(QStringLiteral("Добавяне на артикул Болт М8")));

        const std::optional<TArticleModel> read = store.Load(m.ID);
        QVERIFY(read);
        QCOMPARE(read->Name, m.Name);
        QCOMPARE(read->Code, m.Code);
        QCOMPARE(read->Barcode, m.Barcode);
        QCOMPARE(read->Notes, m.Notes);
        QCOMPARE(read->MeasureID, qint64(70));
        QCOMPARE(read->GroupID, group);
        QCOMPARE(read->SupplierID, supplier);
        // Prices come back in two-decimal form whatever was typed: 12.5 becomes 12.50.
        QCOMPARE(read->PriceText, QStringLiteral("12.50"));
        QCOMPARE(read->PriceBaseText, QStringLiteral("8.00"));
        QCOMPARE(read->PriceRetailText, QStringLiteral("6.39"));
        // No opening quantity was given, so no delivery set the aggregate price and it stays at
        // zero; quantities come back without decimals.
        QCOMPARE(read->PriceAggText, QStringLiteral("0.00"));
        QCOMPARE(read->CriticalQuantityText, QStringLiteral("3"));
        QCOMPARE(read->QuantityText, QStringLiteral("0"));
        // An id that does not exist loads as an empty optional.
        QVERIFY(!store.Load(m.ID + 1));
    }

    // An edit writes what the editor shows and never the stock figures, which only the store
    // ledger computes.
    void editKeepsTheStockFigures()
    {
        OPEN_COMPANY_DATABASE(d);
        TArticleStore store(*DB);
        TArticleModel m = NewModel();
        QVERIFY(!store.Save(m));
        // Stock figures are set behind the store's back, as the ledger would set them.
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = 7, price_agg = 3.5 WHERE id = %1").arg(m.ID));

        TArticleModel edited = *store.Load(m.ID);
        QCOMPARE(edited.QuantityText, QStringLiteral("7"));
        QCOMPARE(edited.PriceAggText, QStringLiteral("3.50"));
        edited.Name = QStringLiteral("Болт М10");
        edited.PriceText = QStringLiteral("14");
        edited.Service = true;
        // The save must ignore these two edits.
        edited.QuantityText = QStringLiteral("99");
        edited.PriceAggText = QStringLiteral("1.00");
        QVERIFY(!store.Save(edited));
        QCOMPARE(edited.ID, m.ID);
        QCOMPARE(d.Count(QStringLiteral("articles")), qint64(1));
        // An edit adds no store entry, even with a quantity typed.
        QCOMPARE(d.Count(QStringLiteral("store")), qint64(0));
        QCOMPARE(Rows(QStringLiteral("SELECT name, price, service, current_quantity, price_agg FROM articles")),
                 QStringList{QStringLiteral("Болт М10|14|1|7|3.5")});
        QVERIFY(d.env.LogLines().join(u'\n').contains(QStringLiteral("Промяна на артикул Болт М10")));
    }

    void openingQuantity_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("service");
        QTest::addColumn<int>("movements");
        QTest::addColumn<double>("current");

        QTest::newRow("goods with 10") << "10" << false << 1 << 10.0;
        QTest::newRow("goods with a fraction") << "2.5" << false << 1 << 2.5;
        // An empty quantity writes no movement and leaves the stock at zero.
        QTest::newRow("goods without a quantity") << "" << false << 0 << 0.0;
        // A service never gets opening stock, whatever quantity is typed.
        QTest::newRow("a service never") << "10" << true << 0 << 0.0;
    }

    void openingQuantity()
    {
        QFETCH(QString, quantity);
        QFETCH(bool, service);
        QFETCH(int, movements);
        QFETCH(double, current);
        OPEN_COMPANY_DATABASE(d);
        const qint64 supplier = AddSupplier(QStringLiteral("Доставки ООД"));
        TArticleModel m = NewModel();
        m.QuantityText = quantity;
        m.Service = service;
        m.SupplierID = supplier;
        QVERIFY(!TArticleStore(*DB).Save(m));

        QCOMPARE(d.Count(QStringLiteral("store")), qint64(movements));
        QCOMPARE(d.Float(QStringLiteral("SELECT current_quantity AS v FROM articles")), current);
        if (movements == 0)
            return;
        // The single movement carries the article, its supplier and the quantity as typed, at the
        // delivery price 8 from NewModel, with document id and type 0.
        QCOMPARE(Rows(QStringLiteral("SELECT article_id, supplier_id, operation, quantity, doc_id, doc_type, price, "
                                     "gain, unpaid FROM store")),
                 QStringList{QStringLiteral("%1|%2|1|%3|0|0|8|0|0").arg(m.ID).arg(supplier).arg(quantity)});
        // The movement is stamped with today's date.
        QCOMPARE(d.Value(QStringLiteral("SELECT added AS v FROM store")).left(10),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Opening stock is a delivery at the article's delivery price.
        QCOMPARE(d.Float(QStringLiteral("SELECT price_agg AS v FROM articles")), 8.0);
    }

    // The checks in their order, each with its message and field; none writes anything.
    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("measure");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceBase");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<TArticleField>("field");

        const QString notNumber = QStringLiteral("Моля въведете коректна цена. Използвайте символа \".\" за десетична "
                                                 "запетая!");
        const QString decimals = QStringLiteral("Моля въведете коректна цена. Използвайте максимум 2 символа след "
                                                "десетичната запетая!");
        QTest::newRow("no name") << "" << qint64(70) << "1" << "1" << ""
                                 << "Моля въведете наименование на стоката/услугата!" << TArticleField::Name;
        // Every other field is wrong too, yet only the name is reported, so the checks stop at the
        // first failure.
        QTest::newRow("the name comes first") << "" << qint64(-1) << "x" << "x" << "x"
                                              << "Моля въведете наименование на стоката/услугата!"
                                              << TArticleField::Name;
        // With a name but a unit of -1, the unit is reported before the sale price, which is also
        // wrong.
        QTest::newRow("no unit") << "Болт" << qint64(-1) << "x" << "1" << ""
                                 << "Моля изберете мерна единица от падащия списък!" << TArticleField::Measure;
        // A comma is not read as a separator at save time, unlike NormaliseEntry, which converts
        // it.
        QTest::newRow("sale price not a number") << "Болт" << qint64(70) << "12,5" << "x" << "" << notNumber
                                                 << TArticleField::Price;
        QTest::newRow("empty sale price") << "Болт" << qint64(70) << "" << "1" << "" << notNumber
                                          << TArticleField::Price;
        // Too many decimals has its own message, and the sale price is checked before the delivery
        // price, which is also wrong here.
        QTest::newRow("sale price with 3 decimals") << "Болт" << qint64(70) << "12.345" << "x" << "" << decimals
                                                    << TArticleField::Price;
        QTest::newRow("delivery price not a number") << "Болт" << qint64(70) << "12" << "abc" << "" << notNumber
                                                     << TArticleField::PriceBase;
        QTest::newRow("delivery price with 3 decimals") << "Болт" << qint64(70) << "12" << "1.001" << "x" << decimals
                                                        << TArticleField::PriceBase;
        // Text after the number makes the quantity unreadable.
        QTest::newRow("opening quantity that does not read")
            << "Болт" << qint64(70) << "12" << "1" << "10 бр."
            << "Моля въведете коректна наличност. Използвайте символа \".\" за десетична запетая!"
            << TArticleField::Quantity;
    }

    void checks()
    {
        QFETCH(QString, name);
        QFETCH(qint64, measure);
        QFETCH(QString, price);
        QFETCH(QString, priceBase);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(TArticleField, field);
        OPEN_COMPANY_DATABASE(d);
        TArticleStore store(*DB);
        TArticleModel stored = NewModel(QStringLiteral("Стар"));
        QVERIFY(!store.Save(stored));
        const QStringList before = Dump();

        // Each case runs twice: once on a new model with id 0 and once on the stored article.
        for (qint64 id : {qint64(0), stored.ID}) {
            // The stored article is loaded so that it carries its saved values.
            TArticleModel m = id == 0 ? NewModel() : *store.Load(id);
            m.Name = name;
            m.MeasureID = measure;
            m.PriceText = price;
            m.PriceBaseText = priceBase;
            // Only a new article takes an opening quantity.
            if (id == 0)
                m.QuantityText = quantity;
            const std::optional<TArticleCheck> failed = store.Save(m);
            if (field == TArticleField::Quantity && id != 0) {
                // A stored article's quantity is not the editor's to write, so it is not checked.
                QVERIFY(!failed);
                continue;
            }
            QVERIFY(failed);
            QCOMPARE(failed->Message, message);
            QCOMPARE(failed->Focus, field);
            // A refused new article gets no id, and the stored one keeps its own.
            QCOMPARE(m.ID, id);
            // The tables still match the snapshot taken before the loop.
            QCOMPARE(Dump(), before);
        }
    }

    // Five EAN-13 codes are stored whole; a sixth does not fit and the save says so with
    // nothing written, instead of a cut code or a refusal of the server.
    void barcodesHeldWhole()
    {
        OPEN_COMPANY_DATABASE(d);
        TArticleStore store(*DB);
        QStringList codes;
        for (int i = 0; i < 6; ++i)
            codes << QStringLiteral("380012345678") + QString::number(i);
        TArticleModel m = NewModel(QStringLiteral("Болт"));
        m.Barcode = codes.mid(0, 5).join(QLatin1Char(','));
        QVERIFY(!store.Save(m));
        QCOMPARE(store.Load(m.ID)->Barcode, m.Barcode);
        const QStringList before = Dump();
        // Six codes and five commas make 78 + 5 = 83 characters, the number the message reports.
        m.Barcode = codes.join(QLatin1Char(','));
        const std::optional<TArticleCheck> failed = store.Save(m);
        QVERIFY(failed);
        QCOMPARE(failed->Focus, TArticleField::Barcode);
        QCOMPARE(failed->Message, QStringLiteral("Полето „Баркод“ може да съдържа най-много 70 знака, а сега съдържа "
                                                 "83. Премахнете код, който не ползвате."));
        QCOMPARE(Dump(), before);
    }

    void salePriceBelowDelivery_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceBase");
        QTest::addColumn<bool>("below");
        // A sale price strictly under the delivery price counts as below; an equal one does not.
        QTest::newRow("below") << "7.99" << "8" << true;
        QTest::newRow("equal") << "8.00" << "8" << false;
        QTest::newRow("above") << "8.01" << "8" << false;
        QTest::newRow("negative sale price") << "-1" << "0" << true;
    }

    void salePriceBelowDelivery()
    {
        QFETCH(QString, price);
        QFETCH(QString, priceBase);
        QFETCH(bool, below);
        TArticleModel m = NewModel();
        m.PriceText = price;
        m.PriceBaseText = priceBase;
        // A static check on the model that needs no database.
        QCOMPARE(TArticleValidator::SalePriceBelowDelivery(m), below);
    }

    // A failure half way leaves the article and its opening entry both unwritten.
    void saveIsOneTransaction()
    {
        OPEN_COMPANY_DATABASE(d);
        // The trigger makes any insert into store fail, written in the syntax of the backend in
        // use.
        d.Exec(DB->IsMySQL() ? QStringLiteral("CREATE TRIGGER fail_store BEFORE INSERT ON store FOR EACH ROW "
                                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'")
                             : QStringLiteral("CREATE TRIGGER fail_store BEFORE INSERT ON store "
                                              "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        TArticleModel m = NewModel();
        m.QuantityText = QStringLiteral("10");
        // The exception from the opening movement must also undo the article row written before
        // it.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TArticleStore(*DB).Save(m));
        // The model gets no id when the save fails.
        QCOMPARE(m.ID, qint64(0));
        QCOMPARE(d.Count(QStringLiteral("articles")), qint64(0));
    }

    // An article goes with its whole store history, and with nothing else; a failure keeps both.
    void deleteWithItsStoreRows()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), QString(), 0, 0, 1);
        const qint64 nut = AddArticle(QStringLiteral("Гайка"), QString(), 0, 0, 1);
        // Two movements for the bolt and one for the nut, so the delete can be seen to take only
        // the bolt's rows.
        d.AddManualMovement(bolt, 10, 1, QStringLiteral("2026-01-05 10:00:00"));
        d.AddManualMovement(bolt, -3, 2, QStringLiteral("2026-01-06 10:00:00"));
        d.AddManualMovement(nut, 5, 1, QStringLiteral("2026-01-05 10:00:00"));
        TArticlesList list(*DB);

        d.Exec(DB->IsMySQL() ? QStringLiteral("CREATE TRIGGER fail_store BEFORE DELETE ON store FOR EACH ROW "
                                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'")
                             : QStringLiteral("CREATE TRIGGER fail_store BEFORE DELETE ON store "
                                              "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        // Removing the bolt's store rows fails, and the article row stays as well.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, list.Delete(bolt));
        QCOMPARE(d.Count(QStringLiteral("articles")), qint64(2));
        QCOMPARE(d.Count(QStringLiteral("store")), qint64(3));
        // Dropping the trigger lets the same delete go through.
        d.Exec(QStringLiteral("DROP TRIGGER fail_store"));

        list.Delete(bolt);
        QCOMPARE(d.Column(QStringLiteral("SELECT name AS v FROM articles")), QStringList{QStringLiteral("Гайка")});
        QCOMPARE(d.Column(QStringLiteral("SELECT article_id AS v FROM store")), QStringList{QString::number(nut)});
    }

    void listFilters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("group"); // a group name, "0" the common group, "" every group
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("names");

        // With no filter the list comes in name order regardless of case: бакалия before Болт.
        QTest::newRow("everything") << "" << "" << "" << QStringList{"бакалия", "Болт", "Винт", "Гайка", "шайба"};
        QTest::newRow("common group only") << "" << "0" << "" << QStringList{"бакалия", "шайба"};
        QTest::newRow("one group") << "" << "Железария" << "" << QStringList{"Болт", "Винт", "Гайка"};
        // One supplier's articles are found across both groups.
        QTest::newRow("one supplier") << "" << "" << "Метал" << QStringList{"Болт", "шайба"};
        QTest::newRow("group and supplier") << "" << "Железария" << "Метал" << QStringList{"Болт"};
        // Search ignores letter case in Cyrillic.
        QTest::newRow("б finds Б and б") << "б" << "" << "" << QStringList{"бакалия", "Болт", "шайба"};
        QTest::newRow("capitals find small letters") << "ШАЙ" << "" << "" << QStringList{"шайба"};
        // Search also matches codes, again ignoring case: m-10 finds M-10.
        QTest::newRow("code") << "m-10" << "" << "" << QStringList{"Винт"};
        // Search matches any part of the barcode text: 380045 is the start of the second code of
        // Гайка.
        QTest::newRow("barcode") << "380045" << "" << "" << QStringList{"Гайка"};
        // Search and group combine: of the three articles in Железария, only Гайка contains а, and
        // the group's own name does not count.
        QTest::newRow("search within a group") << "а" << "Железария" << "" << QStringList{"Гайка"};
        // A quote finds nothing and raises no error.
        QTest::newRow("a quote is only text") << "'" << "" << "" << QStringList{};
    }

    void listFilters()
    {
        QFETCH(QString, search);
        QFETCH(QString, group);
        QFETCH(QString, supplier);
        QFETCH(QStringList, names);
        OPEN_COMPANY_DATABASE(d);
        const qint64 iron = AddGroup(QStringLiteral("Железария"));
        const qint64 metal = AddSupplier(QStringLiteral("Метал"));
        const qint64 other = AddSupplier(QStringLiteral("Друг"));
        AddArticle(QStringLiteral("Болт"), QStringLiteral("B-8"), iron, metal, 1);
        AddArticle(QStringLiteral("Винт"), QStringLiteral("M-10"), iron, other, 2);
        AddArticle(QStringLiteral("Гайка"), QString(), iron, 0, 3, QStringLiteral("3800123,3800456"));
        AddArticle(QStringLiteral("шайба"), QString(), 0, metal, 4);
        AddArticle(QStringLiteral("бакалия"), QString(), 0, 0, 5);

        TArticlesList list(*DB);
        list.SearchText = search;
        // Maps the group column to kAll, to the common group 0, or to the group just made.
        list.GroupID = group.isEmpty() ? TArticlesList::kAll : group == QLatin1String("0") ? 0 : iron;
        // Any non-empty supplier column means Метал.
        list.SupplierID = supplier.isEmpty() ? TArticlesList::kAll : metal;
        QCOMPARE(Names(list.Load()), names);
    }

    void listOrder_data()
    {
        QTest::addColumn<TArticleSort>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");

        // Name order ignores case: бадем sits between Ананас and Бор.
        QTest::newRow("name, either case") << TArticleSort::Name << false
                                           << QStringList{"Ананас", "бадем", "Бор", "вино"};
        QTest::newRow("name down") << TArticleSort::Name << true << QStringList{"вино", "Бор", "бадем", "Ананас"};
        // Code order ignores case too: a1, B2, c3, d4.
        QTest::newRow("code") << TArticleSort::Code << false << QStringList{"вино", "Бор", "Ананас", "бадем"};
        // The common group (Бор) comes first, then Вода before ябълки; within ябълки, бадем comes
        // before Ананас, the order in which they were added.
        QTest::newRow("group") << TArticleSort::Group << false << QStringList{"Бор", "вино", "бадем", "Ананас"};
        // No supplier (Ананас) comes first, then ъгъл before Ястреб.
        QTest::newRow("supplier") << TArticleSort::Supplier << false << QStringList{"Ананас", "бадем", "Бор", "вино"};
        // Prices 1.5, 2, 10 and 40 in ascending order.
        QTest::newRow("price") << TArticleSort::Price << false << QStringList{"Бор", "Ананас", "вино", "бадем"};
        QTest::newRow("price down") << TArticleSort::Price << true << QStringList{"бадем", "вино", "Ананас", "Бор"};
    }

    void listOrder()
    {
        QFETCH(TArticleSort, sort);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
        OPEN_COMPANY_DATABASE(d);
        const qint64 g1 = AddGroup(QStringLiteral("ябълки"));
        const qint64 g2 = AddGroup(QStringLiteral("Вода"));
        const qint64 s1 = AddSupplier(QStringLiteral("Ястреб"));
        const qint64 s2 = AddSupplier(QStringLiteral("ъгъл"));
        AddArticle(QStringLiteral("бадем"), QStringLiteral("d4"), g1, s2, 40);
        AddArticle(QStringLiteral("Бор"), QStringLiteral("B2"), 0, s2, 1.5);
        AddArticle(QStringLiteral("Ананас"), QStringLiteral("c3"), g1, 0, 2);
        AddArticle(QStringLiteral("вино"), QStringLiteral("a1"), g2, s1, 10);

        TArticlesList list(*DB);
        list.Sort = sort;
        list.Descending = descending;
        QCOMPARE(Names(list.Load()), names);
    }

    void vatColumn_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("withVat");
        QTest::newRow("20 %") << 20 << "Цена с 20 % ДДС" << "12.00";
        QTest::newRow("0 % repeats the price") << 0 << "Цена с 0 % ДДС" << "10.00";
    }

    void vatColumn()
    {
        QFETCH(int, percent);
        QFETCH(QString, caption);
        QFETCH(QString, withVat);
        OPEN_COMPANY_DATABASE(d);
        // The VAT rate is set on the company profile before Load.
        CompanyProfile.dds_percent = percent;
        const qint64 group = AddGroup(QStringLiteral("Железария"));
        const qint64 supplier = AddSupplier(QStringLiteral("Метал"));
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), QStringLiteral("B-8"), group, supplier, 10);
        AddArticle(QStringLiteral("Гайка"), QString(), 0, 0, 10);

        // Caption of the sixth column, the price with VAT.
        QCOMPARE(TArticlesList::Columns(percent).value(5), caption);
        TArticlesList list(*DB);
        const QList<TCatalogRow> rows = list.Load();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, bolt);
        // 10 at 20 % gives 12.00, and at 0 % the price is repeated.
        QCOMPARE(rows[0].cells, (QStringList{"Болт", "B-8", "Железария", "Метал", "10.00", withVat, "бр."}));
        // An article without a group shows the common group's name, and one without a supplier
        // shows a dash.
        QCOMPARE(rows[1].cells, (QStringList{"Гайка", "", "Обща (служебна) група", "-", "10.00", withVat, "бр."}));
    }
};

QTEST_MAIN(TestArticles)
#include "tst_articles.moc"
