#include "domain/Currency.h"

namespace {

TCurrency &Current()
{
    static TCurrency currency = TCurrency::BGN;
    return currency;
}

} // namespace

TCurrencyWords CurrencyWords(TCurrency currency, bool english)
{
    if (currency == TCurrency::EUR)
        return english ? TCurrencyWords{QStringLiteral("EUR"), QStringLiteral("cents")}
                       : TCurrencyWords{QStringLiteral("евро"), QStringLiteral("ц.")};
    return english ? TCurrencyWords{QStringLiteral("leva (BGN)"), QStringLiteral("stotinki")}
                   : TCurrencyWords{QStringLiteral("лв."), QStringLiteral("ст.")};
}

TGender CurrencyGender(TCurrency currency)
{
    return currency == TCurrency::EUR ? TGender::Neuter : TGender::Masculine;
}

TCurrency AmountCurrency()
{
    return Current();
}

void SetAmountCurrency(TCurrency currency)
{
    Current() = currency;
}

QString AmountUnitWord()
{
    return CurrencyWords(AmountCurrency(), false).unit;
}

double LevaToEuro(double leva, double levaPerEuro)
{
    return levaPerEuro > 0 ? leva / levaPerEuro : 0;
}

double EuroToLeva(double euro, double levaPerEuro)
{
    return levaPerEuro > 0 ? euro * levaPerEuro : 0;
}

TCurrencyWords PaymentCurrencyWords(int currency)
{
    switch (currency) {
    case 1:
        return {QStringLiteral("EUR"), QStringLiteral("cents")};
    case 2:
        return {QStringLiteral("USD"), QStringLiteral("cents")};
    case 3:
        return {QStringLiteral("GBP"), QStringLiteral("pence")};
    case 4:
        return {QStringLiteral("RUB"), QStringLiteral("kopecks")};
    default:
        return CurrencyWords(TCurrency::BGN, false);
    }
}
