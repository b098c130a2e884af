#pragma once

#include <QString>

// A Bulgarian IBAN (22 characters, ISO 13616). The message is set only on failure.
bool CheckIBAN(const QString &iban, QString &message);

// Blanks, "-" and tabs removed, ASCII letters in capitals.
QString CleanIBAN(const QString &iban);

// "97" for a valid IBAN: 98 minus the mod-97 remainder of the rearranged digit string.
QString IbanCheckValue(const QString &cleanIban);

// Remainder of a decimal digit string by 97, digit by digit; -1 when the text holds a non-digit.
int Mod97(const QString &digits);

QString PadLeftZeros(const QString &text, int width);
