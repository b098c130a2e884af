/*
 * Checks how sums and whole numbers are spelled out in Bulgarian and English words. The amounts
 * rows drive AmountInWords, which rounds a sum to two decimals, spells the whole part in words and
 * prints the fraction as digits. The numbers rows drive NumberInWords directly, in masculine,
 * feminine or neuter forms. AmountInWords reads the global SysSettings to know how many zeros an
 * exact zero prints, so init restores fresh settings before each test runs. The last test sweeps
 * numbers across the whole spelled range and checks only the spacing.
 */
#include "app/SystemSettings.h"
#include "domain/UtilsDigits.h"

#include <QTest>

#include <limits>

class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void amounts_data();
    void amounts();
    void numbers_data();
    void numbers();
    void feminineAndNeuter();
    void zeroFollowsMoneyDecimals_data();
    void zeroFollowsMoneyDecimals();
    void currencyWordsAndGender_data();
    void currencyWordsAndGender();
    void noStrayBlanks();
};

void TestAmountInWords::init()
{
    // Assigning a default TSystemSettings undoes the currency_decimals set by
    // zeroFollowsMoneyDecimals, so no test or row inherits a decimals count left by an earlier
    // one.
    SysSettings = TSystemSettings();
}

void TestAmountInWords::amounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("bulgarian");
    QTest::addColumn<QString>("english");

    // Only an exact zero spells its zero whole part and pads the fraction to the money decimals,
    // which gives two zeros with default settings. Other fractions print without a leading zero,
    // so 1.05 gives 5 ст.
    QTest::newRow("0") << 0.0 << "нула лв. и 00 ст." << "zero leva (BGN) and 00 stotinki";
    // A whole part of zero is left out entirely, so a sum under one unit prints the fraction
    // alone.
    QTest::newRow("0.50") << 0.50 << "50 ст." << "50 stotinki";
    QTest::newRow("1.05") << 1.05 << "един лв. и 5 ст." << "one leva (BGN) and 5 stotinki";
    // The sign is dropped: -5 and -0.5 spell the same as 5 and 0.5.
    QTest::newRow("-5") << -5.0 << "пет лв. и 0 ст." << "five leva (BGN) and 0 stotinki";
    QTest::newRow("-0.5") << -0.5 << "50 ст." << "50 stotinki";
    QTest::newRow("12") << 12.0 << "дванадесет лв. и 0 ст." << "twelve leva (BGN) and 0 stotinki";
    QTest::newRow("21") << 21.0 << "двадесет и един лв. и 0 ст." << "twenty one leva (BGN) and 0 stotinki";
    // In Bulgarian only the last gap takes и. For 120 it sits before the tens; for 125 it moves
    // between the tens and the ones.
    QTest::newRow("120") << 120.0 << "сто и двадесет лв. и 0 ст." << "one hundred and twenty leva (BGN) and 0 stotinki";
    QTest::newRow("125") << 125.0 << "сто двадесет и пет лв. и 0 ст."
                         << "one hundred and twenty five leva (BGN) and 0 stotinki";
    QTest::newRow("400") << 400.0 << "четиристотин лв. и 0 ст." << "four hundred leva (BGN) and 0 stotinki";
    QTest::newRow("1 000") << 1000.0 << "хиляда лв. и 0 ст." << "one thousand leva (BGN) and 0 stotinki";
    QTest::newRow("1 005") << 1005.0 << "хиляда и пет лв. и 0 ст." << "one thousand and five leva (BGN) and 0 stotinki";
    QTest::newRow("1 098") << 1098.0 << "хиляда деветдесет и осем лв. и 0 ст."
                           << "one thousand and ninety eight leva (BGN) and 0 stotinki";
    QTest::newRow("1 099") << 1099.0 << "хиляда деветдесет и девет лв. и 0 ст."
                           << "one thousand and ninety nine leva (BGN) and 0 stotinki";
    QTest::newRow("3 000") << 3000.0 << "три хиляди лв. и 0 ст." << "three thousand leva (BGN) and 0 stotinki";
    // Thousands are counted in the feminine, so 21 000 uses една where 21 units use един.
    QTest::newRow("21 000") << 21000.0 << "двадесет и една хиляди лв. и 0 ст."
                            << "twenty one thousand leva (BGN) and 0 stotinki";
    QTest::newRow("101 000") << 101000.0 << "сто и една хиляди лв. и 0 ст."
                             << "one hundred and one thousand leva (BGN) and 0 stotinki";
    // Millions are masculine, so the count is един, and the final group is joined with и.
    QTest::newRow("1 000 001") << 1000001.0 << "един милион и един лв. и 0 ст."
                               << "one million and one leva (BGN) and 0 stotinki";
    // Bulgarian puts и before the last non-zero group, here the thousands. English adds "and" at a
    // group boundary only when the final group is below one hundred.
    QTest::newRow("2 500 000") << 2500000.0 << "два милиона и петстотин хиляди лв. и 0 ст."
                               << "two million five hundred thousand leva (BGN) and 0 stotinki";
    // Rounding: halves away from zero on the exact binary value.
    QTest::newRow("0.005") << 0.005 << "1 ст." << "1 stotinki";
    // 0.125 is exactly representable, so it is a true half and rounds up to 13. 2.675 is stored as
    // a double just below 2.675, so it stays at 67.
    QTest::newRow("0.125") << 0.125 << "13 ст." << "13 stotinki";
    QTest::newRow("2.675 lies below the half") << 2.675 << "два лв. и 67 ст." << "two leva (BGN) and 67 stotinki";
    // Rounding gives 100 stotinki, which carries one unit into the whole part and leaves 0
    // stotinki rather than printing 100.
    QTest::newRow("0.999 carries into the whole part") << 0.999 << "един лв. и 0 ст." << "one leva (BGN) and 0 stotinki";
    // 9 999 999 999.99 still spells every group, up to the billions.
    QTest::newRow("largest document total") << 9999999999.99
        << "девет милиарда деветстотин деветдесет и девет милиона деветстотин деветдесет и девет хиляди "
           "деветстотин деветдесет и девет лв. и 99 ст."
        << "nine billion nine hundred and ninety nine million nine hundred and ninety nine thousand "
           "nine hundred and ninety nine leva (BGN) and 99 stotinki";
    // 2 147 483 648 is one past the largest signed 32-bit value, so a whole part kept in a 32-bit
    // int could not reach this row's text.
    QTest::newRow("beyond 32 bits") << 2147483648.0
        << "два милиарда сто четиридесет и седем милиона четиристотин осемдесет и три хиляди шестстотин "
           "четиридесет и осем лв. и 0 ст."
        << "two billion one hundred and forty seven million four hundred and eighty three thousand six hundred "
           "and forty eight leva (BGN) and 0 stotinki";
    // NumberInWords returns empty from 10^12 up (see numbers_data), so here the whole part falls
    // back to plain digits while .5 still becomes 50 stotinki.
    QTest::newRow("beyond words, as digits") << 12345678901234.5 << "12345678901234 лв. и 50 ст."
                                             << "12345678901234 leva (BGN) and 50 stotinki";
    // NaN and infinity give exactly the text of an exact zero, padded zeros included.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "нула лв. и 00 ст."
                         << "zero leva (BGN) and 00 stotinki";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "нула лв. и 00 ст."
                              << "zero leva (BGN) and 00 stotinki";
}

