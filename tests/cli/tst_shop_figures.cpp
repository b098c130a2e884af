/*
 * Checks a shop's stock, turnover and profit after a sale and a second document, each case issued
 * both through the `issue` command and through the document editor, on each back end. `init`
 * builds a company with 100 cups at 6.00 each. Each case then saves the sale and the second
 * document. Afterwards it reads the article's stock from the database and compares the gain
 * report, its per-day detail and the documents report with numbers worked by hand. `OpenCompany`
 * and `DestroyDB` bracket every in-process use of the global `DB`, so that the program runs
 * between them on the same company.
 */
#include "CompanyDatabase.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "catalogs/ArticleStore.h"
#include "db/DB.h"
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "db/Schema.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "store/DocsReport.h"
#include "store/GainReport.h"
#include "store/QuantityEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

const QString kCompanyEik = QStringLiteral("121212121");
// The note day comes one day after the sale day, so the gain report must list exactly these two
// days, in this order.
const QDate kSaleDay(2026, 12, 10);
const QDate kNoteDay(2026, 12, 11);

// One row of a document as a shop owner types it.
struct TTypedRow
{
    // The defaults are one piece at 10.00 with no discount; the cases override all three.
    double quantity = 1;
    double price = 10;
    double discount = 0;
};

// The second document of a case, after the sale of 3 at 10.00 less 10 %.
struct TSecond
{
    // Only notes use `returnsGoods`; `IssueByCommand` and `IssueInEditor` ignore it for a plain
    // invoice.
    TDocKind kind = TDocKind::Invoice;
    bool returnsGoods = true;
    TCurrency currency = TCurrency::EUR;
    TTypedRow row;
};

} // namespace

// Registering the type lets `QTest::addColumn<TSecond>` and `QFETCH(TSecond, ...)` carry a whole
// second document through the data table.
Q_DECLARE_METATYPE(TSecond)

