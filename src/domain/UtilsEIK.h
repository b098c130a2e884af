#pragma once

#include <QString>

// A Bulgarian company registration number (9 or 13 digits). The message is set in every case,
// on success too, because callers show it after the EGN fallback as well.
bool CheckEIK(const QString &eik, QString &message);

// Blanks removed everywhere, then characters up to code 32 trimmed from both ends.
QString CleanIdentifier(const QString &text);
bool IsAsciiDigits(const QString &text);
