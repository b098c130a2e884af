#pragma once

#include <QString>

// The base of the catalog and document records: a database id and the name lists show.
struct TIDObject
{
    qint64 ID = 0;
    QString Name;
};
