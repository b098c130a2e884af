#pragma once

#include "db/PaymentMethod.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDB;
struct TSeriesNumbers;

// Rules of the settings pages of the company profile, numbering and document defaults that
// are not widgets.

// A VAT rate as offered for choice: "20 %", and a one-digit rate with two blanks in front, so
// that the rates line up ("  9 %").
QString VatRateChoiceText(const QString &rate);

// The persons of table faces, in table order.
QStringList LoadFaces(TDB &db);
// A person typed on the profile page joins table faces unless a row already holds that name,
// so that the next choice offers it. An empty name adds nothing.
void AddFaceIfMissing(TDB &db, const QString &face);

// A first number of a series: a whole number from 1 to 9999999999, digits only.
bool IsValidFirstNumber(const QString &text);
inline const QString kFirstNumberMessage = QStringLiteral("Моля въведете начален номер от 1 до 9999999999!");

// Stores the first numbers of a series (series 0 in options, 1 to 4 in table numbers) and puts
// them into the running company profile.
void WriteSeriesNumbers(TDB &db, int series, const TSeriesNumbers &numbers);

// The payment methods in the order of the choice "Платежно нареждане", "В брой",
// "На POS терминал"; a method not offered there (ePay) shows the first line.
TPaymentMethod PaymentMethodAt(int index);
int PaymentMethodIndex(TPaymentMethod method);

// Protocol kinds are stored as (index + 1) × 10; an unknown code shows the first kind.
int ProtocolTypeCode(int index);
int ProtocolTypeIndex(int code);

// The leva-per-euro fixing typed on the English page, with "." or ","; none when the text is not
// a positive number.
std::optional<double> ReadFixing(const QString &text);

