/*
 * Checks the store ledger's arithmetic: how one document row becomes a stock movement with its
 * turnover and gain, how the stored current quantity and average purchase price of an article are
 * recomputed from the store table, and how quantities on a day or within a period are summed.
 * Tests that touch the database open a company through OPEN_COMPANY_DATABASE, insert articles and
 * store rows directly, call the ledger function, then read the stored column back with the static
 * helpers. Because initTestCase_data adds the back end rows, every test runs once per back end, so
 * the SQL and C++ forms must agree on each.
 */
#include "CompanyEnvironment.h"

#include "db/Transaction.h"
#include "domain/ArticleObject.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/StoreLedger.h"

#include <QRandomGenerator>
#include <QtTest>

// Quantities, average prices and gains computed from the store ledger, on both back ends.
class TestStoreLedger : public QObject
{
    Q_OBJECT

    static double CurrentQuantity(qint64 article)
    {
        // Reads back the current_quantity stored by the last recompute; it computes nothing
        // itself.
        return TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article));
    }

    static double AveragePrice(qint64 article)
    {
        // price_agg is the column that the average-price recomputes write.
        return TCompanyDatabase::Float(QStringLiteral("SELECT price_agg AS v FROM articles WHERE id = %1").arg(article));
    }

    // Builds a document row for RowMovement; the discount is a percentage, as the 10 % cases below
    // show.
    static TArticleObject Row(qint64 article, double quantity, double price, double discount = 0)
    {
        TArticleObject row;
        row.ID = article;
        row.Quantity = quantity;
        row.Price = price;
        row.Discount = discount;
        return row;
    }

