#pragma once

#include "interchange/ExportLayout.h"

#include <QString>

// Writes the rows as the program's XML file (Windows-1251): the root element, one element per
// row with its attributes escaped. EFileError when the file cannot be written.
void WriteExportXml(const TExportXml &xml, const QString &path);