void TestAmountInWords::amounts()
{
    QFETCH(double, amount);
    QFETCH(QString, bulgarian);
    QFETCH(QString, english);
    // The bool picks the language, and the unit words are passed in just as they are to be
    // printed. Both texts of a row share one amount.
    QCOMPARE(AmountInWords(amount, QStringLiteral("лв."), QStringLiteral("ст."), false), bulgarian);
    QCOMPARE(AmountInWords(amount, QStringLiteral("leva (BGN)"), QStringLiteral("stotinki"), true), english);
}

void TestAmountInWords::numbers_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("bulgarian");
    QTest::addColumn<QString>("english");

    // Zero yields an empty string, so the нула in the amounts rows comes from AmountInWords and
    // not from NumberInWords.
    QTest::newRow("0") << qint64(0) << "" << "";
    QTest::newRow("1") << qint64(1) << "един" << "one";
    QTest::newRow("10") << qint64(10) << "десет" << "ten";
    QTest::newRow("11") << qint64(11) << "единадесет" << "eleven";
    QTest::newRow("19") << qint64(19) << "деветнадесет" << "nineteen";
    QTest::newRow("20") << qint64(20) << "двадесет" << "twenty";
    QTest::newRow("21") << qint64(21) << "двадесет и един" << "twenty one";
    QTest::newRow("40") << qint64(40) << "четиридесет" << "forty";
    QTest::newRow("99") << qint64(99) << "деветдесет и девет" << "ninety nine";
    // English always names the count of hundreds ("one hundred"), while Bulgarian uses сто alone.
    QTest::newRow("100") << qint64(100) << "сто" << "one hundred";
    QTest::newRow("101") << qint64(101) << "сто и един" << "one hundred and one";
    QTest::newRow("111") << qint64(111) << "сто и единадесет" << "one hundred and eleven";
    // Two and three hundred have words of their own. From four hundred up the word ends in стотин,
    // as with седемстотин below.
    QTest::newRow("200") << qint64(200) << "двеста" << "two hundred";
    QTest::newRow("300") << qint64(300) << "триста" << "three hundred";
    QTest::newRow("700") << qint64(700) << "седемстотин" << "seven hundred";
    QTest::newRow("999") << qint64(999) << "деветстотин деветдесет и девет" << "nine hundred and ninety nine";
    QTest::newRow("1 000") << qint64(1000) << "хиляда" << "one thousand";
    QTest::newRow("1 001") << qint64(1001) << "хиляда и един" << "one thousand and one";
    // Bulgarian puts и before сто because the hundreds are the last non-zero group. English has no
    // "and" here; it uses "and" only before tens or ones.
    QTest::newRow("1 100") << qint64(1100) << "хиляда и сто" << "one thousand one hundred";
    QTest::newRow("1 120") << qint64(1120) << "хиляда сто и двадесет" << "one thousand one hundred and twenty";
    // Above one thousand the count takes feminine forms (две, една) and the plural хиляди follows.
    QTest::newRow("2 000") << qint64(2000) << "две хиляди" << "two thousand";
    QTest::newRow("2 002") << qint64(2002) << "две хиляди и два" << "two thousand and two";
    QTest::newRow("10 000") << qint64(10000) << "десет хиляди" << "ten thousand";
    QTest::newRow("11 000") << qint64(11000) << "единадесет хиляди" << "eleven thousand";
    QTest::newRow("22 000") << qint64(22000) << "двадесет и две хиляди" << "twenty two thousand";
    // The feminine една sits inside the thousands, and и comes before the final group петстотин.
    QTest::newRow("21 500") << qint64(21500) << "двадесет и една хиляди и петстотин"
                            << "twenty one thousand five hundred";
    QTest::newRow("100 000") << qint64(100000) << "сто хиляди" << "one hundred thousand";
    QTest::newRow("102 000") << qint64(102000) << "сто и две хиляди" << "one hundred and two thousand";
    QTest::newRow("202 000") << qint64(202000) << "двеста и две хиляди" << "two hundred and two thousand";
    QTest::newRow("1 000 000") << qint64(1000000) << "един милион" << "one million";
    // A single thousand after millions is still хиляда with no count, joined by и as the final
    // group.
    QTest::newRow("1 001 000") << qint64(1001000) << "един милион и хиляда" << "one million one thousand";
    QTest::newRow("1 200 000") << qint64(1200000) << "един милион и двеста хиляди" << "one million two hundred thousand";
    QTest::newRow("1 234 567") << qint64(1234567)
                               << "един милион двеста тридесет и четири хиляди петстотин шестдесет и седем"
                               << "one million two hundred and thirty four thousand five hundred and sixty seven";
    QTest::newRow("2 000 000") << qint64(2000000) << "два милиона" << "two million";
    // Twenty-one million keeps the masculine един with the plural милиона.
    QTest::newRow("21 000 000") << qint64(21000000) << "двадесет и един милиона" << "twenty one million";
    QTest::newRow("999 999 999") << qint64(999999999)
                                 << "деветстотин деветдесет и девет милиона деветстотин деветдесет и девет хиляди "
                                    "деветстотин деветдесет и девет"
                                 << "nine hundred and ninety nine million nine hundred and ninety nine thousand "
                                    "nine hundred and ninety nine";
    QTest::newRow("1 000 000 000") << qint64(1000000000) << "един милиард" << "one billion";
    QTest::newRow("1 001 000 000") << qint64(1001000000) << "един милиард и един милион" << "one billion one million";
    // From 10^12 up, and for any negative input, the result is empty.
    QTest::newRow("above the range") << qint64(1000000000000) << "" << "";
    QTest::newRow("negative") << qint64(-5) << "" << "";
}

