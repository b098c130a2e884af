#pragma once

#include "domain/Currency.h"

#include <QString>

// The amount in words of printed documents: the whole part in words, then the currency word,
// "и" ("and") and the fraction as two-decimal digits ("сто и двадесет лв. и 5 ст.").
// The sign is not spelt; whole parts too large for words are written as digits.
QString AmountInWords(double amount, const QString &currencyWord, const QString &fractionWord, bool english);
// The same with the words and the Bulgarian gender of the currency ("двадесет и едно евро").
QString AmountInWords(double amount, TCurrency currency, bool english);

// Words of a whole number 1 ... 999 999 999 999; empty for 0 and outside that range.
// Feminine and neuter forms of 1 and 2 are Bulgarian only ("една", "две"; "едно", "две").
QString NumberInWords(qint64 n, bool feminine, bool english);
QString NumberInWords(qint64 n, TGender gender, bool english);
