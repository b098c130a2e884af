/*
 * Checks the validators for Bulgarian identifiers, IBANs and e-mail addresses: the EIK and EGN
 * checks, the IBAN check with its modulo-97 helpers, and the e-mail address check. The EIK, EGN
 * and IBAN checks return a bool and also write a message through their second argument. The tests
 * compare that message exactly with the texts below, and some first set it to "untouched" to see
 * whether the check writes it at all. Each check is driven by a data table whose row names state
 * the rule that the row traces.
 */
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"
#include "domain/UtilsEmail.h"
#include "domain/UtilsIBAN.h"

#include <QTest>

namespace {

// Expected messages, matched character for character, so a change of wording in the validators
// must be made here too.
const QString kEikValid = QStringLiteral("Въведеният ЕИК е валиден!");
const QString kEikInvalid = QStringLiteral("Въведеният ЕИК е невалиден!");
const QString kEikLength = QStringLiteral("Грешен ЕИК");
const QString kEikDigits = QStringLiteral("Грешен ЕИК номер! Моля използвайте само цифри!");
const QString kEgnValid = QStringLiteral("Въведеният ЕГН е валиден!");
const QString kEgnInvalid = QStringLiteral("Въведеният ЕГН е невалиден!");
const QString kEgnLength = QStringLiteral("Грешен ЕГН! Моля въведете 10 цифри без интервали!");
const QString kEgnDigits = QStringLiteral("Грешен ЕГН! Моля използвайте само цифри!");
const QString kEgnDate = QStringLiteral("Грешен ЕГН! Моля направете проверка!");
const QString kIbanLength = QStringLiteral(
    "Моля, коригирайте дължината на вашия IBAN! Всички IBAN в България започват с \"BG\" и в елекронна форма се "
    "изписват като последователност от 22 знака без интервали между тях.");
const QString kIbanWrong = QStringLiteral(
    "Въведеният IBAN е грешен! Проверете за допуснати грешки при изписването му, като например объркването на "
    "цифрата „1“ с латинската буква „I“ или объркването на цифрата „0“ с латинската буква „О“.!");

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void eik_data();
    void eik();
    void egn_data();
    void egn();
    void identifierFieldFallsBackToEgn();
    void iban_data();
    void iban();
    void ibanCheckValueAndMod97();
    void email_data();
    void email();
};

void TestValidators::eik_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    // With every digit 0 the weighted sum is 0, so the computed check value is 0 and matches the
    // last digit.
    QTest::newRow("all zeros") << "000000000" << true << kEikValid;
    QTest::newRow("all nines, check value 5") << "999999999" << false << kEikInvalid;
    // The rows named by pass cover a check value found with the first set of weights, one found
    // only with the second, and one where both give 10 and 0 is used.
    QTest::newRow("first pass") << "121212121" << true << kEikValid;
    QTest::newRow("second pass") << "050000009" << true << kEikValid;
    QTest::newRow("both passes 10 count as 0") << "000002810" << true << kEikValid;
    QTest::newRow("registered format") << "831641791" << true << kEikValid;
    QTest::newRow("registered format, last digit off") << "831641792" << false << kEikInvalid;
    // A 13-digit EIK is checked as its first nine digits plus its tail, so a fault in either part
    // rejects the whole.
    QTest::newRow("13 digits") << "1212121210002" << true << kEikValid;
    QTest::newRow("13 digits, second pass of the tail") << "1750747520154" << true << kEikValid;
    QTest::newRow("13 digits, wrong last digit") << "1212121210003" << false << kEikInvalid;
    // The branch office part would be valid; the company part is not.
    QTest::newRow("13 digits, wrong ninth digit") << "1212121220002" << false << kEikInvalid;
    // Blanks, tabs and line ends are removed wherever they stand before the length is counted.
    QTest::newRow("blanks inside and around") << " 121 212 121 " << true << kEikValid;
    QTest::newRow("tab and newline around") << "\t121212121\r\n" << true << kEikValid;
    // Lengths other than 9 or 13 give the length message, and an empty text is simply a wrong
    // length.
    QTest::newRow("eight digits") << "12121212" << false << kEikLength;
    QTest::newRow("ten digits") << "1212121210" << false << kEikLength;
    QTest::newRow("empty") << "" << false << kEikLength;
    QTest::newRow("letter") << "12121212A" << false << kEikDigits;
    // Only ASCII 0 to 9 count as digits; Arabic-Indic and full-width digits, which Unicode still
    // classes as digits, get the digits message.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf16(u"١٢١٢١٢١٢١") << false << kEikDigits;
    QTest::newRow("full-width digits") << QString::fromUtf16(u"１２１２１２１２１") << false << kEikDigits;
}

