#pragma once

#include "cli/CliCommand.h"

// The start-up steps a command needs, without windows and without moving any file: the folders,
// the log and the settings file.
void LoadCliSettings();

// The settings, then the company named by --company (default: the main company, whatever the
// windows had open last) connected as DB. Returns kExitDone, or the exit code after the reason
// was printed: an unknown EIK is bad input, a missing file or server a failure.
int OpenCompany(const TCliArguments &arguments);
