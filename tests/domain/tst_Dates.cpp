/*
 * Tests the date and time helpers. Display text uses dd.MM.yyyy and hh:mm:ss, and database text
 * uses ISO order. Parsing is strict and rejects impossible calendar dates. FillDateRange turns a
 * preset index into from and to texts ending at a given day. Every case except todayAndNow passes
 * its own today, so the results do not depend on the clock.
 */
#include "domain/Dates.h"

#include <QTest>

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void formats();
    void parseDate_data();
    void parseDate();
    void validTime_data();
    void validTime();
    void parseDateTime();
    void todayAndNow();
    void dateRange_data();
    void dateRange();
    void unknownPresetLeavesFields();
};

void TestDates::formats()
{
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    QCOMPARE(FormatDate(when.date()), QStringLiteral("05.03.2024"));
    QCOMPARE(FormatTime(when.time()), QStringLiteral("07:08:09"));
    QCOMPARE(FormatTime(QTime(19, 0, 0)), QStringLiteral("19:00:00"));
    QCOMPARE(FormatDateTime(when), QStringLiteral("05.03.2024 07:08:09"));
    QCOMPARE(DbDateText(when.date()), QStringLiteral("2024-03-05"));
    QCOMPARE(DbDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(19, 8, 9))), QStringLiteral("2024-03-05 19:08:09"));
    // An invalid date formats to an empty string.
    QCOMPARE(FormatDate(QDate()), QString());
}

void TestDates::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("full") << "05.03.2024" << QDate(2024, 3, 5);
    // Day and month may have one digit, and surrounding blanks are trimmed. Other separators, a
    // two-digit year or a trailing time are all rejected.
    QTest::newRow("one-digit day and month") << "5.3.2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks around") << " 05.03.2024 " << QDate(2024, 3, 5);
    QTest::newRow("29 February, leap year") << "29.02.2024" << QDate(2024, 2, 29);
    QTest::newRow("29 February, common year") << "29.02.2023" << QDate();
    QTest::newRow("31 April") << "31.04.2024" << QDate();
    QTest::newRow("month 13") << "01.13.2024" << QDate();
    QTest::newRow("ISO order") << "2024-03-05" << QDate();
    QTest::newRow("slashes") << "05/03/2024" << QDate();
    QTest::newRow("two-digit year") << "05.03.24" << QDate();
    QTest::newRow("time attached") << "05.03.2024 10:00:00" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ParseDate(text), date);
    // IsValidDate must agree with ParseDate on every row.
    QCOMPARE(IsValidDate(text), date.isValid());
}

void TestDates::validTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("hh:mm") << "12:30" << true;
    QTest::newRow("midnight") << "00:00" << true;
    QTest::newRow("one-digit hour") << "7:05" << true;
    // Only hours and minutes are accepted; adding seconds makes the text invalid.
    QTest::newRow("with seconds") << "12:30:00" << false;
    QTest::newRow("hour 24") << "24:00" << false;
    QTest::newRow("minute 60") << "12:60" << false;
    QTest::newRow("hour only") << "12" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDates::validTime()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidTime(text), valid);
}

