/*
 * Turns text into a query value using its Windows-1251 bytes, as the header spells out.
 */
#include "online/UrlEncode.h"

#include "app/Cp1251.h"

QString UrlEncode(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray bytes = ToCp1251(text);
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // As uchar, bytes above 127 stay positive, so both hex indexes lie in 0..15.
        const uchar b = uchar(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '*' || b == '-' || b == '.' || b == '@'
            || b == '_') {
            out += QLatin1Char(char(b));
        } else if (b == ' ') {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            // High half-byte first: '1' (0x31) gives "%31".
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0f]);
        }
    }
    return out;
}
