#pragma once

#include "domain/DocumentTypes.h"
#include "domain/PrintLanguage.h"

#include <QString>

#include <functional>

class TDB;

// The print routines of documents. Each makes its own print job; db (the program's DB when
// null) must belong to the calling thread.

// Originals, or copies while print_copies is below 2, are built once; otherwise each of the
// print_copies copies is built again and added, two to a sheet when one fits in the upper half.
void PrintDocument(TDocType type, qint64 id, bool original, bool withPrices, TPrintLanguage language,
                   TDB *db = nullptr);
// Asks where to save, offering the document's PDF name; returns the path written or empty.
// DocumentPdfExported, when set, is then called with the path, to add the files that go with it.
QString ExportDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, TDB *db = nullptr);
extern std::function<void(TDB &db, TDocType type, qint64 id, const QString &pdfPath)> DocumentPdfExported;

// Writes the PDF into the program's private temporary folder, without any window, for the mail
// sending. Returns the path, or empty when the document is missing or the export failed.
QString MakeDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, TDB *db = nullptr);
// Writes the PDF to the given path without any window; false when that failed.
bool WriteDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, const QString &path,
                      TDB *db = nullptr);

// A folder only this user can read, made on first use and removed when the program ends.
QString PrivateTempDir();
