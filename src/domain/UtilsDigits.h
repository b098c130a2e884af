#pragma once

#include "domain/Currency.h"

#include <QString>

// The amount in words of printed documents: the whole part in words, then the currency word,
// "и" ("and") and the fraction as two-decimal digits ("сто и двадесет лв. и 5 ст.").
// The sign is not spelt; whole parts too large for words are written as digits.
QString AmountInWords(double amount, const QString &currencyWord, const QString &fractionWord, bool english);
// The same with the words and the Bulgarian gender of the currency ("двадесет и едно евро").
QString AmountInWords(double amount, TCurrency currency, bool english);
// The amount of a payment document (currency 0 BGN, 1 EUR, 2 USD, 3 GBP, 4 RUB) in Bulgarian:
// leva and euro with their own words, the others named by their codes.
QString PaymentAmountInWords(double amount, int currency);

// Words of a whole number 1 ... 999 999 999 999; empty for 0 and outside that range.
// Feminine and neuter forms of 1 and 2 are Bulgarian only ("една", "две"; "едно", "две").
QString NumberInWords(qint64 n, bool feminine, bool english);
QString NumberInWords(qint64 n, TGender gender, bool english);
