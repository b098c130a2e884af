#pragma once

#include <QString>

// The help pages ship inside the program and, installed, as files of the package. They are opened
// in the desktop's browser. Returns the file opened, or an empty text when that failed.
QString OpenHelp(const QString &page = QStringLiteral("index.html"));

// Writes the help pages into the folder and returns the path of the page asked for.
QString ExtractHelp(const QString &folder, const QString &page);

// The file of a help page: the installed folder's copy when it has the page, otherwise the page
// written out into the user's folder. Empty for a page the program does not ship.
QString HelpPage(const QString &installedFolder, const QString &userFolder, const QString &page);
