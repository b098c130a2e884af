#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// A sorted index beside the public company data file: for every line whose first field (the
// EIK) is 1 to 15 digits, the EIK and the line's offset, so a look-up is a binary search in a
// mapped file instead of a scan of hundreds of megabytes. The index remembers the size and the
// modification time of the file it was built from and is not used once the file differs.

// "nap_companies.idx" beside "nap_companies.txt".
QString NapIndexPath(const QString &dataFile);

// Builds the index of dataFile into NapIndexPath(dataFile): written beside it under another
// name and renamed when complete. progress gets 0..100. False when cancelled or when the file
// cannot be read or the index written (nothing is left behind then).
bool BuildNapIndex(const QString &dataFile, const std::function<void(int)> &progress = {},
                   const std::atomic_bool *cancel = nullptr);

// Whether the index exists and belongs to the file as it is now.
bool NapIndexIsCurrent(const QString &dataFile);

struct TNapIndexAnswer
{
    bool answered = false; // false: no current index, or a text the index cannot answer
    std::optional<qint64> offset; // the first line with that EIK
};

// The offset of the first line whose EIK is exactly text.
TNapIndexAnswer LookUpNapIndex(const QString &dataFile, const QString &text);

// The line that starts at offset, without its line end, as the file holds it (Windows-1251).
std::optional<QByteArray> ReadNapLine(const QString &dataFile, qint64 offset);
