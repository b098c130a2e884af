/*
 * Qt Test suite for the clients, articles and accounts pickers, their popups, the documents list
 * and the single-article lookup, run against a company database that each test opens afresh with
 * OPEN_COMPANY_DATABASE. The static helpers insert clients, articles, accounts and choose dates
 * through the shared database, and each test builds its own rows before it configures a picker. A
 * test sets a letter, typed text, client group or sort column, then calls Load or LoadHistory and
 * compares the first cell of each entry in Entries or History. The popup tests drive real widgets
 * with QTest mouse events and check both the dialog result and what the pick wrote back to the
 * database.
 */
#include "CompanyEnvironment.h"

#include "documents/AccountsPicker.h"
#include "documents/ArticlesPicker.h"
#include "documents/ArticlesPopup.h"
#include "documents/ClientsPicker.h"
#include "documents/ClientsPopup.h"
#include "documents/DocsList.h"
#include "documents/DocumentCommands.h"
#include "documents/PickerModel.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

// The pickers on both back ends: search (Cyrillic in any case), the alphabet strip, the
// articles' group rules, the history of the last choices and the deletes.
class TestPickers : public QObject
{
    Q_OBJECT

    static qint64 AddClient(const QString &name, const QString &place = QString(), const QString &address = QString(),
                            const QString &eik = QString(), const QString &phone = QString())
    {
        // Every value goes in as a bound parameter through the shared auxiliary query. Only phone
        // is turned into an empty QVariant when the QString is null, so that column gets no string
        // when no phone is given. The returned LastInsertId is the id the tests later compare with
        // picker entries.
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, eik, phone) "
                                "VALUES (:name, :place, :address, :eik, :phone)"));
        q.SetParam(QStringLiteral("name"), name);
        q.SetParam(QStringLiteral("place"), place);
        q.SetParam(QStringLiteral("address"), address);
        q.SetParam(QStringLiteral("eik"), eik);
        q.SetParam(QStringLiteral("phone"), phone.isNull() ? QVariant() : QVariant(phone));
        q.Execute();
        return q.LastInsertId();
    }

    // The measure 70 and the four prices are written into the statement itself, so every article
    // carries the same values; articleRecord and rowQuickLookup read back exactly 12.5, 8.25, 8
    // and 6.39.
    static qint64 AddArticle(const QString &name, const QString &code, qint64 group, bool service = false,
                             double quantity = 0)
    {
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO articles (name, code, group_id, service, measure_id, price, price_agg, "
                                "price_base, price_retail, current_quantity) VALUES (:name, :code, :group_id, "
                                ":service, 70, 12.5, 8.25, 8, 6.39, :quantity)"));
        q.SetParam(QStringLiteral("name"), name);
        q.SetParam(QStringLiteral("code"), code);
        q.SetParam(QStringLiteral("group_id"), group);
        q.SetParam(QStringLiteral("service"), service ? 1 : 0);
        q.SetParam(QStringLiteral("quantity"), quantity);
        q.Execute();
        return q.LastInsertId();
    }

    static qint64 AddAccount(const QString &iban, qint64 bank, const QString &notes)
    {
        // The IBAN, bank id and notes are placed straight into the statement text, and the new
        // row's id is returned for the history tests.
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO accounts (iban, bank_id, notes) VALUES ('%1', %2, '%3')")
                                            .arg(iban)
                                            .arg(bank)
                                            .arg(notes));
    }

    static void SetChosen(const QString &table, qint64 id, const QString &when)
    {
        // The history lists order by choose_date, newest first. The fixed 'YYYY-MM-DD hh:mm:ss'
        // strings used here sort as text in the same order as in time.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE %1 SET choose_date = '%2' WHERE id = %3").arg(table, when).arg(id));
    }

    // Only the first cell, the name column, is collected. Sorting by default lets a test compare
    // contents without caring about order. QStringList::sort compares code points, which is why
    // "Ivan Ltd" comes before the Cyrillic names and "борислав ЕООД" comes after all the capitals
    // in the expected lists. Pass false to check the picker's own order.
    static QStringList Names(const QList<TPickerEntry> &entries, bool sorted = true)
    {
        QStringList names;
        for (const TPickerEntry &entry : entries)
            names << entry.Cells.value(0);
        if (sorted)
            names.sort();
        return names;
    }

    // Six clients in which б or Б turns up in different places: at the start of a name, inside a
    // name, only in a place (Ян, Бобошево), only in an address (Вера, "ул. Бор 5"), and nowhere at
    // all (Ivan Ltd, which has only an EIK).
    static void AddSearchClients()
    {
        AddClient(QStringLiteral("Борис Иванов"), QStringLiteral("София"), QString(), QStringLiteral("121212121"),
                  QStringLiteral("0888123456"));
        AddClient(QStringLiteral("борислав ЕООД"), QStringLiteral("Варна"));
        AddClient(QStringLiteral("Анна Борисова"), QStringLiteral("Пловдив"));
        AddClient(QStringLiteral("Вера"), QStringLiteral("Русе"), QStringLiteral("ул. Бор 5"));
        AddClient(QStringLiteral("Ян"), QStringLiteral("Бобошево"), QString(), QString(), QString());
        AddClient(QStringLiteral("Ivan Ltd"), QString(), QString(), QStringLiteral("987654321"));
    }

