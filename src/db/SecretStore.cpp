/*
 * Keeps named secrets in the desktop keyring through QtKeychain, and otherwise in one JSON object
 * stored in a single file. Each public call tries the keyring first, but only when a session bus
 * address is set and the opt-out variable is empty, and it blocks in a local event loop until the
 * keychain job ends. When the keyring is absent or its job fails, the call reads the whole file,
 * changes the object and writes it back. A successful keyring write also removes the same key from
 * the file.
 */
#include "db/SecretStore.h"

#include "app/AppPaths.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("velmorantis");

bool KeyringAvailable()
{
    // Without a session bus the keyring calls only time out.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
           && qEnvironmentVariableIsEmpty("VELMORANTIS_NO_KEYRING");
}

// Runs an asynchronous keychain job to completion by spinning a nested event loop until its
// finished signal quits it. Auto-delete is switched off because the job lives on the caller's
// stack. The connection is made before start, so the finished signal cannot be missed.
template <typename Job>
bool RunJob(Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

// A missing or unreadable file, or content that is not a JSON object, gives an empty object, which
// callers treat as holding no secrets.
QJsonObject ReadFile()
{
    QFile file(SecretFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Goes through QSaveFile, so a failed open, permission change or write leaves the previous file
// untouched; only commit replaces it.
bool WriteFile(const QJsonObject &secrets)
{
    QSaveFile file(SecretFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restricted before a byte is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace

QString SecretFilePath()
{
    return DataDir + QStringLiteral("velmorantis_secrets.json");
}

// Returns true as soon as the keyring write succeeds, even if the cleanup rewrite of the file
// fails. The file is written only when there is no keyring or its job failed.
bool StoreSecret(const QString &key, const QString &secret)
{
    if (KeyringAvailable()) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        if (RunJob(job)) {
            // An older copy in the fallback file must not outlive the change.
            QJsonObject secrets = ReadFile();
            if (secrets.contains(key)) {
                secrets.remove(key);
                WriteFile(secrets);
            }
            return true;
        }
    }
    QJsonObject secrets = ReadFile();
    secrets.insert(key, secret);
    return WriteFile(secrets);
}

// A failed keyring read, including a key the keyring does not hold, falls through to the file, so
// a secret saved there while no keyring ran is still found.
std::optional<QString> ReadSecret(const QString &key)
{
    if (KeyringAvailable()) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (RunJob(job))
            return job.textData();
    }
    const QJsonObject secrets = ReadFile();
    if (!secrets.contains(key))
        return std::nullopt;
    return secrets.value(key).toString();
}

// Clears both stores. A keyring failure is ignored, and the file is rewritten only when it
// actually held the key.
void DeleteSecret(const QString &key)
{
    if (KeyringAvailable()) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        RunJob(job);
    }
    QJsonObject secrets = ReadFile();
    if (secrets.contains(key)) {
        secrets.remove(key);
        WriteFile(secrets);
    }
}
