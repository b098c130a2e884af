/*
 * Tests the number helpers: rounding and formatting under the settings, reading typed or pasted
 * text, and the per-key filters for digit and decimal fields. It also covers the VAT hint and net
 * price shown for a price field, and conversion between leva and euro. The helpers read shared
 * global state: SysSettings, the decimal separator and the amount currency. For that reason init
 * resets all three before each test, and cleanup returns the currency to BGN after tests that
 * change it. Expected texts are written out in full, so a change in rounding rule, separator or
 * unit word shows up as a failed comparison.
 */
#include "TestEnvironment.h"
#include "app/SystemSettings.h"
#include "domain/Currency.h"
#include "domain/Formats.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

namespace {

// These are the messages the paste checks return, compared word for word: too many decimals, an
// invalid value, and characters other than digits.
const QString kTooManyDecimals = QStringLiteral(
    "Можете да увеличите броя използвани цифри след десетичния разделител от меню \"Настройки\" > \"Програмен "
    "интерфейс\".");
const QString kInvalidValue = QStringLiteral("Опитвате се да поставите невалидна стойност!");
const QString kNotDigits = QStringLiteral("Опитвате се да поставите текст, в който има други символи освен цифри!");

} // namespace

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rounding_data();
    void rounding();
    void roundTo();
    void formatsFollowSettings();
    void readNumber_data();
    void readNumber();
    void keyFilters_data();
    void keyFilters();
    void pastedNumber_data();
    void pastedNumber();
    void pastedNumberLosesOneDecimalPerRun();
    void pastedDigits_data();
    void pastedDigits();
    void vatHintAndNetFromGross_data();
    void vatHintAndNetFromGross();
    void currency();
    void conversions_data();
    void conversions();
};

void TestFormats::init()
{
    // A default TSystemSettings undoes any decimal counts a previous test set.
    SysSettings = TSystemSettings();
    SetDecimalSeparator(u'.');
    SetAmountCurrency(TCurrency::BGN);
}

void TestFormats::cleanup()
{
    SetAmountCurrency(TCurrency::BGN);
}

void TestFormats::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // NaN and the infinities are expected to format as zero with the requested number of decimals.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Exact binary ties go away from zero, where printf and QString::number go to even.
    QTest::newRow("0.125") << 0.125 << 2 << "0.13";
    QTest::newRow("-0.125") << -0.125 << 2 << "-0.13";
    // 0.5 and 2.5 are exact in binary, so these rows test the tie rule itself: 2.5 gives 3, not
    // the 2 that round-half-to-even would give.
    QTest::newRow("0.5 to whole") << 0.5 << 0 << "1";
    QTest::newRow("2.5 to whole") << 2.5 << 0 << "3";
    QTest::newRow("-2.5 to whole") << -2.5 << 0 << "-3";
    QTest::newRow("0.005") << 0.005 << 2 << "0.01";
    // These lie just below the half in binary.
    QTest::newRow("2.675") << 2.675 << 2 << "2.67";
    QTest::newRow("1.005") << 1.005 << 2 << "1.00";
    QTest::newRow("0.285") << 0.285 << 2 << "0.28";
    QTest::newRow("4.35 to one") << 4.35 << 1 << "4.3";
    // 99.995 carries through every digit, and 999.995 carries into a new digit, giving 1000.00.
    QTest::newRow("carry through nines") << 99.995 << 2 << "100.00";
    QTest::newRow("carry adds a digit") << 999.995 << 2 << "1000.00";
    QTest::newRow("padding") << 0.3 << 2 << "0.30";
    // Formatting never inserts group separators.
    QTest::newRow("no grouping") << 1234567.891 << 2 << "1234567.89";
    // With 20 decimals the exact digits of the double nearest 0.1 appear, not a shortest
    // round-trip form.
    QTest::newRow("20 decimals show the binary value") << 0.1 << 20 << "0.10000000000000000555";
    // The expected text is "0." followed by 255 zeros, with the first zero replaced by 5.
    QTest::newRow("255 decimals") << 0.5 << 255 << "0." + QString(255, u'0').replace(0, 1, u'5');
    // Large values are written out in full, with no exponent.
    QTest::newRow("1e20") << 1e20 << 2 << "100000000000000000000.00";
    QTest::newRow("smallest subnormal") << 5e-324 << 2 << "0.00";
    // A negative value that rounds to zero prints without a minus sign, and so does -0.0.
    QTest::newRow("rounds to zero, no sign") << -0.001 << 2 << "0.00";
    QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
    QTest::newRow("NaN") << nan << 2 << "0.00";
    QTest::newRow("infinity") << inf << 3 << "0.000";
    QTest::newRow("minus infinity") << -inf << 0 << "0";
    // A decimal count of -1 acts as 0, so 7.6 rounds to 8.
    QTest::newRow("negative decimals count as 0") << 7.6 << -1 << "8";
}

