#pragma once

#include "domain/ExportSource.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The file formats of the export; the numbers are the stored choice and the combo's order.
enum class TExportFormat { Xls = 0, Xlsx = 1, Xml = 2, Dais = 3, DocumentsZip = 4 };

inline constexpr int kExportFormatCount = 5;

// The combo's texts, in the order of the numbers.
QStringList ExportFormatNames();
// Whether a kind can be written in a format; the documents archive also needs the setting.
bool FormatFits(TExportKind kind, TExportFormat format, bool documentsZipAllowed);
// The dialog's filter, and the filter entry of a format (1-based).
QString ExportFileFilter();
int ExportFilterIndex(TExportFormat format);

// The format and the file an export writes for the name typed in the save dialog. A workbook or
// XML name says which it is: ".xls", ".xlsx" or ".xml" (any letter case) picks that format over
// the one chosen in the list; a name without any of them gets the chosen format's extension. The
// DAIS text and the documents archive keep the name as typed.
struct TExportFile
{
    TExportFormat format = TExportFormat::Xlsx;
    QString path;
};
TExportFile ExportFileFor(const QString &typed, TExportFormat chosen);

// "Documents.", "Products.", ... for the file names of a kind.
QString ExportFilePrefix(TExportKind kind);
// The name the save dialog proposes in the export folder (ending in "/").
QString DefaultExportFileName(const QString &folder, TExportKind kind, TExportFormat format, TDocType docType,
                              const QDateTime &now);
