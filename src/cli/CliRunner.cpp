/*
 * Decides whether a command line is meant for the subcommands, then runs one. RunCli fixes the
 * decimal separator, splits the words into a command and the words meant for it, answers help,
 * parses the words against the command's options and calls its run inside Guarded. The general
 * help, a command's help and its usage line are all built from CliCommands() and CommandOptions(),
 * so they follow those lists. QuietQtMessages installs a handler that lets only Qt's critical and
 * fatal messages through to standard error.
 */
#include "cli/CliRunner.h"

#include "app/Errors.h"
#include "app/Startup.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "domain/Formats.h"

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("velmorantis");

bool IsHelp(const QString &word)
{
    return word == QLatin1String("--help") || word == QLatin1String("-h");
}

// Builds a line such as "velmorantis NAME ARGS [--opt VALUE] [--flag]": options with no value name
// get no placeholder.
QString Usage(const TCliCommand &command)
{
    QString usage = kProgram + QLatin1Char(' ') + command.name;
    if (!command.arguments.isEmpty())
        usage += QLatin1Char(' ') + command.arguments;
    for (const TCliOption &option : CommandOptions(command))
        usage += QStringLiteral(" [--") + option.name
                 + (option.valueName.isEmpty() ? QString() : QLatin1Char(' ') + option.valueName) + QLatin1Char(']');
    return usage;
}

QString Padded(const QString &text, int width)
{
    // leftJustified pads short text to the width and does not cut longer text; the two extra
    // spaces keep a gap before the column that follows.
    return text.leftJustified(width, QLatin1Char(' ')) + QStringLiteral("  ");
}

// The command and the words meant for it; --company may also stand before the command.
struct TSplitLine
{
    QString command;
    QStringList words;
    bool help = false; // --help before any command
};

// Trace: ["--company", "123", "issue", "a.json", "--help"] gives command "issue" and words
// ["--company", "123", "a.json", "--help"], with help false. Only the first word that does not
// start with '-' becomes the command, and every later word goes into words. A --help after the
// command is kept in words, and RunCli looks for it there.
TSplitLine Split(const QStringList &arguments)
{
    TSplitLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        if (!line.command.isEmpty() || word.startsWith(QLatin1Char('-'))) {
            if (line.command.isEmpty() && IsHelp(word)) {
                line.help = true;
                continue;
            }
            line.words.append(word);
            // Before the command, the word after --company is taken as its value so that an EIK is
            // not read as the command name; a --company at the very end takes nothing.
            if (line.command.isEmpty() && word == QLatin1String("--company") && i + 1 < arguments.size())
                line.words.append(arguments[++i]);
            continue;
        }
        line.command = word;
    }
    return line;
}

} // namespace

void QuietQtMessages()
{
    // The lambda captures nothing, as a plain message handler must; debug, info and warning
    // messages are dropped without output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            PrintError(message);
    });
}

bool IsCliCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString &first = arguments.first();
    // "--pdf" goes to the windows' start-up, even though it has the "--" form that otherwise means
    // a command line.
    if (first == QLatin1String("--pdf"))
        return false;
    if (first.startsWith(QLatin1String("--")) || first == QLatin1String("-h"))
        return true;
    // Single-dash words are Qt's own options for the windows ("-style", "-platform").
    if (first.startsWith(QLatin1Char('-')))
        return false;
    // A bare word that is a document stem opens that document in the window. Any other bare word,
    // even a misspelt one, comes here so that RunCli can report it as an unknown command.
    return !kDocumentStems.contains(first);
}