void TestFormats::rounding()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatRounded(x, decimals, u'.'), text);
}

void TestFormats::roundTo()
{
    QCOMPARE(RoundTo(0.125, 2), 0.13);
    QCOMPARE(RoundTo(-0.125, 2), -0.13);
    QCOMPARE(RoundTo(2.675, 2), 2.67);
    // 1e300 has no fractional part and comes back unchanged, while NaN becomes 0.
    QCOMPARE(RoundTo(1e300, 2), 1e300);
    QCOMPARE(RoundTo(std::numeric_limits<double>::quiet_NaN(), 2), 0.0);

    // The rounded value is the one its exact digits name, also for values a hair from the half,
    // where a rounding of the scaled double would go the other way.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 200000; ++i) {
        // Decimals run from 0 to 5, and values from -1000 to 999.999 in steps of a thousandth.
        const int decimals = int(random.bounded(6));
        double x = double(random.bounded(2000000)) / 1000.0 - 1000.0;
        // The three changes overlap. At i = 0 all three apply: a half-cent is nudged one step
        // toward -1e9 (even i) and then scaled into the billions.
        if (i % 3 == 0)
            x = (std::floor(x * 100) + 0.5) / 100; // a half of a cent, as near as a double gets
        if (i % 5 == 0)
            x = std::nextafter(x, i % 2 ? 1e9 : -1e9);
        if (i % 7 == 0)
            x *= 1e9;
        const QString digits = FormatRounded(x, decimals, u'.');
        // RoundTo must return exactly the double that the formatted digits parse to, so the two
        // functions agree on every drawn case.
        QVERIFY2(RoundTo(x, decimals) == digits.toDouble(),
                 qPrintable(QString::number(x, 'g', 17) + QStringLiteral(" to %1: ").arg(decimals) + digits));
    }
}

void TestFormats::formatsFollowSettings()
{
    // Each helper takes its decimals from its own setting. 2.0625 and 2.25 are exact binary ties,
    // so they round away from zero to 2.063 and 2.3.
    SysSettings.currency_decimals = 3;
    SysSettings.currency_row_total_decimals = 1;
    SysSettings.quantity_decimals = 0;
    QCOMPARE(FormatMoney(2.0625), QStringLiteral("2.063"));
    QCOMPARE(FormatRowTotal(2.25), QStringLiteral("2.3"));
    QCOMPARE(FormatQuantity(2.5), QStringLiteral("3"));
    // FormatFixed2 keeps two decimals whatever the settings say.
    QCOMPARE(FormatFixed2(2.675), QStringLiteral("2.67"));

    // The separator applies to every helper's output, FormatFixed2 included.
    SetDecimalSeparator(u',');
    QCOMPARE(FormatMoney(-1.5), QStringLiteral("-1,500"));
    QCOMPARE(FormatFixed2(0.125), QStringLiteral("0,13"));
    QCOMPARE(FormatQuantity(12), QStringLiteral("12"));
}

void TestFormats::readNumber_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << QChar(u'.') << "12.5" << true << 12.5;
    QTest::newRow("negative") << QChar(u'.') << "-0.25" << true << -0.25;
    QTest::newRow("plus sign") << QChar(u'.') << "+3" << true << 3.0;
    QTest::newRow("blanks around") << QChar(u'.') << " 7 " << true << 7.0;
    QTest::newRow("exponent") << QChar(u'.') << "1e3" << true << 1000.0;
    // Only the current separator is accepted: a comma under a point separator fails, and so does a
    // text with two separators.
    QTest::newRow("comma with point separator") << QChar(u'.') << "12,5" << false << 0.0;
    QTest::newRow("comma separator") << QChar(u',') << "12,5" << true << 12.5;
    QTest::newRow("point with comma separator") << QChar(u',') << "12.5" << false << 0.0;
    QTest::newRow("grouping") << QChar(u',') << "1,000,5" << false << 0.0;
    QTest::newRow("empty") << QChar(u'.') << "" << false << 0.0;
    QTest::newRow("minus alone") << QChar(u'.') << "-" << false << 0.0;
    QTest::newRow("letters") << QChar(u'.') << "abc" << false << 0.0;
    QTest::newRow("trailing letter") << QChar(u'.') << "12a" << false << 0.0;
    // inf, nan and an exponent beyond the range of double are all refused.
    QTest::newRow("inf") << QChar(u'.') << "inf" << false << 0.0;
    QTest::newRow("nan") << QChar(u'.') << "nan" << false << 0.0;
    QTest::newRow("overflow") << QChar(u'.') << "1e999" << false << 0.0;
    // Only ASCII digits count.
    QTest::newRow("Arabic-Indic digits") << QChar(u'.') << QString::fromUtf16(u"١٢") << false << 0.0;
}

