/*
 * Builds and queries a sorted index over a large line-oriented data file: every line whose first
 * field, up to '^', is 1 to 15 digits becomes a 16-byte record of key and byte offset.
 * BuildNapIndex scans the mapped data file, sorts the records and writes them after a 32-byte
 * header holding the magic and the data file's size and modification time. TMappedIndex maps such
 * an index, checks its header against the file length and answers with a binary search.
 * LookUpNapIndex keeps one mapped index in a mutex-guarded cache and reopens it whenever the data
 * file's size or time no longer match. ReadNapLine then reads the line at the returned offset.
 */
#include "online/NapIndex.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr char kMagic[8] = {'V', 'L', 'M', 'N', 'A', 'P', 'X', '1'};
constexpr int kMaxDigits = 15;

struct THeader
{
    char magic[8];
    qint64 sourceSize;
    qint64 sourceTime; // ms since the epoch
    qint64 count;
};

struct TRecord
{
    quint64 key;
    quint64 offset;
    bool operator<(const TRecord &o) const { return key != o.key ? key < o.key : offset < o.offset; }
};

// Header and records are written and mapped as raw memory, so these sizes are part of the index
// file's format.
static_assert(sizeof(THeader) == 32 && sizeof(TRecord) == 16);

// The digits' value with their count on top, so "0123" and "123" stay apart.
std::optional<quint64> KeyOf(const char *text, qsizetype length)
{
    // Leading blanks, tabs and quotes are skipped; trailing ones and a '\r' are cut, so a quoted
    // field or a Windows line end still yields a key.
    while (length > 0 && (*text == ' ' || *text == '"' || *text == '\t')) {
        ++text;
        --length;
    }
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '"' || text[length - 1] == '\t'
                          || text[length - 1] == '\r'))
        --length;
    // Empty fields and fields of more than 15 digits give no key, so such lines stay out of the
    // index.
    if (length < 1 || length > kMaxDigits)
        return std::nullopt;
    quint64 value = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + quint64(text[i] - '0');
    }
    // At most 15 digits keep the value below 2^50, and the count fits in the top four bits.
    // Example: "0123" gives (4 << 60) | 123 and "123" gives (3 << 60) | 123, so keys sort by digit
    // count first.
    return (quint64(length) << 60) | value;
}

struct TSource
{
    // A size of -1 marks a file that does not exist.
    qint64 size = -1;
    qint64 time = 0;
};

TSource SourceOf(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The index mapped once and kept while it belongs to the file.
class TMappedIndex
{
public:
    ~TMappedIndex() { Close(); }

    // Close returns false, so each failing check both releases what was opened and reports
    // failure. The file must hold at least a header, its body must be a whole number of records,
    // and the count must match that number; only then is records set.
    bool Open(const QString &path)
    {
        Close();
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(sizeof(THeader)))
            return Close();
        data = file.map(0, file.size());
        if (!data)
            return Close();
        std::memcpy(&header, data, sizeof header);
        // The count is compared by division: a damaged one multiplied could overflow.
        const qint64 body = file.size() - qint64(sizeof(THeader));
        if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.count < 0
            || body % qint64(sizeof(TRecord)) != 0 || header.count != body / qint64(sizeof(TRecord)))
            return Close();
        records = reinterpret_cast<const TRecord *>(data + sizeof(THeader));
        return true;
    }
    bool Close()
    {
        if (data)
            file.unmap(data);
        data = nullptr;
        records = nullptr;
        file.close();
        return false;
    }
    bool IsOpen() const { return data != nullptr; }
    bool Belongs(const TSource &source) const
    {
        return data && header.sourceSize == source.size && header.sourceTime == source.time;
    }
    // Searching for {key, 0} lands on the record of that key with the smallest offset, because
    // records sort by key and then by offset.
    std::optional<qint64> Find(quint64 key) const
    {
        const TRecord *end = records + header.count;
        const TRecord *at = std::lower_bound(records, end, TRecord{key, 0});
        if (at == end || at->key != key)
            return std::nullopt;
        return qint64(at->offset);
    }

private:
    QFile file;
    uchar *data = nullptr;
    THeader header{};
    const TRecord *records = nullptr;
};

// One mapped index for the whole process; cacheMutex guards all three, and the mapping stays open
// between look-ups.
std::mutex cacheMutex;
QString cachedPath;
std::unique_ptr<TMappedIndex> cached;

} // namespace

QString NapIndexPath(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".idx");
}

