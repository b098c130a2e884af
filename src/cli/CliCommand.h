#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Exit codes of every command: done; any other failure (database, file); bad input. On 1 and 2
// nothing is written.
enum TExitCode { kExitDone = 0, kExitFailure = 1, kExitBadInput = 2 };

// An option of a command: "--name VALUE", or a flag when valueName is empty.
struct TCliOption
{
    QString name; // without the leading "--"
    QString valueName;
    QString help;
};

// The words of one command line after the command: its positional arguments and its options.
struct TCliArguments
{
    QStringList positional;
    QHash<QString, QString> options; // name -> value; a flag has an empty value

    bool Has(const QString &name) const { return options.contains(name); }
    QString Value(const QString &name) const { return options.value(name); }
};

// One subcommand: what --help says of it, what it takes and what it does.
struct TCliCommand
{
    QString name;
    QString arguments;  // "TYPE FILE", as the usage line shows them
    QString summary;    // one line for the list of commands
    QString details;    // the rest of its help, lines of plain text
    QList<TCliOption> options;
    int minPositional = 0;
    int maxPositional = 0;
    // Works on a company: takes --company EIK (default: the main company).
    bool onCompany = true;
    std::function<int(const TCliArguments &arguments)> run;
};

inline const QString kCompanyOption = QStringLiteral("company");
