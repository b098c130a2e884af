#include "online/VersionCheck.h"

std::optional<double> VersionNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    // Digits with at most one point; no sign, exponent or "nan" that toDouble would take.
    int points = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return std::nullopt;
    }
    if (points > 1 || t == QLatin1String("."))
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

TVersionAnswer CompareVersion(const QString &answer, const QString &programVersion)
{
    const auto offered = VersionNumber(answer);
    const auto running = VersionNumber(programVersion);
    if (!offered || !running)
        return TVersionAnswer::Unusable;
    return *offered > *running ? TVersionAnswer::Newer : TVersionAnswer::Current;
}