void TestValidators::eik()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    // Preset so that a check which left the message alone would fail the comparison; every EIK row
    // expects it to be overwritten.
    QString got = QStringLiteral("untouched");
    QCOMPARE(CheckEIK(text, got), valid);
    QCOMPARE(got, message);
}

void TestValidators::egn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    // The first six digits hold the date; the rows for 2000 use month fields in the forties, and a
    // month field that fits no century, such as 25, fails with the date message.
    QTest::newRow("1 January 2000") << "0041010002" << true << kEgnValid;
    QTest::newRow("2 January 1975") << "7501020018" << true << kEgnValid;
    QTest::newRow("1 December 1975") << "7552010005" << true << kEgnValid;
    QTest::newRow("31 December 1999") << "9912319992" << true << kEgnValid;
    QTest::newRow("wrong check digit") << "7501020019" << false << kEgnInvalid;
    // A check remainder of 10 is written as the digit 0.
    QTest::newRow("remainder 10 counts as 0") << "7501010010" << true << kEgnValid;
    QTest::newRow("month field 25") << "7525010005" << false << kEgnDate;
    QTest::newRow("month 13") << "7513010005" << false << kEgnDate;
    QTest::newRow("day 32") << "7501320005" << false << kEgnDate;
    // Leap years follow the Gregorian rule: 2000 has 29 February, while 2001 and 1900 do not.
    QTest::newRow("29 February 2000") << "0042290000" << true << kEgnValid;
    QTest::newRow("29 February 2001") << "0142290004" << false << kEgnDate;
    QTest::newRow("29 February 1900 never existed") << "0002290001" << false << kEgnDate;
    QTest::newRow("blanks") << " 7501 020018 " << true << kEgnValid;
    QTest::newRow("nine digits") << "750102001" << false << kEgnLength;
    QTest::newRow("letter") << "75010200A8" << false << kEgnDigits;
    // A superscript two is a Unicode digit, yet only ASCII digits pass.
    QTest::newRow("superscript digit") << QString::fromUtf16(u"750102001²") << false << kEgnDigits;
}

void TestValidators::egn()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QString got;
    QCOMPARE(CheckEGN(text, got), valid);
    QCOMPARE(got, message);
}

// Identifier fields try the EIK first and the EGN second; the message left is the last one.
void TestValidators::identifierFieldFallsBackToEgn()
{
    QString message;
    // The same ten digits fail as an EIK on their length and pass as an EGN; the second call
    // replaces the first call's message.
    QVERIFY(!CheckEIK(QStringLiteral("7501020018"), message));
    QVERIFY(CheckEGN(QStringLiteral("7501020018"), message));
    QCOMPARE(message, kEgnValid);
}

void TestValidators::iban_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    // A valid IBAN leaves the message as the test preset it; only failures write one.
    QTest::newRow("plain") << "BG62ABCD00000000000001" << true << "untouched";
    // Letters are matched without regard to case, and blanks, hyphens and tabs are dropped before
    // the 22 characters are counted.
    QTest::newRow("lower case") << "bg62abcd00000000000001" << true << "untouched";
    QTest::newRow("groups of four") << "BG62 ABCD 0000 0000 0000 01" << true << "untouched";
    QTest::newRow("hyphens and tab") << "BG62-ABCD-0000-0000-0000-01\t" << true << "untouched";
    QTest::newRow("registry example") << "BG80BNBG96611020345678" << true << "untouched";
    QTest::newRow("bank format") << "BG18RZBB91550123456789" << true << "untouched";
    // Swapping two digits changes the remainder mod 97, and that is what the check digits catch.
    QTest::newRow("two digits swapped") << "BG18RZBB91550123456798" << false << kIbanWrong;
    QTest::newRow("mod 97 fails") << "BG62ABCD00000000000002" << false << kIbanWrong;
    // A foreign country code of the right length gets the wrong-IBAN message, not the length one.
    QTest::newRow("Romanian 22 characters") << "RO62ABCD00000000000001" << false << kIbanWrong;
    // Letters in the check digits, or any character other than letters, digits and the dropped
    // separators, give the wrong-IBAN message.
    QTest::newRow("check digits 8A") << "BG8AABCD00000000000001" << false << kIbanWrong;
    QTest::newRow("stray slash") << "BG62ABCD0000000/000001" << false << kIbanWrong;
    // 21 or 23 characters, or an empty text, give the length message.
    QTest::newRow("21 characters") << "BG62ABCD0000000000000" << false << kIbanLength;
    QTest::newRow("23 characters") << "BG62ABCD000000000000011" << false << kIbanLength;
    QTest::newRow("empty") << "" << false << kIbanLength;
}

void TestValidators::iban()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QString got = QStringLiteral("untouched");
    QCOMPARE(CheckIBAN(text, got), valid);
    QCOMPARE(got, message);
}

