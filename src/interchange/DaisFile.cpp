/*
 * Turns each row of an open query into one pipe-separated text line and joins the lines into one
 * byte buffer. DaisLines walks the query from its current row to the end, calls DaisLine for each
 * row, encodes the line with ToCp1251 and appends CR LF. DaisLine reads the header fields by name
 * and places them, with fixed texts, at sixteen fixed positions.
 */
#include "interchange/DaisFile.h"

#include "app/Cp1251.h"
#include "db/Query.h"
#include "domain/Dates.h"
#include "domain/Numbering.h"
#include "interchange/ExportLayout.h"

namespace {

// A field must not end the field or the line early.
QString Clean(const QString &text)
{
    QString clean = text;
    // Each '|', CR or LF becomes a space rather than being removed, so "a|b" turns into "a b" and
    // every line keeps the same number of fields.
    for (QChar &c : clean) {
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return clean;
}

} // namespace

QString DaisLine(const TQuery &q)
{
    // Only the fields read through this lambda pass through Clean; the date and the sum come from
    // formatting functions.
    const auto field = [&q](const char *name) { return Clean(q.FieldAsString(QLatin1String(name))); };
    QString sum = ExportAmountText(q.FieldAsFloat(QStringLiteral("sum_dds")));
    // Any comma in the amount becomes a dot, so "12,50" is written as "12.50" whatever separator
    // ExportAmountText produced.
    sum.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList fields = {QStringLiteral("4"),
                                FormatDate(q.FieldAsDate(QStringLiteral("doc_date"))),
                                PadDocNumber(field("doc_number")),
                                QStringLiteral("Ф-ра"),
                                sum,
                                QString(),
                                field("cl_name"),
                                field("cl_face"),
                                QStringLiteral(" "),
                                field("cl_place") + QLatin1Char(' ') + field("cl_address"),
                                field("cl_dds"),
                                field("cl_eik"),
                                QStringLiteral(" "),
                                QStringLiteral("Продажба склад основен в брой"),
                                QString(),
                                QStringLiteral("-1")};
    // The join puts '|' between the sixteen fields and the appended '|' ends the last one, so
    // every field, empty ones included, is followed by a separator.
    return fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QByteArray DaisLines(TQuery &q)
{
    QByteArray bytes;
    // Reading starts at the query's current row and leaves the query at Eof, so the caller opens
    // it first, and a second call without reopening yields an empty buffer.
    for (; !q.Eof(); q.Next())
        bytes += ToCp1251(DaisLine(q)) + "\r\n";
    return bytes;
}
