/*
 * Builds an XLS (BIFF8) workbook stream from a TSheet and wraps it in a compound file. Workbook
 * first collects the fonts, number formats and distinct strings the sheet needs. It then writes
 * the workbook globals (fonts, formats, cell formats, the sheet entry and the shared string
 * table), followed by the single worksheet with widths, cells and merges. TRecordWriter appends
 * each record as type, length and data. The sheet entry's offset is written as zero and patched
 * once the worksheet's start is known, so the globals must be complete before the worksheet
 * begins.
 */
#include "interchange/XlsWriter.h"

#include "app/Errors.h"
#include "interchange/CompoundFile.h"
#include "interchange/ExportTarget.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace {

// This is the most data one record carries; longer content has to go on in further records, as the
// string table does.
constexpr int kMaxRecordData = 8224;
// Excel's 15 style records and its default cell record come before ours.
constexpr int kFirstOwnXF = 16;
// Custom number formats are numbered upward from here.
constexpr int kFirstCustomFormat = 164;

class TRecordWriter
{
public:
    QByteArray bytes;

    // The length field is 16 bits, so callers keep data within kMaxRecordData.
    void Record(quint16 type, const QByteArray &data)
    {
        U16(bytes, type);
        U16(bytes, quint16(data.size()));
        bytes += data;
    }

    static void U8(QByteArray &to, quint8 value) { to.append(char(value)); }
    static void U16(QByteArray &to, quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        to.append(raw, 2);
    }
    static void U32(QByteArray &to, quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        to.append(raw, 4);
    }
    static void F64(QByteArray &to, double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char raw[8];
        qToLittleEndian(bits, raw);
        to.append(raw, 8);
    }
    static void Utf16(QByteArray &to, const QString &text)
    {
        // Each UTF-16 code unit is written as is, so a character outside the BMP takes two units
        // and counts twice in the lengths.
        for (const QChar c : text)
            U16(to, c.unicode());
    }
    // A string with a one-byte length, always stored in two-byte characters.
    static void ShortString(QByteArray &to, const QString &text)
    {
        // Longer text is cut to 255 characters to fit the one-byte length.
        const QString cut = text.left(255);
        U8(to, quint8(cut.size()));
        U8(to, 1);
        Utf16(to, cut);
    }
    static void LongString(QByteArray &to, const QString &text)
    {
        const QString cut = text.left(32767);
        U16(to, quint16(cut.size()));
        U8(to, 1);
        Utf16(to, cut);
    }
};

using W = TRecordWriter;

QByteArray Bof(quint16 type)
{
    QByteArray data;
    // The version field comes first; the type separates the globals, Bof(0x0005), from the
    // worksheet, Bof(0x0010), as Workbook calls them.
    W::U16(data, 0x0600);
    W::U16(data, type);
    W::U16(data, 0x0DBB);
    W::U16(data, 0x07CC);
    W::U32(data, 0);
    W::U32(data, 0x06);
    return data;
}

QByteArray Font(int points, bool bold)
{
    QByteArray data;
    // Height is in twentieths of a point, so 10 pt gives 200.
    W::U16(data, quint16(points * 20));
    W::U16(data, bold ? 0x0001 : 0); // readers of older files take boldness from this flag
    W::U16(data, 0x7FFF);
    W::U16(data, bold ? 700 : 400);
    W::U16(data, 0);
    W::U8(data, 0);
    W::U8(data, 0);
    W::U8(data, 0);
    W::U8(data, 0);
    W::ShortString(data, QStringLiteral("Arial"));
    return data;
}

QByteArray Xf(quint16 font, quint16 format, bool style, quint8 align)
{
    QByteArray data;
    W::U16(data, font);
    W::U16(data, format);
    W::U16(data, style ? 0xFFF5 : 0x0001);
    W::U8(data, quint8(align | 0x20)); // bottom
    W::U8(data, 0);
    W::U8(data, 0);
    W::U8(data, style ? 0x00 : 0xFC);
    W::U32(data, 0);
    W::U32(data, 0);
    W::U16(data, 0x20C0);
    return data;
}

quint8 AlignCode(TCellStyle::TAlign align)
{
    // General gives 0, and Left, Center and Right give 1, 2 and 3; Xf then adds the bottom flag.
    switch (align) {
    case TCellStyle::TAlign::Left:
        return 1;
    case TCellStyle::TAlign::Center:
        return 2;
    case TCellStyle::TAlign::Right:
        return 3;
    case TCellStyle::TAlign::General:
        break;
    }
    return 0;
}

