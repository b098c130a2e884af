#pragma once

#include <QByteArray>

// Inflates one gzip stream (header with or without the file name field). False on damaged data.
bool GzipInflate(const QByteArray &compressed, QByteArray &out);
