#pragma once

#include "domain/DocumentTypes.h"
#include "interchange/ExportSheet.h"

#include <QList>
#include <QString>

#include <functional>

class TDB;

// The archive takes at most this many documents.
inline constexpr int kMaxZipDocuments = 100;

// One document as a workbook of its own: its header, its rows and its sums.
struct TDocumentSheet
{
    QString fileName; // "invoice-0000000012.xlsx"
    TSheet sheet;
};

// Reads the documents of the type by id, in the given order.
QList<TDocumentSheet> DocumentSheets(TDB &db, TDocType type, const QList<qint64> &ids);

// Writes each workbook into a temporary folder and puts them into a ZIP archive at path under
// their bare names; the folder goes afterwards, also after an error.
void WriteDocumentsZip(const QList<TDocumentSheet> &documents, const QString &path,
                       const std::function<void(double)> &progress = {});
