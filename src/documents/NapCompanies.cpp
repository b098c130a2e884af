/*
 * Looks up a company in the public company data file. An EIK is first looked up in the file's
 * index. Without an answer from the index, the file is mapped and searched for the text's
 * Windows-1251 bytes, and the line holding the first hit is split into a TNapCompany.
 * NapIndexMissing is the hook through which a digit search that had to scan reports the missing
 * index.
 */
#include "documents/NapCompanies.h"

#include "app/AppPaths.h"
#include "app/Cp1251.h"
#include "online/NapIndex.h"

#include <QFile>

#include <cstring>

namespace {

TNapCompany CompanyOfLine(const QString &line)
{
    const QStringList fields = SplitNapLine(line);
    TNapCompany company;
    // Field 0, the EIK, is not kept; SplitNapLine pads to five fields, so indexes 1 to 4 always
    // exist.
    company.Name = fields[1];
    company.Place = fields[2];
    company.Address = fields[3];
    company.VATNumber = fields[4];
    return company;
}

bool IsDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // The loop alone would accept an empty text as digits.
    return !text.isEmpty();
}

} // namespace

std::function<void(const QString &path)> NapIndexMissing;

QString NapCompaniesPath()
{
    return DataDir + QStringLiteral("nap_companies.txt");
}

std::optional<TNapCompany> FindNapCompany(const QString &path, const QString &text)
{
    // A line break in the text would let a match run across two companies.
    if (text.isEmpty() || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    const TNapIndexAnswer indexed = LookUpNapIndex(path, text);
    if (indexed.answered) {
        // An answered lookup without an offset means the index knows there is no such EIK, so no
        // scan follows.
        if (!indexed.offset)
            return std::nullopt;
        const auto line = ReadNapLine(path, *indexed.offset);
        if (!line)
            return std::nullopt;
        return CompanyOfLine(FromCp1251(*line));
    }
    if (IsDigits(text) && NapIndexMissing && QFile::exists(path))
        NapIndexMissing(path);
    const QByteArray needle = ToCp1251(text);
    // A text that does not survive the round trip through Windows-1251 cannot appear in the file
    // as written.
    if (FromCp1251(needle) != text)
        return std::nullopt;
    QFile file(path);
    // A file shorter than the needle cannot contain it.
    if (!file.open(QIODevice::ReadOnly) || file.size() < needle.size())
        return std::nullopt;
    const qint64 size = file.size();
    const uchar *mapped = file.map(0, size);
    if (!mapped)
        return std::nullopt;
    const char *data = reinterpret_cast<const char *>(mapped);
    // glibc's memmem is several times faster than a byte matcher over hundreds of megabytes.
    const void *found = memmem(data, size_t(size), needle.constData(), size_t(needle.size()));
    const qsizetype at = found ? static_cast<const char *>(found) - data : -1;
    if (at < 0) {
        file.unmap(const_cast<uchar *>(mapped));
        return std::nullopt;
    }
    qsizetype begin = at;
    // The match may lie anywhere in its line, so the start is found by walking back to the
    // previous newline or to the start of the file.
    while (begin > 0 && data[begin - 1] != '\n')
        --begin;
    const void *newline = std::memchr(data + at, '\n', size_t(size - at));
    qsizetype end = newline ? static_cast<const char *>(newline) - data : size;
    // A line ending in CR LF loses its CR.
    if (end > begin && data[end - 1] == '\r')
        --end;
    const QString line = FromCp1251(QByteArray(data + begin, end - begin));
    file.unmap(const_cast<uchar *>(mapped));

    return CompanyOfLine(line);
}
