#pragma once

#include "interchange/ExportSheet.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Writes one sheet as an Excel 97-2003 workbook (.xls, BIFF8 in a compound file): shared
// strings, numbers, merged ranges, fonts, number formats, alignment, column widths and SUM
// formulas over one range. EFileError when the sheet does not fit the format or the file cannot
// be written.
class TXlsWriter
{
public:
    // The format's rows per sheet.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    static void Write(const TSheet &sheet, const QString &path, const std::function<void(double)> &progress = {});
    // The workbook stream alone, as it goes into the compound file.
    static QByteArray Workbook(const TSheet &sheet, const std::function<void(double)> &progress = {});
};