QString GeneralHelp()
{
    QStringList lines = {
        QStringLiteral("Употреба: %1 КОМАНДА [АРГУМЕНТИ] [ОПЦИИ]").arg(kProgram),
        QStringLiteral("          %1 invoice|proinvoice|receipt|protocol ID   отваря документа в прозореца")
            .arg(kProgram),
        QString(),
        QStringLiteral("Командите работят без прозорци, с данните и правилата на програмата:"),
    };
    // The width is that of the longest command name, so every summary starts in the same column.
    int width = 0;
    for (const TCliCommand &command : CliCommands())
        width = qMax(width, int(command.name.size()));
    for (const TCliCommand &command : CliCommands())
        lines.append(QStringLiteral("  ") + Padded(command.name, width) + command.summary);
    lines += {
        QString(),
        QStringLiteral("Всяка команда на фирма приема --company ЕИК (по подразбиране основната фирма)."),
        QStringLiteral("„%1 КОМАНДА --help“ описва командата.").arg(kProgram),
        QStringLiteral("Без дисплей програмата работи сама на платформата offscreen на Qt."),
        QString(),
        QStringLiteral("Изходни кодове: 0 готово; 2 грешни входни данни (непозната команда или опция, невалиден "
                       "JSON, непознат ключ, неуспешна проверка); 1 друга грешка (база данни, файл)."),
        QStringLiteral("При 1 и 2 нищо не се записва. Данните излизат на стандартния изход, съобщенията - на "
                       "стандартния изход за грешки."),
    };
    return lines.join(QLatin1Char('\n'));
}

QString CommandHelp(const QString &name)
{
    const TCliCommand *command = FindCliCommand(name);
    if (!command)
        return QString();
    QStringList lines = {QStringLiteral("Употреба: ") + Usage(*command), QString(), command->summary};
    if (!command->details.isEmpty())
        lines += {QString(), command->details};
    const QList<TCliOption> options = CommandOptions(*command);
    if (!options.isEmpty()) {
        lines += {QString(), QStringLiteral("Опции:")};
        int width = 0;
        const auto label = [](const TCliOption &o) {
            return QStringLiteral("--") + o.name + (o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName);
        };
        for (const TCliOption &option : options)
            width = qMax(width, int(label(option).size()));
        for (const TCliOption &option : options)
            lines.append(QStringLiteral("  ") + Padded(label(option), width) + option.help);
    }
    return lines.join(QLatin1Char('\n'));
}

int RunCli(const QStringList &arguments)
{
    // Numbers read and printed for scripts do not follow the machine's locale.
    SetDecimalSeparator(QLatin1Char('.'));
    // The separator is set before anything is parsed or printed, so NumberText and AmountText use
    // '.' throughout the run.
    const TSplitLine line = Split(arguments);
    if (line.command.isEmpty()) {
        // With no command and no words, the help is printed but the exit code is bad input; only
        // an explicit --help or -h ends with kExitDone.
        if (line.help || line.words.isEmpty()) {
            PrintOut(GeneralHelp());
            return line.help ? kExitDone : kExitBadInput;
        }
        // Here, only words starting with '-' came before any command, for example "--company 123"
        // alone.
        return BadInput(QStringLiteral("Липсва команда. Командите са описани в „%1 --help“.").arg(kProgram));
    }
    const TCliCommand *command = FindCliCommand(line.command);
    if (!command)
        return BadInput(QStringLiteral("Непозната команда „%1“. Командите са описани в „%2 --help“.")
                            .arg(line.command, kProgram));
    // Help found anywhere among the words wins before the options are parsed, so "issue --bad
    // --help" prints the help rather than an error about --bad.
    if (line.help || std::any_of(line.words.cbegin(), line.words.cend(), IsHelp)) {
        PrintOut(CommandHelp(command->name));
        return kExitDone;
    }
    TCliArguments parsed;
    if (const auto error = ParseCliArguments(*command, line.words, parsed))
        return BadInput(*error + QStringLiteral("\nУпотреба: ") + Usage(*command));
    // rc starts as a failure, so if the lambda stops before assigning it, the run still exits with
    // kExitFailure.
    int rc = kExitFailure;
    // A database or file error is logged and reported by the one handler; the transaction it
    // broke has been rolled back.
    Guarded([&] { rc = command->run(parsed); });
    return rc;
}
