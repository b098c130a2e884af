#pragma once

#include "domain/PaymentType.h"

#include <QString>
#include <QStringList>

// The fixed lists of the editor, by stored index.
QStringList PaymentCurrencyItems();
QStringList BankTaxItems();
QStringList PaymentSystemItems();

// "(" + weekday + ")" for a date text, empty when the text is not a date.
QString WeekdayLabel(const QString &dateText);
