/*
 * Wraps libzip for writing, listing and extracting archives, turning libzip failures into
 * EFileError with libzip's message. WriteZip checks each entry name with IsSafeEntryName, queues
 * the files into a new archive and lets zip_close write it. ZipEntryNames and ExtractZipEntry open
 * the archive read-only through OpenForReading. Before each throw the zip_t is released with
 * zip_discard. ExtractZipEntry caps the output at the smaller of maxBytes and the target folder's
 * free space minus a reserve. It checks this both against the stated size and while inflating.
 */
#include "interchange/ZipArchive.h"

#include "app/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <zip.h>

namespace {

// Used for codes from zip_open, where no archive exists yet to hold the error.
QString ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The text belongs to the archive's error, so callers copy it into a QString before calling
// zip_discard.
QString ArchiveError(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

zip_t *OpenForReading(const QString &path)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive structure when
    // opening.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        throw EFileError(QStringLiteral("Файлът %1 не е изправен ZIP архив (%2).").arg(path, ZipErrorText(code)));
    return archive;
}

// state points at WriteZip's progress argument, which stays alive until zip_close returns.
void ProgressCallback(zip_t *, double done, void *state)
{
    (*static_cast<const std::function<void(double)> *>(state))(done);
}

} // namespace

bool IsSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

void WriteZip(const QString &path, const QList<TZipEntry> &entries, const std::function<void(double)> &progress,
              const QString &password)
{
    // Removing any old file first means that a later failure, which ends in zip_discard and writes
    // nothing, leaves no file at path.
    QFile::remove(path);
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw EFileError(QStringLiteral("Архивът %1 не може да бъде създаден (%2).").arg(path, ZipErrorText(code)));
    for (const TZipEntry &entry : entries) {
        if (!IsSafeEntryName(entry.name)) {
            zip_discard(archive);
            throw EFileError(QStringLiteral("Недопустимо име в архив: %1").arg(entry.name));
        }
        // libzip reads the file's data only when zip_close writes the archive, so a file that
        // cannot be read may fail only there.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(entry.filePath).constData(), 0, -1);
        // ZIP_FL_OVERWRITE makes a second entry with the same name replace the first instead of
        // failing.
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        // Once zip_file_add succeeds the archive owns source, so this path only discards the
        // archive.
        if (index >= 0 && !password.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password.toUtf8().constData()) < 0) {
            const QString message = ArchiveError(archive);
            zip_discard(archive);
            throw EFileError(QStringLiteral("Файлът %1 не може да бъде добавен в архива (%2).").arg(entry.filePath, message));
        }
        // After a failed zip_file_add the source is still ours and is freed. If zip_source_file
        // itself failed, there is nothing to free.
        if (index < 0) {
            const QString message = ArchiveError(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw EFileError(QStringLiteral("Файлът %1 не може да бъде добавен в архива (%2).").arg(entry.filePath, message));
        }
    }
    // With precision 0.01, the callback runs each time progress advances by at least 1%.
    if (progress)
        zip_register_progress_callback_with_state(archive, 0.01, ProgressCallback, nullptr,
                                                  const_cast<std::function<void(double)> *>(&progress));
    // libzip writes into a temporary file beside the archive and renames it at the end.
    if (zip_close(archive) < 0) {
        // After a failed zip_close the archive stays open, so its error is read before it is
        // discarded.
        const QString message = ArchiveError(archive);
        zip_discard(archive);
        QFile::remove(path);
        throw EFileError(QStringLiteral("Архивът %1 не може да бъде записан (%2).").arg(path, message));
    }
}

QStringList ZipEntryNames(const QString &path)
{
    zip_t *archive = OpenForReading(path);
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS converts names not flagged as UTF-8 into UTF-8. A null name becomes an
        // empty string, so positions still match the entry indices.
        const char *name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        names << (name ? QString::fromUtf8(name) : QString());
    }
    zip_discard(archive);
    return names;
}

