#pragma once

#include "cli/CliCommand.h"

// The subcommands in the order --help lists them. Each is made in a file of its own.
const QList<TCliCommand> &CliCommands();
const TCliCommand *FindCliCommand(const QString &name);

TCliCommand InitCommand();
TCliCommand IssueCommand();
TCliCommand PdfCommand();
TCliCommand ListCommand();
TCliCommand ExportCommand();
TCliCommand BackupCommand();
TCliCommand RestoreCommand();
TCliCommand ImportClientsCommand();
TCliCommand XmlCommand();
