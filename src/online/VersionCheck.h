#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A version text as its numbers: "." and "," both separate them, so "5,13" is 5.13, and each part
// counts as a whole number: 5.10 is newer than 5.9. None for an empty text or one that is not a
// version.
std::optional<QStringList> VersionParts(const QString &text);

// What the service's answer to the version request means for this program.
enum class TVersionAnswer { Newer, Current, Unusable };

TVersionAnswer CompareVersion(const QString &answer, const QString &programVersion);
