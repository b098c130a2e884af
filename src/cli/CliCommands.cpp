/*
 * Builds the subcommand list once, on first call, as a function-local static; FindCliCommand
 * returns a pointer into that list, so the pointer stays valid for the whole run.
 */
#include "cli/CliCommands.h"

const QList<TCliCommand> &CliCommands()
{
    static const QList<TCliCommand> commands = {InitCommand(), IssueCommand(), PdfCommand(),
                                                ListCommand(), ExportCommand(), BackupCommand(), RestoreCommand(),
                                                ImportClientsCommand(), XmlCommand()};
    return commands;
}

const TCliCommand *FindCliCommand(const QString &name)
{
    for (const TCliCommand &command : CliCommands()) {
        // The match is exact and case-sensitive, so "Issue" finds no command.
        if (command.name == name)
            return &command;
    }
    return nullptr;
}
