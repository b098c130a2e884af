/*
 * Runs TDocumentStore against a real company database on each back end that initTestCase_data
 * lists: it opens new and stored documents into a TDocumentModel, saves them, and reads the
 * written rows back with plain SQL. Each test follows the same order: OpenDocument or OpenNoteTo,
 * edits to the model, RecalculateTotals, then SaveDocument. It then checks the returned
 * TSaveResult, the messages and questions that TScriptedMessenger recorded, and the tables, which
 * Rows, Count and Dump turn into "a|b" text lines. AddArticle inserts articles, and ArticleRow and
 * FillClient fill a model the way user input would. Tests change SysSettings, CompanyProfile, the
 * decimal separator and the amount currency directly, and init resets the separator and
 * SysSettings before each test.
 */
#include "CompanyDatabase.h"
#include "TestEnvironment.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/FieldLimits.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"

#include <QtTest>

// Opening and saving documents on a real company database, local file and server.
class TestDocumentSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

    // An article as AddArticle inserted it, kept so that rows and expected lines can use its
    // database ID and the exact figures that went into the row.
    struct TArticle
    {
        // The ID the insert produced, taken from LastInsertId right after Execute.
        qint64 id = 0;
        QString name;
        double price = 0;
        double priceBase = 0;
        // Copied into the row's Article.Group.ID; a saved document collects these into group_ids,
        // so groups 3 and 5 give ",3,5,".
        qint64 group = 0;
    };

    // Inserts one article through db.AuxQuery with measure_id fixed at 70 and the given group,
    // defaulting to 0, then returns the inserted values together with the new ID.
    static TArticle AddArticle(TDB &db, const QString &name, double price, double priceBase, qint64 group = 0)
    {
        TQuery &q = db.AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO articles (name, measure_id, price, price_base, price_retail, group_id) "
                                "VALUES (:name, 70, :price, :price_base, :retail, :group_id)"));
        q.SetParam(QStringLiteral("name"), name);
        q.SetParam(QStringLiteral("price"), price);
        q.SetParam(QStringLiteral("price_base"), priceBase);
        // The retail price is always half the price, e.g. 0.625 for 1.25; ArticleRow repeats the
        // same halving so that a row built from the article carries the same figure.
        q.SetParam(QStringLiteral("retail"), price / 2);
        q.SetParam(QStringLiteral("group_id"), group);
        q.Execute();
        // LastInsertId is read on the same query immediately after Execute, before anything else
        // runs on it.
        return {q.LastInsertId(), name, price, priceBase, group};
    }

    // Builds a row as if the article had been picked: ID, name, delivery price, retail price and
    // group are set on the row, then quantity and price go in through ApplyText, so the row parses
    // them as typed text.
    static TDocumentRow ArticleRow(const TArticle &a, double quantity, double price)
    {
        TDocumentRow row = TDocumentStore::NewRow();
        row.Article.ID = a.id;
        row.Article.Name = a.name;
        row.Article.PriceBase = a.priceBase;
        // Kept equal to the price_retail that AddArticle stored, price / 2.
        row.Article.PriceRetail = a.price / 2;
        row.Article.Group.ID = a.group;
        row.ShowArticle(false);
        // QString::number gives the shortest text with '.', e.g. 4 becomes "4" and 1.5 becomes
        // "1.5".
        row.ApplyText(TRowField::Quantity, QString::number(quantity));
        // The price goes through FormatMoney as money text; the prices passed here have at most
        // two decimals, such as 1.25, 0.01 or -5.
        row.ApplyText(TRowField::Price, FormatMoney(price));
        return row;
    }

    // Fills the client and deal fields that the tests later compare. The default EIK is the one
    // most expectations use for clients.eik and cl_eik, and Bank false leaves the document a
    // non-bank one unless a test sets it.
    static void FillClient(TDocumentModel &m, const QString &eik = QStringLiteral("121212121"))
    {
        m.Client.Name = QStringLiteral("Клиент ЕООД");
        m.Client.Place = QStringLiteral("Пловдив");
        m.Client.Address = QStringLiteral("ул. Първа 1");
        m.Client.EIK = eik;
        m.Client.Face = QStringLiteral("Мария");
        m.Receiver = QStringLiteral("Мария");
        m.Place = QStringLiteral("София");
        m.Creator = QStringLiteral("Иван");
        m.Bank = false;
    }

    // "SELECT a, b FROM ..." as lines "a|b".
    static QStringList Rows(TDB &db, const QString &sql)
    {
        QStringList rows;
        TQuery &q = db.Query;
        q.Open(sql);
        // The column names are cut from the SQL itself: the text between "SELECT " and the first "
        // FROM", split at ", ". Only plain column lists work, and a list split across string
        // literals must still join with ", ", as in the header query of newDocumentRoundTrip.
        const QStringList columns = sql.section(QStringLiteral("SELECT "), 1).section(QStringLiteral(" FROM"), 0, 0)
                                        .split(QStringLiteral(", "));
        for (; !q.Eof(); q.Next()) {
            QStringList values;
            for (const QString &c : columns)
                values.append(q.FieldAsString(c));
            rows.append(values.join(QLatin1Char('|')));
        }
        // Closes the shared db.Query so the next helper or test step can open it again.
        q.Close();
        return rows;
    }

    // The argument is appended after FROM unchanged, and the count is read through the alias n.
    static qint64 Count(TDB &db, const QString &from)
    {
        TQuery &q = db.Query;
        q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        const qint64 n = q.FieldAsInteger(QStringLiteral("n"));
        q.Close();
        return n;
    }

    // Everything a save writes, to compare before and after a failed one.
    static QStringList Dump(TDB &db)
    {
        // Five tables in a fixed order, each sorted, so two dumps are equal only if no row was
        // added, removed or changed in the listed columns.
        return Rows(db, QStringLiteral("SELECT id, doc_number, doc_kind, cl_name, sum_dds FROM invoices ORDER BY id"))
               + Rows(db, QStringLiteral("SELECT doc_id, row_index, quantity, article_name FROM invoice_rows "
                                         "ORDER BY doc_id, row_index"))
               + Rows(db, QStringLiteral("SELECT article_id, quantity, doc_type FROM store ORDER BY id"))
               + Rows(db, QStringLiteral("SELECT id, name FROM clients ORDER BY id"))
               + Rows(db, QStringLiteral("SELECT id, current_quantity FROM articles ORDER BY id"));
    }

    // Installs a trigger named fail_store that aborts every insert into store, using MySQL's
    // SIGNAL form or otherwise the RAISE(ABORT) form; failureInTheMiddle drops it by that name.
    static void FailStoreWrites(TDB &db)
    {
        db.ExecuteSQL(db.IsMySQL() ? QStringLiteral("CREATE TRIGGER fail_store BEFORE INSERT ON store FOR EACH ROW "
                                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'")
                                   : QStringLiteral("CREATE TRIGGER fail_store BEFORE INSERT ON store "
                                                    "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    }

private slots:
    // Adds one global data row per back end, so every test runs once for each back end and reads
    // it with QFETCH_GLOBAL.
    void initTestCase_data() { AddBackendRows(); }

    void init()
    {
        // Tests for a back end that is not available are skipped before any environment is built.
        SKIP_MISSING_BACKEND();
        // Each test gets a new environment; cleanup destroys it again.
        env = std::make_unique<TTestEnvironment>();
        // Tests change the separator and SysSettings freely, so both are restored here before each
        // test rather than relied on from the previous one.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
    }

    void cleanup() { env.reset(); }

    // The totals go to the database as the numbers they were worked out as, whatever the
    // decimal separator is by the time of the save (the settings may change it meanwhile).
    void totalsAreStoredAsWorkedOut_data()
    {
        QTest::addColumn<QChar>("separatorAtSave");
        QTest::newRow("same separator") << QChar(u'.');
        QTest::newRow("separator changed before the save") << QChar(u',');
    }

    // The calculation runs 3 × 5 = 15, less 15 % is 12.75, and 20 % VAT is 2.55, so 15.30 is due.
    // The table must hold exactly these three numbers whichever separator is active when
    // SaveDocument runs.
    void totalsAreStoredAsWorkedOut()
    {
        QFETCH(QChar, separatorAtSave);
        OPEN_BACKEND(d);
        CompanyProfile.dds_percent = 20;
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        TDocumentRow row = TDocumentStore::NewRow();
        row.NameText = QStringLiteral("Услуга");
        row.ApplyText(TRowField::Quantity, QStringLiteral("3"));
        row.ApplyText(TRowField::Price, QStringLiteral("5"));
        row.ApplyText(TRowField::Discount, QStringLiteral("15"));
        m.Rows = {row};
        m.RecalculateTotals();
        QCOMPARE(FormatFixed2(m.AmountDue), QStringLiteral("15.30"));

        // Typed fields are read with the separator of the moment; the totals are not texts.
        SetDecimalSeparator(separatorAtSave);
        // The model's Fixing text is rewritten with the separator then in force, as text typed at
        // that moment would be.
        m.Fixing.replace(u'.', separatorAtSave);
        QVERIFY2(store.SaveDocument(m, false).Saved, qPrintable(messenger.messages.join(u'\n')));
        SetDecimalSeparator(u'.');
        QCOMPARE(Rows(db, QStringLiteral("SELECT sum_all, dds, sum_dds FROM invoices")),
                 QStringList{QStringLiteral("12.75|2.55|15.3")});
    }

    void newDocumentRoundTrip_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<int>("movements");
        // Proforma rows write no store movements; the other three types write one per article row,
        // which is two here because the third row has no article.
        QTest::newRow("invoice") << TDocType::Invoice << 2;
        QTest::newRow("proforma") << TDocType::Proforma << 0;
        QTest::newRow("receipt") << TDocType::Receipt << 2;
        QTest::newRow("protocol") << TDocType::Protocol << 2;
    }

    void newDocumentRoundTrip()
    {
        QFETCH(TDocType, type);
        QFETCH(int, movements);
        OPEN_BACKEND(d);
        CompanyProfile.dds_percent = 20;
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        CompanyProfile.face = QStringLiteral("Управител");
        // The invoice series starts at 500, so a new invoice gets 0000000500, while the other
        // types start at 0000000001.
        CompanyProfile.Series[0].invoice_number = QStringLiteral("500");
        // A new invoice opens with this many empty rows; the other types open with one.
        SysSettings.invoice_rows = 3;
        // Groups 3 and 5 are what the saved group_ids ",3,5," is built from.
        const TArticle bolt = AddArticle(db, QStringLiteral("Болт"), 1.25, 0.5, 3);
        const TArticle nut = AddArticle(db, QStringLiteral("Гайка"), 2, 1.5, 5);
        TScriptedMessenger messenger;
        TDocumentStore store(db);

        TDocumentModel m;
        store.OpenDocument(m, type, 0);
        // Numbers are padded to ten digits in the model; the header table stores them as 500 or 1.
        QCOMPARE(m.Number, type == TDocType::Invoice ? QStringLiteral("0000000500") : QStringLiteral("0000000001"));
        QCOMPARE(m.Date, TodayText());
        QCOMPARE(m.Place, QStringLiteral("София"));
        QCOMPARE(m.Creator, QStringLiteral("Иван"));
        QCOMPARE(m.VatRate, QStringLiteral("20"));
        QCOMPARE(m.Rows.size(), type == TDocType::Invoice ? 3 : 1);
        QCOMPARE(m.Rows[0].MeasureID, 70);
        QVERIFY(!m.HasPrevious);

        FillClient(m);
        // The rows are replaced with bolt 1 × 1.25, nut 4 × 2.00 and a third row with no article.
        m.Rows = {ArticleRow(bolt, 1, 1.25), ArticleRow(nut, 4, 2), TDocumentStore::NewRow()};
        m.Rows[1].ApplyText(TRowField::Discount, QStringLiteral("10"));
        // The free-text row keeps the quantity of a new row, which the stored line shows as 1.
        m.Rows[2].NameText = QStringLiteral("Услуга");
        m.Rows[2].ApplyText(TRowField::Price, QStringLiteral("3"));
        m.RecalculateTotals();
        // The totals are 1.25 + 7.20 + 3.00 = 11.45, VAT 20 % = 2.29, so 13.74 is due.
        QCOMPARE(FormatFixed2(m.AmountDue), QStringLiteral("13.74"));
        // Saved with confirmation on; a new document is written without any question, as the empty
        // questions list below shows.
        const TSaveResult saved = store.SaveDocument(m, true);
        QVERIFY2(saved.Saved, qPrintable(messenger.messages.join(u'\n')));
        QVERIFY(saved.WasNew);
        QVERIFY(m.DocumentID > 0);
        QVERIFY(!m.IsDocumentModified());
        QVERIFY(messenger.questions.isEmpty());

        const QString header = HeaderTable(type);
        // The face column holds CompanyProfile.face, not the client's face field, and anul and
        // numbers_id stay 0.
        QCOMPARE(Rows(db, QStringLiteral("SELECT doc_number, cl_name, cl_eik, face, sum_all, dds, sum_dds, dds_percent, "
                                         "group_ids, anul, numbers_id FROM %1").arg(header)),
                 QStringList{QStringLiteral("%1|Клиент ЕООД|121212121|Управител|11.45|2.29|13.74|20|,3,5,|0|0")
                                 .arg(type == TDocType::Invoice ? 500 : 1)});
        // The row without an article is stored with article_id 0, quantity 1 and no discount.
        QCOMPARE(Rows(db, QStringLiteral("SELECT row_index, article_id, article_name, quantity, price, discount FROM %1 "
                                         "ORDER BY row_index").arg(RowTable(type))),
                 (QStringList{QStringLiteral("0|%1|Болт|1|1.25|0").arg(bolt.id),
                              QStringLiteral("1|%1|Гайка|4|2|10").arg(nut.id), QStringLiteral("2|0|Услуга|1|3|0")}));
        // The client is added once, with the receiver the model carried.
        QCOMPARE(Rows(db, QStringLiteral("SELECT name, eik, receiver FROM clients")),
                 QStringList{QStringLiteral("Клиент ЕООД|121212121|Мария")});
        QCOMPARE(Count(db, QStringLiteral("store")), movements);
        if (movements) {
            // Quantities are negative for sales, and gain is quantity × (price − price_base): 1 ×
            // (1.25 − 0.50) = 0.75, and 4 × (1.80 − 1.50) = 1.20.
            QCOMPARE(Rows(db, QStringLiteral("SELECT article_id, operation, quantity, doc_type, price_base, price, gain "
                                             "FROM store ORDER BY id")),
                     (QStringList{QStringLiteral("%1|0|-1|%2|0.5|1.25|0.75").arg(bolt.id).arg(int(type)),
                                  // 4 at 2.00 less 10 %: 7.20 for goods bought at 6.00.
                                  QStringLiteral("%1|0|-4|%2|1.5|1.8|1.2").arg(nut.id).arg(int(type))}));
            // From 0, each article's current_quantity drops by the quantity sold.
            QCOMPARE(Rows(db, QStringLiteral("SELECT current_quantity FROM articles ORDER BY id")),
                     (QStringList{QStringLiteral("-1"), QStringLiteral("-4")}));
        }

        // The delivery price changes; the stored movements keep the one they were written with.
        db.ExecuteSQL(QStringLiteral("UPDATE articles SET price_base = 9"));
        // Reopened by ID, the model gets its number, client, totals, rows and group IDs back from
        // the database and counts as unmodified.
        TDocumentModel again;
        store.OpenDocument(again, type, m.DocumentID);
        QCOMPARE(again.Number, m.Number);
        QCOMPARE(again.Client.Name, m.Client.Name);
        QCOMPARE(FormatFixed2(again.AmountDue), QStringLiteral("13.74"));
        QCOMPARE(again.Rows.size(), 3);
        QCOMPARE(again.Rows[1].NameText, QStringLiteral("Гайка"));
        QCOMPARE(again.Rows[1].DiscountText, QStringLiteral("10"));
        QCOMPARE(again.GroupIds(), QStringLiteral(",3,5,"));
        QVERIFY(!again.IsDocumentModified());
        // When the document has movements, the reopened row's delivery price is the 0.5 of its
        // movement, not the 9 now in articles.
        if (movements)
            QCOMPARE(again.Rows[0].Article.PriceBase, 0.5);

        // Changing the bolt's quantity to 2 modifies the document; saving a stored document with
        // confirmation asks one question, which the scripted answer accepts.
        again.Rows[0].ApplyText(TRowField::Quantity, QStringLiteral("2"));
        again.RecalculateTotals();
        messenger.answers = {true};
        const TSaveResult changed = store.SaveDocument(again, true);
        QVERIFY(changed.Saved);
        QVERIFY(!changed.WasNew);
        // The question starts with "Запис на промените в" and ends with the padded number followed
        // by '?'.
        QCOMPARE(messenger.questions.size(), 1);
        QVERIFY2(messenger.questions[0].startsWith(QStringLiteral("Запис на промените в")), qPrintable(messenger.questions[0]));
        QVERIFY2(messenger.questions[0].endsWith(PadDocNumber(m.Number) + QLatin1Char('?')), qPrintable(messenger.questions[0]));
        // The resave updates in place: one client, one header, three rows, and no more movements
        // than before.
        QCOMPARE(Count(db, QStringLiteral("clients")), 1);
        QCOMPARE(Count(db, header), 1);
        QCOMPARE(Count(db, RowTable(type)), 3);
        QCOMPARE(Count(db, QStringLiteral("store")), movements);
        if (movements) {
            // The bolt's movement now holds -2 and still carries 0.5, and its stock is -2 rather
            // than -1 − 2 = -3.
            QCOMPARE(Rows(db, QStringLiteral("SELECT quantity, price_base FROM store ORDER BY id")),
                     (QStringList{QStringLiteral("-2|0.5"), QStringLiteral("-4|1.5")}));
            QCOMPARE(Rows(db, QStringLiteral("SELECT current_quantity FROM articles ORDER BY id")),
                     (QStringList{QStringLiteral("-2"), QStringLiteral("-4")}));
        }
    }

    // The buyer's country is kept with the document and with the client it adds: as typed, else
    // the VAT number's, else Bulgaria; a code that names no country is refused.
    void buyersCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("stored");
        // The typed "at" is stored upper case as "AT".
        QTest::newRow("typed") << "at" << "" << "AT";
        QTest::newRow("from the VAT number") << "" << "DE123456789" << "DE";
        QTest::newRow("typed wins over the prefix") << "FR" << "DE123456789" << "FR";
        QTest::newRow("neither: Bulgaria") << "" << "" << "BG";
        // An unknown code leaves stored empty, which selects the refusal branch below.
        QTest::newRow("no such country") << "XX" << "" << "";
    }

    void buyersCountry()
    {
        QFETCH(QString, country);
        QFETCH(QString, vat);
        QFETCH(QString, stored);
        OPEN_BACKEND(d);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Receipt, 0);
        FillClient(m);
        m.Client.Country = country;
        m.Client.VATNumber = vat;
        const TSaveResult saved = store.SaveDocument(m, false);
        // The refusal names the code in its message and writes no receipt.
        if (stored.isEmpty()) {
            QVERIFY(!saved.Saved);
            QVERIFY2(messenger.messages.join(u'\n').contains(QStringLiteral("„XX“ не е двубуквен код по ISO 3166")),
                     qPrintable(messenger.messages.join(u'\n')));
            QCOMPARE(Count(db, QStringLiteral("receipts")), 0);
            return;
        }
        QVERIFY2(saved.Saved, qPrintable(messenger.messages.join(u'\n')));
        // Both the receipt's cl_country and the newly added client's country hold the resolved
        // code.
        QCOMPARE(Rows(db, QStringLiteral("SELECT cl_country FROM receipts")), QStringList{stored});
        QCOMPARE(Rows(db, QStringLiteral("SELECT country FROM clients")), QStringList{stored});
        TDocumentModel again;
        store.OpenDocument(again, TDocType::Receipt, m.DocumentID);
        QCOMPARE(again.Client.Country, stored);
        QVERIFY(!again.IsDocumentModified());

        // A document kept before countries were opens with its VAT number's country.
        db.ExecuteSQL(QStringLiteral("UPDATE receipts SET cl_country = NULL, cl_dds = 'ATU12345678'"));
        // Reopening into the same model reloads it; with cl_country NULL, the country comes from
        // the prefix of "ATU12345678", which is AT.
        store.OpenDocument(again, TDocType::Receipt, m.DocumentID);
        QCOMPARE(again.Client.Country, QStringLiteral("AT"));
    }

    // A new document saves without being asked. The second save, of a stored and changed document,
    // asks a question; with no answer scripted, the test expects nothing written and the model
    // still marked as modified.
    void declinedConfirmationWritesNothing()
    {
        OPEN_BACKEND(d);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Receipt, 0);
        FillClient(m);
        QVERIFY(store.SaveDocument(m, true).Saved);
        const QStringList before = Rows(db, QStringLiteral("SELECT cl_name, place FROM receipts"));
        m.Client.Name = QStringLiteral("Друг");
        QVERIFY(!store.SaveDocument(m, true).Saved);
        QCOMPARE(Rows(db, QStringLiteral("SELECT cl_name, place FROM receipts")), before);
        QVERIFY(m.IsDocumentModified());
    }

    // A client with the same EIK already exists under another name. The receipt links to it as
    // cl_id 1 and keeps the typed name in cl_name, and the client row is neither renamed nor
    // duplicated.
    void existingClientIsLinkedNotChanged()
    {
        OPEN_BACKEND(d);
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Стар запис', '121212121')"));
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Protocol, 0);
        FillClient(m);
        QVERIFY(store.SaveDocument(m, false).Saved);
        // Only the old row is present, still with its own name.
        QCOMPARE(Rows(db, QStringLiteral("SELECT id, name FROM clients")), QStringList{QStringLiteral("1|Стар запис")});
        QCOMPARE(Rows(db, QStringLiteral("SELECT cl_id, cl_name FROM protocols")), QStringList{QStringLiteral("1|Клиент ЕООД")});
    }

    // The stored EIK is lower case and the typed one upper case; they still match, so no second
    // client is added.
    void clientFoundByEIKWithoutRegardToCase()
    {
        OPEN_BACKEND(d);
        SysSettings.check_client_eik = false;
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Чужд клиент', 'atu12345678')"));
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Receipt, 0);
        FillClient(m, QStringLiteral("ATU12345678"));
        QVERIFY(store.SaveDocument(m, false).Saved);
        QCOMPARE(Count(db, QStringLiteral("clients")), 1);
        // The receipt keeps the EIK as typed, upper case, while linking to client 1.
        QCOMPARE(Rows(db, QStringLiteral("SELECT cl_id, cl_eik FROM receipts")), QStringList{QStringLiteral("1|ATU12345678")});
    }

    // Every field on one database per back end: a company database on the server takes seconds.
    void longestTextsAreSavedLongerOnesRefusedByName()
    {
        OPEN_BACKEND(d);
        SysSettings.check_client_eik = false;
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        // For each limit, a text exactly as long as the limit must save and read back unchanged in
        // every listed invoices or clients column. One character more must be refused before
        // anything is written.
        for (const TFieldLimit &limit : FieldLimits()) {
            // The groups of 35 rows always fit.
            for (const bool longer : {false, true}) {
                if (longer && limit.Field == TTextField::GroupIds)
                    continue;
                // The limit's caption, with ", one more" on the longer pass, labels failures so
                // the failing field and pass can be seen.
                const QByteArray where = (limit.Caption + (longer ? QStringLiteral(", one more") : QString())).toUtf8();
                // Both tables are emptied each round, so the one-row comparisons hold and the
                // client is added anew instead of being linked to the previous round's client with
                // the same EIK.
                db.ExecuteSQL(QStringLiteral("DELETE FROM invoices"));
                db.ExecuteSQL(QStringLiteral("DELETE FROM clients"));
                // Cleared so the refusal check sees only this round's messages.
                messenger.messages.clear();
                TDocumentModel m;
                store.OpenDocument(m, TDocType::Invoice, 0);
                FillClient(m);
                // Cyrillic: the server counts characters, not bytes.
                const QString text(limit.Length + (longer ? 1 : 0), u'щ');
                switch (limit.Field) {
                case TTextField::DealPlace: m.Place = text; break;
                case TTextField::ClientName: m.Client.Name = text; break;
                case TTextField::ClientPlace: m.Client.Place = text; break;
                case TTextField::ClientAddress: m.Client.Address = text; break;
                case TTextField::ClientEIK: m.Client.EIK = text; break;
                case TTextField::ClientVATNumber: m.Client.VATNumber = text; break;
                case TTextField::ClientFace: m.Client.Face = text; break;
                case TTextField::ClientPhone: m.Client.Phone = text; break;
                case TTextField::Receiver: m.Receiver = text; break;
                case TTextField::Creator: m.Creator = text; break;
                case TTextField::Reason: m.Reason = text; break;
                case TTextField::ZeroVatReason: m.NullValue = text; break;
                case TTextField::PayUntil: m.PayUntil = text; break;
                case TTextField::IBAN: m.Account.IBAN = text; break;
                case TTextField::BIC: m.Account.BIC = text; break;
                case TTextField::Bank: m.Account.Bank = text; break;
                // Instead of one long text, this case fills the most rows a document takes, each
                // with a ten-digit group ID, to give the longest group_ids text.
                case TTextField::GroupIds:
                    m.Rows.clear();
                    // The IDs 2000000000 to 2000000000 + kMaxDocumentRows − 1 are distinct, so
                    // none of them is merged away.
                    for (int i = 0; i < kMaxDocumentRows; ++i) {
                        TDocumentRow row = TDocumentStore::NewRow();
                        row.NameText = QStringLiteral("Ред %1").arg(i);
                        row.Article.Group.ID = 2000000000 + i;
                        m.Rows.append(row);
                    }
                    break;
                }
                m.RecalculateTotals();
                const TSaveResult saved = store.SaveDocument(m, false);
                if (longer) {
                    // A refusal returns Failure, shows its message once and no other, and leaves
                    // both tables empty.
                    QVERIFY2(!saved.Saved && saved.Failure, where.constData());
                    const QString message = QStringLiteral("Полето „%1“ може да съдържа най-много %2 знака")
                                                .arg(limit.Caption)
                                                .arg(limit.Length);
                    QVERIFY2(saved.Failure->Message.startsWith(message), qPrintable(saved.Failure->Message));
                    QCOMPARE(messenger.messages, QStringList{saved.Failure->Message});
                    QCOMPARE(Count(db, QStringLiteral("invoices")) + Count(db, QStringLiteral("clients")), 0);
                    continue;
                }
                QVERIFY2(saved.Saved, (where + ": " + messenger.messages.join(u'\n').toUtf8()).constData());
                const QString stored = limit.Field == TTextField::GroupIds ? m.GroupIds() : text;
                // The check expects 35 ten-digit IDs plus 36 commas: 350 + 36 = 386 characters.
                if (limit.Field == TTextField::GroupIds)
                    QCOMPARE(stored.size(), 386);
                // Only invoices and clients columns are read, because the saved document is an
                // invoice and the client it adds.
                for (const QString &column : limit.Columns) {
                    const QString table = column.section(u'.', 0, 0);
                    if (table == QLatin1String("invoices") || table == QLatin1String("clients"))
                        QVERIFY2(Rows(db, QStringLiteral("SELECT %1 FROM %2").arg(column.section(u'.', 1), table))
                                     == QStringList{stored},
                                 qPrintable(column));
                }
            }
        }
    }

    void dateOrder_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("saved");
        // Only a date before the last document's date is refused; the same day and later days
        // save.
        QTest::newRow("day before the last document") << -1 << false;
        QTest::newRow("same day") << 0 << true;
        QTest::newRow("day after") << 1 << true;
    }

    void dateOrder()
    {
        QFETCH(int, days);
        QFETCH(bool, saved);
        OPEN_BACKEND(d);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel first;
        store.OpenDocument(first, TDocType::Receipt, 0);
        FillClient(first);
        // 09.01 and 10.01 compare the wrong way round as texts.
        first.Date = QStringLiteral("10.01.2026");
        QVERIFY(store.SaveDocument(first, false).Saved);

        TDocumentModel m;
        store.OpenDocument(m, TDocType::Receipt, 0);
        FillClient(m);
        // FormatDate turns 9, 10 or 11 January 2026 into the date text the model holds.
        m.Date = FormatDate(QDate(2026, 1, 10).addDays(days));
        const TSaveResult result = store.SaveDocument(m, false);
        QCOMPARE(result.Saved, saved);
        QCOMPARE(Count(db, QStringLiteral("receipts")), saved ? 2 : 1);
        // The refusal shows exactly one message and writes nothing more.
        if (!saved) {
            QCOMPARE(messenger.messages,
                     QStringList{QStringLiteral("Моля проверете датата! Последният документ е с по нова дата!")});
            // Failure names the date field for focus, and the model stays new because no ID or
            // save was applied to it.
            QCOMPARE(result.Failure->Focus, TDocumentField::Date);
            QVERIFY(m.IsNew());
        }
    }

    void creditNote_data()
    {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("store");
        // One row priced 0 with VAT 0 gives 0.00 due and is saved, while 0.01 due is refused for a
        // credit note.
        QTest::newRow("amount due 0.00") << QList<double>{0} << true << QStringList{QStringLiteral("0|1|1|4")};
        // Each expected store line begins with 0 or 1, standing for article a or b; the test swaps
        // that first character for the real ID.
        QTest::newRow("amount due +0.01") << QList<double>{0.01} << false << QStringList();
        // A return typed as a negative price brings its goods back as well.
        QTest::newRow("a negative price returns the goods too")
            << QList<double>{-5, 3} << true << QStringList{QStringLiteral("0|1|1|4"), QStringLiteral("1|1|1|4")};
    }

    void creditNote()
    {
        QFETCH(QList<double>, prices);
        QFETCH(bool, saved);
        QFETCH(QStringList, store);
        OPEN_BACKEND(d);
        const TArticle a = AddArticle(db, QStringLiteral("А"), 5, 1);
        const TArticle b = AddArticle(db, QStringLiteral("Б"), 3, 1);
        TScriptedMessenger messenger;
        TDocumentStore docs(db);
        TDocumentModel m;
        docs.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        // With VAT 0, the amount due is the sum of the prices: 0, 0.01, or -5 + 3 = -2.
        m.VatRate = QStringLiteral("0");
        m.Kind = TDocKind::CreditNote;
        m.NoteNumber = QStringLiteral("0000000012");
        m.NoteDate = QStringLiteral("05.01.2026");
        // The opened empty rows are dropped, so only the rows built below remain.
        m.Rows.clear();
        for (int i = 0; i < prices.size(); ++i)
            m.Rows.append(ArticleRow(i == 0 ? a : b, 1, prices[i]));
        m.RecalculateTotals();
        QCOMPARE(docs.SaveDocument(m, false).Saved, saved);
        QCOMPARE(Count(db, QStringLiteral("invoices")), saved ? 1 : 0);
        QStringList expected;
        for (const QString &line : store)
            expected.append(QString(line).replace(0, 1, QString::number(line.startsWith(u'0') ? a.id : b.id)));
        QCOMPARE(Rows(db, QStringLiteral("SELECT article_id, operation, quantity, doc_type FROM store ORDER BY id")),
                 expected);
        // The number "0000000012" is stored as 12. left(13) keeps "12|2026-01-05", which is 2 + 1
        // + 10 characters, and drops any time part the back end adds to the date.
        if (saved)
            QCOMPARE(Rows(db, QStringLiteral("SELECT proinvoice_number, proinvoice_date FROM invoices")).first().left(13),
                     QStringLiteral("12|2026-01-05"));
    }

    // A euro invoice typed in the model, saved and opened again: it keeps its currency, its
    // totals and, as its euro figures, its own sums.
    void euroInvoiceRoundTrip()
    {
        // This test opens its own database with currency EUR set before Open, instead of using
        // OPEN_BACKEND, so the company is a euro one from the start.
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        TCompanyDatabase d;
        d.currency = QStringLiteral("EUR");
        QVERIFY2(d.Open(backend), qPrintable(d.error));
        TDB &db = *d.db;
        CompanyProfile.dds_percent = 20;
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        // A new invoice in this database opens in euro.
        QCOMPARE(m.Currency, TCurrency::EUR);
        FillClient(m);
        TDocumentRow row = TDocumentStore::NewRow();
        row.NameText = QStringLiteral("Услуга");
        row.ApplyText(TRowField::Price, QStringLiteral("17.51"));
        m.Rows = {row};
        // 17.51 at 20 % gives VAT 3.502, rounded to 3.50, and 21.01 due; the retail_ columns
        // repeat the same euro sums.
        m.RecalculateTotals();
        QVERIFY2(store.SaveDocument(m, false).Saved, qPrintable(messenger.messages.join(u'\n')));
        QCOMPARE(Rows(db, QStringLiteral("SELECT currency, sum_all, dds, sum_dds, retail_sum_all, retail_dds, "
                                         "retail_sum_dds FROM invoices")),
                 QStringList{QStringLiteral("EUR|17.51|3.5|21.01|17.51|3.5|21.01")});

        TDocumentModel reopened;
        store.OpenDocument(reopened, TDocType::Invoice, m.DocumentID);
        QCOMPARE(reopened.Currency, TCurrency::EUR);
        QCOMPARE(FormatFixed2(reopened.TaxBase), QStringLiteral("17.51"));
        QCOMPARE(FormatFixed2(reopened.AmountDue), QStringLiteral("21.01"));
        // The amount in words uses the euro wording, with the cents as a figure.
        QCOMPARE(reopened.AmountDueInWords(), QStringLiteral("двадесет и едно евро и 1 ц."));
        QVERIFY(!reopened.IsDocumentModified());
        // Saved again unchanged, it stays in euro.
        QVERIFY(store.SaveDocument(reopened, false).Saved);
        QCOMPARE(Rows(db, QStringLiteral("SELECT currency, sum_dds, retail_sum_dds FROM invoices")),
                 QStringList{QStringLiteral("EUR|21.01|21.01")});
        // Nothing the run logged may mention the leva sign "лв.".
        QVERIFY(!env->LogLines().join(u'\n').contains(QStringLiteral("лв.")));
    }

    // A note issued in a euro company to a leva invoice of 2025: in euro, each row converted to
    // the cent, the invoice's number and date as the note's; the invoice stays as it was. A
    // credit note takes the amounts back with negative prices, and its goods come back into the
    // store at the price they were sold at.
    void noteToALevaInvoice_data()
    {
        QTest::addColumn<TDocKind>("kind");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("sums"); // sum_all|dds|sum_dds
        QTest::addColumn<QStringList>("moved"); // the price of article A's movement
        // The converted rows show 10.00 leva as 5.11 and 3.33 as 1.70. Then 2 × 5.11 + 1.70 =
        // 11.92, VAT 2.384 is rounded to 2.38, and 14.30 is due, negated for the credit note.
        QTest::newRow("credit note") << TDocKind::CreditNote << QStringList{"-5.11", "-1.70"} << "-11.92|-2.38|-14.3"
                                     << QStringList{"5.11"};
        QTest::newRow("debit note") << TDocKind::DebitNote << QStringList{"5.11", "1.70"} << "11.92|2.38|14.3"
                                    << QStringList{"5.11"};
    }

    void noteToALevaInvoice()
    {
        QFETCH(TDocKind, kind);
        QFETCH(QStringList, prices);
        QFETCH(QString, sums);
        QFETCH(QStringList, moved);
        OPEN_BACKEND(d);
        CompanyProfile.dds_percent = 20;
        const TArticle a = AddArticle(db, QStringLiteral("А"), 10, 4);
        const TArticle b = AddArticle(db, QStringLiteral("Б"), 3.33, 1);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel invoice;
        store.OpenDocument(invoice, TDocType::Invoice, 0);
        FillClient(invoice);
        invoice.Date = QStringLiteral("15.12.2025");
        // The calculation runs 2 × 10 + 3.33 = 23.33, VAT 20 % = 4.67, so 28.00 is due, stored as
        // "BGN|0|28".
        invoice.Rows = {ArticleRow(a, 2, 10), ArticleRow(b, 1, 3.33)};
        invoice.RecalculateTotals();
        QVERIFY2(store.SaveDocument(invoice, false).Saved, qPrintable(messenger.messages.join(u'\n')));
        const QString invoiceRow = QStringLiteral("SELECT id, currency, doc_kind, sum_dds FROM invoices WHERE id = %1")
                                       .arg(invoice.DocumentID);
        const QStringList invoiceBefore = Rows(db, invoiceRow);
        // section(u'|', 1) drops the ID so that the currency, kind and total can be compared.
        QCOMPARE(invoiceBefore.first().section(u'|', 1), QStringLiteral("BGN|0|28"));

        // The company changes over to the euro.
        db.ExecuteSQL(QStringLiteral("UPDATE options SET currency = 'EUR'"));
        SetAmountCurrency(TCurrency::EUR);
        TDocumentModel note;
        // OpenNoteTo fills a new note from the stored invoice: client, creator, rows and the
        // invoice's number and date as the note's reference.
        QVERIFY(store.OpenNoteTo(note, invoice.DocumentID, kind));
        QVERIFY(note.IsNew());
        QCOMPARE(note.Kind, kind);
        QCOMPARE(note.Currency, TCurrency::EUR);
        QCOMPARE(note.NoteNumber, invoice.Number);
        QCOMPARE(note.NoteDate, QStringLiteral("15.12.2025"));
        QCOMPARE(note.Date, TodayText());
        QCOMPARE(note.Client.EIK, invoice.Client.EIK);
        QCOMPARE(note.Creator, invoice.Creator);
        QCOMPARE(note.Rows.size(), 2);
        // Prices are converted to the cent and, for a credit note, negated, while quantities stay
        // as they were.
        QCOMPARE((QStringList{note.Rows[0].PriceText, note.Rows[1].PriceText}), prices);
        QCOMPARE((QStringList{note.Rows[0].QuantityText, note.Rows[1].QuantityText}), (QStringList{"2", "1"}));
        // Prepared, not saved: leaving it asks.
        QVERIFY(note.IsDocumentModified());
        // Nothing is written until SaveDocument: the leva invoice is still the only header.
        QCOMPARE(Count(db, QStringLiteral("invoices")), 1);

        QVERIFY2(store.SaveDocument(note, false).Saved, qPrintable(messenger.messages.join(u'\n')));
        // The number is stored as an integer, so toInt strips the padding; retail_sum_dds equals
        // sum_dds, taken as the third field of sums.
        QCOMPARE(Rows(db, QStringLiteral("SELECT currency, doc_kind, proinvoice_number, sum_all, dds, sum_dds, "
                                         "retail_sum_dds FROM invoices WHERE id = %1")
                              .arg(note.DocumentID)),
                 QStringList{QStringLiteral("EUR|%1|%2|%3|%4")
                                 .arg(int(kind))
                                 .arg(invoice.Number.toInt())
                                 .arg(sums, sums.section(u'|', 2))});
        // left(10) keeps the date part "2025-12-15".
        QCOMPARE(Rows(db, QStringLiteral("SELECT proinvoice_date FROM invoices WHERE id = %1").arg(note.DocumentID))
                     .first()
                     .left(10),
                 QStringLiteral("2025-12-15"));
        // The store keeps the company's currency.
        QCOMPARE(Rows(db, QStringLiteral("SELECT price FROM store WHERE doc_id = %1 AND article_id = %2")
                              .arg(note.DocumentID)
                              .arg(a.id)),
                 moved);
        // The leva invoice's row must read exactly as before the note was saved.
        QCOMPARE(Rows(db, invoiceRow), invoiceBefore);

        // A note is issued to an invoice, not to another note; the model stays as it was.
        TDocumentModel other = note;
        // OpenNoteTo on a note's ID fails, and the copy keeps the note's ID, so the model was not
        // overwritten.
        QVERIFY(!store.OpenNoteTo(other, note.DocumentID, TDocKind::CreditNote));
        QCOMPARE(other.DocumentID, note.DocumentID);
    }

    // An invoice reopened and saved again as a debit note rewrites its movements instead of adding
    // to them. doc_type goes from 0 to 5, the quantities stay -2 and -3, and stock is not
    // subtracted a second time.
    void invoiceTurnedIntoDebitNote()
    {
        OPEN_BACKEND(d);
        const TArticle a = AddArticle(db, QStringLiteral("А"), 5, 1);
        const TArticle b = AddArticle(db, QStringLiteral("Б"), 3, 1);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        m.Rows = {ArticleRow(a, 2, 5), ArticleRow(b, 3, 3)};
        m.RecalculateTotals();
        QVERIFY(store.SaveDocument(m, false).Saved);
        QCOMPARE(Rows(db, QStringLiteral("SELECT doc_type, quantity FROM store ORDER BY id")),
                 (QStringList{QStringLiteral("0|-2"), QStringLiteral("0|-3")}));

        TDocumentModel note;
        store.OpenDocument(note, TDocType::Invoice, m.DocumentID);
        // The kind and note reference are set on the reopened model, with the rows left as they
        // were.
        note.Kind = TDocKind::DebitNote;
        note.NoteNumber = QStringLiteral("0000000001");
        note.NoteDate = QStringLiteral("02.01.2026");
        // Changing only the kind and the note fields counts as a modification.
        QVERIFY(note.IsDocumentModified());
        QVERIFY(store.SaveDocument(note, false).Saved);
        // The same two movements now carry doc_type 5 and operation 0.
        QCOMPARE(Rows(db, QStringLiteral("SELECT doc_type, operation, quantity FROM store ORDER BY id")),
                 (QStringList{QStringLiteral("5|0|-2"), QStringLiteral("5|0|-3")}));
        QCOMPARE(Rows(db, QStringLiteral("SELECT current_quantity FROM articles ORDER BY id")),
                 (QStringList{QStringLiteral("-2"), QStringLiteral("-3")}));
        QCOMPARE(Rows(db, QStringLiteral("SELECT doc_kind FROM invoices")), QStringList{QStringLiteral("2")});
    }

    // 10.50 at 9 % gives VAT 0.945, stored as 0.95, and 11.45 due. The retail price of 0.50 gives
    // 0.045, stored as 0.05, and 0.55.
    void halfCentVatIsStored()
    {
        OPEN_BACKEND(d);
        const TArticle a = AddArticle(db, QStringLiteral("А"), 10.5, 1);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        m.VatRate = QStringLiteral("9");
        m.Rows = {ArticleRow(a, 1, 10.5)};
        // This replaces the price_retail / 2 that ArticleRow set, to get a second half-cent case.
        m.Rows[0].Article.PriceRetail = 0.5;
        m.RecalculateTotals();
        QVERIFY(store.SaveDocument(m, false).Saved);
        // The euro totals stored beside the leva ones follow the same rule.
        QCOMPARE(Rows(db, QStringLiteral("SELECT sum_all, dds, sum_dds, retail_sum_all, retail_dds, retail_sum_dds "
                                         "FROM invoices")),
                 QStringList{QStringLiteral("10.5|0.95|11.45|0.5|0.05|0.55")});
    }

    // Header and movements of one save carry one reading of one clock, the program's, even when
    // the server's clock or time zone differs: the movements keep the document's date.
    void headerAndMovementsShareTheirTime_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::newRow("dated today") << 0;
        QTest::newRow("dated earlier") << 3;
    }

    // The movements are stamped from the header's reading, not the server's NOW, so they match
    // even with a shifted server time zone or a back-dated document.
    void headerAndMovementsShareTheirTime()
    {
        QFETCH(int, daysBack);
        OPEN_BACKEND(d);
        // On MySQL, the session time zone is set to +05:00, or to +01:00 when the local offset
        // already is five hours, so the server's zone always differs from the program's.
        if (db.IsMySQL())
            db.ExecuteSQL(QStringLiteral("SET time_zone = '%1'")
                              .arg(QDateTime::currentDateTime().offsetFromUtc() == 5 * 3600 ? QStringLiteral("+01:00")
                                                                                               : QStringLiteral("+05:00")));
        const TArticle a = AddArticle(db, QStringLiteral("А"), 5, 1);
        const TArticle b = AddArticle(db, QStringLiteral("Б"), 3, 1);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        // EventDate follows Date, so both carry the chosen day, which is today or three days back.
        const QDate date = QDate::currentDate().addDays(-daysBack);
        m.Date = FormatDate(date);
        m.EventDate = m.Date;
        m.Rows = {ArticleRow(a, 2, 5), ArticleRow(b, 3, 3)};
        m.RecalculateTotals();
        // A window one second wider on each side of the save absorbs the truncation of the stored
        // time to whole seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY2(store.SaveDocument(m, false).Saved, qPrintable(messenger.messages.join(u'\n')));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        TQuery &q = db.Query;
        q.Open(QStringLiteral("SELECT added FROM invoices WHERE id = %1").arg(m.DocumentID));
        const QDateTime header = q.FieldAsDateTime(QStringLiteral("added"));
        q.Close();
        // The header's added time must fall inside the window, so it is the program's clock and
        // not the server's shifted one.
        QVERIFY2(header >= before && header <= after, qPrintable(DbDateTimeText(header)));
        QStringList movements;
        q.Open(QStringLiteral("SELECT added FROM store WHERE doc_id = %1 ORDER BY id").arg(m.DocumentID));
        for (; !q.Eof(); q.Next())
            movements.append(DbDateTimeText(q.FieldAsDateTime(QStringLiteral("added"))));
        q.Close();
        // Each movement's added must be the document's date at the header's time of day.
        const QString expected = DbDateTimeText(QDateTime(date, header.time()));
        QCOMPARE(movements, (QStringList{expected, expected}));
    }

    void paidFlag_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("bankPaid");
        QTest::addColumn<QString>("paid");
        // Only a bank invoice's paid flag follows the setting: a cash invoice is stored as paid,
        // and a proforma as unpaid even with the setting on.
        QTest::newRow("bank invoice, setting off") << TDocType::Invoice << true << false << "0";
        QTest::newRow("bank invoice, setting on") << TDocType::Invoice << true << true << "1";
        QTest::newRow("cash invoice") << TDocType::Invoice << false << false << "1";
        QTest::newRow("proforma") << TDocType::Proforma << false << true << "0";
    }

    void paidFlag()
    {
        QFETCH(TDocType, type);
        QFETCH(bool, bank);
        QFETCH(bool, bankPaid);
        QFETCH(QString, paid);
        OPEN_BACKEND(d);
        SysSettings.invoice_payment_bank_paid_status = bankPaid;
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, type, 0);
        FillClient(m);
        m.Bank = bank;
        // The payment kind and IBAN are set on every row; payment_method_id is expected as 3 for
        // bank documents and 0 otherwise.
        m.BankPayment = bpEPay;
        m.Account.IBAN = QStringLiteral("BG80BNBG96611020345678");
        QVERIFY(store.SaveDocument(m, false).Saved);
        QCOMPARE(Rows(db, QStringLiteral("SELECT paid, payment_method_id FROM %1").arg(HeaderTable(type))),
                 QStringList{paid + (bank ? QStringLiteral("|3") : QStringLiteral("|0"))});
    }

    void failureInTheMiddle_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new document") << false;
        QTest::newRow("stored document") << true;
    }

    // With store inserts failing, a save that also changes the client and the rows must throw
    // EDatabaseError and leave every table as it was dumped, for a new and for a stored document
    // alike.
    void failureInTheMiddle()
    {
        QFETCH(bool, stored);
        OPEN_BACKEND(d);
        const TArticle a = AddArticle(db, QStringLiteral("А"), 5, 1);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        FillClient(m);
        m.Rows = {ArticleRow(a, 2, 5)};
        m.RecalculateTotals();
        // For the stored case the document is saved once first, so the failing save is an update
        // with two old movements.
        if (stored)
            QVERIFY(store.SaveDocument(m, false).Saved);
        const QStringList before = Dump(db);
        const qint64 id = m.DocumentID;
        const QString number = m.Number;
        // The trigger is armed only after the first save and the dump, so neither of them is
        // affected.
        FailStoreWrites(db);

        // These changes touch every table Dump reads: a new client, a changed row, an added row
        // and new totals.
        m.Client.Name = QStringLiteral("Нов клиент");
        m.Client.EIK = QStringLiteral("7501020018");
        m.Rows[0].ApplyText(TRowField::Quantity, QStringLiteral("7"));
        m.Rows.append(ArticleRow(a, 1, 5));
        m.RecalculateTotals();
        // A copy of the model as typed, compared against the model after the failed save.
        const TDocumentModel typed = m;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, store.SaveDocument(m, false));

        // After the failure, the database is unchanged and the model still holds the typed values,
        // its old ID and number, and the modified state.
        QCOMPARE(Dump(db), before);
        QCOMPARE(m.DocumentID, id);
        QCOMPARE(m.Number, number);
        QCOMPARE(m.Client.Name, typed.Client.Name);
        QCOMPARE(m.Rows.size(), 2);
        QCOMPARE(m.Rows[0].QuantityText, QStringLiteral("7"));
        QCOMPARE(m.AmountDue, typed.AmountDue);
        QVERIFY(m.IsDocumentModified());

        // Once the fault is gone the same model saves as it stands.
        db.ExecuteSQL(QStringLiteral("DROP TRIGGER fail_store"));
        // Once the trigger is dropped, the same model saves with no retyping.
        QVERIFY(store.SaveDocument(m, false).Saved);
        QCOMPARE(Count(db, QStringLiteral("invoices")), 1);
        // 7 + 1 = 8 units are sold, so stock is -8; in the stored case the earlier -2 is replaced,
        // not added to.
        QCOMPARE(Rows(db, QStringLiteral("SELECT current_quantity FROM articles")), QStringList{QStringLiteral("-8")});
    }

    void deletedDocumentOpensNew()
    {
        OPEN_BACKEND(d);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        TDocumentModel m;
        // No proforma with ID 42 exists in the empty database, so OpenDocument returns false,
        // shows one message and leaves a new proforma numbered 0000000001.
        QVERIFY(!store.OpenDocument(m, TDocType::Proforma, 42));
        QCOMPARE(messenger.messages, QStringList{QStringLiteral("За съжаление този документ е бил изтрит!")});
        QVERIFY(m.IsNew());
        QCOMPARE(m.DocType, TDocType::Proforma);
        QCOMPARE(m.Number, QStringLiteral("0000000001"));
    }

    void previousAndNext()
    {
        OPEN_BACKEND(d);
        TScriptedMessenger messenger;
        TDocumentStore store(db);
        QList<qint64> ids;
        // Three receipts are numbered 1, 2 and 3 in save order, and their IDs are kept for the
        // navigation checks.
        for (int i = 0; i < 3; ++i) {
            TDocumentModel m;
            store.OpenDocument(m, TDocType::Receipt, 0);
            FillClient(m);
            QVERIFY(store.SaveDocument(m, false).Saved);
            QCOMPARE(m.Number, PadDocNumber(QString::number(i + 1)));
            ids.append(m.DocumentID);
        }
        TDocumentModel m;
        // For a new document, the previous one is the last saved, and PreviousId returns it.
        store.OpenDocument(m, TDocType::Receipt, 0);
        QVERIFY(m.HasPrevious);
        QCOMPARE(store.PreviousId(m), ids[2]);
        // The middle receipt has both neighbours, found by PreviousId and NextId.
        store.OpenDocument(m, TDocType::Receipt, ids[1]);
        QVERIFY(m.HasPrevious && m.HasNext);
        QCOMPARE(store.PreviousId(m), ids[0]);
        QCOMPARE(store.NextId(m), ids[2]);
        store.OpenDocument(m, TDocType::Receipt, ids[2]);
        QVERIFY(!m.HasNext);
        // The last receipt has no next, and NextId returns 0 for it.
        QCOMPARE(store.NextId(m), 0);
    }
};

// Runs the tests without a GUI application object; the moc include follows because the QObject
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDocumentSave)
#include "tst_DocumentSave.moc"
