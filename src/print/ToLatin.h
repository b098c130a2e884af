#pragma once

#include <QString>

// Bulgarian Cyrillic written in Latin letters for the English prints, letter by letter;
// characters outside the Bulgarian alphabet are copied unchanged.
QString ToLatin(const QString &text);
