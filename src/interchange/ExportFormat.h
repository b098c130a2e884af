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

// "Documents.", "Products.", ... for the file names of a kind.
QString ExportFilePrefix(TExportKind kind);
// The name the save dialog proposes in the export folder (ending in "/").
QString DefaultExportFileName(const QString &folder, TExportKind kind, TExportFormat format, TDocType docType,
                              const QDateTime &now);
