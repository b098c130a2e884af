/*
 * Escapes and unescapes values for the program's XML files. EscapeXml turns the five markup
 * characters into named entities. It writes tabs, line breaks and any non-ASCII character outside
 * the Windows-1251 repertoire as decimal character references, using a set built once from the
 * code page. UnescapeXml and XmlReferenceLength share the same two parsers, CharacterReference for
 * "&#...;" and EntityLength for kEntities, so what one decodes the other measures the same way.
 */
#include "interchange/XmlEscape.h"

#include "app/Cp1251.h"

#include <QSet>

namespace {

// "&percent;" is read from files of older versions; it is no XML entity, so "%" is written as it is.
struct TEntity
{
    QLatin1StringView name; // between "&" and ";"
    QChar character;
};

// Searched in this order. "percent" is matched when reading, but EscapeXml never writes it.
const TEntity kEntities[] = {
    {QLatin1StringView("amp"), QLatin1Char('&')},   {QLatin1StringView("lt"), QLatin1Char('<')},
    {QLatin1StringView("gt"), QLatin1Char('>')},    {QLatin1StringView("apos"), QLatin1Char('\'')},
    {QLatin1StringView("quot"), QLatin1Char('"')},  {QLatin1StringView("percent"), QLatin1Char('%')},
};

// Characters above ASCII that a Windows-1251 file holds.
const QSet<char32_t> &Cp1251Upper()
{
    // Built once: the bytes 0x80..0xFF are decoded through FromCp1251, and each result is kept
    // except the replacement character, which marks a byte with no mapping.
    static const QSet<char32_t> set = [] {
        QSet<char32_t> s;
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        for (QChar c : FromCp1251(bytes)) {
            if (c != QChar(QChar::ReplacementCharacter))
                s.insert(c.unicode());
        }
        return s;
    }();
    return set;
}

// The Char production of XML 1.0.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Returns -1 for a non-digit or a digit too large for base: 'a' in base 10 gives 10, which is not
// below 10, so -1.
int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = 10 + u - 'a';
    else if (u >= 'A' && u <= 'F')
        d = 10 + u - 'A';
    return d < base ? d : -1;
}

// A character reference "&#...;" at from: its length and code point, or 0.
int CharacterReference(const QString &text, int from, char32_t &code)
{
    // Skips "&#"; the callers have already checked that text[from + 1] is '#'.
    int i = from + 2;
    int base = 10;
    if (i < text.size() && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    const int digitsStart = i;
    quint64 value = 0;
    // At most 8 digits are read, so value cannot overflow, while "&#x10FFFF;" still fits. A ninth
    // digit stops the loop and, not being ';', rejects the reference.
    while (i < text.size() && i - digitsStart < 8) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            break;
        value = value * base + digit;
        ++i;
    }
    // Rejected when there are no digits, the ';' is missing, or the value is no XML character, as
    // in "&#0;". For "&#65;" at 0, i stops at 4 on ';' and the length is 5.
    if (i == digitsStart || i >= text.size() || text[i] != QLatin1Char(';') || !IsXmlChar(char32_t(value)))
        return 0;
    code = char32_t(value);
    return i + 1 - from;
}

int EntityLength(const QString &text, int from, QChar &character)
{
    for (const TEntity &entity : kEntities) {
        // end is where ';' must stand: "&amp;" at 0 gives end 4 and length 5. Names compare
        // case-insensitively, so "&AMP;" decodes too.
        const int end = from + 1 + int(entity.name.size());
        if (end < text.size() && text[end] == QLatin1Char(';')
            && QStringView(text).mid(from + 1, entity.name.size()).compare(entity.name, Qt::CaseInsensitive) == 0) {
            character = entity.character;
            return end + 1 - from;
        }
    }
    return 0;
}

} // namespace

QString EscapeXml(const QString &text)
{
    const auto &upper = Cp1251Upper();
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // Working in UCS-4 keeps surrogate pairs together, so U+1F600 becomes the single reference
    // "&#128512;".
    const QList<uint> codes = text.toUcs4();
    for (uint code : codes) {
        switch (code) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            // Tab, LF and CR become references because XML parsers turn them into spaces inside
            // attribute values.
            if (code == '\t' || code == '\n' || code == '\r' || (code >= 0x80 && !upper.contains(code)))
                out += QLatin1String("&#") + QString::number(code) + QLatin1Char(';');
            else
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        }
    }
    return out;
}

int XmlReferenceLength(const QString &text, int from)
{
    // Needs an '&' at from and at least one character after it.
    if (from + 1 >= text.size() || text[from] != QLatin1Char('&'))
        return 0;
    if (text[from + 1] == QLatin1Char('#')) {
        char32_t code = 0;
        return CharacterReference(text, from, code);
    }
    QChar character;
    return EntityLength(text, from, character);
}

QString UnescapeXml(const QString &text)
{
    // Returns the input unchanged when it holds no ampersand.
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('#')) {
                char32_t code = 0;
                if (const int length = CharacterReference(text, i, code)) {
                    out += QString::fromUcs4(&code, 1);
                    i += length;
                    continue;
                }
            } else {
                QChar character;
                if (const int length = EntityLength(text, i, character)) {
                    out += character;
                    i += length;
                    continue;
                }
            }
        }
        // An '&' that starts no recognised reference, including a trailing one, is copied as it
        // is.
        out += text[i++];
    }
    return out;
}
