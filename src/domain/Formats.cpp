#include "domain/Formats.h"

#include "app/SystemSettings.h"
#include "domain/Currency.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <limits>
#include <charconv>
#include <cmath>

namespace {

// Enough fractional digits to hold the exact expansion of any double (the smallest has 1074).
constexpr int kExactDigits = 1100;

QChar &Separator()
{
    static QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.size() == 1 ? point.at(0) : QChar(u'.');
    }();
    return separator;
}

// Value of a number field: 0 when it is empty, just "-" or not a number.
double FieldValue(const QString &fieldText)
{
    double value = 0;
    if (!TryReadNumber(fieldText, value))
        value = 0;
    return value;
}

} // namespace

QChar DecimalSeparator()
{
    return Separator();
}

void SetDecimalSeparator(QChar separator)
{
    Separator() = separator;
}

namespace {

// The digits of |x| rounded half up to the given decimals, with "." before the decimals, in a
// buffer of this thread; the sign is left to the caller. Reports are made of thousands of these,
// so nothing here allocates.
struct TRoundedDigits {
    const char *begin;
    const char *end;
    bool zero;
};

TRoundedDigits RoundDigits(double x, int decimals)
{
    // The exact decimal expansion, so the first dropped digit alone decides: 5 or more
    // means the rest is at least half a unit, and the magnitude goes up.
    // x is a 53-bit whole number times 2^(e - 53), so 53 - e fractional digits hold it exactly;
    // most amounts need a few dozen, not the 1100 of the smallest doubles.
    int e = 0;
    std::frexp(x, &e);
    const int precision = std::clamp(53 - e, decimals + 1, kExactDigits);
    static thread_local char buffer[1 + 400 + kExactDigits];
    char *begin = buffer + 1; // room for a carry into a new first digit
    const auto res = std::to_chars(begin, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, precision);
    // precision > decimals, so the point is there and a dropped digit follows the kept ones.
    char *point = std::find(begin, res.ptr, '.');
    char *keptEnd = decimals > 0 ? point + 1 + decimals : point;
    if (point[1 + decimals] >= '5') {
        char *i = keptEnd - 1;
        for (;; --i) {
            if (i < begin) {
                *--begin = '1';
                break;
            }
            if (*i == '.')
                continue;
            if (*i != '9') {
                ++*i;
                break;
            }
            *i = '0';
        }
    }
    const bool zero = std::all_of(begin, keptEnd, [](char c) { return c == '0' || c == '.'; });
    return {begin, keptEnd, zero};
}

} // namespace

QString FormatRounded(double x, int decimals, QChar separator)
{
    if (!std::isfinite(x))
        x = 0;
    decimals = qMax(0, decimals);
    const TRoundedDigits digits = RoundDigits(x, decimals);
    // A value that rounds to zero is shown without a sign.
    const bool minus = x < 0 && !digits.zero;
    QString out(qsizetype(digits.end - digits.begin) + (minus ? 1 : 0), Qt::Uninitialized);
    QChar *o = out.data();
    if (minus)
        *o++ = QLatin1Char('-');
    for (const char *c = digits.begin; c != digits.end; ++c)
        *o++ = *c == '.' ? separator : QChar(QLatin1Char(*c));
    return out;
}

double RoundTo(double x, int decimals)
{
    if (!std::isfinite(x))
        x = 0;
    decimals = qMax(0, decimals);
    // Most amounts are clearly away from the half: then the scaled double decides as the exact
    // digits would, and k / 10^d is the double nearest the decimal k / 10^d, as reading the
    // digits gives. Near the half, and for huge values, the digits decide.
    static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < int(std::size(kScales))) {
        const double scale = kScales[decimals];
        const double scaled = std::fabs(x) * scale;
        if (scaled < 0x1p52) {
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;
            const double margin = 8 * std::numeric_limits<double>::epsilon() * std::max(scaled, 1.0);
            if (std::fabs(fraction - 0.5) > margin) {
                const double k = fraction > 0.5 ? whole + 1 : whole;
                if (k == 0)
                    return 0;
                return x < 0 ? -(k / scale) : k / scale;
            }
        }
    }
    const TRoundedDigits digits = RoundDigits(x, decimals);
    double value = 0;
    std::from_chars(digits.begin, digits.end, value);
    return x < 0 && !digits.zero ? -value : value;
}

