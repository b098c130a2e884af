#pragma once

#include "interchange/MailServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

typedef void CURL;

// Sends built messages through one SMTP server with libcurl: implicit TLS, or STARTTLS before the
// login (plain SMTP only to a server on this machine), certificates always verified. One connection serves several messages. Made,
// used and destroyed on one thread.
class TSmtpSender
{
public:
    explicit TSmtpSender(const TMailServer &server);
    ~TSmtpSender();
    TSmtpSender(const TSmtpSender &) = delete;
    TSmtpSender &operator=(const TSmtpSender &) = delete;

    // False with a Bulgarian reason in `error` when the server did not take the message.
    bool Send(const QString &recipient, const QByteArray &message, QString &error);

    // Set from another thread, ends a transfer under way.
    std::atomic_bool *abort = nullptr;
    // Names pinned to addresses, as libcurl takes them ("host:port:address"): lets a test reach a
    // server by a name that is not this machine's.
    QStringList resolve;

private:
    TMailServer server;
    CURL *curl = nullptr;
};
