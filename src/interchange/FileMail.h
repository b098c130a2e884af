#pragma once

#include "interchange/MailMessage.h"
#include "interchange/MailServer.h"

#include <QStringList>

// A letter with files, as the program's own mailings send it: from the configured sender under
// the company's name, Reply-To the sender.
struct TFileMail
{
    QString senderName;
    TMailAddress to;
    QString subject;
    QString body;
    QStringList files;
};

// Reads the files, builds the message and sends it; false with a Bulgarian reason in `error`.
bool SendFileMail(const TMailServer &server, const TFileMail &mail, QString &error);

// The attachment of a file on disk; false when it cannot be read.
bool ReadAttachment(const QString &path, TMailAttachment &attachment);