void TestFormats::readNumber()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    SetDecimalSeparator(separator);
    // got starts at -99, so the test can show that a failed read leaves it untouched.
    double got = -99;
    QCOMPARE(TryReadNumber(text, got), valid);
    // IsValidNumber must agree with TryReadNumber on every row.
    QCOMPARE(IsValidNumber(text), valid);
    if (valid)
        QCOMPARE(got, value);
    else
        QCOMPARE(got, -99.0);
}

void TestFormats::keyFilters_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QChar>("digitResult");
    QTest::addColumn<QChar>("decimalResult");

    // A null QChar means the key is dropped.
    const QChar none;
    QTest::newRow("digit") << QChar(u'.') << QChar(u'7') << "" << QChar(u'7') << QChar(u'7');
    // Backspace and the codes of Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z pass both filters; Ctrl+A, code
    // 1, passes neither.
    QTest::newRow("backspace") << QChar(u'.') << QChar(8) << "1" << QChar(8) << QChar(8);
    QTest::newRow("ctrl+c") << QChar(u'.') << QChar(3) << "1" << QChar(3) << QChar(3);
    QTest::newRow("ctrl+v") << QChar(u'.') << QChar(22) << "1" << QChar(22) << QChar(22);
    QTest::newRow("ctrl+x") << QChar(u'.') << QChar(24) << "1" << QChar(24) << QChar(24);
    QTest::newRow("ctrl+z") << QChar(u'.') << QChar(26) << "1" << QChar(26) << QChar(26);
    QTest::newRow("ctrl+a") << QChar(u'.') << QChar(1) << "1" << none << none;
    QTest::newRow("letter") << QChar(u'.') << QChar(u'a') << "1" << none << none;
    QTest::newRow("blank") << QChar(u'.') << QChar(u' ') << "1" << none << none;
    // The minus passes only the decimal filter, here into an empty field.
    QTest::newRow("minus") << QChar(u'.') << QChar(u'-') << "" << none << QChar(u'-');
    // A comma or point typed into a field with no separator becomes the current separator. Once
    // the field holds one, a second separator of either kind is dropped.
    QTest::newRow("comma becomes the separator") << QChar(u'.') << QChar(u',') << "3" << none << QChar(u'.');
    QTest::newRow("point becomes the separator") << QChar(u',') << QChar(u'.') << "3" << none << QChar(u',');
    QTest::newRow("second comma dropped") << QChar(u'.') << QChar(u',') << "3." << none << none;
    QTest::newRow("second point dropped") << QChar(u'.') << QChar(u'.') << "3.1" << none << none;
    QTest::newRow("point in a comma field dropped") << QChar(u',') << QChar(u'.') << "3,1" << none << none;
    QTest::newRow("Arabic-Indic digit") << QChar(u'.') << QChar(0x0661) << "" << none << none;
}

void TestFormats::keyFilters()
{
    QFETCH(QChar, separator);
    QFETCH(QChar, key);
    QFETCH(QString, fieldText);
    QFETCH(QChar, digitResult);
    QFETCH(QChar, decimalResult);
    SetDecimalSeparator(separator);
    QCOMPARE(DigitKeyFilter(key), digitResult);
    QCOMPARE(DecimalKeyFilter(key, fieldText), decimalResult);
}

