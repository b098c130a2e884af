#pragma once

#include <QStringList>

// The command line "--pdf <stem> <id> <file> [--copy] [--en]" (arguments after the program
// name): opens the current company's database as start-up does and writes that stored
// document's PDF without any window. Returns the exit code: 0 written, 1 not written (the
// reason on stderr), 2 wrong arguments.
int RunHeadlessPdf(const QStringList &arguments);

// True when the arguments ask for the headless PDF.
bool IsHeadlessPdf(const QStringList &arguments);
