#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Independent readers of the exported files. ReadWorkbook prints a workbook's first sheet through
// xlrd (.xls) or openpyxl (.xlsx): {name, sheets, merged, widths, cells: {"A1": {type, value,
// format, bold, size, align}}}; error tells why it failed.
QJsonObject ReadWorkbook(const QString &path, QString *error = nullptr);

// LibreOffice, run headless with a throwaway profile; empty when soffice is not installed.
QString SofficeProgram();
// Converts a workbook with LibreOffice to the target type ("csv" as UTF-8, "xlsx") in outDir and
// returns the new file's path; empty on failure, with the reason in error.
QString SofficeConvert(const QString &path, const QString &type, const QString &outDir, QString *error = nullptr);
// The lines of a UTF-8 CSV file.
QStringList CsvLines(const QString &path);
