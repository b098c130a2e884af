/*
 * Transliterates text one character at a time through a table built once, on first use. The table
 * pairs each letter of a Cyrillic string with the Latin text at the same index in a parallel list.
 */
#include "print/ToLatin.h"

#include <QHash>

namespace {

const QHash<QChar, QString> &Table()
{
    static const QHash<QChar, QString> table = [] {
        const char16_t *cyrillic = u"абвгдежзийклмнопрстуфхцчшщъьюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ";
        const char *latin[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o",
                               "p", "r", "s", "t", "u", "f", "h", "ts", "ch", "sh", "sht", "a", "y", "yu", "ya",
                               "A", "B", "V", "G", "D", "E", "Zh", "Z", "I", "Y", "K", "L", "M", "N", "O",
                               "P", "R", "S", "T", "U", "F", "H", "C", "Ch", "Sh", "Sht", "A", "Y", "Yu", "Ya"};
        QHash<QChar, QString> t;
        // The loop runs to the string's terminating zero, so the Latin list needs one entry per
        // letter, in the same order.
        for (int i = 0; cyrillic[i]; ++i)
            t.insert(QChar(cyrillic[i]), QString::fromLatin1(latin[i]));
        return t;
    }();
    return table;
}

} // namespace

QString ToLatin(const QString &text)
{
    const QHash<QChar, QString> &table = Table();
    QString out;
    // A quarter extra is reserved because some letters become two or three Latin characters.
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        const auto it = table.constFind(c);
        if (it == table.constEnd())
            out.append(c);
        else
            out.append(*it);
    }
    return out;
}