// Stock, turnover and profit of a shop, worked by hand: 100 cups delivered at 6.00 €, 3 sold at
// 10.00 € less 10 %, then a note or another sale. Each document is saved as a user saves it, in
// the editor or with `issue`, on a local file and on the MariaDB test server; nothing writes a
// movement by hand.
class TestShopFigures : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // Only the "mysql" row sets this; it stays null for "sqlite".
    std::unique_ptr<TCompanyDatabase> server;
    // Set by `init` to the id of the cup article, which every document row refers to.
    qint64 article = 0;

    // Runs the program in the test environment's root with `input` on its standard input. Standard
    // error is logged only on a non-zero exit code, so a failing comparison shows the program's
    // own message.
    int Run(const QStringList &arguments, const QByteArray &input, QString *out = nullptr)
    {
        const TRun run = RunProgram(env->Root(), arguments, input);
        if (out)
            *out = run.out;
        if (run.code != 0)
            qWarning("%s", qPrintable(run.err));
        return run.code;
    }

    // Settings load before the database mode is configured, and both happen before the connection,
    // which goes to company 0. That is the company `init` registered.
    bool OpenCompany()
    {
        LoadSystemSettings();
        ConfigureDatabaseMode();
        CurrentCompanyIndex = 0;
        return CreateAndConnectDB();
    }

    // Amounts are compared as text rounded to two decimals, so 27 and 26.999999 count as equal
    // money.
    static QString Money(double value) { return QString::number(value, 'f', 2); }

    static QJsonObject Client()
    {
        return QJsonObject{{QStringLiteral("name"), QStringLiteral("Клиент ООД")},
                           {QStringLiteral("place"), QStringLiteral("Пловдив")},
                           {QStringLiteral("address"), QStringLiteral("ул. Главна 1")},
                           {QStringLiteral("eik"), QStringLiteral("831641791")},
                           {QStringLiteral("mol"), QStringLiteral("Мария Иванова")}};
    }

    // Sends the document as compact JSON on standard input, with "-" as the file argument. The
    // client, place and creator match what `IssueInEditor` types, so both paths save the same
    // document.
    void IssueByCommand(const QDate &date, const TSecond &doc)
    {
        QJsonObject json{{QStringLiteral("date"), date.toString(QStringLiteral("dd.MM.yyyy"))},
                         {QStringLiteral("place"), QStringLiteral("София")},
                         {QStringLiteral("creator"), QStringLiteral("Иван Петров")},
                         {QStringLiteral("client"), Client()},
                         {QStringLiteral("vat_percent"), 20},
                         {QStringLiteral("currency"), CurrencyCode(doc.currency)},
                         {QStringLiteral("rows"), QJsonArray{QJsonObject{{QStringLiteral("article_id"), article},
                                                                         {QStringLiteral("quantity"), doc.row.quantity},
                                                                         {QStringLiteral("price"), doc.row.price},
                                                                         {QStringLiteral("discount"), doc.row.discount}}}}};
        // Only notes carry a kind, a reference to the number and date of the sale day's document,
        // and the returns-goods flag.
        if (doc.kind != TDocKind::Invoice) {
            json.insert(QStringLiteral("kind"), doc.kind == TDocKind::CreditNote ? QStringLiteral("credit") : QStringLiteral("debit"));
            json.insert(QStringLiteral("to"), QJsonObject{{QStringLiteral("number"), QStringLiteral("0000000001")},
                                                          {QStringLiteral("date"), QStringLiteral("10.12.2026")}});
            json.insert(QStringLiteral("returns_goods"), doc.returnsGoods);
        }
        // On failure, `QCOMPARE` returns from this helper only; `workedExample` checks
        // `currentTestFailed` for that reason.
        QCOMPARE(Run({QStringLiteral("issue"), QStringLiteral("invoice"), QStringLiteral("-")},
                     QJsonDocument(json).toJson(QJsonDocument::Compact)),
                 0);
    }

    // As the editor does it: the article picked by its name, then quantity, price and discount typed.
    void IssueInEditor(const QDate &date, const TSecond &doc)
    {
        // Opens its own connection and destroys it at the end, so the global `DB` is closed again
        // before the next document or command.
        QVERIFY(OpenCompany());
        TDocumentStore store(*DB);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        m.Currency = doc.currency;
        m.Date = FormatDate(date);
        m.EventDate = m.Date;
        m.Place = QStringLiteral("София");
        m.Creator = QStringLiteral("Иван Петров");
        m.Client.Name = QStringLiteral("Клиент ООД");
        m.Client.Place = QStringLiteral("Пловдив");
        m.Client.Address = QStringLiteral("ул. Главна 1");
        m.Client.EIK = QStringLiteral("831641791");
        m.Client.Face = QStringLiteral("Мария Иванова");
        m.Receiver = m.Client.Face;
        m.Kind = doc.kind;
        m.ReturnsGoods = doc.returnsGoods;
        if (doc.kind != TDocKind::Invoice) {
            m.NoteNumber = QStringLiteral("0000000001");
            m.NoteDate = QStringLiteral("10.12.2026");
            m.Reason = QStringLiteral("Върната стока");
        }
        m.VatRate = QStringLiteral("20");
        // Runs after the VAT rate is set, so the zero-VAT rule sees the 20 % rate.
        m.ApplyZeroVatRule();
        const TArticleLookup found = FindArticleByText(*DB, QStringLiteral("Чаша"));
        // Exactly one article may match "Чаша", otherwise the row could get a different article.
        QCOMPARE(found.Matches, 1);
        TDocumentRow row = TDocumentStore::NewRow();
        // The article is taken with the document's currency. In the leva case, the row therefore
        // works in leva while the company keeps euro.
        row.Article = ArticleInCurrency(found.Article, m.Currency);
        row.ShowArticle(false);
        row.ApplyText(TRowField::Quantity, QString::number(doc.row.quantity));
        row.ApplyText(TRowField::Price, QString::number(doc.row.price));
        row.ApplyText(TRowField::Discount, QString::number(doc.row.discount));
        // Totals are recalculated only after the rows are in place; saving with stale totals would
        // store wrong sums.
        m.Rows = {row};
        m.RecalculateTotals();
        QVERIFY(store.SaveDocument(m, false).Saved);
        DestroyDB();
    }

