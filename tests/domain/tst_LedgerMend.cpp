/*
 * Builds a company whose stock ledger looks as older versions wrote it, then connects with
 * UpgradeStoreLedger set as the data upgrade and checks the result once for each back end row. The
 * helpers insert raw rows straight into invoices, invoice_rows and store, so the mend sees data
 * that no current code path would write. ledger_version is forced to 0 before the connect and is
 * expected to be 1 afterwards, which is what keeps a second connect from mending again. cleanup
 * clears the upgrade, so a later test connects without it.
 */
#include "CompanyEnvironment.h"

#include "app/AppPaths.h"
#include "db/DB.h"
#include "db/SchemaUpgrade.h"
#include "domain/LedgerMend.h"

#include <QDir>
#include <QtTest>

#include <cmath>

// A company whose ledger older versions wrote is mended once, on connect, on both back ends.
class TestLedgerMend : public QObject
{
    Q_OBJECT

    static double Stock(qint64 article)
    {
        // Reads the article's current_quantity, the stock total the mend is expected to rebuild
        // from the movements.
        return TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article));
    }

    static qint64 AddDocument(const QString &date, int kind, double sumAll, const QString &currency = QStringLiteral("EUR"),
                              int annulled = 0)
    {
        // A function-wide counter gives each document its own doc_number, so two documents on the
        // same date never share one; it is never reset between tests or back ends.
        static int number = 0;
        // QString::arg fills a marker everywhere it occurs, so %2 also sets the added time and %4
        // writes the total to both sum_all and sum_dds; numbers_id 0 puts the document in the
        // first series.
        return TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_date, doc_kind, sum_all, dds_percent, dds, "
                           "sum_dds, anul, paid, currency, added) VALUES (0, %1, '%2', %3, %4, 20, 0, %4, %5, 1, '%6', "
                           "'%2 10:00:00')")
                .arg(++number)
                .arg(date)
                .arg(kind)
                .arg(sumAll)
                .arg(annulled)
                .arg(currency));
    }

    static void AddRow(qint64 doc, qint64 article, double quantity, double price, double discount)
    {
        // Each row has row_index 0 and measure 1, and price and discount are stored as given, so
        // the mend must apply the discount itself: 10 less 10% is the 9 expected later.
        TCompanyDatabase::Insert(QStringLiteral("INSERT INTO invoice_rows (doc_id, row_index, article_id, article_name, "
                                                "quantity, measure_id, price, discount) VALUES (%1, 0, %2, 'Чаша', %3, "
                                                "1, %4, %5)")
                                     .arg(doc)
                                     .arg(article)
                                     .arg(quantity)
                                     .arg(price)
                                     .arg(discount));
    }

    // A movement as the old rules wrote it: the price before the discount, the discount 0, a
    // credit note's quantity as it stood in its row.
    static void AddOldMovement(qint64 doc, int code, qint64 article, int operation, double quantity, double price,
                               double gain, const QString &date)
    {
        // %5 puts the document id into doc_number as well, and price_base is fixed at 6, the base
        // that every gain in this test is measured against.
        TCompanyDatabase::Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, "
                                                "doc_type, doc_number, price_base, price, discount, gain, unpaid) VALUES "
                                                "(%1, %2, %3, '%4 10:00:00', %5, %6, %5, 6, %7, 0, %8, 0)")
                                     .arg(article)
                                     .arg(operation)
                                     .arg(quantity)
                                     .arg(date)
                                     .arg(doc)
                                     .arg(code)
                                     .arg(price)
                                     .arg(gain));
    }

