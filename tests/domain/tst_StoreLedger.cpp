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
        return TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article));
    }

    static double AveragePrice(qint64 article)
    {
        return TCompanyDatabase::Float(QStringLiteral("SELECT price_agg AS v FROM articles WHERE id = %1").arg(article));
    }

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
    void initTestCase_data() { AddBackendRows(); }

    void creditNoteReturnsGoods()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"), 6);
        const QDateTime now = QDateTime::currentDateTime();
        WriteRowMovement(*DB, StoreCode(TDocType::Invoice, TDocKind::Invoice), 1, QStringLiteral("0000000001"), Row(article, 5, 10), now);
        QCOMPARE(CurrentQuantity(article), -5.0);
        WriteRowMovement(*DB, StoreCode(TDocType::Invoice, TDocKind::CreditNote), 2, QStringLiteral("0000000002"), Row(article, 2, 10), now);
        QCOMPARE(CurrentQuantity(article), -3.0);

        for (const auto &[column, values] : QList<QPair<QString, QStringList>>{{"operation", {"0", "1"}},
                                                                     {"quantity", {"-5", "2"}},
                                                                     {"doc_type", {"0", "4"}},
                                                                     {"doc_id", {"1", "2"}},
                                                                     {"doc_number", {"1", "2"}}})
            QCOMPARE(d.Column(QStringLiteral("SELECT %1 AS v FROM store ORDER BY id").arg(column)), values);
        QCOMPARE(d.Count(QStringLiteral("store WHERE unpaid = 0")), 2);
    }

    void gainLeavesTheDiscountOut()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Стол"), 6);
        WriteRowMovement(*DB, StoreCode(TDocType::Protocol, TDocKind::Invoice), 4, QStringLiteral("4"), Row(article, 3, 10, 50), QDateTime::currentDateTime());
        QCOMPARE(d.Float(QStringLiteral("SELECT gain AS v FROM store")), 12.0);
        QCOMPARE(d.Float(QStringLiteral("SELECT price_base AS v FROM store")), 6.0);
        QCOMPARE(d.Float(QStringLiteral("SELECT discount AS v FROM store")), 50.0);
    }

    void rowsThatMoveGoods_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("article");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("moves");
        QTest::newRow("invoice row") << 0 << qint64(3) << 10.0 << true;
        QTest::newRow("free text row") << 0 << qint64(0) << 10.0 << false;
        QTest::newRow("negative invoice price") << 0 << qint64(3) << -1.0 << true;
        QTest::newRow("credit note row") << 4 << qint64(3) << 10.0 << true;
        QTest::newRow("credit note, price below 0") << 4 << qint64(3) << -0.01 << false;
        QTest::newRow("credit note, price 0") << 4 << qint64(3) << 0.0 << true;
    }

    void rowsThatMoveGoods()
    {
        QFETCH(int, code);
        QFETCH(qint64, article);
        QFETCH(double, price);
        QFETCH(bool, moves);
        QCOMPARE(RowMovesGoods(code, Row(article, 1, price)), moves);
    }

    void onlyCompletedMovementsCount_data()
    {
        QTest::addColumn<int>("unpaid");
        QTest::addColumn<double>("quantity");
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
        d.AddManualMovement(article, 2, 1, QStringLiteral("2026-03-01 10:00:00"));
        const qint64 delivery = d.AddManualMovement(article, 10, 1, QStringLiteral("2026-03-02 10:00:00"), unpaid);
        RecomputeCurrentQuantity(article);
        QCOMPARE(CurrentQuantity(article), quantity);
        QCOMPARE(QuantityAt(article, QDate(2026, 3, 2)), quantity);
        QCOMPARE(QuantityInPeriod(article, true, QDate(2026, 3, 1), QDate(2026, 3, 2)), quantity);

        d.Exec(QStringLiteral("UPDATE store SET unpaid = 0 WHERE id = %1").arg(delivery));
        RecomputeCurrentQuantity(article);
        QCOMPARE(CurrentQuantity(article), 12.0);
    }

    void averagePrice_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<double>("average");
        QTest::newRow("two deliveries") << QList<double>{10, 30} << QList<double>{2, 3} << 2.75;
        QTest::newRow("exits do not count") << QList<double>{10, -5} << QList<double>{2, 9} << 2.0;
        QTest::newRow("no deliveries") << QList<double>{-4} << QList<double>{9} << 0.0;
        QTest::newRow("no movements") << QList<double>{} << QList<double>{} << 0.0;
        QTest::newRow("entries summing to zero") << QList<double>{0} << QList<double>{5} << 0.0;
    }

    void averagePrice()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(QList<double>, prices);
        QFETCH(double, average);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Боя"));
        d.Exec(QStringLiteral("UPDATE articles SET price_agg = 99 WHERE id = %1").arg(article));
        for (int i = 0; i < quantities.size(); ++i) {
            // An entry of 0 is still an entry (operation 1).
            d.Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, price, unpaid) "
                                    "VALUES (%1, %2, %3, '2026-03-01 10:00:00', %4, 0, %5, 0)")
                         .arg(article)
                         .arg(quantities[i] >= 0 ? 1 : 0)
                         .arg(quantities[i])
                         .arg(quantities[i] >= 0 ? 0 : -1)
                         .arg(prices[i]));
        }
        RecomputeAveragePrice(article);
        QCOMPARE(AveragePrice(article), average);
    }

    void articleWithoutMovementsHasZero()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Нов"));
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
        QCOMPARE(QuantityInPeriod(article, true, QDate(2026, 3, 10), QDate(2026, 3, 11)), 0.0);
        QCOMPARE(QuantityInPeriod(article, false, QDate(2026, 3, 9), QDate(2026, 3, 11)), -6.0);
    }

    void setFormsAgreeWithPerArticleForms()
    {
        OPEN_COMPANY_DATABASE(d);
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
                const double quantity = random.bounded(-20, 21);
                const double price = random.bounded(1, 400) / 4.0;
                const QDateTime added = start.addSecs(qint64(random.bounded(60 * 24 * 60)) * 60);
                d.AddManualMovement(article, quantity, price, DbDateTimeText(added), random.bounded(4));
            }
            transaction.Commit();
        }

        for (const QDate &day : {QDate(2025, 12, 31), QDate(2026, 1, 15), QDate(2026, 2, 1), QDate(2026, 3, 31)}) {
            const QHash<qint64, double> all = QuantitiesAt(day);
            for (qint64 article : articles)
                QCOMPARE(all.value(article), QuantityAt(article, day));
        }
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
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = -1, price_agg = -1"));
        RecomputeAllCurrentQuantities();
        RecomputeAllAveragePrices();
        for (qint64 article : articles) {
            QCOMPARE(CurrentQuantity(article), single[article].first);
            QCOMPARE(AveragePrice(article), single[article].second);
        }
        QCOMPARE(CurrentQuantity(articles.last()), 0.0);
        QCOMPARE(AveragePrice(articles.last()), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestStoreLedger)
#include "tst_StoreLedger.moc"
