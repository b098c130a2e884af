/*
 * Validates a Bulgarian company identifier. The text is first cleaned of blanks and edge control
 * characters, and must then be 9 or 13 ASCII digits. The ninth digit must equal a mod-11 check
 * value of the first eight, and in the 13-digit form the last digit must also equal a check value
 * of digits 9 to 12. CheckValue holds the two-weighting rule shared by both checks.
 */
#include "domain/UtilsEIK.h"

namespace {

int Digit(const QString &text, int i)
{
    // This assumes an ASCII digit at i; CheckEIK runs IsAsciiDigits first, so the result is 0 to
    // 9.
    return text.at(i).unicode() - u'0';
}

// Remainder of a weighted sum with the BULSTAT fallback: a first remainder of 10 is replaced
// by the remainder of the second weighting, and a second 10 counts as 0.
int CheckValue(const QString &eik, int from, const int *first, const int *second, int count)
{
    int s = 0;
    for (int i = 0; i < count; ++i)
        s += first[i] * Digit(eik, from + i);
    // Example: digits 12345678 with weights 1 to 8 sum to 204, and 204 % 11 = 6, so the check
    // digit must be 6.
    int r = s % 11;
    if (r != 10)
        return r;
    s = 0;
    for (int i = 0; i < count; ++i)
        s += second[i] * Digit(eik, from + i);
    r = s % 11;
    return r == 10 ? 0 : r;
}

} // namespace

QString CleanIdentifier(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    qsizetype begin = 0;
    qsizetype end = t.size();
    // Once blanks are removed, tabs, line breaks and other codes up to 32 are trimmed only at the
    // ends; inner ones stay and fail the digit test.
    while (begin < end && t.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && t.at(end - 1).unicode() <= 32)
        --end;
    return t.mid(begin, end - begin);
}

bool IsAsciiDigits(const QString &text)
{
    for (QChar ch : text) {
        // Empty text passes, so callers must check the length first.
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

bool CheckEIK(const QString &eik, QString &message)
{
    const QString t = CleanIdentifier(eik);
    if (t.size() != 9 && t.size() != 13) {
        message = QStringLiteral("Грешен ЕИК");
        return false;
    }
    if (!IsAsciiDigits(t)) {
        message = QStringLiteral("Грешен ЕИК номер! Моля използвайте само цифри!");
        return false;
    }
    static const int first9[] = {1, 2, 3, 4, 5, 6, 7, 8};
    static const int second9[] = {3, 4, 5, 6, 7, 8, 9, 10};
    static const int first13[] = {2, 7, 3, 5};
    static const int second13[] = {4, 9, 5, 7};
    bool valid = Digit(t, 8) == CheckValue(t, 0, first9, second9, 8);
    // The span starts at index 8, so the ninth digit, itself already checked, is weighted again
    // together with the next three digits.
    if (valid && t.size() == 13)
        valid = Digit(t, 12) == CheckValue(t, 8, first13, second13, 4);
    message = valid ? QStringLiteral("Въведеният ЕИК е валиден!") : QStringLiteral("Въведеният ЕИК е невалиден!");
    return valid;
}