bool BuildNapIndex(const QString &dataFile, const std::function<void(int)> &progress, const std::atomic_bool *cancel)
{
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const TSource source = SourceOf(dataFile);
    const qint64 size = file.size();
    std::vector<TRecord> records;
    records.reserve(size_t(size / 80 + 16));
    if (size > 0) {
        const uchar *mapped = file.map(0, size);
        if (!mapped)
            return false;
        const char *data = reinterpret_cast<const char *>(mapped);
        qint64 at = 0;
        int shown = -1;
        qint64 nextReport = 0;
        while (at < size) {
            // Each line is [at, end), and a last line without a newline ends at size. Only the
            // text before the first '^' is the key field.
            const void *newline = std::memchr(data + at, '\n', size_t(size - at));
            const qint64 end = newline ? static_cast<const char *>(newline) - data : size;
            const void *caret = std::memchr(data + at, '^', size_t(end - at));
            const qint64 fieldEnd = caret ? static_cast<const char *>(caret) - data : end;
            if (const auto key = KeyOf(data + at, fieldEnd - at))
                records.push_back({*key, quint64(at)});
            // This steps past the newline; after a last line without one, at becomes size + 1 and
            // the loop ends.
            at = end + 1;
            // Cancel and progress are checked once per 8 MiB of input. The scan reports up to 90
            // percent, the sort 95 and the commit 100.
            if (at >= nextReport) {
                nextReport = at + (8 << 20);
                if (cancel && cancel->load()) {
                    file.unmap(const_cast<uchar *>(mapped));
                    return false;
                }
                const int percent = int(at * 90 / size);
                if (progress && percent != shown)
                    progress(shown = percent);
            }
        }
        file.unmap(const_cast<uchar *>(mapped));
    }
    // Stable by offset: of several lines with one EIK the first answers, as a scan would.
    std::sort(records.begin(), records.end());
    if (cancel && cancel->load())
        return false;
    if (progress)
        progress(95);

    THeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.sourceSize = source.size;
    header.sourceTime = source.time;
    header.count = qint64(records.size());
    // QSaveFile writes to a temporary file and replaces the index only at commit; cancelWriting
    // discards it, so a reader never maps a half-written index.
    QSaveFile out(NapIndexPath(dataFile));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(reinterpret_cast<const char *>(records.data()), qint64(records.size() * sizeof(TRecord)));
    // The file changed while it was read: this index would describe neither version.
    const TSource after = SourceOf(dataFile);
    if (after.size != source.size || after.time != source.time) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    if (progress)
        progress(100);
    return true;
}

bool NapIndexIsCurrent(const QString &dataFile)
{
    TMappedIndex index;
    return index.Open(NapIndexPath(dataFile)) && index.Belongs(SourceOf(dataFile));
}

TNapIndexAnswer LookUpNapIndex(const QString &dataFile, const QString &text)
{
    // Any character that is not a digit, a blank included, leaves answered false; empty text fails
    // later in KeyOf.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    const QByteArray digits = text.toLatin1();
    const auto key = KeyOf(digits.constData(), digits.size());
    if (!key)
        return {};
    const TSource source = SourceOf(dataFile);
    if (source.size < 0)
        return {};
    std::lock_guard lock(cacheMutex);
    if (!cached || cachedPath != dataFile || !cached->Belongs(source)) {
        // A rebuilt index is a new file under the same name: open it again.
        if (!cached)
            cached = std::make_unique<TMappedIndex>();
        // The path is recorded even when opening fails, and the failed index is closed, so the
        // next call tries again.
        cachedPath = dataFile;
        if (!cached->Open(NapIndexPath(dataFile)) || !cached->Belongs(source)) {
            cached->Close();
            return {};
        }
    }
    // answered true with no offset means the index is current and holds no such EIK.
    return {true, cached->Find(*key)};
}

std::optional<QByteArray> ReadNapLine(const QString &dataFile, qint64 offset)
{
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return std::nullopt;
    QByteArray line;
    // The file is read in 4096-byte chunks until the first newline or the end of the file; a
    // longer line is joined across chunks.
    for (;;) {
        const QByteArray chunk = file.read(4096);
        if (chunk.isEmpty())
            break;
        const qsizetype newline = chunk.indexOf('\n');
        if (newline >= 0) {
            line += chunk.left(newline);
            break;
        }
        line += chunk;
    }
    // A Windows line end leaves a '\r' before the newline; it is dropped so the line comes back
    // without its line end.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
