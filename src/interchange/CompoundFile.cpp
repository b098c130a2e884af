/*
 * Builds in memory a compound file holding one stream. The layout is a 512-byte header, then the
 * stream's sectors, one directory sector, the FAT sectors and finally any DIFAT sectors. Sector
 * numbers count from the first sector after the header, so the stream takes sectors 0 to n-1, the
 * directory takes n and the FAT follows. DirectoryEntry builds the 128-byte entries, and Put16 and
 * Put32 write little-endian fields in place.
 */
#include "interchange/CompoundFile.h"

#include <QtEndian>

namespace {

constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
// Each sector holds 128 four-byte sector numbers.
constexpr int kIdsPerSector = kSector / 4;
// The header has room for 109 FAT sector numbers; any more go into DIFAT sectors.
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;

void Put16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void Put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

QByteArray DirectoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    // Names are cut to 31 UTF-16 units. The length field counts bytes including a terminating
    // zero: "Root Entry", with 10 units, gives 22. An empty name gives 0.
    const QString shortName = name.left(31);
    for (int i = 0; i < shortName.size(); ++i)
        Put16(entry, 2 * i, shortName.at(i).unicode());
    Put16(entry, 0x40, name.isEmpty() ? 0 : quint16(2 * (shortName.size() + 1)));
    entry[0x42] = char(type);
    entry[0x43] = char(type == 0 ? 0 : 1); // black
    Put32(entry, 0x44, kNoStream);
    Put32(entry, 0x48, kNoStream);
    Put32(entry, 0x4C, child);
    Put32(entry, 0x74, start);
    Put32(entry, 0x78, size);
    return entry;
}

} // namespace

QByteArray CompoundFile(const QString &streamName, QByteArray stream)
{
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));

    // The FAT must also list its own sectors and those of the DIFAT.
    int fatSectors = 1;
    int difatSectors = 0;
    // The loop repeats until the counts stop changing, and they only ever grow. The +1 is the
    // directory sector. With 8 stream sectors, the total is 10, so 1 FAT sector is enough. With
    // 127 stream sectors, the total is 129 and needs 2 FAT sectors; the new total of 130 still
    // needs 2, so the loop stops.
    for (;;) {
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        const int neededFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        // Each DIFAT sector lists 127 FAT sectors, because its last slot links to the next one;
        // the formula takes the ceiling of (neededFat - 109) / 127.
        const int neededDifat = neededFat > kHeaderDifat ? (neededFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = qMax(fatSectors, neededFat);
        difatSectors = qMax(difatSectors, neededDifat);
    }
    const quint32 directorySector = quint32(streamSectors);
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + quint32(fatSectors);

    QByteArray header(kSector, '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.replace(0, 8, QByteArray(signature, 8));
    Put16(header, 0x18, 0x003E);
    Put16(header, 0x1A, 0x0003);
    Put16(header, 0x1C, 0xFFFE);
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    Put32(header, 0x2C, quint32(fatSectors));
    Put32(header, 0x30, directorySector);
    Put32(header, 0x38, kMiniStreamCutoff);
    Put32(header, 0x3C, kEndOfChain);
    Put32(header, 0x44, difatSectors > 0 ? firstDifat : kEndOfChain);
    Put32(header, 0x48, quint32(difatSectors));
    // The first fatSectors slots name the FAT sectors, which follow one another from firstFat; the
    // remaining slots are marked free.
    for (int i = 0; i < kHeaderDifat; ++i)
        Put32(header, 0x4C + 4 * i, i < fatSectors ? firstFat + quint32(i) : kFreeSector);

    // The root's child is entry 1, the stream. The root's start is end-of-chain and its size is 0,
    // because there is no mini stream. Two empty entries fill the directory out to exactly one
    // sector of 4 × 128 bytes.
    QByteArray directory = DirectoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0)
                           + DirectoryEntry(streamName, 2, kNoStream, 0, streamSize)
                           + DirectoryEntry(QString(), 0, kNoStream, 0, 0) + DirectoryEntry(QString(), 0, kNoStream, 0, 0);

    // Every slot that is not set below stays at 0xFFFFFFFF, the free marker.
    QByteArray fat(fatSectors * kSector, '\xFF');
    for (int i = 0; i < streamSectors; ++i)
        Put32(fat, 4 * i, i + 1 < streamSectors ? quint32(i + 1) : kEndOfChain);
    Put32(fat, 4 * int(directorySector), kEndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        Put32(fat, 4 * int(firstFat + i), kFatSector);
    for (int i = 0; i < difatSectors; ++i)
        Put32(fat, 4 * int(firstDifat + i), kDifatSector);

    QByteArray difat(difatSectors * kSector, '\xFF');
    for (int d = 0; d < difatSectors; ++d) {
        for (int j = 0; j < kIdsPerSector - 1; ++j) {
            const int fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + j;
            if (fatIndex < fatSectors)
                Put32(difat, d * kSector + 4 * j, firstFat + quint32(fatIndex));
        }
        // The last slot of each DIFAT sector links to the next DIFAT sector, or ends the chain in
        // the last one.
        Put32(difat, d * kSector + 4 * (kIdsPerSector - 1), d + 1 < difatSectors ? firstDifat + quint32(d + 1) : kEndOfChain);
    }
    // The parts are joined in the same order as the sector numbers given above, so every chain
    // points at the right bytes.
    return header + stream + directory + fat + difat;
}
