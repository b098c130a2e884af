/*
 * Replaces a PDF's document information by appending an incremental update, leaving the original
 * bytes in place. SetPdfInfo reads the whole file and finds the last trailer and startxref. From
 * them it takes the object count, the root reference and the previous cross-reference offset. It
 * then appends a new Info object numbered by /Size, a one-entry cross-reference section, and a
 * trailer that chains back through /Prev. PdfTextString encodes each value for that dictionary.
 */
#include "print/PdfInfo.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Each QChar is one UTF-16 code unit, written high byte first; e.g. "A" (0x0041) becomes
// <FEFF0041>.
QByteArray PdfTextString(const QString &text)
{
    // UTF-16BE with a byte order mark, as a hex string: no escaping to get wrong.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

} // namespace

bool SetPdfInfo(const QString &path, const QList<QPair<QString, QString>> &fields)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray pdf = f.readAll();
    // The last trailer and startxref belong to the newest revision; a final startxref before any
    // trailer means there is no plain trailer to read.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (!pdf.startsWith("%PDF-") || trailerAt < 0 || startAt < trailerAt)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                          .match(QString::fromLatin1(pdf.mid(startAt)));
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return false;
    // /Size is one more than the highest object number, so that number is free; e.g. /Size 12
    // gives the Info object 12 and a new /Size of 13.
    const int object = size.captured(1).toInt();

    QByteArray update;
    if (!pdf.endsWith('\n'))
        update += '\n';
    // Offsets count from the start of the final file: the original length plus what update holds
    // so far, including any separating newline.
    const qsizetype objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<";
    for (const auto &field : fields)
        update += " /" + field.first.toLatin1() + ' ' + PdfTextString(field.second);
    update += " >>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    // A cross-reference entry is 20 bytes: a ten-digit offset, a five-digit generation, "n", then
    // a space and a newline.
    update += "xref\n" + QByteArray::number(object) + " 1\n"
        + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<< /Size " + QByteArray::number(object + 1) + " /Root "
        + root.captured(1).toLatin1() + " /Info " + QByteArray::number(object) + " 0 R /Prev "
        + prev.captured(1).toLatin1() + " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    // The update goes after the existing bytes and nothing is truncated, so earlier revisions stay
    // reachable through /Prev.
    return f.seek(pdf.size()) && f.write(update) == update.size() && f.flush();
}
