#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Rewrites the document information of a PDF written by Qt (which has no author field) by
// appending an incremental update: a new Info dictionary with the given keys ("Title",
// "Author", "Subject", "Keywords", "Creator", "Producer"). False when the file is not a PDF with
// a plain cross-reference table or cannot be written.
bool SetPdfInfo(const QString &path, const QList<QPair<QString, QString>> &fields);