private slots:
    void initTestCase_data() { AddBackendRows(); }

    // Set on this test process before any test function runs.
    void initTestCase() { qputenv("VELMORANTIS_NO_KEYRING", "1"); }

    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        // Skips the "mysql" row when no test server is available, before any environment is built.
        SKIP_MISSING_SERVER(backend);
        env = std::make_unique<TTestEnvironment>();
        if (backend == QLatin1String("mysql")) {
            server = std::make_unique<TCompanyDatabase>();
            server->currency = QStringLiteral("EUR");
            QVERIFY2(server->Open(backend), qPrintable(server->error));
            // The helper's own connection is dropped. From here on, only the global `DB` opened by
            // `OpenCompany` touches the server database.
            server->db.reset();
            InstallMainCompany(QStringLiteral("Магазин ЕООД"), kCompanyEik);
            // The remote details are stored for `Companies[0]`, the index `OpenCompany` selects.
            SaveRemoteDetails(Companies[0], server->remote);
        } else {
            QCOMPARE(Run({QStringLiteral("init"), QStringLiteral("--name"), QStringLiteral("Магазин ЕООД"),
                          QStringLiteral("--eik"), kCompanyEik, QStringLiteral("--currency"), QStringLiteral("EUR")},
                         QByteArray()),
                     0);
        }

        // 90 cups as the article's opening stock and 10 delivered, all at 6.00.
        QVERIFY(OpenCompany());
        TArticleModel cup = TArticleStore::NewArticle(0);
        cup.Name = QStringLiteral("Чаша");
        cup.PriceText = QStringLiteral("10");
        cup.PriceBaseText = QStringLiteral("6");
        cup.QuantityText = QStringLiteral("90");
        // The check expects `Save` to return a false value when the article is saved.
        QVERIFY(!TArticleStore(*DB).Save(cup));
        article = cup.ID;
        TQuantityObject delivery;
        delivery.ArticleID = article;
        TQuantityInput input;
        input.Date = QStringLiteral("01.12.2026");
        input.Time = QStringLiteral("09:00");
        input.Quantity = QStringLiteral("10");
        input.Price = QStringLiteral("6");
        // `Movement` builds the delivery from the typed input before it is saved with the
        // article's name.
        delivery = TQuantityEntry::Movement(delivery, input);
        TQuantityEntry::Save(*DB, delivery, input, cup.Name);
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT price_agg AS v FROM articles WHERE id = %1").arg(article)), 6.0);
        DestroyDB();
    }

    void cleanup()
    {
        // The connection is closed before the server helper and the environment go, since it may
        // still point into them.
        DestroyDB();
        server.reset();
        env.reset();
    }

    void workedExample_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<TSecond>("second");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("turnover"); // of the second day
        QTest::addColumn<double>("gain");
        struct TCase
        {
            const char *name;
            TSecond second;
            double stock, turnover, gain;
        };
        // Each case follows from the sale: 3 × 10.00 less 10 % gives a turnover of 27, at a cost
        // of 3 × 6.00 = 18, so the gain is 9 and the stock is 97. A note returning 1 at 10.00 less
        // 10 % gives −9 turnover and −3 gain (−9 + 6), leaving a stock of 98. The debit note of 2
        // gives 18 − 12 = 6 and a stock of 95. Price-only notes leave the stock at 97, and their
        // whole turnover is gain: −3 for 3 × −1 and 1.5 for 3 × 0.5.
        const QList<TCase> cases = {
            {"return by negative quantity", {TDocKind::CreditNote, true, TCurrency::EUR, {-1, 10, 10}}, 98, -9, -3},
            {"return by negative price", {TDocKind::CreditNote, true, TCurrency::EUR, {1, -10, 10}}, 98, -9, -3},
            {"price-only credit note", {TDocKind::CreditNote, false, TCurrency::EUR, {3, -1, 0}}, 97, -3, -3},
            {"debit note with goods", {TDocKind::DebitNote, true, TCurrency::EUR, {2, 10, 10}}, 95, 18, 6},
            {"price-only debit note", {TDocKind::DebitNote, false, TCurrency::EUR, {3, 0.5, 0}}, 97, 1.5, 1.5},
            // 19.56 лв. are 10.00 € at the fixed rate.
            {"leva invoice in a euro company", {TDocKind::Invoice, true, TCurrency::BGN, {1, 19.56, 0}}, 96, 10, 4},
        };
        // Every case runs once through the editor and once through `issue`, which makes twelve
        // rows.
        for (bool editor : {true, false}) {
            for (const TCase &c : cases)
                QTest::addRow("%s, %s", c.name, editor ? "editor" : "issue")
                    << editor << c.second << c.stock << c.turnover << c.gain;
        }
    }

    void workedExample()
    {
        QFETCH(bool, editor);
        QFETCH(TSecond, second);
        QFETCH(double, stock);
        QFETCH(double, turnover);
        QFETCH(double, gain);
        const TSecond sale{TDocKind::Invoice, true, TCurrency::EUR, {3, 10, 10}};
        if (editor) {
            IssueInEditor(kSaleDay, sale);
            IssueInEditor(kNoteDay, second);
        } else {
            IssueByCommand(kSaleDay, sale);
            IssueByCommand(kNoteDay, second);
        }
        // A failed comparison inside a helper returns only from that helper. Stopping here keeps
        // the figures below from being checked against a half-made history.
        if (QTest::currentTestFailed())
            return;

        QVERIFY(OpenCompany());
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)),
                 stock);
        // Returned goods are no delivery: the average delivery price stays.
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT price_agg AS v FROM articles WHERE id = %1").arg(article)), 6.0);

        TGainReport profit(*DB);
        // Both days are fixed at 27 turnover and 9 gain for the sale; only the second day depends
        // on the row.
        const QList<TGainReport::TDay> days = profit.Days(kSaleDay, kNoteDay, TGainReport::TOrder::Date, false);
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].Day, kSaleDay);
        QCOMPARE(Money(days[0].Turnover), Money(27));
        QCOMPARE(Money(days[0].Gain), Money(9));
        QCOMPARE(days[1].Day, kNoteDay);
        QCOMPARE(Money(days[1].Turnover), Money(turnover));
        QCOMPARE(Money(days[1].Gain), Money(gain));
        const double totalTurnover = profit.TotalTurnover();
        QCOMPARE(Money(totalTurnover), Money(27 + turnover));
        QCOMPARE(Money(profit.TotalGain()), Money(9 + gain));
        // Each day's detail adds up to the day.
        for (const TGainReport::TDay &day : days) {
            // `Detail` replaces what the report holds. After it, `TotalTurnover` and `TotalGain`
            // give the totals of that one day.
            profit.Detail(day.Day);
            QCOMPARE(Money(profit.TotalTurnover()), Money(day.Turnover));
            QCOMPARE(Money(profit.TotalGain()), Money(day.Gain));
        }

        // The documents report of the same days sells as much (in euro, without VAT).
        TDocsReport documents(*DB);
        TDocsReportFilter filter;
        filter.dateFrom = FormatDate(kSaleDay);
        filter.dateTo = FormatDate(kNoteDay);
        documents.Run(filter);
        QCOMPARE(documents.Count(), 2);
        QCOMPARE(Money(documents.TotalSumAll()), Money(totalTurnover));
    }

    // An annulled note counts nowhere and its goods stay where the sale left them; restored, it
    // counts again.
    void annulledNoteCountsNowhere()
    {
        IssueByCommand(kSaleDay, {TDocKind::Invoice, true, TCurrency::EUR, {3, 10, 10}});
        IssueByCommand(kNoteDay, {TDocKind::CreditNote, true, TCurrency::EUR, {-1, 10, 10}});
        QVERIFY(OpenCompany());
        // The note is issued after the sale, so it is taken as the highest invoice id.
        const qint64 note = TCompanyDatabase::Value(QStringLiteral("SELECT MAX(id) AS v FROM invoices")).toLongLong();
        const auto stock = [this] {
            return TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article));
        };
        TDocumentLiteObject d;
        d.ID = note;
        d.DocType = TDocType::Invoice;
        d.DocKind = TDocKind::CreditNote;
        // Annulling the note takes its returned cup back out of stock (98 to 97) and drops its −9
        // from turnover, leaving the sale's 27.
        QVERIFY(ToggleAnnul(*DB, d));
        QCOMPARE(stock(), 97.0);
        TGainReport profit(*DB);
        profit.Days(kSaleDay, kNoteDay, TGainReport::TOrder::Date, false);
        QCOMPARE(Money(profit.TotalTurnover()), Money(27));

        // The editor refuses to save it while it is annulled.
        TDocumentStore store(*DB);
        TDocumentModel m;
        QVERIFY(store.OpenDocument(m, TDocType::Invoice, note));
        QVERIFY(m.Annulled);
        // Saving is refused, and the refusal's message names the annulled state.
        const TSaveResult refused = store.SaveDocument(m, false);
        QVERIFY(!refused.Saved);
        QVERIFY(refused.Failure && refused.Failure->Message.contains(QStringLiteral("анулиран")));

        // The same call toggles again and restores the note: stock returns to 98 and turnover to
        // 27 − 9 = 18.
        QVERIFY(ToggleAnnul(*DB, d));
        QCOMPARE(stock(), 98.0);
        profit.Days(kSaleDay, kNoteDay, TGainReport::TOrder::Date, false);
        QCOMPARE(Money(profit.TotalTurnover()), Money(18));
    }
};

QTEST_MAIN(TestShopFigures)
#include "tst_shop_figures.moc"
