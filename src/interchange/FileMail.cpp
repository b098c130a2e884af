/*
 * Sends a letter with files. SendFileMail first checks the server. It then fills a TMailMessage
 * from the TFileMail, with From and Reply-To both the configured sender under the given name, and
 * reads each file into an attachment. Finally it hands the built MIME bytes to the SMTP sender.
 * Failures come back as false with a reason in error.
 */
#include "interchange/FileMail.h"

#include "interchange/SmtpSender.h"

#include <QFile>
#include <QFileInfo>

bool ReadAttachment(const QString &path, TMailAttachment &attachment)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The name without folders, as the receiver sees it.
    attachment.fileName = QFileInfo(path).fileName();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only these four suffixes get a type, compared in lower case; any other file keeps the
    // attachment's default octet-stream type.
    if (suffix == QLatin1String("pdf"))
        attachment.contentType = QStringLiteral("application/pdf");
    else if (suffix == QLatin1String("zip"))
        attachment.contentType = QStringLiteral("application/zip");
    else if (suffix == QLatin1String("txt"))
        attachment.contentType = QStringLiteral("text/plain");
    else if (suffix == QLatin1String("png"))
        attachment.contentType = QStringLiteral("image/png");
    attachment.data = file.readAll();
    return true;
}

bool SendFileMail(const TMailServer &server, const TFileMail &mail, QString &error)
{
    if (!server.Configured()) {
        error = MailServerMissingText(server);
        return false;
    }
    TMailMessage message;
    message.from = {mail.senderName, server.senderAddress};
    message.replyTo = message.from;
    message.to = mail.to;
    message.subject = mail.subject;
    message.body = mail.body;
    for (const QString &path : mail.files) {
        TMailAttachment attachment;
        // The first unreadable file stops the whole letter before anything is sent.
        if (!ReadAttachment(path, attachment)) {
            error = QStringLiteral("Файлът %1 не може да бъде прочетен.").arg(path);
            return false;
        }
        message.attachments << attachment;
    }
    TSmtpSender sender(server);
    // The envelope goes to the bare address; the To header is built from the name and the address.
    return sender.Send(mail.to.address, BuildMailMessage(message), error);
}
