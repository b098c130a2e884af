/*
 * Supplies the fixed choice lists of the payment editor and the weekday label shown beside a date.
 */
#include "payments/PaymentCodes.h"

#include "domain/Dates.h"

QStringList PaymentCurrencyItems()
{
    return {QStringLiteral("BGN (лв.)"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP"),
            QStringLiteral("RUB")};
}

QStringList BankTaxItems()
{
    return {QStringLiteral("001 - за сметка на наредителя"), QStringLiteral("002 - споделена"),
            QStringLiteral("003 - за сметка на получателя")};
}

QStringList PaymentSystemItems()
{
    return {QStringLiteral("БИСЕРА"), QStringLiteral("RINGS")};
}

QString WeekdayLabel(const QString &dateText)
{
    // An invalid date gives an empty label, so the label is cleared instead of showing a stale
    // day.
    if (!IsValidDate(dateText))
        return QString();
    return QLatin1Char('(') + WeekdayName(ParseDate(dateText)) + QLatin1Char(')');
}
