/*
 * Sends one document mail on a worker thread. run() asks the job for a PDF and builds one message
 * carrying it and an optional e-invoice XML. It then sends that message to each recipient in turn
 * through a single TSmtpSender, emitting recipientSent after each. Stop, Abort and Cancel only set
 * atomic flags that the loop and the sender read. run() ends with at most one final signal, and
 * with none after a plain stop.
 */
#include "interchange/SendMailThread.h"

#include "app/JFCLogFile.h"
#include "interchange/FileMail.h"
#include "interchange/SmtpSender.h"

#include <QFile>
#include <QFileInfo>

TSendMailThread::TSendMailThread(const TDocumentMailJob &job, QObject *parent) : QThread(parent), job(job)
{
    // Registered so the role can travel in recipientSent when it is queued across threads.
    qRegisterMetaType<TMailRecipientRole>();
}

void TSendMailThread::Stop()
{
    stop = true;
}

void TSendMailThread::Abort()
{
    stop = true;
    abort = true;
}

void TSendMailThread::Cancel()
{
    cancel = true;
    // cancel is set before Abort raises stop and abort. So when the worker sees the ended
    // transfer, it also sees cancel and reports cancelled rather than failed.
    Abort();
}

void TSendMailThread::run()
{
    const QString pdf = job.makePdf ? job.makePdf() : QString();
    // A path to a missing file also counts as failure; nothing is sent and no other signal
    // follows.
    if (pdf.isEmpty() || !QFile::exists(pdf)) {
        Log.Write(QStringLiteral("Документът не можа да бъде записан като PDF файл за изпращане."));
        emit pdfFailed();
        return;
    }
    QString error;
    TMailMessage message;
    message.from = {job.senderName, job.server.senderAddress};
    message.replyTo = {job.senderName, job.server.replyAddress};
    message.subject = job.subject;
    message.body = job.body;
    TMailAttachment attachment;
    if (!ReadAttachment(pdf, attachment))
        error = QStringLiteral("Файлът %1 не може да бъде прочетен.").arg(pdf);
    else
        message.attachments << attachment;
    if (!job.eInvoiceXml.isEmpty()) {
        TMailAttachment xml;
        // The XML takes the PDF attachment's base name with .xml, so "F123.pdf" gives "F123.xml".
        xml.fileName = QFileInfo(attachment.fileName).completeBaseName() + QStringLiteral(".xml");
        xml.contentType = QStringLiteral("application/xml");
        xml.data = job.eInvoiceXml;
        message.attachments << xml;
    }

    bool stopped = false;
    if (error.isEmpty()) {
        TSmtpSender sender(job.server);
        sender.abort = &abort;
        for (int i = 0; i < job.recipients.size(); ++i) {
            // stop is checked only between recipients, so the first is always tried and a stop
            // never cuts a message short. Abort does that through the sender's abort flag.
            if (i > 0 && stop) {
                stopped = true;
                break;
            }
            const TMailRecipient &recipient = job.recipients.at(i);
            Log.Write(QStringLiteral("Изпращане на %1 от сървър: %2 акаунт: %3 e-mail: %4 на e-mail: %5 ")
                          .arg(job.subject, job.server.host, job.server.account, job.server.senderAddress,
                               recipient.address.address));
            message.to = recipient.address;
            if (!sender.Send(recipient.address.address, BuildMailMessage(message), error))
                break;
            // Cleared after each success so only a real failure leaves error set once the loop
            // ends.
            error.clear();
            emit recipientSent(recipient.role);
        }
    }
    QFile::remove(pdf);
    // A cancel that comes after every recipient was served leaves stopped false and error empty,
    // so it falls through to succeeded.
    if (cancel && (stopped || !error.isEmpty())) {
        Log.Write(QStringLiteral("Изпращането на %1 е прекъснато от потребителя.").arg(job.subject));
        emit cancelled();
    } else if (!error.isEmpty()) {
        Log.Write(QStringLiteral("Грешка при изпращане на e-mail: %1!").arg(error));
        emit failed(error);
    } else if (!stopped) {
        emit succeeded();
    }
}
