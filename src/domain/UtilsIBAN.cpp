/*
 * Validates Bulgarian IBANs by the ISO 13616 mod-97 rule. CheckIBAN cleans the text with CleanIBAN
 * and requires 22 characters starting with "BG" and two digits. It then asks IbanCheckValue, which
 * moves the country code and check digits to the end and turns letters into numbers through
 * IbanDigits. Mod97 reduces the resulting digit string.
 */
#include "domain/UtilsIBAN.h"

namespace {

bool IsDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A digit stays, a letter A-Z becomes 10-35, anything else 9: every result is digits.
QString IbanDigits(QStringView part)
{
    QString out;
    for (QChar ch : part) {
        if (IsDigit(ch))
            out += ch;
        else if (ch >= u'A' && ch <= u'Z')
            out += QString::number(ch.unicode() - u'A' + 10);
        else
            out += QLatin1Char('9');
    }
    return out;
}

} // namespace

QString CleanIBAN(const QString &iban)
{
    QString out;
    out.reserve(iban.size());
    for (QChar ch : iban) {
        if (ch == u' ' || ch == u'-' || ch == u'\t')
            continue;
        // Only ASCII lower-case letters are capitalised; every other character stays as it is.
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
        out += ch;
    }
    return out;
}

QString PadLeftZeros(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

int Mod97(const QString &digits)
{
    int r = 0;
    for (QChar ch : digits) {
        if (!IsDigit(ch))
            return -1;
        // Keeping the running remainder below 97 keeps each step at most 969, so strings of any
        // length cannot overflow. For example, "123" goes 1, 12, 123 % 97 = 26.
        r = (r * 10 + (ch.unicode() - u'0')) % 97;
    }
    return r;
}

QString IbanCheckValue(const QString &cleanIban)
{
    const QStringView text(cleanIban);
    // For "BG80…" this gives the digits of the account part, then "1116" for B and G, then "80".
    // The qMin calls keep mid in range for shorter text.
    const QString n = IbanDigits(text.mid(qMin<qsizetype>(4, text.size())))
                      + IbanDigits(text.left(2)) + IbanDigits(text.mid(qMin<qsizetype>(2, text.size()), 2));
    // A valid IBAN leaves remainder 1, which gives "97". A remainder above 88 gives one digit,
    // padded to two such as "05".
    return PadLeftZeros(QString::number(98 - Mod97(n)), 2);
}

bool CheckIBAN(const QString &iban, QString &message)
{
    const QString t = CleanIBAN(iban);
    if (t.size() != 22) {
        message = QStringLiteral(
            "Моля, коригирайте дължината на вашия IBAN! Всички IBAN в България започват с \"BG\" и в "
            "елекронна форма се изписват като последователност от 22 знака без интервали между тях.");
        return false;
    }
    const bool valid = t.startsWith(QLatin1String("BG")) && IsDigit(t.at(2)) && IsDigit(t.at(3))
                       && IbanCheckValue(t) == QLatin1String("97");
    if (!valid) {
        message = QStringLiteral(
            "Въведеният IBAN е грешен! Проверете за допуснати грешки при изписването му, като например "
            "объркването на цифрата „1“ с латинската буква „I“ или объркването на цифрата „0“ с латинската "
            "буква „О“.!");
    }
    return valid;
}
