/*
 * Writes one or more TSheet objects into an .xlsx file through libxlsxwriter. Write creates the
 * workbook and passes each sheet to WriteSheet with its own slice of the progress range. It then
 * closes the workbook, which is when libxlsxwriter actually writes the file. Each sheet's styles
 * become a list of lxw_format pointers in the same order as sheet.styles, so a cell's style index
 * selects its format. Column widths and merges are set before any cell value is written. Any
 * failure removes the partial file and ends in EFileError.
 */
#include "interchange/XlsxWriter.h"

#include "app/Errors.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {

// Excel's limit for the text of one cell.
constexpr int kMaxCellText = 32767;

// General maps to LXW_ALIGN_NONE, but MakeFormat never passes it because it skips General.
uint8_t Alignment(TCellStyle::TAlign align)
{
    switch (align) {
    case TCellStyle::TAlign::Left:
        return LXW_ALIGN_LEFT;
    case TCellStyle::TAlign::Center:
        return LXW_ALIGN_CENTER;
    case TCellStyle::TAlign::Right:
        return LXW_ALIGN_RIGHT;
    case TCellStyle::TAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

// Each call adds a new format that the workbook owns and frees on close. Only non-default settings
// are applied, so an all-default style gives a plain format.
lxw_format *MakeFormat(lxw_workbook *book, const TCellStyle &style)
{
    lxw_format *format = workbook_add_format(book);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8().constData());
    if (style.bold)
        format_set_bold(format);
    if (style.fontSize > 0)
        format_set_font_size(format, style.fontSize);
    if (style.align != TCellStyle::TAlign::General)
        format_set_align(format, Alignment(style.align));
    return format;
}

// Turns any libxlsxwriter error code into EFileError carrying the library's own message text.
void Check(lxw_error error, const QString &path)
{
    if (error != LXW_NO_ERROR)
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде записан (%2).")
                             .arg(path, QString::fromUtf8(lxw_strerror(error))));
}

// done and share place this sheet within the overall 0..1 progress. With four sheets, the third
// gets done 0.5 and share 0.25.
void WriteSheet(lxw_workbook *book, const TSheet &sheet, const QString &path,
                const std::function<void(double)> &progress, double done, double share)
{
    lxw_worksheet *ws = workbook_add_worksheet(book, SheetName(sheet.name).toUtf8().constData());
    if (!ws)
        throw EFileError(QStringLiteral("Листът „%1“ не може да бъде създаден.").arg(sheet.name));
    // QList::value returns nullptr for a style index out of range, and libxlsxwriter then uses its
    // default format.
    QList<lxw_format *> formats;
    for (const TCellStyle &style : sheet.styles)
        formats.append(MakeFormat(book, style));
    for (int c = 0; c < sheet.widths.size(); ++c)
        Check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.widths[c], nullptr), path);
    for (const TCellRange &range : sheet.merges) {
        // The merged range takes the style of its top-left cell; when that cell lies beyond the
        // rows, value yields a default-constructed TSheetCell. The merge writes an empty string,
        // and the cell loop below then writes the real value into that first cell.
        const TSheetCell first = sheet.rows.value(range.firstRow).value(range.firstColumn);
        Check(worksheet_merge_range(ws, lxw_row_t(range.firstRow), lxw_col_t(range.firstColumn), lxw_row_t(range.lastRow),
                                    lxw_col_t(range.lastColumn), "", formats.value(first.style)),
              path);
    }
    const int rowCount = int(sheet.rows.size());
    for (int r = 0; r < rowCount; ++r) {
        const QList<TSheetCell> &cells = sheet.rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const TSheetCell &cell = cells[c];
            lxw_format *format = formats.value(cell.style);
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            switch (cell.type) {
            case TSheetCell::TType::Text:
                // Text longer than kMaxCellText is cut; left counts UTF-16 units.
                Check(worksheet_write_string(ws, row, col, cell.text.left(kMaxCellText).toUtf8().constData(), format), path);
                break;
            case TSheetCell::TType::Number:
                Check(worksheet_write_number(ws, row, col, cell.number, format), path);
                break;
            case TSheetCell::TType::Formula:
                // cell.number is stored as the formula's cached result, so readers that do not
                // recalculate still show a value.
                Check(worksheet_write_formula_num(ws, row, col, cell.text.toUtf8().constData(), format, cell.number), path);
                break;
            case TSheetCell::TType::Empty:
                // Empty cells are written only when their style index is not 0, so unstyled gaps
                // add nothing to the file.
                if (cell.style != 0)
                    Check(worksheet_write_blank(ws, row, col, format), path);
                break;
            }
        }
        // Progress is reported every 256 rows and at the last row, using 80% of the sheet's share;
        // Write reports 1.0 only after closing. Row 255 of 1000 in a single sheet gives 0.8 * 256
        // / 1000 = 0.2048.
        if (progress && (r % 256 == 0 || r + 1 == rowCount))
            progress(done + share * 0.8 * (r + 1) / rowCount);
    }
}

} // namespace

void TXlsxWriter::Write(const TSheet &sheet, const QString &path, const std::function<void(double)> &progress)
{
    Write(QList<TSheet>{sheet}, path, progress);
}

void TXlsxWriter::Write(const QList<TSheet> &sheets, const QString &path, const std::function<void(double)> &progress)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде създаден.").arg(path));
    try {
        const double share = sheets.isEmpty() ? 1.0 : 1.0 / sheets.size();
        for (int i = 0; i < sheets.size(); ++i)
            WriteSheet(book, sheets[i], path, progress, i * share, share);
    } catch (...) {
        workbook_close(book);
        QFile::remove(path);
        throw;
    }
    // Closing is where the file is written, so its error is checked separately: the file is
    // removed first, then Check throws.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        Check(error, path);
    }
    if (progress)
        progress(1.0);
}
