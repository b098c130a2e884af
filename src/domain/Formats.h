#pragma once

#include <QChar>
#include <QString>

// The decimal separator of every number the program shows or reads back; the system's at start.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// The one rounding routine: to `decimals` places, halves away from zero, decided on the exact
// binary value of x (0.125 -> "0.13", 2.675 -> "2.67"). Digits only, "-" for a negative result,
// no grouping; NaN and infinities count as 0.
QString FormatRounded(double x, int decimals, QChar separator);
// The same value as a double, for sums that must be computed on shown figures.
double RoundTo(double x, int decimals);

QString FormatMoney(double x);
QString FormatRowTotal(double x);
QString FormatQuantity(double x);
QString FormatFixed2(double x);

// A number typed with the decimal separator (blanks around it allowed); false for anything
// else, for infinities and NaN.
bool TryReadNumber(const QString &text, double &value);
bool IsValidNumber(const QString &text);

QString Repeat(const QString &text, int n);

// Key filters of number fields: the key to pass on, or a null QChar to drop it.
QChar DigitKeyFilter(QChar key);
QChar DecimalKeyFilter(QChar key, const QString &fieldText);

// What a paste check found: the text the field must hold (the caller sets it only when it
// differs) and, when the paste was refused or cut, the message for the user to be shown.
struct TPasteCheck
{
    QString Text;
    QString Message;
};

// Paste checks, run after a number field's text changed.
TPasteCheck CheckPastedDigits(const QString &fieldText);
TPasteCheck CheckPastedNumber(const QString &fieldText, const QString &previousText, bool money);

enum class TCurrency;

// Hint of a price field: the price with VAT at the company rate; empty for a rate of 0. The unit
// is the currency's, by default the company's.
QString VatHint(const QString &fieldText, int vatRate);
QString VatHint(const QString &fieldText, int vatRate, TCurrency currency);
// The price without VAT, from a field holding the price with it.
QString NetFromGross(const QString &fieldText, int vatRate);
