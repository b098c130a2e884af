/*
 * Spells whole numbers and money amounts in Bulgarian or English for printed documents. A number
 * is cut into four three-digit groups, billions down to units; each group is spelled, given its
 * scale word and joined, with each language's rules for where "и" or "and" goes. Amounts are
 * rounded to two decimals and the whole part is spelled in the currency's gender; then the
 * currency word, the conjunction and the fraction digits are appended. Bulgarian groups are built
 * from separate word elements, English groups as finished strings.
 */
#include "domain/UtilsDigits.h"

#include "app/SystemSettings.h"
#include "domain/Formats.h"

#include <QStringList>

#include <cmath>

namespace {

// Four three-digit groups; SpellAmount's twelve-digit test matches this limit.
constexpr qint64 kLargestInWords = 999'999'999'999;

const QStringList kBgUnits = {QString(), QStringLiteral("един"), QStringLiteral("два"), QStringLiteral("три"),
                              QStringLiteral("четири"), QStringLiteral("пет"), QStringLiteral("шест"),
                              QStringLiteral("седем"), QStringLiteral("осем"), QStringLiteral("девет"),
                              QStringLiteral("десет")};
const QStringList kBgTeenStems = {QString(), QStringLiteral("еди"), QStringLiteral("два"), QStringLiteral("три"),
                                  QStringLiteral("четири"), QStringLiteral("пет"), QStringLiteral("шест"),
                                  QStringLiteral("седем"), QStringLiteral("осем"), QStringLiteral("девет")};
// Only 100 to 300 have their own words; 400 to 900 are built below as unit plus "стотин", e.g. 500
// from "пет".
const QStringList kBgHundreds = {QString(), QStringLiteral("сто"), QStringLiteral("двеста"), QStringLiteral("триста")};
const QStringList kEnUnits = {QString(), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                              QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six"),
                              QStringLiteral("seven"), QStringLiteral("eight"), QStringLiteral("nine"),
                              QStringLiteral("ten")};
const QStringList kEnTeens = {QString(), QStringLiteral("eleven"), QStringLiteral("twelve"),
                              QStringLiteral("thirteen"), QStringLiteral("fourteen"), QStringLiteral("fifteen"),
                              QStringLiteral("sixteen"), QStringLiteral("seventeen"), QStringLiteral("eighteen"),
                              QStringLiteral("nineteen")};
const QStringList kEnTens = {QString(), QStringLiteral("ten"), QStringLiteral("twenty"), QStringLiteral("thirty"),
                             QStringLiteral("forty"), QStringLiteral("fifty"), QStringLiteral("sixty"),
                             QStringLiteral("seventy"), QStringLiteral("eighty"), QStringLiteral("ninety")};

// Only 1 and 2 change with gender; n ranges over 1 to 10 here.
QString BgUnit(int n, TGender gender)
{
    if (n == 1 && gender == TGender::Feminine)
        return QStringLiteral("една");
    if (n == 1 && gender == TGender::Neuter)
        return QStringLiteral("едно");
    if (n == 2 && gender != TGender::Masculine)
        return QStringLiteral("две");
    return kBgUnits.at(n);
}

// The words of 1 ... 999 as separate elements: hundreds, tens, units ("сто", "двадесет", "пет");
// 11-19 and the round tens are one element each.
QStringList BgGroupElements(int n, TGender gender)
{
    QStringList elements;
    const int h = n / 100;
    const int r = n % 100;
    if (h > 0)
        elements << (h <= 3 ? kBgHundreds.at(h) : kBgUnits.at(h) + QStringLiteral("стотин"));
    if (r >= 1 && r <= 10) {
        elements << BgUnit(r, gender);
    } else if (r >= 11 && r <= 19) {
        // 11 to 19 join a stem to "надесет"; index 1 uses the shorter stem of the teen form.
        elements << kBgTeenStems.at(r % 10) + QStringLiteral("надесет");
    } else if (r >= 20) {
        // 20 to 90 are unit plus "десет": 40 from "четири".
        elements << kBgUnits.at(r / 10) + QStringLiteral("десет");
        if (r % 10 != 0)
            elements << BgUnit(r % 10, gender);
    }
    return elements;
}

// "и" joins the last element to the ones before it: "сто двадесет и пет", "сто и двадесет".
QString JoinWithAnd(const QStringList &parts, const QString &conjunction)
{
    // No parts give an empty string, and a single part is returned as it is.
    if (parts.size() < 2)
        return parts.join(QLatin1Char(' '));
    return parts.mid(0, parts.size() - 1).join(QLatin1Char(' ')) + conjunction + parts.last();
}

// single marks a group spelled as one element, which decides whether "и" joins it across groups.
struct TPart
{
    QString text;
    bool single = false;
};

// n is at most kLargestInWords, so each group fits an int. A scale group of exactly 1 uses its
// fixed word ("хиляда", not a spelled one). The units group has no such word and is always
// spelled, in the caller's gender, while thousands are feminine.
QString BgNumber(qint64 n, TGender gender)
{
    const int billions = int(n / 1'000'000'000);
    const int millions = int(n / 1'000'000 % 1000);
    const int thousands = int(n / 1000 % 1000);
    const int units = int(n % 1000);
    const QString conjunction = QStringLiteral(" и ");

    QList<TPart> parts;
    auto add = [&](int group, TGender g, const QString &one, const QString &many) {
        if (group == 0)
            return;
        const QStringList elements = BgGroupElements(group, g);
        if (group == 1 && !one.isEmpty())
            parts.append({one, true});
        else
            parts.append({JoinWithAnd(elements, conjunction) + many, elements.size() == 1});
    };
    add(billions, TGender::Masculine, QStringLiteral("един милиард"), QStringLiteral(" милиарда"));
    add(millions, TGender::Masculine, QStringLiteral("един милион"), QStringLiteral(" милиона"));
    add(thousands, TGender::Feminine, QStringLiteral("хиляда"), QStringLiteral(" хиляди"));
    add(units, gender, QString(), QString());

    // Across groups "и" stands only before the last group, and only when that group is a single
    // word: "хиляда и пет", "два милиона и петстотин хиляди", but "хиляда деветдесет и осем".
    QStringList texts;
    for (const TPart &p : parts)
        texts << p.text;
    if (parts.size() >= 2 && parts.last().single)
        return JoinWithAnd(texts, conjunction);
    return texts.join(QLatin1Char(' '));
}

// 305 gives "three hundred and five", 40 gives "forty" and 300 gives "three hundred".
QString EnGroup(int n)
{
    const int h = n / 100;
    const int r = n % 100;
    QString rest;
    if (r >= 1 && r <= 10)
        rest = kEnUnits.at(r);
    else if (r >= 11 && r <= 19)
        rest = kEnTeens.at(r % 10);
    else if (r >= 20)
        rest = kEnTens.at(r / 10) + (r % 10 != 0 ? QLatin1Char(' ') + kEnUnits.at(r % 10) : QString());
    if (h == 0)
        return rest;
    const QString hundreds = kEnUnits.at(h) + QStringLiteral(" hundred");
    return rest.isEmpty() ? hundreds : hundreds + QStringLiteral(" and ") + rest;
}

// Zero groups are dropped: 1 200 gives "one thousand two hundred", and 1 005 gives "one thousand
// and five".
QString EnNumber(qint64 n)
{
    const int groups[] = {int(n / 1'000'000'000), int(n / 1'000'000 % 1000), int(n / 1000 % 1000), int(n % 1000)};
    const char *scales[] = {" billion", " million", " thousand", ""};
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        if (groups[i] != 0)
            parts << EnGroup(groups[i]) + QLatin1String(scales[i]);
    }
    // "and" before a last group below a hundred: "one thousand and five", "one million and one".
    if (parts.size() >= 2 && groups[3] != 0 && groups[3] < 100)
        return JoinWithAnd(parts, QStringLiteral(" and "));
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString NumberInWords(qint64 n, TGender gender, bool english)
{
    // The range check keeps the group casts within int and gives empty text for 0.
    if (n <= 0 || n > kLargestInWords)
        return QString();
    return english ? EnNumber(n) : BgNumber(n, gender);
}

QString NumberInWords(qint64 n, bool feminine, bool english)
{
    return NumberInWords(n, feminine ? TGender::Feminine : TGender::Masculine, english);
}

namespace {

// Rounds |amount| to two decimals with a point, then spells the whole part: 120.05 gives whole
// "120" and fraction 5, printed as the number 5, not 05. A whole part of 0 spells nothing, so
// either the fraction alone or the zero form below is written.
QString SpellAmount(double amount, const QString &currencyWord, const QString &fractionWord, bool english,
                    TGender gender)
{
    const QString rounded = FormatRounded(std::fabs(amount), 2, QLatin1Char('.'));
    const qsizetype point = rounded.indexOf(u'.');
    const QString whole = rounded.left(point);
    const int fraction = rounded.mid(point + 1).toInt();

    QString words;
    // More than twelve digits cannot be spelled, so they stay as digits.
    if (whole.size() <= 12)
        words = NumberInWords(whole.toLongLong(), gender, english);
    else
        words = whole;

    const QString conjunction = english ? QStringLiteral(" and ") : QStringLiteral(" и ");
    if (!words.isEmpty())
        return words + QLatin1Char(' ') + currencyWord + conjunction + QString::number(fraction) + QLatin1Char(' ')
               + fractionWord;
    if (fraction != 0)
        return QString::number(fraction) + QLatin1Char(' ') + fractionWord;
    // Zero is written with the money decimals' zeros ("00"); at least one, so no blank is doubled.
    const QString zero = english ? QStringLiteral("zero ") : QStringLiteral("нула ");
    return zero + currencyWord + conjunction + Repeat(QStringLiteral("0"), qMax(1, SysSettings.currency_decimals))
           + QLatin1Char(' ') + fractionWord;
}

} // namespace

// Explicit currency words carry no gender, so the masculine forms are used.
QString AmountInWords(double amount, const QString &currencyWord, const QString &fractionWord, bool english)
{
    return SpellAmount(amount, currencyWord, fractionWord, english, TGender::Masculine);
}

QString AmountInWords(double amount, TCurrency currency, bool english)
{
    const TCurrencyWords words = CurrencyWords(currency, english);
    // The Bulgarian forms of one and two follow the currency's gender.
    return SpellAmount(amount, words.unit, words.fraction, english, CurrencyGender(currency));
}

QString PaymentAmountInWords(double amount, int currency)
{
    // Code 1 is the euro and uses the general currency words.
    if (currency == 1)
        return AmountInWords(amount, TCurrency::EUR, false);
    const TCurrencyWords words = PaymentCurrencyWords(currency);
    return SpellAmount(amount, words.unit, words.fraction, false, PaymentCurrencyGender(currency));
}
