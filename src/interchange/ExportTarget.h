#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Runs write on a temporary file in the target's folder and puts it in place of the target once
// it is complete. On an error the temporary file goes, the target stays as it was, and the error
// (EFileError for file errors) is raised again.
void WriteThroughTemporary(const QString &target, const std::function<void(const QString &temporary)> &write);

// Writes the bytes to a file; EFileError when that fails.
void WriteFileBytes(const QString &path, const QByteArray &bytes);
