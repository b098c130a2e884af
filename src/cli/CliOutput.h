#pragma once

#include <QString>

// What the commands print: data for scripts on standard output, messages on standard error,
// both UTF-8, one line each.
void PrintOut(const QString &line);
void PrintError(const QString &line);

// Prints the message (after its key, when there is one) and gives the exit code.
int BadInput(const QString &message, const QString &key = QString());
int Failed(const QString &message);

// An amount for scripts: two decimals with ".", rounded by the program's one rounding routine.
QString AmountText(double amount);
// A field of a CSV line, quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString &text);
