// A ZIP archive from outside (a backup to restore, the bank offices download): its names read,
// every safe entry extracted, and the offices archive read as the update reads it.
#include "FuzzSupport.h"

#include "app/Errors.h"
#include "interchange/ZipArchive.h"
#include "online/OfficesUpdate.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzFolder();
    const QString zip = folder + QStringLiteral("/input.zip");
    {
        QFile file(zip);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QStringList names;
    try {
        names = ZipEntryNames(zip);
    } catch (const EFileError &) {
        return 0;
    }
    const QString target = folder + QStringLiteral("/entry");
    for (const QString &name : names) {
        if (!IsSafeEntryName(name))
            continue;
        try {
            ExtractZipEntry(zip, name, target, QStringLiteral("парола"));
        } catch (const EFileError &) {
            // A failed extraction leaves nothing behind.
            FUZZ_CHECK(!QFile::exists(target));
        }
        QFile::remove(target);
    }
    try {
        ReadOfficesArchive(zip, QString(), folder + QLatin1Char('/'));
    } catch (const EFileError &) {
    }
    return 0;
}
