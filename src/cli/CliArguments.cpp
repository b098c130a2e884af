/*
 * Reads the words after a command against its options and checks the number of positional
 * arguments. CommandOptions adds the company option to commands that work on a company. Parsing
 * stops at the first word that does not fit and returns its message. Options go into the
 * arguments' hash and everything else goes into positional.
 */
#include "cli/CliArguments.h"

QList<TCliOption> CommandOptions(const TCliCommand &command)
{
    QList<TCliOption> options = command.options;
    if (command.onCompany)
        options.append({kCompanyOption, QStringLiteral("ЕИК"), QStringLiteral("фирмата (по подразбиране основната)")});
    return options;
}

std::optional<QString> ParseCliArguments(const TCliCommand &command, const QStringList &words,
                                         TCliArguments &arguments)
{
    const QList<TCliOption> options = CommandOptions(command);
    bool optionsEnd = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        // A word not starting with "-", a lone "-" and every word after "--" count as positional.
        if (optionsEnd || word == QLatin1String("-") || !word.startsWith(QLatin1Char('-'))) {
            arguments.positional.append(word);
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // The name starts after the first two characters and runs up to any "=", so
        // "--company=123" gives the name "company" and the value "123".
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        const TCliOption *option = nullptr;
        for (const TCliOption &o : options) {
            // Only "--" words can match; "-x" gives the name "" and is reported as unknown.
            if (word.startsWith(QLatin1String("--")) && o.name == name)
                option = &o;
        }
        if (!option)
            return QStringLiteral("Непозната опция „%1“ на командата %2.").arg(word.left(equals < 0 ? -1 : equals),
                                                                             command.name);
        if (option->valueName.isEmpty()) {
            if (equals >= 0)
                return QStringLiteral("Опцията --%1 не приема стойност.").arg(name);
            // A flag is stored with an empty value; a repeated option overwrites its earlier
            // value.
            arguments.options.insert(name, QString());
        } else if (equals >= 0) {
            arguments.options.insert(name, word.mid(equals + 1));
        } else if (i + 1 < words.size()) {
            // The next word is taken as the value even when it starts with "-".
            arguments.options.insert(name, words[++i]);
        } else {
            return QStringLiteral("Опцията --%1 изисква стойност (%2).").arg(name, option->valueName);
        }
    }
    const qsizetype count = arguments.positional.size();
    // For backup, with 0 to 1 positionals, two files give the message with "[FILE]".
    if (count < command.minPositional || count > command.maxPositional)
        return QStringLiteral("Командата %1 приема %2.")
            .arg(command.name, command.arguments.isEmpty() ? QStringLiteral("само опции") : command.arguments);
    return std::nullopt;
}
