#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One side of a message: a display name (may be empty) and an address.
struct TMailAddress
{
    QString name;
    QString address;
};

struct TMailAttachment
{
    QString fileName;  // the name the receiver sees, without folders
    QString contentType = QStringLiteral("application/octet-stream");
    QByteArray data;
};

struct TMailMessage
{
    TMailAddress from;
    TMailAddress replyTo;  // empty address: no Reply-To
    TMailAddress to;
    QString subject;
    QString body;  // lines may end in "\n" or "\r\n"
    QList<TMailAttachment> attachments;
};

// The message as it goes over SMTP: a multipart/mixed MIME message with CR LF line ends, names
// and subject as RFC 2047 words, the body in windows-1251 when the code page holds every
// character (else UTF-8) and base64, each attachment base64 under its file name. Header values
// lose any CR and LF, so no text can add a header of its own.
QByteArray BuildMailMessage(const TMailMessage &message, const QDateTime &date = QDateTime::currentDateTime());

// The address alone, without the characters that would end it or start another (CR, LF, "<",
// ">", ",", ";", blanks).
QString BareMailAddress(const QString &address);
