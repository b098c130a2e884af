#pragma once

#include "interchange/ExportSheet.h"

#include <QString>

#include <functional>

// Writes one sheet as an Office Open XML workbook (.xlsx). Texts are written as strings, numbers
// as numbers, formulas with their value. EFileError when the file cannot be written.
class TXlsxWriter
{
public:
    static void Write(const TSheet &sheet, const QString &path, const std::function<void(double)> &progress = {});
    static void Write(const QList<TSheet> &sheets, const QString &path, const std::function<void(double)> &progress = {});
};