private slots:
    // Rows added here are global test data, so Qt runs every test once for each back end.
    void initTestCase_data() { AddBackendRows(); }

    // Resetting the separator before each test keeps formatted prices such as "12.50" independent
    // of whatever an earlier test set.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    // The rows describe the strip as 20-pixel cells with 2-pixel gaps, a pitch of 22. So x = 0..19
    // gives letter 0, 20 and 21 fall in a gap (-1), and 22 gives letter 1. For the last letter, 29
    // * 22 + 5 = 643 is inside cell 29, while 29 * 22 + 20 = 658 is in its gap. Past the right end
    // the index holds at 29; left of the strip it is -1.
    void letterCells_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("letter");
        QTest::newRow("first pixel") << 0 << 0;
        QTest::newRow("end of А") << 19 << 0;
        QTest::newRow("gap after А") << 20 << -1;
        QTest::newRow("gap, second pixel") << 21 << -1;
        QTest::newRow("Б") << 22 << 1;
        QTest::newRow("Я") << 29 * 22 + 5 << 29;
        QTest::newRow("gap after Я") << 29 * 22 + 20 << -1;
        QTest::newRow("right of the strip") << 1000 << 29;
        QTest::newRow("left of the strip") << -3 << -1;
    }

    void letterCells()
    {
        QFETCH(int, x);
        QFETCH(int, letter);
        QCOMPARE(TPickerLogic::LetterIndexAt(x), letter);
        // With 30 letters, the valid indices run from 0 to 29, matching the largest value expected
        // above.
        QCOMPARE(TPickerLogic::Alphabet().size(), 30);
    }

    void clientSearch_data()
    {
        QTest::addColumn<int>("letter"); // -1: the typed text
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("everywhere");
        QTest::addColumn<QStringList>("names");

        // Letter 1 is Б. A letter matches only at the start of the name and ignores case, so "Анна
        // Борисова" is left out.
        QTest::newRow("letter б begins with, either case")
            << 1 << "" << true << QStringList{"Борис Иванов", "борислав ЕООД"};
        // Typed text with SearchEverywhere matches anywhere in the searched fields: Ян is found
        // through the place "Бобошево", and Вера through the address.
        QTest::newRow("typed б is anywhere") << -1 << "б" << true
                                             << QStringList{"Анна Борисова", "Борис Иванов", "Вера", "Ян",
                                                            "борислав ЕООД"};
        QTest::newRow("lower case finds capitals") << -1 << "борис" << true
                                                   << QStringList{"Анна Борисова", "Борис Иванов", "борислав ЕООД"};
        QTest::newRow("upper case finds lower") << -1 << "БОРИСЛАВ" << true << QStringList{"борислав ЕООД"};
        // With SearchEverywhere off, only the name and address are searched; "ул. бор" still finds
        // "ул. Бор 5" although the case differs.
        QTest::newRow("address") << -1 << "ул. бор" << false << QStringList{"Вера"};
        QTest::newRow("phone everywhere") << -1 << "123456" << true << QStringList{"Борис Иванов"};
        // The same phone text that found "Борис Иванов" above finds nobody once the search is
        // limited.
        QTest::newRow("phone not in name and address") << -1 << "123456" << false << QStringList{};
        QTest::newRow("EIK everywhere") << -1 << "98765" << true << QStringList{"Ivan Ltd"};
        // Without a letter or text, all six clients are listed.
        QTest::newRow("empty lists everyone") << -1 << "" << true
                                              << QStringList{"Ivan Ltd", "Анна Борисова", "Борис Иванов", "Вера", "Ян",
                                                             "борислав ЕООД"};
    }

    void clientSearch()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(int, letter);
        QFETCH(QString, text);
        QFETCH(bool, everywhere);
        QFETCH(QStringList, names);
        AddSearchClients();

        // Each row sets either a letter or typed text before Load, never both.
        TClientsPicker picker;
        picker.SearchEverywhere = everywhere;
        if (letter >= 0)
            picker.SetLetter(letter);
        else
            picker.SetTypedText(text);
        picker.Load();
        QCOMPARE(Names(picker.Entries), names);
    }

    void clientSort()
    {
        OPEN_COMPANY_DATABASE(db);
        AddClient(QStringLiteral("Борис"), QStringLiteral("Ямбол"), QString(), QStringLiteral("3"));
        AddClient(QStringLiteral("Алекс"), QStringLiteral("Шумен"), QString(), QStringLiteral("2"));
        AddClient(QStringLiteral("вяра"), QStringLiteral("Бургас"), QString(), QStringLiteral("1"));
        TClientsPicker picker;
        picker.Load();
        // The default order is by name without regard to case, so "вяра" follows "Борис", unlike a
        // byte order.
        QCOMPARE(Names(picker.Entries, false), (QStringList{"Алекс", "Борис", "вяра"}));

        // A click on "Населено място" sorts by it and flips the direction.
        QVERIFY(picker.SortByColumn(1));
        picker.Load();
        // The first click sorts places descending: Ямбол, Шумен, Бургас gives Борис, Алекс, вяра.
        QCOMPARE(Names(picker.Entries, false), (QStringList{"Борис", "Алекс", "вяра"}));
        // The direction flips again on this click even though the column changed, so EIK sorts
        // ascending: "1", "2", "3" gives вяра, Алекс, Борис.
        QVERIFY(picker.SortByColumn(2));
        picker.Load();
        QCOMPARE(Names(picker.Entries, false), (QStringList{"вяра", "Алекс", "Борис"}));
    }

    // Small and capital letters of one alphabet, where the order of the bytes is not the order of
    // the words: every list that sorts by a text sorts as the server does.
    void textsSortAsOnTheServer()
    {
        OPEN_COMPANY_DATABASE(db);
        // Each word becomes a client, an article in group 4, a bank with its account, and an
        // invoice naming the client. Every text list below must come out in sorted order, or
        // reversed for a first click on a column.
        const QStringList words = {"Гараж", "бакалия", "Аптека", "вино"};
        const QStringList sorted = {"Аптека", "бакалия", "вино", "Гараж"};
        QStringList reversed = sorted;
        std::reverse(reversed.begin(), reversed.end());
        QHash<qint64, QString> invoices;
        for (int i = 0; i < words.size(); ++i) {
            AddClient(words[i], words[i], QString(), words[i]);
            AddArticle(words[i], words[i], 4);
            const qint64 bank = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO banks (bank) VALUES ('%1')").arg(words[i]));
            AddAccount(QStringLiteral("BG%1").arg(i), bank, QString());
            // The hash maps each invoice id to its client word, so the documents list's order can
            // be read back as words.
            invoices.insert(TCompanyDatabase::Insert(QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, "
                                                                    "doc_date, cl_name) VALUES (0, %1, '2026-01-05', '%2')")
                                                         .arg(i + 1)
                                                         .arg(words[i])),
                            words[i]);
        }

        TClientsPicker clients;
        clients.Load();
        QCOMPARE(Names(clients.Entries, false), sorted);
        for (int column = 1; column <= 2; ++column) { // place, EIK; the first click sorts down
            TClientsPicker by;
            // A fresh picker for each column, so both place and EIK are checked on a first click,
            // which sorts descending.
            QVERIFY(by.SortByColumn(column));
            by.Load();
            QCOMPARE(Names(by.Entries, false), reversed);
        }

        TArticlesPicker articles;
        articles.Load();
        QCOMPARE(Names(articles.Entries, false), sorted);
        QVERIFY(articles.SortByColumn(1)); // code
        articles.Load();
        QCOMPARE(Names(articles.Entries, false), reversed);
        // Names and codes are the same words here, so sorting the group by either field must give
        // the same case-blind order.
        for (const TGroupOrder order : {TGroupOrder::Name, TGroupOrder::Code}) {
            QStringList names;
            for (const TArticleObject &a : LoadGroupArticles(*DB, 4, order))
                names.append(a.Name);
            QCOMPARE(names, sorted);
        }

        TAccountsPicker accounts;
        // SortField is set directly, without a click, and the bank column is expected in ascending
        // order.
        accounts.SortField = 1; // bank
        accounts.Load();
        QStringList banks;
        for (const TPickerEntry &entry : accounts.Entries)
            banks.append(entry.Cells.value(1));
        QCOMPARE(banks, sorted);

        TDocsList list(*DB);
        list.SetListType(TDocType::Invoice);
        // Both dates are cleared before loading, and all four invoices dated 2026-01-05 are
        // expected in the result.
        list.DateFrom.clear();
        list.DateTo.clear();
        list.SortField = TDocsList::kByClient;
        list.Descending = false;
        list.Load();
        QStringList clientsOfDocuments;
        for (const TDocsEntry &entry : list.Entries())
            clientsOfDocuments.append(invoices.value(entry.Document.ID));
        QCOMPARE(clientsOfDocuments, sorted);
    }

    void articleSearch_data()
    {
        QTest::addColumn<qint64>("group");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loadsAtStart");
        QTest::addColumn<QStringList>("names");

        // A client without a group (0) makes LoadsAtStart false, and nothing is loaded.
        QTest::newRow("client without a group") << qint64(0) << -1 << "" << false << QStringList{};
        QTest::newRow("client in group 5") << qint64(5) << -1 << "" << true << QStringList{"Болт", "Шайба"};
        // A letter overrides the client group: "Боя" from group 2 joins "Болт" from group 5.
        QTest::newRow("letter ignores the group") << qint64(5) << 1 << "" << true << QStringList{"Болт", "Боя"};
        // Group -1 with text matches the code "БА-7" although the case differs.
        QTest::newRow("text in a name or code") << qint64(-1) << -1 << "ба-7" << true << QStringList{"Боя"};
        QTest::newRow("text, lower case") << qint64(-1) << -1 << "шай" << true << QStringList{"Шайба"};
        // Text stays within the group: "Боя" and "Монтаж" also contain "о" but belong to groups 2
        // and 0.
        QTest::newRow("text within the group") << qint64(5) << -1 << "о" << true << QStringList{"Болт"};
    }

    void articleSearch()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(qint64, group);
        QFETCH(int, letter);
        QFETCH(QString, text);
        QFETCH(bool, loadsAtStart);
        QFETCH(QStringList, names);
        AddArticle(QStringLiteral("Болт"), QStringLiteral("M8"), 5);
        AddArticle(QStringLiteral("Шайба"), QStringLiteral("M8-Ш"), 5);
        AddArticle(QStringLiteral("Боя"), QStringLiteral("БА-7"), 2);
        AddArticle(QStringLiteral("Монтаж"), QStringLiteral("У1"), 0, true);

        TArticlesPicker picker;
        picker.SetTypedText(text);
        picker.SetClientGroup(group);
        if (letter >= 0)
            picker.SetLetter(letter);
        // When LoadsAtStart is false, Load is skipped, so the empty expected list confirms that
        // nothing was filled in.
        QCOMPARE(picker.LoadsAtStart(), loadsAtStart);
        if (loadsAtStart)
            picker.Load();
        QCOMPARE(Names(picker.Entries), names);
        // Articles runs parallel to Entries, one full record for each displayed row.
        QCOMPARE(picker.Articles.size(), picker.Entries.size());
    }

    void articleRecord()
    {
        OPEN_COMPANY_DATABASE(db);
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), QStringLiteral("M8"), 5, false, 3.5);
        AddArticle(QStringLiteral("Монтаж"), QStringLiteral("У1"), 0, true, 0);
        TArticlesPicker picker;
        picker.Load();
        QCOMPARE(picker.Entries.size(), 2);
        // The cells are name, code, price and aggregate price with two decimals, then the store
        // quantity. For the service "Монтаж", the quantity cell reads "-".
        QCOMPARE(picker.Entries[0].Cells, (QStringList{"Болт", "M8", "12.50", "8.25", "3.50"}));
        QCOMPARE(picker.Entries[1].Cells.value(4), QStringLiteral("-"));

        const TArticleObject &a = picker.Articles[0];
        QCOMPARE(a.ID, bolt);
        QCOMPARE(a.MeasureText, QStringLiteral("Брой (бр.)"));
        QCOMPARE(a.Group.ID, qint64(5));
        QCOMPARE(a.PriceBase, 8.0);
        QCOMPARE(a.PriceRetail, 6.39);
        QCOMPARE(a.StoreQuantity, 3.5);
        // StoreQuantity comes from current_quantity (3.5), while Quantity is expected to start at
        // 1 for a new document line.
        QCOMPARE(a.Quantity, 1.0);
        QVERIFY(!a.Service);
        QVERIFY(picker.Articles[1].Service);
    }

    void rowQuickLookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QString>("name");
        // Each row expects a match count and, for a single match only, the article's name.
        QTest::newRow("name, other case") << "БОЛ" << 1 << "Болт";
        QTest::newRow("code") << "m8-ш" << 1 << "Шайба";
        // "3800123" is only the leading part of the barcode "3800123456" set below, yet it finds
        // "Боя".
        QTest::newRow("barcode") << "3800123" << 1 << "Боя";
        // "M8" appears in both the codes "M8" and "M8-Ш", giving two matches and no article.
        QTest::newRow("several") << "M8" << 2 << "";
        QTest::newRow("none") << "Пирон" << 0 << "";
        // Text with a quote and SQL words must find nothing and leave the lookup working.
        QTest::newRow("quote in the text") << "' OR 1=1 --" << 0 << "";
    }

    void rowQuickLookup()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(QString, text);
        QFETCH(int, matches);
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), QStringLiteral("M8"), 5, false, 3.5);
        AddArticle(QStringLiteral("Шайба"), QStringLiteral("M8-Ш"), 5);
        const qint64 paint = AddArticle(QStringLiteral("Боя"), QStringLiteral("БА-7"), 2, true);
        TCompanyDatabase::Exec(QStringLiteral("UPDATE articles SET barcode = '3800123456' WHERE id = %1").arg(paint));

        const TArticleLookup found = FindArticleByText(*DB, text);
        QCOMPARE(found.Matches, matches);
        QTEST(found.Article.Name, "name");
        // With zero or several matches, the returned article stays empty and its ID is 0.
        if (matches != 1)
            QCOMPARE(found.Article.ID, qint64(0));
        // Only the "Болт" row goes on to check every loaded field against the values written by
        // AddArticle.
        if (found.Article.Name != QLatin1String("Болт"))
            return;
        const TArticleObject &a = found.Article;
        QCOMPARE(a.ID, bolt);
        QCOMPARE(a.Code, QStringLiteral("M8"));
        QCOMPARE(a.MeasureID, qint64(70));
        QCOMPARE(a.MeasureText, QStringLiteral("Брой (бр.)"));
        QCOMPARE(a.Group.ID, qint64(5));
        QCOMPARE(a.Price, 12.5);
        QCOMPARE(a.PriceAgg, 8.25);
        QCOMPARE(a.PriceBase, 8.0);
        QCOMPARE(a.PriceRetail, 6.39);
        QCOMPARE(a.StoreQuantity, 3.5);
        QVERIFY(!a.Service);
    }

    void clientHistory()
    {
        OPEN_COMPANY_DATABASE(db);
        // Nine clients. Those at indices 0..7 get dates 2026-01-01 through 2026-01-08, so index 7
        // is the newest.
        QList<qint64> ids;
        for (int i = 0; i < 9; ++i)
            ids << AddClient(QStringLiteral("Клиент %1").arg(i));
        // Client 8 was never chosen; 0 was chosen first, 7 last.
        for (int i = 0; i < 8; ++i)
            SetChosen("clients", ids[i], QStringLiteral("2026-01-0%1 10:00:00").arg(i + 1));

        TClientsPicker picker;
        picker.LoadHistory();
        // The history holds seven entries, newest first: "Клиент 0" is the oldest and drops off,
        // and "Клиент 8" has no date at all.
        QCOMPARE(Names(picker.History, false), (QStringList{"Клиент 7", "Клиент 6", "Клиент 5", "Клиент 4", "Клиент 3",
                                                            "Клиент 2", "Клиент 1"}));

        // MarkChosen gives client 8 a date after all the fixed ones, so it leads the list. The
        // list stays at seven, which pushes out "Клиент 1" and leaves "Клиент 2" last.
        picker.MarkChosen(ids[8]);
        picker.LoadHistory();
        QCOMPARE(picker.History.size(), 7);
        QCOMPARE(picker.History.first().ID, ids[8]);
        QCOMPARE(picker.History.last().Cells.first(), QStringLiteral("Клиент 2"));
    }

    void historyOfEveryPicker_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("articles") << "articles";
        QTest::newRow("accounts") << "accounts";
    }

    void historyOfEveryPicker()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(QString, table);
        // The base pointer lets one code path drive either picker's history.
        std::unique_ptr<TPickerLogic> picker;
        QList<qint64> ids;
        // The bank is inserted for both rows, though only accounts use it.
        const qint64 bank = TCompanyDatabase::Insert("INSERT INTO banks (bank, bic) VALUES ('Банка', 'BANKBGSF')");
        for (int i = 0; i < 3; ++i) {
            if (table == QLatin1String("articles"))
                ids << AddArticle(QStringLiteral("Стока %1").arg(i), QString(), 0);
            else
                ids << AddAccount(QStringLiteral("BG00BANK0000000000000%1").arg(i), bank, QString());
            // The dates run from 2025-12-10 to 2025-12-12, so ids[2] is the newest.
            SetChosen(table, ids.last(), QStringLiteral("2025-12-1%1 09:00:00").arg(i));
        }
        if (table == QLatin1String("articles"))
            picker = std::make_unique<TArticlesPicker>();
        else
            picker = std::make_unique<TAccountsPicker>();
        picker->LoadHistory();
        QCOMPARE(picker->History.size(), 3);
        QCOMPARE(picker->History.first().ID, ids[2]);

        // Marking the oldest row moves it to the front; the other two keep their order, giving 0,
        // 2, 1.
        picker->MarkChosen(ids[0]);
        picker->LoadHistory();
        QList<qint64> order;
        for (const TPickerEntry &entry : picker->History)
            order << entry.ID;
        QCOMPARE(order, (QList<qint64>{ids[0], ids[2], ids[1]}));
    }

    void popupChoice()
    {
        OPEN_COMPANY_DATABASE(db);
        const qint64 boris = AddClient(QStringLiteral("Борис"));
        const qint64 vera = AddClient(QStringLiteral("Вера"));
        SetChosen("clients", vera, "2025-01-01 08:00:00");

        // A click in the list chooses and marks the client.
        {
            TfrmClientsPopup popup;
            // "бор" matches "Борис" only, so the list has one row to click.
            popup.SetSearchText(QStringLiteral("бор"));
            popup.show();
            QVERIFY(QTest::qWaitForWindowExposed(&popup));
            QCOMPARE(popup.lvList->model()->rowCount(), 1);
            const QRect cell = popup.lvList->visualRect(popup.lvList->model()->index(0, 0));
            QTest::mouseClick(popup.lvList->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QCOMPARE(popup.result(), int(QDialog::Accepted));
            QCOMPARE(popup.ClientID(), boris);
        }
        // The click wrote the time of the pick, which compares as text after "2026", later than
        // any date the test set.
        QVERIFY(TCompanyDatabase::Value(QStringLiteral("SELECT choose_date AS v FROM clients WHERE id = %1").arg(boris))
                > QStringLiteral("2026"));

        // A click in the history chooses without touching the history.
        TfrmClientsPopup popup;
        popup.SetSearchText(QString());
        popup.Picker().LoadHistory();
        // Борис, picked just above, is now the newest, so row 1 of the history is Вера.
        popup.ChooseFromHistory(1);
        QCOMPARE(popup.result(), int(QDialog::Accepted));
        QCOMPARE(popup.ClientID(), vera);
        // Choosing from the history leaves Вера's old date unchanged.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT choose_date AS v FROM clients WHERE id = %1").arg(vera)),
                 QStringLiteral("2025-01-01 08:00:00"));
    }

    // The second click of a double click on a picker's row, coming when the picker has closed,
    // lands on the editor below; it must not reach it. A click after the double-click time does.
    void doubleClickPicksOnce_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("onTickBox");
        QTest::addColumn<bool>("late");
        QTest::newRow("list row, onto a tick box") << false << true << false;
        QTest::newRow("list row, onto a field") << false << false << false;
        QTest::newRow("history row, onto a tick box") << true << true << false;
        QTest::newRow("a later double click onto a tick box") << false << true << true;
        QTest::newRow("a later double click onto a field") << false << false << true;
    }

    // A single click on the picker row accepts it. Then a press, a double click and a release are
    // sent to the editor beneath. They come either 1 ms after the pick or 1000 ms after it.
    void doubleClickPicksOnce()
    {
        QFETCH(bool, history);
        QFETCH(bool, onTickBox);
        QFETCH(bool, late);
        OPEN_COMPANY_DATABASE(db);
        const qint64 boris = AddClient(QStringLiteral("Борис"));
        SetChosen("clients", boris, "2025-01-01 08:00:00");

        QWidget editor;
        auto *registered = new QCheckBox(QStringLiteral("Регистрация по ДДС"), &editor);
        registered->setChecked(true);
        auto *vat = new QLineEdit(QStringLiteral("BG121212121"), &editor);
        vat->move(0, 40);
        editor.resize(300, 100);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        TfrmClientsPopup popup;
        popup.SetSearchText(QStringLiteral("бор"));
        // As the picker's Run loads it, without the modal loop.
        static_cast<TPickerModel *>(popup.lvHistory->model())->Update([&] { popup.Picker().LoadHistory(); });
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTableView *view = history ? popup.lvHistory : popup.lvList;
        QCOMPARE(view->model()->rowCount(), 1);
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(popup.result(), int(QDialog::Accepted));
        QCOMPARE(popup.ClientID(), boris);
        // Hiding the accepted popup lets the following events go to the editor.
        popup.hide();

        // QTest spaces clicks apart by more than the double-click time: this second click follows
        // the pick at once, or comes a second later.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QWidget *target = onTickBox ? static_cast<QWidget *>(registered) : vat;
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5), late ? 1000 : 1);
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // When the events come soon after the pick, they are swallowed: the box stays ticked and
        // the field gains no selection. When late, they get through: the box toggles, or the
        // double click selects text in the field.
        QCOMPARE(registered->isChecked(), !(late && onTickBox));
        QCOMPARE(vat->text(), QStringLiteral("BG121212121"));
        QCOMPARE(vat->hasSelectedText(), late && !onTickBox);

        // The swallowing ends with the double click: the next click is the user's.
        const bool ticked = registered->isChecked();
        // This click comes after the swallowed double click, and it must toggle the box.
        QTest::mouseClick(registered, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(registered->isChecked(), !ticked);
    }

    void deletes()
    {
        OPEN_COMPANY_DATABASE(db);
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), QString(), 0);
        const qint64 nut = AddArticle(QStringLiteral("Гайка"), QString(), 0);
        // A store movement for each article, so the delete can be checked to remove only the
        // deleted article's store rows.
        TCompanyDatabase::AddManualMovement(bolt, 5, 1, "2026-01-10 10:00:00");
        TCompanyDatabase::AddManualMovement(nut, 5, 1, "2026-01-10 10:00:00");
        TArticlesPicker articles;
        articles.Load();
        // Delete updates Entries and Articles in place, without another Load.
        articles.Delete({bolt});
        QCOMPARE(Names(articles.Entries), QStringList{"Гайка"});
        QCOMPARE(articles.Articles.size(), 1);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("articles WHERE id = %1").arg(bolt)), 0);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("store WHERE article_id = %1").arg(bolt)), 0);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("store WHERE article_id = %1").arg(nut)), 1);

        // Several clients at once, and the history forgets them too.
        const qint64 a = AddClient(QStringLiteral("А"));
        const qint64 b = AddClient(QStringLiteral("Б"));
        AddClient(QStringLiteral("В"));
        SetChosen("clients", a, "2026-01-01 10:00:00");
        TfrmClientsPopup popup;
        // An empty search lists all three clients by name, so rows 0 and 1 are А and Б.
        popup.SetSearchText(QString());
        popup.Picker().LoadHistory();
        popup.lvList->selectionModel()->select(popup.lvList->model()->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        popup.lvList->selectionModel()->select(popup.lvList->model()->index(1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The test messenger answers yes to the confirmation. The question it records gives the
        // count and the quoted names of the rows to delete.
        db.messenger.answers = {true};
        popup.DeleteSelected();
        QCOMPARE(db.messenger.questions, QStringList{QStringLiteral("Изтриване на 2 записа: „А“, „Б“?")});
        QCOMPARE(Names(popup.Picker().Entries), QStringList{"В"});
        // History held only А, so it ends up empty.
        QVERIFY(popup.Picker().History.isEmpty());
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients WHERE id IN (%1, %2)").arg(a).arg(b)), 0);
        QCOMPARE(popup.lvList->model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestPickers)
#include "tst_Pickers.moc"
