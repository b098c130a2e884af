/*
 * Checks how date text kept in a company file is read back, once as a point in time and once as a
 * day. Each row binds its text as a query parameter and selects it back unchanged. Both readings
 * are then compared with the expected value. A row whose expected QDateTime is invalid must read
 * back as invalid both ways.
 */
#include "TestEnvironment.h"

#include "db/Query.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QtTest>

// Dates as the local file keeps them: text, read back as a point in time or as a day.
class TestStoredDates : public QObject
{
    Q_OBJECT

private slots:
    void readBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("day") << "2026-03-04" << QDateTime(QDate(2026, 3, 4), QTime(0, 0));
        QTest::newRow("day and time") << "2026-03-04 05:06:07" << QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        QTest::newRow("last second of a day") << "2026-12-31 23:59:59"
                                              << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        // The T separator and milliseconds are read as well as the space form, and the
        // milliseconds are kept.
        QTest::newRow("with T and ms") << "2026-03-04T05:06:07.123"
                                       << QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 123));
        QTest::newRow("no seconds") << "2026-03-04 05:06" << QDateTime(QDate(2026, 3, 4), QTime(5, 6));
        QTest::newRow("no such day") << "2026-02-30" << QDateTime();
        QTest::newRow("no such hour") << "2026-03-04 25:00:00" << QDateTime();
        // The day.month.year form used on screen must be rejected, so stored values have to keep
        // year-month-day order.
        QTest::newRow("shown form is not stored form") << "04.03.2026" << QDateTime();
        QTest::newRow("trailing rubbish") << "2026-03-04 05:06:07x" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void readBack()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, when);
        TTestEnvironment env;
        // A fresh company file in the test root gives the connection a real database to run the
        // statement on.
        const QString path = env.Root() + QStringLiteral("company.vlm");
        CreateCompanyFile(path);
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        db.Query.SetSQL(QStringLiteral("SELECT :value AS value"));
        db.Query.SetParam(QStringLiteral("value"), stored);
        db.Query.Open();
        QCOMPARE(db.Query.FieldAsDateTime(QStringLiteral("value")), when);
        // For the invalid rows when.date() is an invalid QDate, so the day reading must fail as
        // well and not produce some default day.
        QCOMPARE(db.Query.FieldAsDate(QStringLiteral("value")), when.date());
    }
};

QTEST_GUILESS_MAIN(TestStoredDates)
#include "tst_StoredDates.moc"