// "=SUM(H3:H7)": an area of reference class handed to SUM.
QByteArray SumFormula(const QString &formula)
{
    // Only a SUM over one area with one- or two-letter columns matches; anything else raises
    // EFileError.
    static const QRegularExpression pattern(QStringLiteral("^=SUM\\(([A-Z]{1,2})([0-9]+):([A-Z]{1,2})([0-9]+)\\)$"));
    const QRegularExpressionMatch match = pattern.match(formula);
    if (!match.hasMatch())
        throw EFileError(QStringLiteral("Формулата %1 не може да бъде записана в XLS файл.").arg(formula));
    // Letters become a 0-based column: "H" is 8 - 1 = 7, and "AB" is 1 * 26 + 2 - 1 = 27.
    const auto column = [](const QString &letters) {
        int n = 0;
        for (const QChar c : letters)
            n = n * 26 + (c.unicode() - 'A' + 1);
        return n - 1;
    };
    // Rows become 0-based, so H3:H7 gives rows 2 to 6; reversed corners such as H7:H3 are swapped
    // into order.
    int firstRow = match.captured(2).toInt() - 1;
    int lastRow = match.captured(4).toInt() - 1;
    int firstColumn = column(match.captured(1));
    int lastColumn = column(match.captured(3));
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    if (firstColumn > lastColumn)
        std::swap(firstColumn, lastColumn);
    QByteArray tokens;
    W::U8(tokens, 0x25);
    // qMax keeps a row written as 0, as in H0, from wrapping to 65535.
    W::U16(tokens, quint16(qMax(0, firstRow)));
    W::U16(tokens, quint16(qMax(0, lastRow)));
    W::U16(tokens, quint16(0xC000 | firstColumn));
    W::U16(tokens, quint16(0xC000 | lastColumn));
    W::U8(tokens, 0x42);  // variable-argument function, value class
    W::U8(tokens, 1);
    W::U16(tokens, 0x0004); // SUM
    return tokens;
}

// The shared string table split into records of at most kMaxRecordData bytes; a string that
// does not fit goes on in the next record behind a repeated flags byte. Bucket starts of
// EXTSST are noted on the way: stream position and offset within the record.
void WriteSst(W &out, const QStringList &strings, quint32 total)
{
    // Each EXTSST bucket holds at least 8 strings and more when there are many, so 2000 strings
    // give 2000 / 128 + 1 = 16.
    const int perBucket = qMax(8, int(strings.size() / 128) + 1);
    QByteArray extsst;
    W::U16(extsst, quint16(perBucket));

    QList<QByteArray> records;
    QByteArray current;
    // The first record opens with the count of all text cells, then the count of distinct strings.
    W::U32(current, total);
    W::U32(current, quint32(strings.size()));
    QList<int> recordStarts; // absolute stream offsets of each record's header
    const auto flush = [&] {
        records.append(current);
        current.clear();
    };
    // Positions are resolved once the record sizes are known: (record index, offset in data).
    QList<QPair<int, int>> bucketStarts;
    for (int i = 0; i < strings.size(); ++i) {
        const QString text = strings[i].left(32767);
        // A new string starts a new record unless its 3-byte header and at least one 2-byte
        // character still fit.
        if (current.size() + 3 + 2 > kMaxRecordData)
            flush();
        // The bucket start is noted after any flush, so it always points at a string's header in
        // the record that holds it.
        if (i % perBucket == 0)
            bucketStarts.append({int(records.size()), int(current.size())});
        W::U16(current, quint16(text.size()));
        W::U8(current, 1);
        int done = 0;
        while (done < text.size()) {
            // Room is counted in characters; a string longer than the room is split, and the next
            // record starts with the flags byte 1 before the rest.
            const int room = (kMaxRecordData - int(current.size())) / 2;
            if (room <= 0) {
                flush();
                W::U8(current, 1);
                continue;
            }
            const int part = qMin(room, int(text.size()) - done);
            W::Utf16(current, text.mid(done, part));
            done += part;
        }
    }
    flush();

    // Record offsets are only known now: each record adds its 4-byte header plus its data, counted
    // from the current stream end.
    int position = int(out.bytes.size());
    for (int r = 0; r < records.size(); ++r) {
        recordStarts.append(position);
        position += 4 + int(records[r].size());
    }
    for (const auto &[record, offset] : bucketStarts) {
        // Each bucket entry holds the string's absolute stream offset, its offset inside the
        // record including the 4-byte header, and a zero.
        W::U32(extsst, quint32(recordStarts[record] + 4 + offset));
        W::U16(extsst, quint16(4 + offset));
        W::U16(extsst, 0);
    }
    for (int r = 0; r < records.size(); ++r)
        out.Record(r == 0 ? 0x00FC : 0x003C, records[r]);
    out.Record(0x00FF, extsst);
}

} // namespace