private slots:
    // Global data: each test below runs once per back end row.
    void initTestCase_data() { AddBackendRows(); }

    // Clears the upgrade hook after each test, so a later Connect in another test does not run the
    // mend.
    void cleanup() { SetDataUpgrade(nullptr); }

    void oldLedgerIsWrittenAgainOnce()
    {
        OPEN_COMPANY_DATABASE(d);
        d.Exec(QStringLiteral("UPDATE options SET currency = 'EUR'"));
        const qint64 cup = d.AddArticle(QStringLiteral("Чаша"), 6);
        // 90 at opening (written at price 0 then) and 10 delivered by hand at 6.00.
        d.AddManualMovement(cup, 90, 0, QStringLiteral("2026-12-01 08:00:00"));
        const qint64 delivery = d.AddManualMovement(cup, 10, 6, QStringLiteral("2026-12-01 09:00:00"));
        const qint64 writeOff = d.AddManualMovement(cup, -2, 10, QStringLiteral("2026-12-02 09:00:00"));

        // A sale of 3 at 10 with 10% off totals 27, while its old movement kept price 10 and gain
        // 12, which is (10 - 6) * 3.
        const qint64 sale = AddDocument(QStringLiteral("2026-12-10"), 0, 27);
        AddRow(sale, cup, 3, 10, 10);
        AddOldMovement(sale, 0, cup, 0, -3, 10, 12, QStringLiteral("2026-12-10"));
        const qint64 credit = AddDocument(QStringLiteral("2026-12-11"), 1, -9);
        AddRow(credit, cup, -1, 10, 10);
        // The old credit movement kept the row's -1, as if goods went out; the mend turns it into
        // 1 coming back at price 9, with gain (9 - 6) * -1 = -3.
        AddOldMovement(credit, 4, cup, 1, -1, 10, 4, QStringLiteral("2026-12-11"));
        // A note by negative prices never moved its goods.
        const qint64 byPrice = AddDocument(QStringLiteral("2026-12-12"), 1, -9);
        // A positive quantity at a negative price with no movement: the mend must add one, with
        // quantity 1, price 9 and gain -3, like the credit above.
        AddRow(byPrice, cup, 1, -10, 10);
        // 19.56 лв. written as if they were euro.
        const qint64 leva = AddDocument(QStringLiteral("2026-12-13"), 0, 19.56, QStringLiteral("BGN"));
        AddRow(leva, cup, 1, 19.56, 0);
        // The old movement took 19.56 as the euro price, with gain 13.56; the expected price 10
        // and gain 4 show the mend converts the leva price to euro before taking off the base of
        // 6.
        AddOldMovement(leva, 0, cup, 0, -1, 19.56, 13.56, QStringLiteral("2026-12-13"));
        // An annulled note keeps no movement.
        const qint64 annulled = AddDocument(QStringLiteral("2026-12-13"), 1, -10, QStringLiteral("EUR"), 1);
        AddRow(annulled, cup, -1, 10, 0);
        // Marks the company as written by the old rules; newCompanyNeedsNoMend shows that at
        // version 1 the connect mends nothing.
        d.Exec(QStringLiteral("UPDATE options SET ledger_version = 0"));

        SetDataUpgrade(UpgradeStoreLedger);
        // Connect runs the data upgrade set just above, so the mend happens here.
        QVERIFY(DB->Connect());

        QCOMPARE(d.Value(QStringLiteral("SELECT ledger_version AS v FROM options")), QStringLiteral("1"));
        // 100 in, 2 written off, 3 sold, 1 + 1 back, 1 sold in leva.
        QCOMPARE(Stock(cup), 96.0);
        // Values are rounded to 4 decimals so that float noise in the recalculated prices does not
        // break exact list comparisons; rows come in doc_id order: sale, credit, byPrice, leva.
        const auto numbers = [&d](const QString &column) {
            QList<double> values;
            for (const QString &v : d.Column(QStringLiteral("SELECT %1 AS v FROM store WHERE doc_id > 0 ORDER BY doc_id").arg(column)))
                values << std::round(v.toDouble() * 10000) / 10000;
            return values;
        };
        // The annulled note has no movement, so four remain.
        QCOMPARE(numbers(QStringLiteral("quantity")), (QList<double>{-3, 1, 1, -1}));
        QCOMPARE(numbers(QStringLiteral("price")), (QList<double>{9, 9, 9, 10}));
        QCOMPARE(numbers(QStringLiteral("gain")), (QList<double>{9, -3, -3, 4}));
        // Movements entered by hand stay as they were.
        QCOMPARE(d.Column(QStringLiteral("SELECT id AS v FROM store WHERE doc_id <= 0 ORDER BY id")).size(), 3);
        QCOMPARE(d.Value(QStringLiteral("SELECT price AS v FROM store WHERE id = %1").arg(delivery)).toDouble(), 6.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT quantity AS v FROM store WHERE id = %1").arg(writeOff)).toDouble(), -2.0);

        // A copy of the data came first, and the log says what changed.
        const QStringList logged = d.env.LogLines().filter(QStringLiteral("Поправка на склада"));
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QStringLiteral("движенията на 4 документа")), qPrintable(logged[0]));
        QVERIFY2(logged[0].contains(QStringLiteral("4 от тях променени")), qPrintable(logged[0]));
        const QString copy = logged[0].section(QStringLiteral("копие: "), 1);
        QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
        QVERIFY(copy.contains(QStringLiteral("_преди_склад_")));

        // Once: the next connect changes nothing and makes no second copy.
        d.Exec(QStringLiteral("UPDATE store SET gain = 100 WHERE doc_id = %1").arg(sale));
        QVERIFY(DB->Connect());
        QCOMPARE(d.Float(QStringLiteral("SELECT gain AS v FROM store WHERE doc_id = %1").arg(sale)), 100.0);
        QCOMPARE(d.env.LogLines().filter(QStringLiteral("Поправка на склада")).size(), 1);
    }

    // A company made today has nothing to mend.
    void newCompanyNeedsNoMend()
    {
        OPEN_COMPANY_DATABASE(d);
        // A fresh database already starts at ledger_version 1, so the connect with the upgrade set
        // writes no mend log line.
        QCOMPARE(d.Value(QStringLiteral("SELECT ledger_version AS v FROM options")), QStringLiteral("1"));
        SetDataUpgrade(UpgradeStoreLedger);
        QVERIFY(DB->Connect());
        QCOMPARE(d.env.LogLines().filter(QStringLiteral("Поправка на склада")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLedgerMend)
#include "tst_LedgerMend.moc"
