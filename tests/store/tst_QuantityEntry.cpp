/*
 * Exercises hand-entered store movements from input to ledger: TQuantityEntry checks and prices a
 * TQuantityInput, turns it into a TQuantityObject with Movement and writes it with Save, and
 * TStoreMovements then loads, totals, styles, labels, classifies and deletes the stored rows. The
 * static helpers build the inputs and movements and read single columns back. Tests that touch
 * data open a fresh company database with OPEN_COMPANY_DATABASE and reach it through the global
 * DB. Because initTestCase_data adds the back-end rows, every test runs once per back end.
 */
#include "CompanyEnvironment.h"

#include "app/Errors.h"
#include "domain/Formats.h"
#include "store/QuantityEntry.h"
#include "store/StoreMovements.h"

#include <QtTest>

using TDb = TCompanyDatabase;

// Deliveries and write-offs entered by hand: checks, stored values, the ledger figures that
// follow, and the rules of the movement list, on a local file and on the server.
class TestQuantityEntry : public QObject
{
    Q_OBJECT

    static TQuantityInput Delivery(const QString &quantity, const QString &price)
    {
        // Fixes the date and time so the stored "added" column can be compared exactly later; the
        // discount is "0", so only the write-off helper varies it.
        TQuantityInput input;
        input.Entry = true;
        input.Date = QStringLiteral("12.03.2026");
        input.Time = QStringLiteral("10:15");
        input.Quantity = quantity;
        input.Price = price;
        input.Discount = QStringLiteral("0");
        return input;
    }

    // Starts from Delivery so date, time, quantity and price match, then turns it into a write-off
    // and sets the discount and the paid and finished flags, which Save turns into the unpaid
    // code.
    static TQuantityInput WriteOff(const QString &quantity, const QString &price, bool paid = true,
                                   bool finished = true, const QString &discount = QStringLiteral("0"))
    {
        TQuantityInput input = Delivery(quantity, price);
        input.Entry = false;
        input.Discount = discount;
        input.Paid = paid;
        input.Finished = finished;
        return input;
    }

    // A new movement of the article as the store window starts it.
    static TQuantityObject Fresh(qint64 article, bool entry, double salePrice = 0, double deliveryPrice = 0)
    {
        // Direction 1 marks a delivery and 0 a write-off; PriceBase carries the delivery price
        // that a write-off's gain is figured from.
        TQuantityObject m;
        m.ArticleID = article;
        m.Direction = entry ? 1 : 0;
        m.Price = salePrice;
        m.PriceBase = deliveryPrice;
        return m;
    }

    // Passes the same article name to Save whatever the article, so the log lines the tests filter
    // on always mention it. The tests then read the row id from the returned movement.
    static TQuantityObject Enter(qint64 article, const TQuantityInput &input, double deliveryPrice = 0)
    {
        TQuantityObject m = TQuantityEntry::Movement(Fresh(article, input.Entry, 0, deliveryPrice), input);
        TQuantityEntry::Save(*DB, m, input, QStringLiteral("Лампа"));
        return m;
    }

    // Builds the query with arg(), so the column must be a real column name; the result is read as
    // a number.
    static double Article(const QString &column, qint64 article)
    {
        return TDb::Float(QStringLiteral("SELECT %1 AS v FROM articles WHERE id = %2").arg(column).arg(article));
    }

    static QString Stored(const QString &column, qint64 id)
    {
        return TDb::Value(QStringLiteral("SELECT %1 AS v FROM store WHERE id = %2").arg(column).arg(id));
    }

private slots:
    // The expected sums such as "7.50" and prices such as "3.50" are written with a dot, so the
    // separator is set to match before any test runs.
    void initTestCase() { SetDecimalSeparator(QLatin1Char('.')); }
    // Gives every test one run per back end, the local file and the server.
    void initTestCase_data() { AddBackendRows(); }

