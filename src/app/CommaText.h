#pragma once

#include <QString>
#include <QStringList>

// The comma-separated list form of the settings file, as the Windows program reads and writes it:
// items part at commas and blanks, an item holding a blank, comma or quote is quoted.
QStringList ParseCommaText(const QString &text);
QString ToCommaText(const QStringList &items);
