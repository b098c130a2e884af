/*
 * Writes a file so that the target is never left half-written. WriteThroughTemporary checks the
 * target's folder, makes a hidden temporary file beside the target, and lets the caller fill it by
 * its path. It then renames the temporary file over the target. WriteFileBytes is the plain writer
 * of a byte array to a path.
 */
#include "interchange/ExportTarget.h"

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
    // The temporary file stays in the target's own folder, so the rename never crosses file
    // systems. It is hidden by the leading dot and named after the target; for example
    // "/out/list.xlsx" gives "/out/.list.xlsx.XXXXXX" with the X's filled in.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file outlives this object, so its path stays valid for write; the catch below removes it
    // on any failure.
    file.setAutoRemove(false);
    if (!file.open())
        throw EFileError(QStringLiteral("Във папка %1 не може да бъде записан файл (%2). Изберете друга папка.")
                             .arg(info.absolutePath(), file.errorString()));
    const QString temporary = file.fileName();
    // It is closed so that write can open the file by its path itself.
    file.close();
    try {
        write(temporary);
        // The final file is readable by group and others and writable by its owner only, whatever
        // mode the temporary file was created with.
        QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ReadOther);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            throw EFileError(QStringLiteral("Файлът %1 не може да бъде записан. Проверете дали не е отворен в "
                                            "друга програма и опитайте отново.")
                                 .arg(target));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    // A short write or a failed flush counts as a failure, just as a failed open does.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде записан (%2).").arg(path, out.errorString()));
}
