#pragma once

#include <QString>

#include <functional>

// Writes a file that a command produces: write makes it under a temporary name in the target's
// folder, which then replaces the target in one rename. When write fails (it raises), nothing
// is left and an existing target stays as it was. EFileError when the folder is missing or the
// rename fails.
void WriteThroughTemporary(const QString &target, const std::function<void(const QString &temporary)> &write);
