/*
 * Splits and joins the comma-separated item lists of the settings file. ParseCommaText walks the
 * text once with an index: it reads a quoted item up to its closing quote or a bare item up to a
 * blank or comma, then skips blanks and one comma. ToCommaText quotes only the items that need it.
 */
#include "app/CommaText.h"

namespace {

// Code points 1 through 32 count as blanks; NUL is left out because the text is cut at the first
// NUL before any scan.
bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

} // namespace

QStringList ParseCommaText(const QString &text)
{
    QStringList out;
    // The Windows program reads the value as a C string: a NUL ends it. Taken as an item's end
    // instead, it would never be passed.
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? text.size() : nul;
    qsizetype p = 0;
    while (p < n && IsBlank(text[p]))
        ++p;
    while (p < n) {
        QString item;
        // A quoted item runs to its closing quote, with two quotes inside standing for one; an
        // unclosed quote takes the rest of the text, and text right after the closing quote starts
        // the next item.
        if (text[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (text[p] == QLatin1Char('"')) {
                    if (p + 1 < n && text[p + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            // A bare item ends at a blank, a control character or a comma, so "a b" gives two
            // items even without a comma.
            while (p < n && text[p].unicode() > ' ' && text[p] != QLatin1Char(','))
                ++p;
            item = text.mid(start, p - start);
        }
        out.append(item);
        while (p < n && IsBlank(text[p]))
            ++p;
        if (p < n && text[p] == QLatin1Char(',')) {
            // Only a comma that is the very last character adds an empty item: "a," gives a and an
            // empty item, while "a, " gives only a.
            if (p + 1 == n)
                out.append(QString());
            do {
                ++p;
            } while (p < n && IsBlank(text[p]));
        }
    }
    return out;
}

QString ToCommaText(const QStringList &items)
{
    // A lone empty item is written as two quotes, because an empty text parses to no items at all.
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString &item : items) {
        bool quote = false;
        for (QChar c : item) {
            // Any character at or below space, a quote or a comma forces quoting, and inner quotes
            // are doubled: a"b becomes "a""b".
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',')) {
                quote = true;
                break;
            }
        }
        if (quote) {
            QString q = item;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            parts.append(item);
        }
    }
    return parts.join(QLatin1Char(','));
}