QByteArray TXlsWriter::Workbook(const TSheet &sheet, const std::function<void(double)> &progress)
{
    const int rowCount = int(sheet.rows.size());
    const int columnCount = sheet.ColumnCount();
    if (rowCount > kMaxRows)
        throw EFileError(QStringLiteral("Справката има %1 реда, а XLS файлът побира най-много %2. "
                                        "Изберете формат XLSX.")
                             .arg(rowCount)
                             .arg(kMaxRows));
    if (columnCount > kMaxColumns)
        throw EFileError(QStringLiteral("Справката има повече колони, отколкото XLS файлът побира."));

    // Fonts: index 4 does not exist in the format, so the fifth record is font 5.
    QList<QPair<int, bool>> fonts = {{10, false}};
    QHash<QString, int> formatIds = {{QString(), 0}, {QStringLiteral("@"), 49}};
    QStringList customFormats;
    QList<int> styleFont;
    QList<int> styleFormat;
    for (const TCellStyle &style : sheet.styles) {
        // A style without a size uses 10 points, and styles of the same size and boldness share
        // one font.
        const QPair<int, bool> font{style.fontSize > 0 ? style.fontSize : 10, style.bold};
        qsizetype index = fonts.indexOf(font);
        if (index < 0) {
            fonts.append(font);
            index = fonts.size() - 1;
        }
        // List entry 0 is the default at index 0, entry 1 becomes 5 and entry 2 becomes 6,
        // matching the four default fonts and the fifth record written below.
        styleFont.append(index == 0 ? 0 : int(index) + 4);
        // An empty format maps to 0 and "@" to 49; each new format takes the next id from 164, so
        // "0.00" then "#,##0" get 164 and 165.
        if (!formatIds.contains(style.numberFormat)) {
            formatIds.insert(style.numberFormat, kFirstCustomFormat + int(customFormats.size()));
            customFormats.append(style.numberFormat);
        }
        styleFormat.append(formatIds.value(style.numberFormat));
    }

    QStringList strings;
    QHash<QString, int> stringIndex;
    quint32 labels = 0;
    // labels counts every text cell, duplicates included; strings keeps each distinct text once in
    // first-use order, and stringIndex gives its position for the cell records.
    for (const QList<TSheetCell> &cells : sheet.rows) {
        for (const TSheetCell &cell : cells) {
            if (cell.type != TSheetCell::TType::Text)
                continue;
            ++labels;
            if (!stringIndex.contains(cell.text)) {
                stringIndex.insert(cell.text, int(strings.size()));
                strings.append(cell.text);
            }
        }
    }

    W out;
    out.Record(0x0809, Bof(0x0005));
    {
        QByteArray codepage;
        W::U16(codepage, 0x04B0);
        out.Record(0x0042, codepage);
        QByteArray window;
        for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
            W::U16(window, v);
        out.Record(0x003D, window);
    }
    // Four copies of the default font fill indices 0 to 3.
    for (int i = 0; i < 4; ++i)
        out.Record(0x0031, Font(10, false));
    for (int i = 1; i < fonts.size(); ++i)
        out.Record(0x0031, Font(fonts[i].first, fonts[i].second));
    for (int i = 0; i < customFormats.size(); ++i) {
        QByteArray data;
        W::U16(data, quint16(kFirstCustomFormat + i));
        W::LongString(data, customFormats[i]);
        out.Record(0x041E, data);
    }
    // Style formats take 0 to 14 and the default cell format takes 15, so the sheet's own styles
    // start at kFirstOwnXF = 16.
    for (int i = 0; i < 15; ++i)
        out.Record(0x00E0, Xf(0, 0, true, 0));
    out.Record(0x00E0, Xf(0, 0, false, 0));
    for (int i = 0; i < sheet.styles.size(); ++i)
        out.Record(0x00E0, Xf(quint16(styleFont[i]), quint16(styleFormat[i]), false, AlignCode(sheet.styles[i].align)));
    {
        QByteArray style;
        W::U16(style, 0x8000);
        W::U8(style, 0);
        W::U8(style, 0xFF);
        out.Record(0x0293, style);
    }
    // This is the index of the sheet entry's first data field, just past its 4-byte header; it
    // holds the worksheet's stream offset, written as 0 now and filled in below.
    const int boundSheetAt = int(out.bytes.size()) + 4;
    {
        QByteArray bound;
        W::U32(bound, 0);
        W::U8(bound, 0);
        W::U8(bound, 0);
        W::ShortString(bound, SheetName(sheet.name));
        out.Record(0x0085, bound);
    }
    WriteSst(out, strings, labels);
    out.Record(0x000A, {});

    // The stream end here is exactly where the worksheet's Bof record is about to go, so the patch
    // must come before that record.
    qToLittleEndian(quint32(out.bytes.size()), out.bytes.data() + boundSheetAt);
    out.Record(0x0809, Bof(0x0010));
    for (int c = 0; c < sheet.widths.size(); ++c) {
        QByteArray info;
        W::U16(info, quint16(c));
        W::U16(info, quint16(c));
        // Widths are in 1/256 of a character, so 12.5 gives 3200, clamped to 0..65535; 15 is the
        // default cell format.
        W::U16(info, quint16(qBound(0, qRound(sheet.widths[c] * 256), 0xFFFF)));
        W::U16(info, 15);
        W::U16(info, 0);
        W::U16(info, 0);
        out.Record(0x007D, info);
    }
    {
        QByteArray dimensions;
        W::U32(dimensions, 0);
        // Row and column bounds are written one past the last, as 0 to rowCount and 0 to
        // columnCount.
        W::U32(dimensions, quint32(rowCount));
        W::U16(dimensions, 0);
        W::U16(dimensions, quint16(columnCount));
        W::U16(dimensions, 0);
        out.Record(0x0200, dimensions);
    }
    for (int r = 0; r < rowCount; ++r) {
        const QList<TSheetCell> &cells = sheet.rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const TSheetCell &cell = cells[c];
            // Cell style 0 uses format record 16, past the leading format records.
            const quint16 xf = quint16(kFirstOwnXF + cell.style);
            QByteArray data;
            W::U16(data, quint16(r));
            W::U16(data, quint16(c));
            W::U16(data, xf);
            switch (cell.type) {
            case TSheetCell::TType::Text:
                // The cell refers to its text by its index in the shared string table built above.
                W::U32(data, quint32(stringIndex.value(cell.text)));
                out.Record(0x00FD, data);
                break;
            case TSheetCell::TType::Number:
                W::F64(data, cell.number);
                out.Record(0x0203, data);
                break;
            case TSheetCell::TType::Formula: {
                const QByteArray tokens = SumFormula(cell.text);
                // cell.number is stored as the formula's last computed result.
                W::F64(data, cell.number);
                W::U16(data, 0x0001); // calculated again on every load
                W::U32(data, 0);
                W::U16(data, quint16(tokens.size()));
                data += tokens;
                out.Record(0x0006, data);
                break;
            }
            case TSheetCell::TType::Empty:
                // Empty cells of style 0 are not written at all; styled ones get a record with
                // only row, column and format.
                if (cell.style != 0)
                    out.Record(0x0201, data);
                break;
            }
        }
        // Progress is reported every 256 rows and on the last, scaled to 0.9 so Write can report
        // 1.0 after the file is out; 1000 rows report at rows 0, 256, 512, 768 and 999, the last
        // as 0.9.
        if (progress && (r % 256 == 0 || r + 1 == rowCount))
            progress(0.9 * (r + 1) / rowCount);
    }
    {
        QByteArray window;
        for (quint16 v : {0x06B6, 0, 0, 0x40, 0, 0, 0})
            W::U16(window, v);
        W::U32(window, 0);
        out.Record(0x023E, window);
    }
    // Merges go in groups of 1026, because 2 count bytes plus 1026 * 8 = 8210 bytes stays under
    // kMaxRecordData.
    for (int start = 0; start < sheet.merges.size(); start += 1026) {
        const QList<TCellRange> part = sheet.merges.mid(start, 1026);
        QByteArray merged;
        W::U16(merged, quint16(part.size()));
        for (const TCellRange &range : part) {
            W::U16(merged, quint16(range.firstRow));
            W::U16(merged, quint16(range.lastRow));
            W::U16(merged, quint16(range.firstColumn));
            W::U16(merged, quint16(range.lastColumn));
        }
        out.Record(0x00E5, merged);
    }
    // This empty record ends the worksheet, as the earlier one ended the globals.
    out.Record(0x000A, {});
    return out.bytes;
}

void TXlsWriter::Write(const TSheet &sheet, const QString &path, const std::function<void(double)> &progress)
{
    // The workbook bytes become a stream named "Workbook" inside a compound file, which
    // WriteFileBytes then writes to path.
    WriteFileBytes(path, CompoundFile(QStringLiteral("Workbook"), Workbook(sheet, progress)));
    if (progress)
        progress(1.0);
}
