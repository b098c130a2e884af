#pragma once

#include <QString>

#include <optional>

// The key of the SMTP password.
inline const QString kSmtpPasswordKey = QStringLiteral("smtp_password");

// Passwords of remote databases and of the mail server: in the desktop's keyring (QtKeychain) when one runs, otherwise
// in a file of mode 0600 in DataDir. Never in the settings file or the log.
bool StoreSecret(const QString &key, const QString &secret);
std::optional<QString> ReadSecret(const QString &key);
void DeleteSecret(const QString &key);

// The fallback file, for tests and for the backup, which must leave it out.
QString SecretFilePath();
