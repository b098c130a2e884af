#pragma once

#include <QString>

// The SMTP server that mail goes through, as the user configured it.
struct TMailServer
{
    QString host;
    int port = 0;              // 0: 465 with implicit TLS, 25 without
    bool implicitTls = false;  // smtps; otherwise STARTTLS, required but on this machine
    QString account;           // empty: no login
    QString password;
    QString caFile;            // certificates of a server with its own CA; empty: the system's
    QString senderAddress;     // the From address
    QString replyAddress;      // the Reply-To address; may be empty

    int Port() const { return port > 0 ? port : (implicitTls ? 465 : 25); }
    // A host and a sender address: without them nothing is mailed.
    bool Configured() const;
};

// The server of the settings file, with the password from the secret store. Reads the keyring,
// so call it on the GUI thread and hand the result to a worker.
TMailServer ConfiguredMailServer();

// Why mail cannot go out, for the commands that send it; empty when it can.
QString MailServerMissingText(const TMailServer &server);

// The program's letters for analysis go to the support address of the settings; without one the
// commands that send them say so.
inline const QString kNoSupportAddress =
    QStringLiteral("Не е въведен e-mail адрес на поддръжката. Въведете го в настройките, на страница "
                   "\"Поддръжка и обновяване\", и опитайте отново.");
