/*
 * Implements a write that replaces the target in one step. It checks that the folder exists and
 * the target is not a folder, then reserves a temporary file beside the target. The caller writes
 * that file, and it is then renamed over the target.
 */
#include "cli/TargetFile.h"

#include "app/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

void WriteThroughTemporary(const QString &target, const std::function<void(const QString &temporary)> &write)
{
    const QFileInfo info(target);
    if (!info.dir().exists())
        throw EFileError(QStringLiteral("Папката %1 не съществува.").arg(info.absolutePath()));
    if (info.isDir())
        throw EFileError(QStringLiteral("%1 е папка, а не файл.").arg(info.absoluteFilePath()));
    QString temporary;
    {
        // Reserves a free name beside the target, on the same file system, so the rename is one step.
        QTemporaryFile reserve(info.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
        // For a target report.pdf the temporary is report.pdf followed by six random characters
        // and .part. The file object closes when this block ends, but the file stays on disk
        // because auto-remove is off.
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw EFileError(QStringLiteral("Файлът %1 не може да бъде създаден.").arg(info.absoluteFilePath()));
        temporary = reserve.fileName();
    }
    try {
        write(temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(info.absoluteFilePath()).constData())
        != 0) {
        QFile::remove(temporary);
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде записан.").arg(info.absoluteFilePath()));
    }
}
