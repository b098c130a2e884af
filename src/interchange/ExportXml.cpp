#include "interchange/ExportXml.h"

#include "app/Errors.h"

void WriteExportXml(const TExportXml &, const QString &path)
{
    throw EFileError(path);
}
