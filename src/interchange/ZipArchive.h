#pragma once

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <functional>

// One file to put into an archive under a bare name.
struct TZipEntry
{
    QString name;
    QString filePath;
};

// An archive entry name that names a file in the folder it is extracted to: no folder part,
// no "." or "..", no drive letter, no control characters.
bool IsSafeEntryName(const QString &name);

// Writes a standard ZIP archive (deflate) with the entries in order. The archive appears only
// when it is complete; an error (EFileError) leaves no file at path. progress gets 0..1.
// With a password every entry is encrypted (AES-256).
void WriteZip(const QString &path, const QList<TZipEntry> &entries,
              const std::function<void(double)> &progress = {}, const QString &password = QString());

// The entry names of an archive; EFileError when it cannot be read as a ZIP archive.
QStringList ZipEntryNames(const QString &path);

// The most an entry may inflate to: far above any company's data, far below a full disk.
inline constexpr qint64 kMaxEntryBytes = qint64(4) << 30;

// Writes the entry of that exact bare name to target, checking its CRC on the way.
// EFileError when the archive, the entry or the target fails (a wrong password too); target is
// then removed. The password is used only for an encrypted entry. An entry that says, or turns
// out while it inflates, to be larger than maxBytes or than the free space of target's folder
// is refused before it fills the disk.
void ExtractZipEntry(const QString &path, const QString &entryName, const QString &target,
                     const QString &password = QString(), qint64 maxBytes = kMaxEntryBytes);
