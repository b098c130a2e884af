#pragma once

#include <QString>

// Major and minor number of the program, as shown in the log and in error reports.
inline QString ProgramVersion()
{
    return QStringLiteral(VELMORANTIS_VERSION);
}

constexpr int DB_VERSION = 37;
inline const QString DB_VERSION_TEXT = QStringLiteral("1.37");
