#pragma once

#include "interchange/MailMessage.h"
#include "interchange/MailServer.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <functional>

// Who a document mail goes to, in the order of sending.
enum class TMailRecipientRole { Client, Accountant };

struct TMailRecipient
{
    TMailRecipientRole role = TMailRecipientRole::Client;
    TMailAddress address;
};

// One document mail, decided on the GUI thread.
struct TDocumentMailJob
{
    TMailServer server;
    QString senderName;
    QString subject;
    QString body;
    QList<TMailRecipient> recipients;
    // Writes the document's PDF and returns its path, empty when it failed; runs on the worker.
    std::function<QString()> makePdf;
    // The e-invoice that goes beside the PDF, under its name; empty: none.
    QByteArray eInvoiceXml;
};

// Sends one document as a PDF to its recipients, one after the other, on a thread of its own.
// It shows nothing: the window learns of each step through queued signals. The PDF is deleted
// whatever happens.
class TSendMailThread : public QThread
{
    Q_OBJECT
public:
    explicit TSendMailThread(const TDocumentMailJob &job, QObject *parent = nullptr);

    // Asks the worker to end before the next recipient.
    void Stop();
    // Also ends the transfer under way, for a window that goes away.
    void Abort();
    // The user's cancel: the transfer under way ends and the server drops that message;
    // cancelled comes instead of failed, unless every recipient was served by then.
    void Cancel();

signals:
    void recipientSent(TMailRecipientRole role);
    void succeeded();
    // The text says what went wrong; it has been logged.
    void failed(const QString &error);
    void pdfFailed();
    void cancelled();

protected:
    void run() override;

private:
    TDocumentMailJob job;
    std::atomic_bool stop = false;
    std::atomic_bool abort = false;
    std::atomic_bool cancel = false;
};
