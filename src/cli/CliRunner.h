#pragma once

#include <QStringList>

// True when the arguments (program name excluded) ask for a subcommand or its help rather than
// the windows: a command name, an option of the form "--name" (the headless "--pdf" aside) or a
// word that names neither a command nor a document to open.
bool IsCliCommandLine(const QStringList &arguments);

// Standard error carries the commands' own messages: Qt's notes to developers (debug, info,
// warnings) are dropped; its critical and fatal messages still appear.
void QuietQtMessages();

// Runs the subcommand of the arguments and returns its exit code. The application object
// exists; no window is shown.
int RunCli(const QStringList &arguments);

// The texts of --help: all commands, or one.
QString GeneralHelp();
QString CommandHelp(const QString &name);
