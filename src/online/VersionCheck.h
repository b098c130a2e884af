#pragma once

#include <QString>

#include <optional>

// A version text as a number: "." and "," both read as the decimal point, so "5,13" is 5.13 and
// 5.9 counts as newer than 5.12. None for an empty text or one that is not a number.
std::optional<double> VersionNumber(const QString &text);

// What the service's answer to the version request means for this program.
enum class TVersionAnswer { Newer, Current, Unusable };

TVersionAnswer CompareVersion(const QString &answer, const QString &programVersion);
