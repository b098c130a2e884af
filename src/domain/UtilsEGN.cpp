/*
 * Validates a ten-digit personal number. After CleanIdentifier it must be ten ASCII digits, the
 * first six must form a valid date and the tenth must match a weighted checksum. message receives
 * a Bulgarian verdict on every path, and the result is true only when all checks pass.
 */
#include "domain/UtilsEGN.h"

#include "domain/UtilsEIK.h"

#include <QDate>

bool CheckEGN(const QString &egn, QString &message)
{
    const QString t = CleanIdentifier(egn);
    if (t.size() != 10) {
        message = QStringLiteral("Грешен ЕГН! Моля въведете 10 цифри без интервали!");
        return false;
    }
    if (!IsAsciiDigits(t)) {
        message = QStringLiteral("Грешен ЕГН! Моля използвайте само цифри!");
        return false;
    }
    int d[10];
    for (int i = 0; i < 10; ++i)
        d[i] = t.at(i).unicode() - u'0';

    // Births from 2000 on carry 40 in the month; the century follows from that code, so
    // 29 February 1900 (not a leap year) is refused while 29 February 2000 passes.
    const int yy = d[0] * 10 + d[1];
    int month = d[2] * 10 + d[3];
    int year = 1900 + yy;
    if (month > 40) {
        month -= 40;
        year = 2000 + yy;
    }
    const int day = d[4] * 10 + d[5];
    if (!QDate::isValid(year, month, day)) {
        message = QStringLiteral("Грешен ЕГН! Моля направете проверка!");
        return false;
    }

    // The weighted sum of the first nine digits modulo 11, with 10 taken as 0, must equal the last
    // digit.
    static const int weights[9] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += d[i] * weights[i];
    int r = s % 11;
    if (r == 10)
        r = 0;
    const bool valid = d[9] == r;
    message = valid ? QStringLiteral("Въведеният ЕГН е валиден!") : QStringLiteral("Въведеният ЕГН е невалиден!");
    return valid;
}
