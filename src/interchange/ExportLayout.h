#pragma once

#include "interchange/ExportTable.h"

#include <QList>
#include <QPair>
#include <QString>

// The rows of an export in the program's XML vocabulary: one element per row under the root,
// its attributes in order, values as they are (the writer escapes them).
struct TExportXml
{
    using TAttributes = QList<QPair<QString, QString>>;

    QString root;
    QString element;
    QList<TAttributes> rows;
};

// What one kind writes: its worksheet and its XML.
struct TExportLayout
{
    TExportTable table;
    TExportXml xml;
};

// Amounts in the XML and the text file: the money decimals, a point, no grouping.
QString ExportAmountText(double amount);