void TestDates::parseDateTime()
{
    QCOMPARE(ParseDateTime(QStringLiteral("05.03.2024 14:07:09")), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // A store movement's time is a typed date joined with the time of day.
    QCOMPARE(ParseDateTime(QStringLiteral("29.02.2024") + QLatin1Char(' ') + QStringLiteral("23:59:59")),
             QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // ParseDateTime needs both the date and a time with seconds, and it checks the date against
    // the calendar.
    QVERIFY(!ParseDateTime(QStringLiteral("05.03.2024")).isValid());
    QVERIFY(!ParseDateTime(QStringLiteral("30.02.2024 10:00:00")).isValid());
}

void TestDates::todayAndNow()
{
    // Reading the date before and after TodayText lets the check pass even if midnight falls
    // between the calls.
    const QDate before = QDate::currentDate();
    const QString today = TodayText();
    QVERIFY(ParseDate(today) == before || ParseDate(today) == QDate::currentDate());
    QVERIFY(QTime::fromString(NowTimeText(), QStringLiteral("hh:mm:ss")).isValid());
    // Eight characters means hh:mm:ss with zero padding.
    QCOMPARE(NowTimeText().size(), 8);
}

void TestDates::dateRange_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    const QDate d(2024, 3, 15);
    // Index 0 clears both fields, and every other preset ends at today.
    QTest::newRow("0 empty") << d << 0 << "" << "";
    QTest::newRow("1 this year") << d << 1 << "01.01.2024" << "15.03.2024";
    QTest::newRow("2 this month") << d << 2 << "01.03.2024" << "15.03.2024";
    QTest::newRow("3 today") << d << 3 << "15.03.2024" << "15.03.2024";
    QTest::newRow("4 one day") << d << 4 << "14.03.2024" << "15.03.2024";
    QTest::newRow("5 two days") << d << 5 << "13.03.2024" << "15.03.2024";
    QTest::newRow("6 three days") << d << 6 << "12.03.2024" << "15.03.2024";
    QTest::newRow("7 a week") << d << 7 << "09.03.2024" << "15.03.2024";
    QTest::newRow("8 ten days") << d << 8 << "06.03.2024" << "15.03.2024";
    QTest::newRow("9 a month") << d << 9 << "15.02.2024" << "15.03.2024";
    QTest::newRow("10 three months") << d << 10 << "15.12.2023" << "15.03.2024";
    QTest::newRow("11 six months") << d << 11 << "15.09.2023" << "15.03.2024";
    QTest::newRow("12 a year") << d << 12 << "15.03.2023" << "15.03.2024";
    // Preset 13 covers the whole previous calendar month, including a leap February and the step
    // back into the previous year from January.
    QTest::newRow("13 previous month, leap year") << d << 13 << "01.02.2024" << "29.02.2024";
    QTest::newRow("13 previous month") << QDate(2023, 3, 15) << 13 << "01.02.2023" << "28.02.2023";
    QTest::newRow("13 in January") << QDate(2024, 1, 15) << 13 << "01.12.2023" << "31.12.2023";
    // Day steps cross the year boundary: 1 January minus one day is 31 December of the year
    // before.
    QTest::newRow("4 across the year") << QDate(2024, 1, 1) << 4 << "31.12.2023" << "01.01.2024";
    // Month steps keep the day of the month and clamp it when the target month is shorter. One
    // month back from 31 March gives 29 February 2024, and six months back gives 30 September.
    QTest::newRow("9 from 31 March") << QDate(2024, 3, 31) << 9 << "29.02.2024" << "31.03.2024";
    QTest::newRow("11 from 31 March") << QDate(2024, 3, 31) << 11 << "30.09.2023" << "31.03.2024";
    // A year back from 29 February lands on 28 February.
    QTest::newRow("12 from 29 February") << QDate(2024, 2, 29) << 12 << "28.02.2023" << "29.02.2024";
}

void TestDates::dateRange()
{
    QFETCH(QDate, today);
    QFETCH(int, index);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Starting from x and y proves that FillDateRange writes both fields, even when the value it
    // writes is empty.
    QString gotFrom = QStringLiteral("x");
    QString gotTo = QStringLiteral("y");
    FillDateRange(index, gotFrom, gotTo, today);
    QCOMPARE(gotFrom, from);
    QCOMPARE(gotTo, to);
}

void TestDates::unknownPresetLeavesFields()
{
    // -1 and 14 lie outside the presets 0 to 13, so both fields keep what they held.
    for (int index : {-1, 14}) {
        QString from = QStringLiteral("01.01.2020");
        QString to = QStringLiteral("02.01.2020");
        FillDateRange(index, from, to, QDate(2024, 3, 15));
        QCOMPARE(from, QStringLiteral("01.01.2020"));
        QCOMPARE(to, QStringLiteral("02.01.2020"));
    }
}

QTEST_APPLESS_MAIN(TestDates)
#include "tst_Dates.moc"
