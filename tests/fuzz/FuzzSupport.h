#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property of the parser that must hold for every input: a failure aborts, so libFuzzer
// keeps the input and the replay test fails, whatever NDEBUG says.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of the process's own for targets whose parser reads files; removed at exit.
inline QString FuzzFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmorantis-fuzz-XXXXXX"));
    return dir.path();
}