void ExtractZipEntry(const QString &path, const QString &entryName, const QString &target, const QString &password,
                     qint64 maxBytes)
{
    zip_t *archive = OpenForReading(path);
    const QString damaged = QStringLiteral("Архивът %1 е повреден (%2).");
    // Exact match: without ZIP_FL_NOCASE or ZIP_FL_NODIR, case and folder part must agree.
    const zip_int64_t index = zip_name_locate(archive, entryName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_discard(archive);
        throw EFileError(QStringLiteral("Архивът %1 не съдържа файла %2.").arg(path, entryName));
    }
    // What the folder can take, keeping some room for the program's own files and the log.
    QStorageInfo storage(QFileInfo(target).absolutePath());
    storage.refresh();
    // 64 MiB is kept free. With 1 GiB available, room is 960 MiB and limit is min(4 GiB, 960 MiB).
    // When storage is invalid, limit is maxBytes alone.
    const qint64 reserve = qint64(64) << 20;
    const qint64 room = storage.isValid() ? qMax<qint64>(storage.bytesAvailable() - reserve, 0) : maxBytes;
    const qint64 limit = qMin(maxBytes, room);
    const auto tooLarge = [&] {
        // The message names whichever bound set limit; limit >> 20 gives whole MiB, rounded down.
        const QString where = limit == maxBytes ? QStringLiteral("програмата приема")
                                                : QStringLiteral("има свободно място в папката %1")
                                                      .arg(QFileInfo(target).absolutePath());
        return EFileError(QStringLiteral("Файлът %1 в архива %2 е по-голям от %3 MB, колкото %4. Архивът не е "
                                         "разархивиран; освободете място или изберете друг архив.")
                              .arg(entryName, path)
                              .arg(limit >> 20)
                              .arg(where));
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Checked only when libzip reports a valid size. A failed stat is not fatal because the loop
    // below counts the bytes.
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > zip_uint64_t(limit)) {
        zip_discard(archive);
        throw tooLarge();
    }
    const QByteArray secret = password.toUtf8();
    // An empty password passes null, so an unencrypted entry opens normally and an encrypted one
    // fails with ZIP_ER_NOPASSWD.
    zip_file_t *file = zip_fopen_index_encrypted(archive, zip_uint64_t(index), 0,
                                                 password.isEmpty() ? nullptr : secret.constData());
    if (!file) {
        // The code is read before the archive, which holds it, is discarded.
        const int code = zip_error_code_zip(zip_get_error(archive));
        const QString message = ArchiveError(archive);
        zip_discard(archive);
        if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
            throw EFileError(QStringLiteral("Паролата на архива %1 не е вярна или не е въведена.").arg(path));
        throw EFileError(damaged.arg(path, message));
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(file);
        zip_discard(archive);
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде записан.").arg(target));
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    QString failure;
    // The size in the archive may lie: the bytes are counted as they come.
    qint64 written = 0;
    for (;;) {
        // A wrong CRC or a broken deflate stream shows as a read error, at the latest at the end.
        const zip_int64_t n = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            failure = damaged.arg(path, QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(file))));
            break;
        }
        if (n == 0)
            break;
        written += n;
        // The count is checked before writing, so no more than limit bytes reach target.
        if (written > limit) {
            failure = tooLarge().Message();
            break;
        }
        if (out.write(buffer.constData(), n) != n) {
            failure = QStringLiteral("Файлът %1 не може да бъде записан.").arg(target);
            break;
        }
    }
    // The entry and archive are closed on every outcome of the loop, before its result is judged.
    zip_fclose(file);
    zip_discard(archive);
    out.close();
    // close flushes the buffer, and a flush failure shows only in error().
    if (failure.isEmpty() && out.error() != QFileDevice::NoError)
        failure = QStringLiteral("Файлът %1 не може да бъде записан.").arg(target);
    if (!failure.isEmpty()) {
        // Removing target means no partial file is left.
        QFile::remove(target);
        throw EFileError(failure);
    }
}