void TestFormats::pastedNumber_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("money");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    // Money keeps two decimals: the comma is read as the separator and the last digit is dropped,
    // leaving 12.34.
    QTest::newRow("too many decimals") << QChar(u'.') << "12,345" << "1" << true << "12.34" << kTooManyDecimals;
    // A blank inside the number is removed.
    QTest::newRow("blank before the hundreds") << QChar(u'.') << "1 234.5" << "1" << true << "1234.5" << "";
    QTest::newRow("trimmed, comma separator") << QChar(u',') << " 12.5 " << "1" << true << "12,5" << "";
    // Text that cannot be read restores the previous field text and returns kInvalidValue.
    QTest::newRow("letters restore the previous text") << QChar(u'.') << "abc" << "7.50" << true << "7.50"
                                                       << kInvalidValue;
    // A lone minus and an empty text pass through untouched, as a number still being typed.
    QTest::newRow("minus alone") << QChar(u'.') << "-" << "1" << true << "-" << "";
    QTest::newRow("empty") << QChar(u'.') << "" << "1" << true << "" << "";
    // A quantity takes no decimals here, so the 5 goes but the separator stays; the next row shows
    // that a trailing separator on its own is accepted.
    QTest::newRow("quantity has no decimals") << QChar(u'.') << "3.5" << "3" << false << "3." << kTooManyDecimals;
    QTest::newRow("trailing separator") << QChar(u'.') << "3." << "3" << false << "3." << "";
    QTest::newRow("negative price") << QChar(u'.') << "-2.5" << "1" << true << "-2.5" << "";
}

void TestFormats::pastedNumber()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, previous);
    QFETCH(bool, money);
    QFETCH(QString, result);
    QFETCH(QString, message);
    SetDecimalSeparator(separator);
    TScriptedMessenger messenger;
    const TPasteCheck check = CheckPastedNumber(text, previous, money);
    QCOMPARE(check.Text, result);
    QCOMPARE(check.Message, message);
    // The field's window shows the message, not the check.
    QVERIFY(messenger.messages.isEmpty());
}

// A field re-runs the check on every change: each run drops one surplus decimal until it fits.
void TestFormats::pastedNumberLosesOneDecimalPerRun()
{
    // Two decimals are allowed and five are pasted. The runs give 1.2345, 1.234 and 1.23, each
    // with a message, and the fourth run returns its input unchanged, which ends the loop.
    SysSettings.quantity_decimals = 2;
    QString text = QStringLiteral("1,23456");
    QStringList messages;
    // Ten runs cap the loop in case a run keeps changing the text.
    for (int run = 0; run < 10; ++run) {
        const TPasteCheck next = CheckPastedNumber(text, QStringLiteral("1"), false);
        if (!next.Message.isEmpty())
            messages.append(next.Message);
        if (next.Text == text)
            break;
        text = next.Text;
    }
    QCOMPARE(text, QStringLiteral("1.23"));
    QCOMPARE(messages.size(), 3);
}

void TestFormats::pastedDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("warned");

    QTest::newRow("digits") << "0123" << "0123" << false;
    // Blanks around the digits are kept, not trimmed; any other non-digit empties the text and
    // returns kNotDigits.
    QTest::newRow("digits with blanks around") << " 12 " << " 12 " << false;
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("letter") << "12a" << "" << true;
    QTest::newRow("inner blank") << "1 2" << "" << true;
    QTest::newRow("minus") << "-1" << "" << true;
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf16(u"1١") << "" << true;
}

void TestFormats::pastedDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, warned);
    TScriptedMessenger messenger;
    const TPasteCheck check = CheckPastedDigits(text);
    QCOMPARE(check.Text, result);
    QCOMPARE(check.Message, warned ? kNotDigits : QString());
    QVERIFY(messenger.messages.isEmpty());
}

void TestFormats::vatHintAndNetFromGross_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("net");

    // The hint is the price times 1 + rate/100, and the net is the price divided by it. For
    // example, 100 at 20 % gives 120.00, and 100 / 1.2 = 83.333 shows as 83.33.
    QTest::newRow("100 at 20 %") << "100" << 20 << "Цената + ДДС 20 % е 120.00 лв." << "83.33";
    QTest::newRow("120 at 20 %") << "120" << 20 << "Цената + ДДС 20 % е 144.00 лв." << "100.00";
    // A zero rate gives no hint, but the net is still formatted.
    QTest::newRow("rate 0") << "100" << 0 << "" << "100.00";
    // An empty field or a lone minus counts as 0.
    QTest::newRow("empty field") << "" << 9 << "Цената + ДДС 9 % е 0.00 лв." << "0.00";
    QTest::newRow("minus alone") << "-" << 9 << "Цената + ДДС 9 % е 0.00 лв." << "0.00";
    QTest::newRow("negative price") << "-10" << 20 << "Цената + ДДС 20 % е -12.00 лв." << "-8.33";
    // 0.625 is an exact binary tie: away from zero, not to even.
    QTest::newRow("tie") << "0.3125" << 100 << "Цената + ДДС 100 % е 0.63 лв." << "0.16";
    // 1.125 × 1.2 = 1.35, and 1.125 / 1.2 = 0.9375, which shows as 0.94.
    QTest::newRow("fractions") << "1.125" << 20 << "Цената + ДДС 20 % е 1.35 лв." << "0.94";
    // A rate of -100 makes the divisor zero, and the net comes out as 0.00 rather than infinity.
    QTest::newRow("rate -100 gives no infinity") << "5" << -100 << "Цената + ДДС -100 % е 0.00 лв." << "0.00";
}

