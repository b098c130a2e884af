#pragma once

#include <QString>

// The help pages ship inside the program; they are written out to a folder of the user's and
// opened in the desktop's browser. Returns the file opened, or an empty text when that failed.
QString OpenHelp(const QString &page = QStringLiteral("index.html"));

// Writes the help pages into the folder and returns the path of the page asked for.
QString ExtractHelp(const QString &folder, const QString &page);
