#pragma once

#include "domain/DocumentTypes.h"

#include <QString>
#include <QStringList>

// A desktop link that starts the program on one document: a freedesktop desktop entry.

// The quoted form of one argument of an Exec line, escaped for the desktop entry's string value.
QString DesktopExecArgument(const QString &argument);

// The entry's text: Name, Exec (the program and its arguments), Path (the working folder).
QString DesktopEntryText(const QString &name, const QString &program, const QStringList &arguments,
                         const QString &workingDir);

// "<Type title> № <number>.desktop", with characters that cannot stand in a file name replaced.
QString DesktopLinkFileName(TDocType type, const QString &number);

// Writes the link of a document into folder (made when missing), runnable by its owner.
// Returns the file's path, or empty when it could not be written.
QString CreateDesktopLink(const QString &folder, TDocType type, qint64 id, const QString &number,
                          const QString &program, const QString &workingDir);

// The user's desktop folder.
QString DesktopFolder();
