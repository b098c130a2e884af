// The index beside the public company data file, as it may be found on disk: short, cut off,
// of another count, unsorted, with offsets past the file. Its header is made to belong to the
// data file, so the look-up goes on to use it.
#include "FuzzSupport.h"

#include "online/NapIndex.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

const QByteArray kData = "121212121^Първа^София^ул. 1^BG121212121\n"
                         "0123^Втора^Варна^^\n"
                         "831641791^\"Трета ^ ЕООД\"^Русе^бул. 2^BG831641791\n";

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two data files taken in turn, so the index is opened anew for every input.
    static int run = 0;
    const QString dataFile = FuzzFolder() + QStringLiteral("/nap_%1.txt").arg(++run % 2);
    if (!QFileInfo::exists(dataFile))
        WriteFile(dataFile, kData);
    const QFileInfo info(dataFile);

    QByteArray index = FuzzBytes(data, size);
    if (index.size() >= 32) {
        const qint64 source[2] = {info.size(), info.lastModified().toMSecsSinceEpoch()};
        std::memcpy(index.data() + 8, source, sizeof source);
    }
    WriteFile(NapIndexPath(dataFile), index);

    for (const char *eik : {"121212121", "0123", "831641791", "999"}) {
        const TNapIndexAnswer answer = LookUpNapIndex(dataFile, QString::fromLatin1(eik));
        if (answer.offset)
            ReadNapLine(dataFile, *answer.offset);
    }
    return 0;
}