private slots:
    // Global data: every test function below runs once for each row AddBackendRows adds.
    void initTestCase_data() { AddBackendRows(); }

    // The worked example of a shop: bought at 6.00, sold at 10.00 less 10 %.
    void rowMovements_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("movesGoods");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("stock");    // the movement's quantity
        QTest::addColumn<double>("turnover");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("operation");
        const int sale = StoreCode(TDocType::Invoice, TDocKind::Invoice);
        // Sale: 3 at 10.00 less 10 % gives 27.00 turnover; the cost is 3 × 6.00 = 18.00, so the
        // gain is 9.00; goods leave, hence stock -3 and operation 0.
        QTest::newRow("sale with discount") << sale << true << 3.0 << 10.0 << 10.0 << -3.0 << 27.0 << 9.0 << 0;
        // A protocol moves goods out like an invoice: 2 × 10.00 = 20.00, less 2 × 6.00, gives a
        // gain of 8.00.
        QTest::newRow("protocol") << StoreCode(TDocType::Protocol, TDocKind::Invoice) << true << 2.0 << 10.0 << 0.0
                                  << -2.0 << 20.0 << 8.0 << 0;
        // The three return rows give the same result whatever the sign of quantity or price: one
        // unit comes back (+1, operation 1), turnover is -(1 × 10.00 × 0.9) = -9.00 and gain -9.00
        // + 6.00 = -3.00.
        QTest::newRow("return by negative quantity") << kStoreCreditNote << true << -1.0 << 10.0 << 10.0 << 1.0 << -9.0
                                                     << -3.0 << 1;
        QTest::newRow("return by negative price") << kStoreCreditNote << true << 1.0 << -10.0 << 10.0 << 1.0 << -9.0
                                                  << -3.0 << 1;
        QTest::newRow("return typed positive") << kStoreCreditNote << true << 1.0 << 10.0 << 10.0 << 1.0 << -9.0 << -3.0
                                               << 1;
        // A credit note that moves no goods only lowers the price: turnover 3 × -1.00 = -3.00,
        // with no stock and no cost, so the gain equals the turnover.
        QTest::newRow("price-only credit note") << kStoreCreditNote << false << 3.0 << -1.0 << 0.0 << 0.0 << -3.0
                                                << -3.0 << 1;
        // Debit note with goods: 2 × 10.00 × 0.9 = 18.00, cost 12.00, gain 6.00.
        QTest::newRow("debit note with goods") << kStoreDebitNote << true << 2.0 << 10.0 << 10.0 << -2.0 << 18.0 << 6.0
                                               << 0;
        // Price-only debit note: 3 × 0.50 = 1.50 of both turnover and gain, and no stock.
        QTest::newRow("price-only debit note") << kStoreDebitNote << false << 3.0 << 0.5 << 0.0 << 0.0 << 1.5 << 1.5 << 0;
        // A zero quantity moves no stock, yet the row's price, 4.00, is expected as both turnover
        // and gain.
        QTest::newRow("sale row of quantity 0") << sale << true << 0.0 << 4.0 << 0.0 << 0.0 << 4.0 << 4.0 << 0;
        // On an invoice a negative quantity comes back into stock (+1) but stays operation 0;
        // turnover is -10.00 and gain -10.00 + 6.00 = -4.00.
        QTest::newRow("negative quantity on an invoice") << sale << true << -1.0 << 10.0 << 0.0 << 1.0 << -10.0 << -4.0
                                                         << 0;
    }

    void rowMovements()
    {
        QFETCH(int, code);
        QFETCH(bool, movesGoods);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(double, stock);
        QFETCH(double, turnover);
        QFETCH(double, gain);
        QFETCH(int, operation);
        // The 6 is the cost price the gain is measured against; both currencies are euro, so
        // nothing is converted. Turnover is recomputed from the movement's own quantity and price
        // with a discount of 0, so the row's discount must already be in m.Price.
        const TRowMovement m = RowMovement(code, movesGoods, Row(1, quantity, price, discount), 6, TCurrency::EUR,
                                           TCurrency::EUR);
        QCOMPARE(m.Quantity, stock);
        QCOMPARE(m.Operation, operation);
        QCOMPARE(MovementTurnover(1, m.Quantity, m.Price, 0), turnover);
        QCOMPARE(m.Gain, gain);
    }

    // A leva row of a euro company counts in euro, converted at the fixed rate.
    void rowMovementInTheCompanysCurrency()
    {
        // Two at 9.78 leva is 19.56 leva, expected as 10.00 euro of turnover; less the cost of 2 ×
        // 3.00 that leaves a gain of 4.00.
        const TRowMovement m = RowMovement(StoreCode(TDocType::Invoice, TDocKind::Invoice), true,
                                           Row(1, 2, 9.78), 3, TCurrency::BGN, TCurrency::EUR);
        QCOMPARE(MovementTurnover(1, m.Quantity, m.Price, 0), 10.0);
        QCOMPARE(m.Gain, 4.0);
    }

    // The report's SQL and the detail's arithmetic are one rule.
    void turnoverSqlAgreesWithTheRule()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Чаша"));
        struct TCase
        {
            qint64 docId;
            double quantity, price, discount;
        };
        // Each case is {doc_id, quantity, price, discount}, with positive and -1 document ids,
        // entries and exits, a zero quantity, a negative price and a 25 % discount, so that both
        // forms meet each sign rule.
        const QList<TCase> cases = {{5, -3, 9, 0}, {6, 1, 9, 0}, {7, 0, -4.5, 0}, {-1, -2, 10, 25}, {-1, 0, 7, 0}};
        for (const TCase &c : cases) {
            // Emptying the store before each insert makes the SELECT below return exactly the
            // current case's row.
            d.Exec(QStringLiteral("DELETE FROM store"));
            d.Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, price, "
                                    "discount, unpaid) VALUES (%1, 0, %2, '2026-03-01 10:00:00', %3, 0, %4, %5, 0)")
                         .arg(article)
                         .arg(c.quantity)
                         .arg(c.docId)
                         .arg(c.price)
                         .arg(c.discount));
            // TurnoverSql is an expression over store's columns; evaluated on the single row, it
            // must equal the C++ rule applied to the same values.
            QCOMPARE(d.Float(QStringLiteral("SELECT %1 AS v FROM store").arg(TurnoverSql())),
                     MovementTurnover(c.docId, c.quantity, c.price, c.discount));
        }
    }

    void onlyCompletedMovementsCount_data()
    {
        QTest::addColumn<int>("unpaid");
        QTest::addColumn<double>("quantity");
        // unpaid 0 and 1 count toward stock, so the delivery of 10 is added to the earlier 2; with
        // 2 and 3 it is left out everywhere, stored quantity and day and period sums alike.
        QTest::newRow("paid, completed") << 0 << 12.0;
        QTest::newRow("not paid, completed") << 1 << 12.0;
        QTest::newRow("paid, not completed") << 2 << 2.0;
        QTest::newRow("not paid, not completed") << 3 << 2.0;
    }

    void onlyCompletedMovementsCount()
    {
        QFETCH(int, unpaid);
        QFETCH(double, quantity);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Кабел"));
        // Arguments are article, quantity, price, time and, optionally, unpaid; this first row of
        // 2 counts in every case.
        d.AddManualMovement(article, 2, 1, QStringLiteral("2026-03-01 10:00:00"));
        const qint64 delivery = d.AddManualMovement(article, 10, 1, QStringLiteral("2026-03-02 10:00:00"), unpaid);
        RecomputeCurrentQuantity(article);
        QCOMPARE(CurrentQuantity(article), quantity);
        QCOMPARE(QuantityAt(article, QDate(2026, 3, 2)), quantity);
        QCOMPARE(QuantityInPeriod(article, true, QDate(2026, 3, 1), QDate(2026, 3, 2)), quantity);

        // Once the delivery is marked 0, a new recompute must take it in.
        d.Exec(QStringLiteral("UPDATE store SET unpaid = 0 WHERE id = %1").arg(delivery));
        RecomputeCurrentQuantity(article);
        QCOMPARE(CurrentQuantity(article), 12.0);
    }

    void averagePrice_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<qint64>>("documents"); // 0 for a movement entered by hand
        QTest::addColumn<double>("average");
        // Two deliveries: (10 × 2 + 30 × 3) / 40 = 110 / 40 = 2.75.
        QTest::newRow("two deliveries") << QList<double>{10, 30} << QList<double>{2, 3} << QList<qint64>{0, 0} << 2.75;
        // Only entries are averaged, so the exit at 9 leaves 10 × 2 / 10 = 2.
        QTest::newRow("exits do not count") << QList<double>{10, -5} << QList<double>{2, 9} << QList<qint64>{0, 0} << 2.0;
        QTest::newRow("no deliveries") << QList<double>{-4} << QList<double>{9} << QList<qint64>{0} << 0.0;
        QTest::newRow("no movements") << QList<double>{} << QList<double>{} << QList<qint64>{} << 0.0;
        // The entries' quantities sum to 0, and the expected average is 0 rather than a division
        // by zero.
        QTest::newRow("entries summing to zero") << QList<double>{0} << QList<double>{5} << QList<qint64>{0} << 0.0;
        // The entry with document 12 is the credit note return and is left out, so only 10 at 6
        // counts.
        QTest::newRow("goods returned by a credit note are no delivery")
            << QList<double>{10, 1} << QList<double>{6, 9} << QList<qint64>{0, 12} << 6.0;
    }

    void averagePrice()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(QList<double>, prices);
        QFETCH(QList<qint64>, documents);
        QFETCH(double, average);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Боя"));
        // Starting price_agg at 99 makes the cases that expect 0 prove that the recompute
        // overwrites it even when there is nothing to average.
        d.Exec(QStringLiteral("UPDATE articles SET price_agg = 99 WHERE id = %1").arg(article));
        // Rows of quantity 0 or more become entries (operation 1) with their document; negative
        // rows become exits (operation 0) with doc_id -1.
        for (int i = 0; i < quantities.size(); ++i) {
            // An entry of 0 is still an entry (operation 1).
            d.Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, price, unpaid) "
                                    "VALUES (%1, %2, %3, '2026-03-01 10:00:00', %4, 0, %5, 0)")
                         .arg(article)
                         .arg(quantities[i] >= 0 ? 1 : 0)
                         .arg(quantities[i])
                         .arg(quantities[i] >= 0 ? documents[i] : -1)
                         .arg(prices[i]));
        }
        RecomputeAveragePrice(article);
        QCOMPARE(AveragePrice(article), average);
    }

    void articleWithoutMovementsHasZero()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Нов"));
        // Seeded with 7 so that the recompute must write 0 rather than keep the old value; the
        // check after it requires a non-empty value, so a NULL would fail.
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = 7 WHERE id = %1").arg(article));
        RecomputeCurrentQuantity(article);
        QCOMPARE(CurrentQuantity(article), 0.0);
        QVERIFY(!d.Value(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)).isEmpty());
        QCOMPARE(QuantityAt(article, QDate(2026, 1, 1)), 0.0);
        QCOMPARE(QuantityInPeriod(article, false, QDate(2000, 1, 1), QDate(2100, 1, 1)), 0.0);
    }

    void dayEndsAtMidnight_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("stock");
        // Stock at the end of each day: 20 after the 9th, 15 once the 23:59 exit of the 10th is
        // in, 14 after the midnight exit, which belongs to the 11th.
        QTest::newRow("day before") << QDate(2026, 3, 9) << 20.0;
        QTest::newRow("the day itself") << QDate(2026, 3, 10) << 15.0;
        QTest::newRow("next day") << QDate(2026, 3, 11) << 14.0;
    }

    void dayEndsAtMidnight()
    {
        QFETCH(QDate, day);
        QFETCH(double, stock);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Винт"));
        d.AddManualMovement(article, 20, 1, QStringLiteral("2026-03-09 08:00:00"));
        d.AddManualMovement(article, -5, 1, QStringLiteral("2026-03-10 23:59:00"));
        d.AddManualMovement(article, -1, 1, QStringLiteral("2026-03-11 00:00:00"));
        QCOMPARE(QuantityAt(article, day), stock);
        // The period's both ends are included: the 23:59 exit belongs to its own day only.
        QCOMPARE(QuantityInPeriod(article, true, day, day) + QuantityInPeriod(article, false, day, day),
                 stock - QuantityAt(article, day.addDays(-1)));
        QCOMPARE(QuantityInPeriod(article, true, QDate(2026, 3, 9), QDate(2026, 3, 9)), 20.0);
        // The 10th and the 11th have exits only, so their entries are 0; the exits over all three
        // days are -5 + -1 = -6.
        QCOMPARE(QuantityInPeriod(article, true, QDate(2026, 3, 10), QDate(2026, 3, 11)), 0.0);
        QCOMPARE(QuantityInPeriod(article, false, QDate(2026, 3, 9), QDate(2026, 3, 11)), -6.0);
    }

    void setFormsAgreeWithPerArticleForms()
    {
        OPEN_COMPANY_DATABASE(d);
        // A fixed seed makes the 400 random movements the same on every run, so a failure can be
        // repeated.
        QRandomGenerator random(20260313);
        QList<qint64> articles;
        {
            TTransaction transaction(*DB);
            for (int i = 0; i < 25; ++i)
                articles.append(d.AddArticle(QStringLiteral("Артикул %1").arg(i)));
            const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
            for (int i = 0; i < 400; ++i) {
                // Whole quantities and prices in quarters add up exactly in any order.
                const qint64 article = articles[random.bounded(articles.size() - 3)];
                // Quantities run from -20 to 20, prices from 0.25 to 99.75 in quarters and times
                // over the first 60 days of 2026 to the minute; unpaid from 0 to 3 mixes
                // uncompleted rows in.
                const double quantity = random.bounded(-20, 21);
                const double price = random.bounded(1, 400) / 4.0;
                const QDateTime added = start.addSecs(qint64(random.bounded(60 * 24 * 60)) * 60);
                d.AddManualMovement(article, quantity, price, DbDateTimeText(added), random.bounded(4));
            }
            transaction.Commit();
        }

        // Dates before the first movement, inside the range, and after the last movement.
        for (const QDate &day : {QDate(2025, 12, 31), QDate(2026, 1, 15), QDate(2026, 2, 1), QDate(2026, 3, 31)}) {
            const QHash<qint64, double> all = QuantitiesAt(day);
            // value() gives 0 for an article the set form leaves out, so an omitted article and an
            // explicit 0 both pass.
            for (qint64 article : articles)
                QCOMPARE(all.value(article), QuantityAt(article, day));
        }
        // A whole month, a single day, and a range that covers every movement.
        const QList<QPair<QDate, QDate>> periods = {{QDate(2026, 1, 1), QDate(2026, 1, 31)},
                                                    {QDate(2026, 2, 10), QDate(2026, 2, 10)},
                                                    {QDate(2025, 1, 1), QDate(2027, 1, 1)}};
        for (const auto &[from, to] : periods) {
            for (bool entries : {true, false}) {
                const QHash<qint64, double> all = QuantitiesInPeriod(entries, from, to);
                for (qint64 article : articles)
                    QCOMPARE(all.value(article), QuantityInPeriod(article, entries, from, to));
            }
        }

        QHash<qint64, QPair<double, double>> single;
        for (qint64 article : articles) {
            RecomputeCurrentQuantity(article);
            RecomputeAveragePrice(article);
            single.insert(article, {CurrentQuantity(article), AveragePrice(article)});
        }
        // Every article's stored figures are set to -1, so the whole-table recomputes must rewrite
        // each one, those without movements included.
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = -1, price_agg = -1"));
        RecomputeAllCurrentQuantities();
        RecomputeAllAveragePrices();
        for (qint64 article : articles) {
            QCOMPARE(CurrentQuantity(article), single[article].first);
            QCOMPARE(AveragePrice(article), single[article].second);
        }
        // The last article had no movements, so both forms must give it 0.
        QCOMPARE(CurrentQuantity(articles.last()), 0.0);
        QCOMPARE(AveragePrice(articles.last()), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestStoreLedger)
#include "tst_StoreLedger.moc"
