// Entry names as an archive gives them: a name found safe stays, joined to the folder it is
// extracted to, a file right in that folder.
#include "FuzzSupport.h"

#include "interchange/ZipArchive.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf8(FuzzBytes(data, size));
    if (!IsSafeEntryName(name))
        return 0;
    const QString folder = QStringLiteral("/srv/extract");
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    FUZZ_CHECK(QFileInfo(path).path() == folder);
    FUZZ_CHECK(path.mid(folder.size() + 1) == name);
    return 0;
}