    // Each row makes the fields before the tested one valid and leaves every later field bad too,
    // so the field and message reported show which check comes first; for example the "date" row
    // has both a bad date and a bad time and must name the date. The last row shows one-digit day
    // and month are accepted.
    void badInputIsRefusedInOrder_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("date") << "31.02.2026" << "25:00" << "x" << "x" << "Моля въведете валидна дата!"
                              << int(TQuantityField::Date);
        QTest::newRow("time") << "01.02.2026" << "25:00" << "x" << "x" << "Моля въведете валиден час!"
                              << int(TQuantityField::Time);
        QTest::newRow("quantity") << "01.02.2026" << "23:59" << "1,5" << "x" << "Моля въведете валидно количество!"
                                  << int(TQuantityField::Quantity);
        // An empty quantity is refused with the same message as an unreadable one.
        QTest::newRow("empty quantity") << "01.02.2026" << "00:00" << "" << "1" << "Моля въведете валидно количество!"
                                        << int(TQuantityField::Quantity);
        QTest::newRow("price") << "01.02.2026" << "12:00" << "2" << "abc" << "Моля въведете валидна цена!"
                               << int(TQuantityField::Price);
        QTest::newRow("all good") << "1.2.2026" << "12:00" << "2" << "3.50" << "" << int(TQuantityField::None);
    }

    void badInputIsRefusedInOrder()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(int, field);
        TQuantityInput input = Delivery(quantity, price);
        input.Date = date;
        input.Time = time;
        // The call passes the input, whether the movement is new, and the stock on hand, here 100,
        // so no stock question interferes with the field checks.
        const TQuantityCheck check = TQuantityEntry::Check(input, true, 100);
        QCOMPARE(check.Message, message);
        QCOMPARE(int(check.Field), field);
    }

    // The stock question is asked only when a new write-off takes more than the stock: 8 of 5
    // asks, exactly 5 of 5 does not, and an edited write-off or any delivery never asks in these
    // rows.
    void stockQuestionOnlyForNewWriteOffsAboveStock_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("asks");
        QTest::newRow("new write-off above") << false << true << "8" << true;
        QTest::newRow("new write-off of all") << false << true << "5" << false;
        QTest::newRow("edited write-off above") << false << false << "8" << false;
        QTest::newRow("new delivery") << true << true << "8" << false;
    }

    void stockQuestionOnlyForNewWriteOffsAboveStock()
    {
        QFETCH(bool, entry);
        QFETCH(bool, isNew);
        QFETCH(QString, quantity);
        QFETCH(bool, asks);
        TQuantityInput input = entry ? Delivery(quantity, QStringLiteral("1")) : WriteOff(quantity, QStringLiteral("1"));
        // The third argument is the stock on hand, 5 for every row.
        QCOMPARE(TQuantityEntry::Check(input, isNew, 5).AskStock, asks);
    }

    // Sum is quantity times price and Total takes the discount percent off a write-off only: 3 ×
    // 2.50 = 7.50, and 10 % off gives 6.75. An unreadable quantity counts as zero, an unreadable
    // discount counts as none but sets DiscountValid false, and 0.125 shows as 0.13.
    void sumsCountNonNumbersAsZero_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("discountValid");
        QTest::newRow("write-off") << false << "3" << "2.50" << "10" << "7.50" << "6.75" << true;
        QTest::newRow("delivery ignores discount") << true << "3" << "2.50" << "10" << "7.50" << "7.50" << true;
        QTest::newRow("bad quantity") << false << "x" << "2.50" << "0" << "0.00" << "0.00" << true;
        QTest::newRow("bad discount") << false << "2" << "1.25" << "1..2" << "2.50" << "2.50" << false;
        QTest::newRow("half a cent rounds up") << false << "1" << "0.125" << "0" << "0.13" << "0.13" << true;
    }

    void sumsCountNonNumbersAsZero()
    {
        QFETCH(bool, entry);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, sum);
        QFETCH(QString, total);
        QFETCH(bool, discountValid);
        TQuantityInput input = entry ? Delivery(quantity, price) : WriteOff(quantity, price, true, true, discount);
        // Sets the discount again so the delivery row carries the discount too, which proves
        // deliveries ignore it.
        input.Discount = discount;
        const TQuantitySums sums = TQuantityEntry::Sums(input);
        QCOMPARE(FormatFixed2(sums.Sum), sum);
        QCOMPARE(FormatFixed2(sums.Total), total);
        QCOMPARE(sums.DiscountValid, discountValid);
    }

    // Checks each stored column against its code: the delivery is stored with operation 1, its
    // supplier and doc_id 0; the write-off with operation 0, a negative quantity, unpaid 1 for not
    // paid but finished, doc_id -1 and price_base 6. Its gain is (10 − 6) × 3 with half off, 6.
    void newMovementsFollowTheCodesTable()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"), 6);
        const qint64 supplier = d.Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Доставчик')"));
        TQuantityInput in = Delivery(QStringLiteral("10"), QStringLiteral("2"));
        in.SupplierID = supplier;
        const TQuantityObject delivery = Enter(article, in);
        const TQuantityObject writeOff = Enter(article, WriteOff(QStringLiteral("3"), QStringLiteral("10"), false, true,
                                                                 QStringLiteral("50")), 6);

        const QStringList columns = {"operation", "quantity", "price", "discount", "unpaid", "supplier_id", "doc_id",
                                     "doc_type", "doc_number", "price_base", "gain"};
        const QList<QStringList> expected = {{"1", "10", "2", "0", "0", QString::number(supplier), "0", "0", "0", "0", "0"},
                                             {"0", "-3", "10", "50", "1", "0", "-1", "0", "0", "6", "6"}};
        const QList<qint64> ids = {delivery.ID, writeOff.ID};
        for (int i = 0; i < ids.size(); ++i) {
            for (int c = 0; c < columns.size(); ++c)
                QCOMPARE(QString::number(Stored(columns[c], ids[i]).toDouble()), expected[i][c]);
        }
        // Only the first 16 characters, date and minutes, are compared, since the input had no
        // seconds.
        QCOMPARE(d.Value(QStringLiteral("SELECT added AS v FROM store WHERE id = %1").arg(delivery.ID)).left(16),
                 QStringLiteral("2026-03-12 10:15"));
        // Stock is 10 − 3 = 7, while the average price stays at the one delivery's 2: the
        // write-off does not enter it.
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), 7.0);
        QCOMPARE(Article(QStringLiteral("price_agg"), article), 2.0);
        // Each save writes one log line naming the article, and the last one reads as the
        // write-off of 3 at a unit price of 10.
        QCOMPARE(d.env.LogLines().filter(QStringLiteral("за артикул Лампа")).size(), 2);
        QVERIFY(d.env.LogLines().last().endsWith(QStringLiteral("Изписване  за артикул Лампа: - 3 бр. на ед. цена: 10")));
    }

    // The unpaid code is 1 for not paid plus 2 for not finished, giving 0 to 3. An unfinished
    // write-off leaves the stock at 10, while a finished one lowers it to 10 − 4 = 6.
    void unpaidCodesOfWriteOffs_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("unpaid");
        QTest::addColumn<double>("quantity");
        QTest::newRow("paid, finished") << true << true << 0 << 6.0;
        QTest::newRow("not paid, finished") << false << true << 1 << 6.0;
        QTest::newRow("paid, not finished") << true << false << 2 << 10.0;
        QTest::newRow("neither") << false << false << 3 << 10.0;
    }

    void unpaidCodesOfWriteOffs()
    {
        QFETCH(bool, paid);
        QFETCH(bool, finished);
        QFETCH(int, unpaid);
        QFETCH(double, quantity);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Стол"));
        Enter(article, Delivery(QStringLiteral("10"), QStringLiteral("3")));
        const TQuantityObject m = Enter(article, WriteOff(QStringLiteral("4"), QStringLiteral("5"), paid, finished));
        QCOMPARE(Stored(QStringLiteral("unpaid"), m.ID).toInt(), unpaid);
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), quantity);
    }

    // The average delivery price is weighted by quantity: (10 × 2 + 30 × 3) / 40 = 2.75.
    void averagePriceFollowsDeliveries()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Маса"));
        Enter(article, Delivery(QStringLiteral("10"), QStringLiteral("2")));
        const TQuantityObject second = Enter(article, Delivery(QStringLiteral("30"), QStringLiteral("3")));
        QCOMPARE(Article(QStringLiteral("price_agg"), article), 2.75);

        // Editing the second delivery to 10 units at 4.00 gives (20 + 40) / 20.
        TQuantityObject edited = second;
        const TQuantityInput input = Delivery(QStringLiteral("10"), QStringLiteral("4"));
        // Movement keeps the saved movement's ID, so Save updates that row instead of adding one,
        // as the next comparison checks.
        edited = TQuantityEntry::Movement(edited, input);
        TQuantityEntry::Save(*DB, edited, input, QStringLiteral("Маса"));
        QCOMPARE(edited.ID, second.ID);
        QCOMPARE(Article(QStringLiteral("price_agg"), article), 3.0);
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), 20.0);

        // Deleting the edited delivery leaves only the first: the average falls back to 2, the
        // stock to 10, and one store row remains.
        QVERIFY(TStoreMovements::Delete(*DB, edited).Ok);
        QCOMPARE(Article(QStringLiteral("price_agg"), article), 2.0);
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), 10.0);
        QCOMPARE(d.Count(QStringLiteral("store")), 1);
    }

    // A write-off keeps the delivery price it was entered with: the first gain is (10 − 6) × 3 =
    // 12, and after the article's price_base becomes 9 the edit still uses 6: (11 − 6) × 4 × 0.75
    // = 15.
    void editedWriteOffKeepsItsDeliveryPriceForTheGain()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Шкаф"), 6);
        TQuantityObject m = Enter(article, WriteOff(QStringLiteral("3"), QStringLiteral("10")), 6);
        QCOMPARE(Stored(QStringLiteral("gain"), m.ID).toDouble(), 12.0);
        // The article's delivery price changes later; the movement keeps the one of its entry.
        d.Exec(QStringLiteral("UPDATE articles SET price_base = 9 WHERE id = %1").arg(article));
        const TQuantityInput input = WriteOff(QStringLiteral("4"), QStringLiteral("11"), true, true, QStringLiteral("25"));
        m = TQuantityEntry::Movement(m, input);
        TQuantityEntry::Save(*DB, m, input, QStringLiteral("Шкаф"));
        QCOMPARE(Stored(QStringLiteral("price_base"), m.ID).toDouble(), 6.0);
        QCOMPARE(Stored(QStringLiteral("gain"), m.ID).toDouble(), 15.0);
        QCOMPARE(Stored(QStringLiteral("doc_id"), m.ID).toInt(), -1);
        // With no delivery at all the stock goes negative, to −4, instead of being refused.
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), -4.0);
    }

    // A trigger makes the recompute of the article fail after the insert; the test requires Save
    // to throw, leave the movement's ID at 0, keep the one earlier store row and stock 10, and add
    // no log line.
    void failedSaveWritesNothing()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"), 6);
        Enter(article, Delivery(QStringLiteral("10"), QStringLiteral("2")));
        // The recompute after the insert fails: the insert must go too.
        d.Exec(DB->IsMySQL() ? QStringLiteral("CREATE TRIGGER fail_articles BEFORE UPDATE ON articles FOR EACH ROW "
                                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected'")
                               : QStringLiteral("CREATE TRIGGER fail_articles BEFORE UPDATE ON articles "
                                                "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        TQuantityInput input = Delivery(QStringLiteral("5"), QStringLiteral("4"));
        TQuantityObject m = TQuantityEntry::Movement(Fresh(article, true), input);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TQuantityEntry::Save(*DB, m, input, QStringLiteral("Лампа")));
        QCOMPARE(m.ID, qint64(0));
        QCOMPARE(d.Count(QStringLiteral("store")), 1);
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), 10.0);
        QCOMPARE(d.env.LogLines().filter(QStringLiteral("за артикул")).size(), 1);
    }

    // Stock sums the listed movements: 10 + 5 − 3 = 12. The later −2 is added with code 2, a not
    // finished movement, so it is listed but leaves the stock at 12.
    void stockOfTheListedMovements()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        d.AddManualMovement(article, 10, 2, QStringLiteral("2026-03-01 09:00:00"));
        d.AddManualMovement(article, 5, 2, QStringLiteral("2026-03-02 09:00:00"));
        d.AddManualMovement(article, -3, 4, QStringLiteral("2026-03-03 09:00:00"));
        QList<TStoreMovement> rows = TStoreMovements::Load(*DB, article);
        QCOMPARE(TStoreMovements::Stock(rows), 12.0);

        const qint64 late = d.AddManualMovement(article, -2, 4, QStringLiteral("2026-03-04 09:00:00"), 2);
        rows = TStoreMovements::Load(*DB, article);
        QCOMPARE(rows.size(), 4);
        // Load lists the newest movement first, here the one added last.
        QCOMPARE(rows.first().Movement.ID, late); // newest first
        QCOMPARE(TStoreMovements::Stock(rows), 12.0);
        const TMovementStyle style = TStoreMovements::Style(rows.first().Movement);
        QCOMPARE(style.Color, QColor(Qt::red));
        QVERIFY(style.Bold);
        QVERIFY(!style.Italic);
        // The texts are date and time, direction mark, quantity without its sign, unit price, sum,
        // discount, total after discount, and two trailing cells.
        QCOMPARE(TStoreMovements::Texts(rows.first()),
                 QStringList({"04.03.2026 09:00:00", "-", "2", "4.00", "8.00", "0 %", "8.00", "-", ""}));
    }

    // A delivery is green and plain and a paid write-off dark red; not paid adds bold and italic;
    // not finished turns it bright red and bold without italic, and that wins when both flags are
    // set.
    void rowStyles_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("notPaid");
        QTest::addColumn<bool>("notFinished");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("delivery") << 1 << false << false << QColor(10, 100, 0) << false << false;
        QTest::newRow("write-off") << 0 << false << false << QColor(200, 0, 0) << false << false;
        QTest::newRow("not paid") << 0 << true << false << QColor(200, 0, 0) << true << true;
        QTest::newRow("not finished") << 0 << false << true << QColor(255, 0, 0) << true << false;
        QTest::newRow("neither") << 0 << true << true << QColor(255, 0, 0) << true << false;
    }

    void rowStyles()
    {
        QFETCH(int, direction);
        QFETCH(bool, notPaid);
        QFETCH(bool, notFinished);
        QFETCH(QColor, color);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // Only direction and the two flags are set, so the style cannot depend on any other field.
        TQuantityObject m;
        m.Direction = direction;
        m.NotPaid = notPaid;
        m.NotCompleted = notFinished;
        const TMovementStyle style = TStoreMovements::Style(m);
        QCOMPARE(style.Color, color);
        QCOMPARE(style.Bold, bold);
        QCOMPARE(style.Italic, italic);
    }

    // A movement whose doc_id names an existing invoice belongs to that document, one whose doc_id
    // names no invoice row has lost its document, and the manual delivery is manual. The sales are
    // inserted as raw rows, so the stock is set by hand.
    void documentMovements()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        const qint64 invoice = d.Insert(QStringLiteral("INSERT INTO invoices (doc_number) VALUES ('12')"));
        d.AddManualMovement(article, 10, 2, QStringLiteral("2026-03-01 09:00:00"));
        const auto sale = [&](qint64 doc, int code, const QString &day) {
            return d.Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, "
                                           "doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                           "(%1, 0, -2, '%2', %3, %4, 12, 0, 5, 0, 0, 0)")
                                .arg(article)
                                .arg(day)
                                .arg(doc)
                                .arg(code));
        };
        sale(invoice, 0, QStringLiteral("2026-03-02 09:00:00"));
        sale(invoice + 100, 2, QStringLiteral("2026-03-03 09:00:00"));
        // Raw inserts bypass any recompute, so the stock is set to 10 − 2 − 2 = 6 by hand.
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = 6 WHERE id = %1").arg(article));

        // Newest first: row 0 is the sale with the missing document, row 1 the invoice's sale, row
        // 2 the manual delivery.
        const QList<TStoreMovement> rows = TStoreMovements::Load(*DB, article);
        const TQuantityObject &vanished = rows[0].Movement;
        const TQuantityObject &existing = rows[1].Movement;
        // The document number shows padded to ten digits.
        QCOMPARE(TStoreMovements::Texts(rows[1])[7], QStringLiteral("0000000012"));
        QCOMPARE(TStoreMovements::Owner(*DB, existing), TMovementOwner::Document);
        QCOMPARE(TStoreMovements::Owner(*DB, rows[2].Movement), TMovementOwner::Manual);
        QCOMPARE(TStoreMovements::Owner(*DB, vanished), TMovementOwner::VanishedDocument);

        // A movement that belongs to a document cannot be deleted here: the outcome fails with
        // kDocumentMovementDelete and all three rows stay.
        const TOutcome refused = TStoreMovements::Delete(*DB, existing);
        QVERIFY(!refused.Ok);
        QCOMPARE(refused.Message, kDocumentMovementDelete);
        QCOMPARE(d.Count(QStringLiteral("store")), 3);

        // RemoveOrphan deletes the orphan and recomputes the stock: 6 + 2 = 8.
        TStoreMovements::RemoveOrphan(*DB, vanished);
        QCOMPARE(d.Count(QStringLiteral("store")), 2);
        QCOMPARE(Article(QStringLiteral("current_quantity"), article), 8.0);
    }

    // Codes 0, 4 and 5 all map to an invoice and 3 to a protocol, given a non-zero DocumentID.
    void creditNoteMovementsBelongToInvoices()
    {
        TQuantityObject m;
        m.DocumentID = 5;
        for (int code : {0, 4, 5}) {
            m.DocumentType = code;
            QCOMPARE(TStoreMovements::DocumentType(m), std::optional<TDocType>(TDocType::Invoice));
        }
        m.DocumentType = 3;
        QCOMPARE(TStoreMovements::DocumentType(m), std::optional<TDocType>(TDocType::Protocol));
    }
};

// No widgets are needed, so the test runs without a GUI application; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQuantityEntry)
#include "tst_QuantityEntry.moc"
