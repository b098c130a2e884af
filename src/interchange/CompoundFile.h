#pragma once

#include <QByteArray>
#include <QString>

// A compound file (the container of .xls workbooks, version 3, 512-byte sectors) that holds one
// stream under the root. Streams shorter than 4096 bytes are padded with zeros to that size, so
// that they live in normal sectors and the file needs no mini stream.
QByteArray CompoundFile(const QString &streamName, QByteArray stream);