void TestAmountInWords::numbers()
{
    QFETCH(qint64, n);
    QFETCH(QString, bulgarian);
    QFETCH(QString, english);
    // The middle false asks for masculine forms; the last argument chooses English.
    QCOMPARE(NumberInWords(n, false, false), bulgarian);
    QCOMPARE(NumberInWords(n, false, true), english);
}

void TestAmountInWords::feminineAndNeuter()
{
    // Passing true as the gender gives the feminine forms една and две.
    QCOMPARE(NumberInWords(1, true, false), QStringLiteral("една"));
    QCOMPARE(NumberInWords(2, true, false), QStringLiteral("две"));
    QCOMPARE(NumberInWords(121, true, false), QStringLiteral("сто двадесет и една"));
    // Twelve has a single form in every gender.
    QCOMPARE(NumberInWords(12, true, false), QStringLiteral("дванадесет"));
    // The TGender overload adds the neuter forms, where one is едно and two is две, the same as
    // feminine.
    QCOMPARE(NumberInWords(2002, TGender::Neuter, false), QStringLiteral("две хиляди и две"));
    QCOMPARE(NumberInWords(1001, TGender::Neuter, false), QStringLiteral("хиляда и едно"));
    // Millions stay masculine whatever the unit is.
    QCOMPARE(NumberInWords(1000001, TGender::Feminine, false), QStringLiteral("един милион и една"));
    QCOMPARE(NumberInWords(2000000, TGender::Neuter, false), QStringLiteral("два милиона"));
    // English has no gender forms, so passing true changes nothing.
    QCOMPARE(NumberInWords(21, true, true), QStringLiteral("twenty one"));
}

