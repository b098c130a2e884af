/*
 * Checks UnicodeLike, the pattern matcher behind LIKE in local files. Each data row gives a
 * pattern, a text, an optional escape character and the expected result. The rows cover Cyrillic
 * case folding, % and _, the escape character, and a pattern that needs to move a later % forward.
 * A separate test bounds how long a failing match may take when there are many % signs.
 */
#include "db/SQLiteFunctions.h"

#include <QtTest>

// The LIKE of local files: Cyrillic without regard to case, as on the server.
class TestUnicodeLike : public QObject
{
    Q_OBJECT

private slots:
    void match_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escape");
        QTest::addColumn<bool>("matches");
        QTest::newRow("cyrillic any case") << "%б%" << "Борис" << "" << true;
        QTest::newRow("cyrillic upper pattern") << "БОР%" << "борислав" << "" << true;
        QTest::newRow("prefix only") << "ис%" << "Борис" << "" << false;
        QTest::newRow("suffix") << "%ис" << "Борис" << "" << true;
        QTest::newRow("one character") << "Б_рис" << "Борис" << "" << true;
        QTest::newRow("one character, not two") << "Б_рис" << "Боорис" << "" << false;
        // An empty pattern matches only because the text is also empty.
        QTest::newRow("empty pattern") << "" << "" << "" << true;
        QTest::newRow("only percent") << "%%" << "" << "" << true;
        QTest::newRow("several percents") << "%а%в%д%" << "абвгде" << "" << true;
        QTest::newRow("several percents, wrong order") << "%д%в%" << "абвгде" << "" << false;
        // With "!" as escape, "!%" stands for a literal percent sign, so "100%" matches and "1000"
        // does not.
        QTest::newRow("escaped percent") << "100!%" << "100%" << "!" << true;
        QTest::newRow("escaped percent is literal") << "100!%" << "1000" << "!" << false;
        // An escape character with nothing after it is taken as itself, so "a!" matches the text
        // "a!".
        QTest::newRow("escape last is literal") << "a!" << "a!" << "!" << true;
        // "%ab" first finds "ab" at index 1. The rest, "yabab abc", must then end in "abc", which
        // it does through the last "%".
        QTest::newRow("falls back to the last percent") << "%ab%abc" << "xabyabab abc" << "" << true;
    }

    void match()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, escape);
        QFETCH(bool, matches);
        // A null QChar is passed when the row gives no escape.
        QCOMPARE(UnicodeLike(pattern, text, escape.isEmpty() ? QChar() : escape.front()), matches);
    }

    void manyPercentsDoNotHang()
    {
        // Retrying every "%" at every position would take ages here.
        const QString text(400, QLatin1Char('a'));
        // There are twelve "%a" groups over 400 letters. The first pattern can fail only because
        // no "b" exists, and the second must succeed because of its trailing "%".
        QVERIFY(!UnicodeLike(QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%a%b"), text));
        QVERIFY(UnicodeLike(QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%a%"), text));
    }
};

QTEST_GUILESS_MAIN(TestUnicodeLike)
#include "tst_UnicodeLike.moc"
