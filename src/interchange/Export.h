#pragma once

#include "domain/ExportSource.h"
#include "interchange/ExportFormat.h"

#include <QString>

#include <functional>

class TDB;

// An export whose rows are read: write puts the file in place (through a temporary file beside
// it) and may run on another thread, since it no longer needs the database. When error is set,
// the export is refused with that message and there is nothing to write.
struct TPreparedExport
{
    QString error;
    std::function<void(const QString &path, const std::function<void(double)> &progress)> write;
};

// Reads the rows of the source on db's thread and lays them out for the format. Database errors
// are raised.
TPreparedExport PrepareExport(TDB &db, const TExportSource &source, TExportFormat format);

// The whole export in one call, for windows and the command line alike: the error's text, or
// empty when the file is written. Nothing is left under path after an error.
QString RunExport(TDB &db, const TExportSource &source, TExportFormat format, const QString &path,
                  const std::function<void(double)> &progress = {});

inline const QString kTooManyDocuments = QStringLiteral("Избрали сте повече от 100 документа!");