void TestAmountInWords::zeroFollowsMoneyDecimals_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // The decimals setting only changes how many zeros an exact zero prints: 3 gives 000 and 0
    // gives a single 0.
    QTest::newRow("3 decimals, zero") << 3 << 0.0 << "нула лв. и 000 ст.";
    QTest::newRow("0 decimals, zero") << 0 << 0.0 << "нула лв. и 0 ст.";
    // The fraction itself is always rounded to two decimals.
    QTest::newRow("3 decimals, 1.005") << 3 << 1.005 << "един лв. и 0 ст.";
    QTest::newRow("3 decimals, 1.375") << 3 << 1.375 << "един лв. и 38 ст.";
    // With 0 money decimals, a 0.4 fraction still prints as 40 stotinki.
    QTest::newRow("0 decimals, 7.4") << 0 << 7.4 << "седем лв. и 40 ст.";
}

void TestAmountInWords::zeroFollowsMoneyDecimals()
{
    QFETCH(int, decimals);
    QFETCH(double, amount);
    QFETCH(QString, words);
    // init has already reset the settings, so each row starts from the defaults and changes only
    // the decimals.
    SysSettings.currency_decimals = decimals;
    QCOMPARE(AmountInWords(amount, QStringLiteral("лв."), QStringLiteral("ст."), false), words);
}

void TestAmountInWords::currencyWordsAndGender_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("currency");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("words");

    // The rows carry the currency as an int, which currencyWordsAndGender casts back to TCurrency.
    const int bgn = int(TCurrency::BGN);
    const int eur = int(TCurrency::EUR);
    QTest::newRow("leva") << 21.5 << bgn << false << "двадесет и един лв. и 50 ст.";
    QTest::newRow("leva, English") << 21.5 << bgn << true << "twenty one leva (BGN) and 50 stotinki";
    // The euro takes neuter forms (едно, две), the word евро and ц. for cents, while leva take
    // masculine forms.
    QTest::newRow("one euro") << 1.0 << eur << false << "едно евро и 0 ц.";
    QTest::newRow("two euro") << 2.0 << eur << false << "две евро и 0 ц.";
    QTest::newRow("21 euro") << 21.05 << eur << false << "двадесет и едно евро и 5 ц.";
    QTest::newRow("1 001 euro") << 1001.0 << eur << false << "хиляда и едно евро и 0 ц.";
    // Millions stay masculine even when the unit is neuter.
    QTest::newRow("2 000 000 euro") << 2000000.0 << eur << false << "два милиона евро и 0 ц.";
    // English prints the currency code followed by cents.
    QTest::newRow("euro, English") << 21.05 << eur << true << "twenty one EUR and 5 cents";
    QTest::newRow("zero euro") << 0.0 << eur << false << "нула евро и 00 ц.";
}

void TestAmountInWords::currencyWordsAndGender()
{
    QFETCH(double, amount);
    QFETCH(int, currency);
    QFETCH(bool, english);
    QFETCH(QString, words);
    // This overload takes the unit words and the gender from the currency itself, not from text
    // passed in.
    QCOMPARE(AmountInWords(amount, TCurrency(currency), english), words);
}

// Printed lines must not begin or end with a blank nor hold two in a row, at any size.
void TestAmountInWords::noStrayBlanks()
{
    const QString doubled = QStringLiteral("  ");
    // Every n below 3000 is tried. After that n grows as n*7+13 (3000, 21013, 147104, 1029741, …),
    // so each group size up to the billions is sampled. The loop stops before 10^12, so every n
    // lies inside the spelled range, and an empty result also fails.
    for (qint64 n = 1; n < 1'000'000'000'000; n = n < 3000 ? n + 1 : n * 7 + 13) {
        for (bool english : {false, true}) {
            // Only masculine forms are swept, in both languages.
            const QString words = NumberInWords(n, false, english);
            if (words.isEmpty() || words.contains(doubled) || words.startsWith(u' ') || words.endsWith(u' '))
                QFAIL(qPrintable(QStringLiteral("%1: \"%2\"").arg(n).arg(words)));
        }
    }
}

// Runs the tests without creating any Qt application object.
QTEST_APPLESS_MAIN(TestAmountInWords)
#include "tst_AmountInWords.moc"
