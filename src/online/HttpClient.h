#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// How a request ended, as far as the user needs to know.
enum class THttpOutcome {
    Ok,
    NoConnection, // the host's name could not be resolved: no Internet connection
    Unreachable,  // no answer on the host's port
    Failed,       // an answer that is not a success, a broken transfer, a bad certificate, a full disk
    Cancelled,
};

struct THttpResult
{
    THttpOutcome outcome = THttpOutcome::Failed;
    long status = 0;
    QByteArray body; // when not written to a file
    QString error;   // what went wrong, in Bulgarian; libcurl's own text is in the log
};

// One GET with libcurl on the calling thread (each call has its own handle): certificates and
// host names verified, redirects only to HTTPS, at most maxBytes. With targetFile the answer goes
// there (removed again when the request fails), otherwise into body. cancel, when given, ends
// the transfer as soon as it turns true.
THttpResult HttpGet(const QString &url, const QString &targetFile = QString(),
                    const std::atomic_bool *cancel = nullptr, qint64 maxBytes = 1LL << 30);

// Whether the host of the address accepts a connection on its port within timeoutMs (Ok), its
// name does not resolve (NoConnection) or it does not answer (Unreachable).
THttpOutcome ConnectTo(const QString &url, int timeoutMs = 5000);