void TestValidators::ibanCheckValueAndMod97()
{
    // A valid IBAN leaves a remainder of 1 mod 97, and 98 minus that is 97.
    QCOMPARE(IbanCheckValue(QStringLiteral("BG80BNBG96611020345678")), QStringLiteral("97"));
    // With the check digits set to 00 the value is the IBAN's own check digits.
    QCOMPARE(IbanCheckValue(QStringLiteral("BG00BNBG96611020345678")), QStringLiteral("80"));
    QCOMPARE(IbanCheckValue(QStringLiteral("BG00ABCD00000000000001")), QStringLiteral("62"));
    QCOMPARE(IbanCheckValue(QStringLiteral("BG00RZBB91550123456789")), QStringLiteral("18"));

    // Mod97 reads any number of decimal digits, gives 0 for an empty string, and gives -1 once a
    // non-digit appears.
    QCOMPARE(Mod97(QString()), 0);
    QCOMPARE(Mod97(QStringLiteral("97")), 0);
    QCOMPARE(Mod97(QStringLiteral("98")), 1);
    // 30 digits: well beyond 64-bit integers.
    QCOMPARE(Mod97(QStringLiteral("123456789012345678901234567890")), 52);
    QCOMPARE(Mod97(QStringLiteral("12a")), -1);

    // PadLeftZeros adds leading zeros up to the width and never shortens a longer value.
    QCOMPARE(PadLeftZeros(QStringLiteral("7"), 2), QStringLiteral("07"));
    QCOMPARE(PadLeftZeros(QStringLiteral("97"), 2), QStringLiteral("97"));
    QCOMPARE(PadLeftZeros(QStringLiteral("123"), 2), QStringLiteral("123"));
}

void TestValidators::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");

    // A domain needs at least two labels, a label may not start or end with a hyphen, and the
    // local part may neither start with a dot nor hold two in a row.
    QTest::newRow("atom at label dot label") << "ivan@example.bg" << true;
    QTest::newRow("dotted local part, three labels") << "ivan.petrov@mail.example.bg" << true;
    QTest::newRow("one label") << "ivan@localhost" << false;
    QTest::newRow("trailing dot") << "ivan@example.bg." << false;
    QTest::newRow("two dots in local part") << "ivan..petrov@example.bg" << false;
    QTest::newRow("leading dot") << ".ivan@example.bg" << false;
    QTest::newRow("label begins with hyphen") << "ivan@-example.bg" << false;
    QTest::newRow("label ends with hyphen") << "ivan@example-.bg" << false;
    QTest::newRow("two hyphens inside a label") << "ivan@ex--ample.bg" << true;
    QTest::newRow("blank in unquoted local part") << "ivan petrov@example.bg" << false;
    QTest::newRow("empty") << "" << false;
    // A quoted local part may hold blanks and escaped quotes, and may be followed by a dot and an
    // atom.
    QTest::newRow("quoted local part with blank") << "\"ivan petrov\"@example.bg" << true;
    QTest::newRow("quoted escape") << "\"ivan\\\"p\"@example.bg" << true;
    QTest::newRow("quoted then dot then atom") << "\"ivan\".p@example.bg" << true;
    // Non-ASCII letters are accepted in the local part but not in domain labels.
    QTest::newRow("Cyrillic local part") << "иван@example.bg" << true;
    QTest::newRow("Cyrillic domain label") << "ivan@пример.bg" << false;
    QTest::newRow("two at signs") << "ivan@x@example.bg" << false;
    // Nothing is trimmed, so a leading blank fails.
    QTest::newRow("untrimmed") << " ivan@example.bg" << false;
    // Control characters would split or inject mail header lines.
    QTest::newRow("LF at the end") << "ivan@example.bg\n" << false;
    QTest::newRow("CRLF header injection") << "ivan@example.bg\r\nBcc: x@y.bg" << false;
    QTest::newRow("LF in quoted part") << "\"iv\nan\"@example.bg" << false;
    QTest::newRow("CR in quoted part") << "\"iv\ran\"@example.bg" << false;
    QTest::newRow("tab in quoted part") << "\"iv\tan\"@example.bg" << false;
    QTest::newRow("escaped LF") << "\"iv\\\nan\"@example.bg" << false;
    // The explicit length keeps the embedded NUL inside the string; without it the text would end
    // at the NUL.
    QTest::newRow("NUL in atom") << QString::fromUtf16(u"iv\u0000an@example.bg", 15) << false;
    // The literal is split so that the hex escape ends before the letter a, which would otherwise
    // be read as one more hex digit.
    QTest::newRow("DEL in atom") << "iv\x7f" "an@example.bg" << false;
    QTest::newRow("character outside the code page") << QString::fromUtf16(u"ivan\u4e2d@example.bg") << false;
}

void TestValidators::email()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(CheckEmailAddress(address), valid);
}

QTEST_APPLESS_MAIN(TestValidators)
#include "tst_Validators.moc"
