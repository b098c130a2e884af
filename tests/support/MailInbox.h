#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The SMTP servers that tests/support/test-servers starts: plain without login, STARTTLS and
// implicit TLS with a login, their certificate from a private CA.
struct TSmtpTestServer
{
    QString host;
    int plainPort = 0;
    int starttlsPort = 0;
    int smtpsPort = 0;
    QString user;
    QString password;
    QString caFile;
    QString inbox;  // where the servers write what they receive
};

// The servers from the environment, or none when the exports are absent.
std::optional<TSmtpTestServer> SmtpTestServer();

inline const QString kNoSmtpTestServer = QStringLiteral(
    "VELMORANTIS_TEST_SMTP_* not set: run ./test, or eval \"$(tests/support/test-servers start)\" first");

// An address no other test sends to, so that each test finds its own messages.
QString UniqueRecipient(const QString &prefix);

// One received message as Python's email package reads it.
struct TReceivedMail
{
    QJsonObject envelope;      // channel, mail_from, rcpt_tos, encrypted, login
    QString subject;           // decoded
    QString from;              // decoded, "Name <address>"
    QString to;
    QString replyTo;
    QStringList headerNames;   // every header of the message, in order
    QString bodyCharset;
    QStringList bodyLines;     // the plain text part, decoded
    struct Attachment
    {
        QString fileName;
        QString contentType;
        QByteArray data;
    };
    QList<Attachment> attachments;
    QByteArray raw;
};

// The messages received for `recipient`, waiting up to `timeoutMs` for at least `atLeast` of them.
QList<TReceivedMail> ReceivedMail(const TSmtpTestServer &server, const QString &recipient, int atLeast = 1,
                                  int timeoutMs = 10000);

// A TCP port on 127.0.0.1 on which nothing listens.
int ClosedPort();
