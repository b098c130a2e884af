#pragma once

#include "cli/CliCommand.h"

#include <optional>

// The words after the command, read against the command's options ("--name VALUE",
// "--name=VALUE", flags; "--" ends the options, a lone "-" is an argument). The message of the
// first word that does not fit, or none.
std::optional<QString> ParseCliArguments(const TCliCommand &command, const QStringList &words,
                                         TCliArguments &arguments);

// The options a command takes: its own and, for commands on a company, --company.
QList<TCliOption> CommandOptions(const TCliCommand &command);