QString FormatMoney(double x)
{
    return FormatRounded(x, SysSettings.currency_decimals, DecimalSeparator());
}

QString FormatRowTotal(double x)
{
    return FormatRounded(x, SysSettings.currency_row_total_decimals, DecimalSeparator());
}

QString FormatQuantity(double x)
{
    return FormatRounded(x, SysSettings.quantity_decimals, DecimalSeparator());
}

QString FormatFixed2(double x)
{
    return FormatRounded(x, 2, DecimalSeparator());
}

bool TryReadNumber(const QString &text, double &value)
{
    QString t = text.trimmed();
    const QChar separator = DecimalSeparator();
    if (separator != u'.') {
        if (t.contains(u'.'))
            return false;
        t.replace(separator, u'.');
    }
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    if (t.isEmpty())
        return false;
    for (QChar ch : t) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    const QByteArray bytes = t.toLatin1();
    double v = 0;
    const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    if (res.ec != std::errc() || res.ptr != bytes.constData() + bytes.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool IsValidNumber(const QString &text)
{
    double value = 0;
    return TryReadNumber(text, value);
}

QString Repeat(const QString &text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

QChar DigitKeyFilter(QChar key)
{
    switch (key.unicode()) {
    case 3:  // Ctrl+C: copying never changes the field
    case 8:  // Backspace
    case 22: // Ctrl+V
    case 24: // Ctrl+X
    case 26: // Ctrl+Z
        return key;
    default:
        return key >= u'0' && key <= u'9' ? key : QChar();
    }
}

QChar DecimalKeyFilter(QChar key, const QString &fieldText)
{
    if ((key == u'.' || key == u',') && !fieldText.contains(DecimalSeparator()))
        return DecimalSeparator();
    if (key == u'-')
        return key;
    return DigitKeyFilter(key);
}

TPasteCheck CheckPastedDigits(const QString &fieldText)
{
    const QString t = fieldText.trimmed();
    bool digits = true;
    for (QChar ch : t)
        digits = digits && ch >= u'0' && ch <= u'9';
    if (digits)
        return {fieldText, QString()};
    return {QString(), QStringLiteral("Опитвате се да поставите текст, в който има други символи освен цифри!")};
}

TPasteCheck CheckPastedNumber(const QString &fieldText, const QString &previousText, bool money)
{
    const QChar separator = DecimalSeparator();
    QString t = fieldText.trimmed();
    t.replace(u'.', separator);
    t.replace(u',', separator);
    t.remove(u' ');
    const int decimals = money ? SysSettings.currency_decimals : SysSettings.quantity_decimals;
    const qsizetype point = t.indexOf(separator);
    if (point >= 0 && t.size() - point - 1 > decimals) {
        t.chop(1);
        return {t, QStringLiteral("Можете да увеличите броя използвани цифри след десетичния разделител от меню "
                                  "\"Настройки\" > \"Програмен интерфейс\".")};
    }
    if (!t.isEmpty() && t != QLatin1String("-") && !IsValidNumber(t))
        return {previousText, QStringLiteral("Опитвате се да поставите невалидна стойност!")};
    return {t, QString()};
}

QString VatHint(const QString &fieldText, int vatRate)
{
    return VatHint(fieldText, vatRate, AmountCurrency());
}

QString VatHint(const QString &fieldText, int vatRate, TCurrency currency)
{
    if (vatRate == 0)
        return QString();
    const double gross = FieldValue(fieldText) * (vatRate + 100) / 100;
    return QStringLiteral("Цената + ДДС %1 % е ").arg(vatRate) + FormatMoney(gross) + QLatin1Char(' ')
           + UnitWord(currency);
}

QString NetFromGross(const QString &fieldText, int vatRate)
{
    return FormatMoney(FieldValue(fieldText) * 100 / (vatRate + 100));
}
