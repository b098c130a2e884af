#pragma once

#include <QString>

// Writes a public company data file as the online update delivers it: one company a line in
// Windows-1251, fields separated by "^" (EIK, name, place, address, VAT number). Line i holds
// the EIK FirstEIK + i, so a look-up knows where its company lies.
class TNapFileWriter
{
public:
    static constexpr qint64 kFirstEIK = 100000000;

    // Writes lines until the file holds at least `bytes` bytes; returns the number of lines.
    static qint64 Write(const QString &path, qint64 bytes, quint64 seed);
};
