/*
 * Splits a line of the company data file at "^", letting a quoted field hold "^", and pads the
 * result to five fields.
 */
#include "documents/NapLine.h"

namespace {

constexpr int kNapFields = 5;

} // namespace

QStringList SplitNapLine(const QString &line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    // The bound i <= n gives a trailing "^" one more empty field: "a^" gives "a" and "".
    while (i <= n) {
        qsizetype end = i;
        if (i < n && (line[i] == u'"' || line[i] == u'\'')) {
            const qsizetype close = line.indexOf(line[i], i + 1);
            // A quote that is never closed counts as an ordinary character.
            if (close > 0)
                end = close + 1;
        }
        end = line.indexOf(u'^', end);
        if (end < 0)
            end = n;
        fields.append(line.mid(i, end - i));
        i = end + 1;
    }
    while (fields.size() < kNapFields)
        fields.append(QStringLiteral(" "));
    return fields;
}