void TestFormats::vatHintAndNetFromGross()
{
    QFETCH(QString, field);
    QFETCH(int, rate);
    QFETCH(QString, hint);
    QFETCH(QString, net);
    QCOMPARE(VatHint(field, rate), hint);
    QCOMPARE(NetFromGross(field, rate), net);
}

void TestFormats::conversions_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    const int bgn = int(TCurrency::BGN), eur = int(TCurrency::EUR);
    // 1.95583 leva is exactly one euro. 100 / 1.95583 = 51.129 gives 51.13, and 51.13 × 1.95583 =
    // 100.0016 comes back as 100.0.
    QTest::newRow("one euro") << 1.95583 << bgn << eur << 1.0;
    QTest::newRow("100 leva") << 100.0 << bgn << eur << 51.13;
    // 0.01 lev is 0.00511 euro: rounded, not cut, it stays a cent.
    QTest::newRow("a stotinka") << 0.01 << bgn << eur << 0.01;
    QTest::newRow("negative") << -100.0 << bgn << eur << -51.13;
    QTest::newRow("euro to leva") << 51.13 << eur << bgn << 100.0;
    // Converting within the same currency returns the amount without rounding.
    QTest::newRow("same currency keeps every digit") << 1.23456 << eur << eur << 1.23456;
}

void TestFormats::conversions()
{
    QFETCH(double, amount);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    QCOMPARE(ConvertAmount(amount, TCurrency(from), TCurrency(to)), expected);
}

void TestFormats::currency()
{
    // Under BGN the unit word is лв.; after the switch the VAT hint ends in the euro word, with no
    // period.
    QCOMPARE(AmountUnitWord(), QStringLiteral("лв."));
    SetAmountCurrency(TCurrency::EUR);
    QCOMPARE(VatHint(QStringLiteral("10"), 20), QStringLiteral("Цената + ДДС 20 % е 12.00 евро"));

    QCOMPARE(FormatFixed2(LevaToEuro(1.95583, kLevaPerEuro)), QStringLiteral("1.00"));
    QCOMPARE(FormatFixed2(LevaToEuro(100, kLevaPerEuro)), QStringLiteral("51.13"));
    QCOMPARE(FormatFixed2(EuroToLeva(51.13, kLevaPerEuro)), QStringLiteral("100.00"));
    // A zero or negative rate makes either conversion return 0.
    QCOMPARE(LevaToEuro(100, 0), 0.0);
    QCOMPARE(EuroToLeva(100, -1), 0.0);

    // Stored codes: anything but EUR is a document of the leva years.
    QCOMPARE(CurrencyFromCode(QStringLiteral("EUR")), TCurrency::EUR);
    // Codes are trimmed and read regardless of case; any other code, the empty one included, maps
    // to BGN.
    QCOMPARE(CurrencyFromCode(QStringLiteral(" eur ")), TCurrency::EUR);
    for (const char *code : {"BGN", "", "USD"})
        QCOMPARE(CurrencyFromCode(QString::fromLatin1(code)), TCurrency::BGN);
    QCOMPARE(CurrencyCode(CurrencyFromCode(QStringLiteral("EUR"))), QStringLiteral("EUR"));

    // PaymentCurrencyWords takes an index: 0 gives the leva words, and 1 to 4 give a currency code
    // followed by its fraction word.
    QCOMPARE(PaymentCurrencyWords(0).unit, QStringLiteral("лв."));
    QCOMPARE(PaymentCurrencyWords(0).fraction, QStringLiteral("ст."));
    QCOMPARE(PaymentCurrencyWords(1).unit + PaymentCurrencyWords(1).fraction, QStringLiteral("EURcents"));
    QCOMPARE(PaymentCurrencyWords(2).unit + PaymentCurrencyWords(2).fraction, QStringLiteral("USDcents"));
    QCOMPARE(PaymentCurrencyWords(3).unit + PaymentCurrencyWords(3).fraction, QStringLiteral("GBPpence"));
    QCOMPARE(PaymentCurrencyWords(4).unit + PaymentCurrencyWords(4).fraction, QStringLiteral("RUBkopecks"));
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_Formats.moc"
