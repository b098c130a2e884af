#pragma once

#include <QByteArray>
#include <QString>

class TQuery;

// The text file for the accounting program DAIS: one line per document of the documents list's
// statement, fields ended by "|", lines by CR LF, in Windows-1251.
QByteArray DaisLines(TQuery &query);
// One line without its line end, as text.
QString DaisLine(const TQuery &query);
