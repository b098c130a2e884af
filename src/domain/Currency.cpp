/*
 * Maps the two company currencies and the five payment-document currencies to their codes, words,
 * signs and grammatical genders, and converts amounts between leva and euro. The company's current
 * currency lives only in the profile's `currency` text, so AmountCurrency and SetAmountCurrency
 * read and write it through CurrencyFromCode and CurrencyCode, and AmountUnitWord builds on them.
 * ConvertAmount uses the fixed rate and rounds to the cent, while LevaToEuro and EuroToLeva take a
 * document's own rate and do not round.
 */
#include "domain/Currency.h"

#include "db/CompanyProfile.h"
#include "domain/Formats.h"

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

QString CurrencyCode(TCurrency currency)
{
    return currency == TCurrency::EUR ? QStringLiteral("EUR") : QStringLiteral("BGN");
}

TCurrency CurrencyFromCode(const QString &code)
{
    // The text is trimmed and compared without regard to case, so " eur " gives EUR, and blanks or
    // "USD" give BGN.
    return code.trimmed().compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0 ? TCurrency::EUR : TCurrency::BGN;
}

double ConvertAmount(double amount, TCurrency from, TCurrency to)
{
    if (from == to)
        return amount;
    // Example: 100 BGN gives 100 / 1.95583 = 51.1291..., rounded to 51.13; 10 EUR gives 19.5583,
    // rounded to 19.56.
    return RoundTo(from == TCurrency::BGN ? amount / kLevaPerEuro : amount * kLevaPerEuro, 2);
}

double EuroAmount(double amount, TCurrency currency)
{
    return ConvertAmount(amount, currency, TCurrency::EUR);
}

TCurrency AmountCurrency()
{
    return CurrencyFromCode(CompanyProfile.currency);
}

void SetAmountCurrency(TCurrency currency)
{
    CompanyProfile.currency = CurrencyCode(currency);
}

QString AmountUnitWord()
{
    return UnitWord(AmountCurrency());
}

QString UnitWord(TCurrency currency)
{
    return CurrencyWords(currency, false).unit;
}

QString CurrencyFullName(TCurrency currency)
{
    return currency == TCurrency::EUR ? QStringLiteral("евро") : QStringLiteral("български лев");
}

QString CurrencySymbol(TCurrency currency)
{
    return currency == TCurrency::EUR ? QStringLiteral("€") : QStringLiteral("лв.");
}

double LevaToEuro(double leva, double levaPerEuro)
{
    // Unlike ConvertAmount there is no rounding here; a zero or negative rate gives 0 before any
    // division happens.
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
        // Zero and every value outside 1-4 take the Bulgarian leva words, while cases 1-4 give
        // English codes and fraction words.
        return CurrencyWords(TCurrency::BGN, false);
    }
}

QString PaymentCurrencyCode(int currency)
{
    static const char *const codes[] = {"BGN", "EUR", "USD", "GBP", "RUB"};
    // The index is clamped, so -1 or 5 both pick codes[0], "BGN", and the array is never read
    // outside its five entries.
    return QString::fromLatin1(codes[currency >= 0 && currency <= 4 ? currency : 0]);
}

TGender PaymentCurrencyGender(int currency)
{
    // Only EUR is neuter and RUB feminine; BGN, USD, GBP and unknown values are masculine.
    switch (currency) {
    case 1:
        return TGender::Neuter;
    case 4:
        return TGender::Feminine;
    default:
        return TGender::Masculine;
    }
}
