#include "online/VersionCheck.h"

namespace {

// Two parts of digits compared as numbers of any length: leading zeros do not count.
int CompareNumbers(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

std::optional<QStringList> VersionParts(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    // Digits between the points; no sign, exponent or "nan".
    const QStringList parts = t.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        if (part.isEmpty())
            return std::nullopt;
        for (const QChar c : part) {
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                return std::nullopt;
        }
    }
    return parts;
}

TVersionAnswer CompareVersion(const QString &answer, const QString &programVersion)
{
    const auto offered = VersionParts(answer);
    const auto running = VersionParts(programVersion);
    if (!offered || !running)
        return TVersionAnswer::Unusable;
    // A missing part is 0: 5.1 and 5.1.0 are the same version.
    for (qsizetype i = 0; i < qMax(offered->size(), running->size()); ++i) {
        const int order = CompareNumbers(offered->value(i, QStringLiteral("0")), running->value(i, QStringLiteral("0")));
        if (order != 0)
            return order > 0 ? TVersionAnswer::Newer : TVersionAnswer::Current;
    }
    return TVersionAnswer::Current;
}
