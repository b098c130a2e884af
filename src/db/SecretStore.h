#pragma once

#include <QString>

#include <optional>

// Passwords of remote databases: in the desktop's keyring (QtKeychain) when one runs, otherwise
// in a file of mode 0600 in DataDir. Never in the settings file or the log.
bool StoreSecret(const QString &key, const QString &secret);
std::optional<QString> ReadSecret(const QString &key);
void DeleteSecret(const QString &key);

// The fallback file, for tests and for the backup, which must leave it out.
QString SecretFilePath();
