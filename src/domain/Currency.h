#pragma once

#include <QString>

// The currency that a company's amounts are kept in. Bulgaria uses the euro since 2026, so a
// company may keep leva or euro; every window and print asks here instead of writing "лв.".
enum class TCurrency { BGN, EUR };

// Official fixed rate, the default of a document's leva-per-euro rate.
inline constexpr double kLevaPerEuro = 1.95583;

// Stored codes ("BGN", "EUR") of the documents' and the company's currency column. A stored code
// that is neither reads as leva: every document written before the column existed was in leva.
QString CurrencyCode(TCurrency currency);
TCurrency CurrencyFromCode(const QString &code);

// An amount in `from` expressed in `to` at the fixed rate, rounded to the cent by the one
// rounding routine; the same currency gives the amount unchanged.
double ConvertAmount(double amount, TCurrency from, TCurrency to);
// The euro figure of an amount for sums over documents of both currencies.
double EuroAmount(double amount, TCurrency currency);

// Unit and fraction words for amounts and their words on documents.
struct TCurrencyWords
{
    QString unit;
    QString fraction;
};

// Grammatical gender of the unit in Bulgarian: "един лев", but "едно евро".
enum class TGender { Masculine, Feminine, Neuter };

TCurrencyWords CurrencyWords(TCurrency currency, bool english);
TGender CurrencyGender(TCurrency currency);

// The current company's currency: new documents take it, and the money of the catalog and the
// store is kept in it. It is the company profile's `currency`.
TCurrency AmountCurrency();
void SetAmountCurrency(TCurrency currency);
// Unit word shown beside amounts in windows and hints ("лв." for leva, "евро" for euro).
QString AmountUnitWord();
QString UnitWord(TCurrency currency);
// The currency's name for choices in windows: "български лев", "евро".
QString CurrencyFullName(TCurrency currency);
// The short sign beside amounts in columns, row fields and prints: "лв." or "€".
QString CurrencySymbol(TCurrency currency);

// Conversions at a document's rate (leva per euro); a rate that is not positive gives 0.
double LevaToEuro(double leva, double levaPerEuro);
double EuroToLeva(double euro, double levaPerEuro);

// Words of a payment document's currency (0 BGN, 1 EUR, 2 USD, 3 GBP, 4 RUB); the payment
// forms are Bulgarian and name foreign currencies by their codes. Other values give BGN.
TCurrencyWords PaymentCurrencyWords(int currency);
// Code of a payment document's currency as the forms print it; other values give "BGN".
QString PaymentCurrencyCode(int currency);
// Gender of the currency's unit as it is read out: "една рубла", but "един долар", "едно евро".
TGender PaymentCurrencyGender(int currency);
