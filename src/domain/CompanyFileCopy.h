#pragma once

#include <QString>

class TDB;

// A consistent copy of an open local company file beside it, named after it with `stamp`
// before ".vlm" ("main_преди_евро_2026.01.01_09.00.00.vlm"), made by SQLite itself: a plain
// file copy could catch a write half done. The copy's path, or empty with `error` set.
QString CopyCompanyFile(TDB &db, const QString &stamp, QString &error);
