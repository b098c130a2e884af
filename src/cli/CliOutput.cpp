/*
 * Writes each line as UTF-8 with its newline and flushes at once, so standard output and standard
 * error lines appear in the order they were written. BadInput and Failed print first and then hand
 * back the exit code, so a command can end with "return BadInput(...)".
 */
#include "cli/CliOutput.h"

#include "cli/CliCommand.h"
#include "domain/Formats.h"

#include <cstdio>

namespace {

void Write(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void PrintOut(const QString &line)
{
    Write(stdout, line);
}

void PrintError(const QString &line)
{
    Write(stderr, line);
}

int BadInput(const QString &message, const QString &key)
{
    PrintError(key.isEmpty() ? message : key + QStringLiteral(": ") + message);
    return kExitBadInput;
}

int Failed(const QString &message)
{
    PrintError(message);
    return kExitFailure;
}

QString AmountText(double amount)
{
    return FormatRounded(amount, 2, QLatin1Char('.'));
}

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // Each quote inside is doubled before the whole field is wrapped, so a,"b becomes "a,""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
