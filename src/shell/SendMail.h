#pragma once

#include "domain/ClientObject.h"
#include "domain/DocumentTypes.h"
#include "interchange/DocumentMail.h"
#include "interchange/SendMailThread.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QUrl;
class TDB;

// Sends a stored document as a PDF to its client, the accountant or both. The sending runs on
// a TSendMailThread; the window shows its progress, counts down after success and closes.
class TfrmSendMail : public QDialog
{
    Q_OBJECT
public:
    TfrmSendMail(TDB &db, TDocType type, qint64 id, QWidget *parent = nullptr);
    ~TfrmSendMail() override;

    // Opens the window modally for the document; true when a client or the settings changed
    // meanwhile, so that the caller refreshes what it shows.
    static bool Open(QWidget *parent, TDB &db, TDocType type, qint64 id);

    // Where the worker gets the document's PDF: the print layer on a connection of its own.
    static std::function<std::function<QString()>(TDB &db, TDocType type, qint64 id)> PdfMaker;
    // Opens mailto: addresses: the desktop's mail program, unless replaced.
    static std::function<bool(const QUrl &url)> OpenUrl;

    bool Changed() const { return changed; }
    bool Sending() const { return worker && worker->isRunning(); }

public slots:
    void reject() override;

private:
    void BuildScreen();
    bool LoadDocument();
    void ShowRecipients();
    void ShowPrepared();
    void ClientLinkClick();
    void AccounterLinkClick();
    void SettingsClick();
    void btnSendClick();
    void RecipientSent(TMailRecipientRole role);
    void SendSucceeded();
    void SendFailed(const QString &error);
    void SendCancelled();
    // After a failure or a cancel: the recipients and buttons come back for another try.
    void ShowAgain();
    void CountdownTick();
    void StopWorker();

    TDB &db;
    TMailedDocument document;
    TClientObject client;
    bool loaded = false;
    bool changed = false;
    bool closeWhenStopped = false;
    int counter = 5;
    QPointer<TSendMailThread> worker;

    QLabel *lblHeading = nullptr;
    QLabel *lblInfo = nullptr;
    QCheckBox *cbClient = nullptr;
    QLabel *lblClientSent = nullptr;
    QLabel *lblClientMail = nullptr;
    QCheckBox *cbAccounter = nullptr;
    QLabel *lblAccounterSent = nullptr;
    QLabel *lblAccounterMail = nullptr;
    QLabel *lblWait = nullptr;
    QProgressBar *pbWait = nullptr;
    QLabel *imgError = nullptr;
    QLabel *lblError = nullptr;
    QLabel *lblErrorDetail = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnSend = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnStopSend = nullptr;
    QTimer *tmrCountdown = nullptr;
};
