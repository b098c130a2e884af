#pragma once

#include <QString>

// Rewrites a local company file without its free pages: VACUUM INTO a new file beside it, then
// an atomic rename over the old one. False, with the file untouched, when the file is missing,
// in use by another connection, or anything fails.
bool CompactDatabaseFile(const QString &path);
