/*
 * Runs the dialog that mails one stored document to its client, the company's accountant or both.
 * The constructor builds every widget once and loads the document and its client; each later state
 * (choosing, sending, failed or cancelled, counting down) only shows, hides and relabels those
 * widgets. Pressing send packs a TDocumentMailJob, starts a TSendMailThread and reacts to its
 * signals. The thread deletes itself when finished, which clears the QPointer so Sending() turns
 * false. Closing during a send asks the worker to stop and closes when its finished signal
 * arrives; the destructor aborts and waits for any worker still alive.
 */
#include "shell/SendMail.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "catalogs/Client.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/Document.h"
#include "print/DocumentPrints.h"
#include "interchange/UblWriter.h"
#include "shell/Settings.h"
#include "shell/StoredEInvoice.h"
#include "store/WorkerConnection.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The close button's caption during the countdown after a successful send; %1 is the seconds left.
const QString kSendCaption = QStringLiteral("Изпращането приключи успешно! (%1)");

// Wraps the text as an HTML link so the label fires linkActivated; the href is a dummy because the
// handlers never read it. The text is escaped first, so characters such as < or & in an address
// show as typed.
QString LinkText(const QString &text)
{
    return QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped());
}

// Uses the document module's settings hook when one is installed, otherwise the settings window
// itself. Both return whether the window was confirmed.
bool OpenSettingsPage(QWidget *parent, int page)
{
    if (TfrmDocument::SettingsWindow)
        return TfrmDocument::SettingsWindow(parent, page);
    return TfrmSettings::Open(parent, page);
}

} // namespace

// Returns a closure rather than a path, so the PDF is made later on the worker thread. The closure
// captures only a connection factory, not the GUI thread's TDB, and opens its own connection for
// that thread. An EVelError is logged and the closure returns an empty path.
std::function<std::function<QString()>(TDB &, TDocType, qint64)> TfrmSendMail::PdfMaker =
    [](TDB &db, TDocType type, qint64 id) -> std::function<QString()> {
    const TConnectionFactory connect = WorkerConnection(db);
    return [connect, type, id] {
        QString path;
        try {
            const std::unique_ptr<TDB> own = connect();
            path = MakeDocumentPdf(type, id, true, TPrintLanguage::Bulgarian, own.get());
        } catch (const EVelError &e) {
            Log.Write(e.ClassName() + QStringLiteral(": ") + e.Message());
        }
        return path;
    };
};

// Static and replaceable, so the mailto links can be pointed elsewhere without touching the
// desktop.
std::function<bool(const QUrl &)> TfrmSendMail::OpenUrl = [](const QUrl &url) {
    return QDesktopServices::openUrl(url);
};

TfrmSendMail::TfrmSendMail(TDB &db, TDocType type, qint64 id, QWidget *parent) : QDialog(parent), db(db)
{
    setObjectName(QStringLiteral("frmSendMail"));
    setWindowTitle(QStringLiteral("ИЗПРАЩАНЕ НА ДОКУМЕНТ ПО E-MAIL"));
    Log.Write(QStringLiteral("Създаване на формата за изпращане."));
    BuildScreen();
    // When the document is not found, LoadDocument is skipped and Open refuses to show the window.
    loaded = ReadMailedDocument(db, type, id, document);
    if (loaded)
        LoadDocument();
}

TfrmSendMail::~TfrmSendMail()
{
    // Runs when Open's stack window goes out of scope, so a worker still alive is aborted and
    // waited for before the widgets it signals are destroyed.
    StopWorker();
}

bool TfrmSendMail::Open(QWidget *parent, TDB &db, TDocType type, qint64 id)
{
    TfrmSendMail window(db, type, id, parent);
    if (!window.loaded) {
        ShowSysMessage(QStringLiteral("Документът не е намерен. Обновете списъка и опитайте отново."));
        // Returns true here as well, so the caller refreshes the list the message asks the user to
        // refresh.
        return true;
    }
    window.exec();
    return window.changed;
}

void TfrmSendMail::BuildScreen()
{
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblHeading = label("lblHeading");
    lblHeading->setText(QStringLiteral("Изберете получателите на документа:"));
    lblHeading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblInfo = label("lblInfo");
    lblInfo->setWordWrap(true);

    cbClient = new QCheckBox(QStringLiteral("Клиент »"), this);
    cbClient->setObjectName(QStringLiteral("cbClient"));
    lblClientSent = label("lblClientSent");
    lblClientSent->setText(QStringLiteral("✔ Клиент »"));
    lblClientSent->setStyleSheet(QStringLiteral("color: #008000;"));
    lblClientSent->hide();
    lblClientMail = label("lblClientMail");
    cbAccounter = new QCheckBox(QStringLiteral("Счетоводство »"), this);
    cbAccounter->setObjectName(QStringLiteral("cbAccounter"));
    lblAccounterSent = label("lblAccounterSent");
    lblAccounterSent->setText(QStringLiteral("✔ Счетоводство »"));
    lblAccounterSent->setStyleSheet(QStringLiteral("color: #008000;"));
    lblAccounterSent->hide();
    lblAccounterMail = label("lblAccounterMail");

    lblWait = label("lblWait");
    lblWait->setText(QStringLiteral("Моля изчакайте, документът се изпраща..."));
    lblWait->hide();
    pbWait = new QProgressBar(this);
    pbWait->setObjectName(QStringLiteral("pbWait"));
    // A range of 0 to 0 turns the bar into a busy indicator with no percentage.
    pbWait->setRange(0, 0);
    pbWait->setTextVisible(false);
    pbWait->setMaximumHeight(12);
    pbWait->hide();
    imgError = label("imgError");
    imgError->setText(QStringLiteral("⚠"));
    imgError->setStyleSheet(QStringLiteral("color: #c00000; font-size: 18pt;"));
    imgError->hide();
    lblError = label("lblError");
    lblError->setText(QStringLiteral("Проверете e-mail настройките, които използвате!"));
    lblError->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblError->hide();
    lblErrorDetail = label("lblErrorDetail");
    lblErrorDetail->setWordWrap(true);
    lblErrorDetail->hide();

    btnSettings = new QPushButton(QStringLiteral(" E-mail настройки"), this);
    btnSettings->setObjectName(QStringLiteral("btnSettings"));
    btnSend = new QPushButton(QStringLiteral("Изпращане"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Отказ"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnStopSend = new QPushButton(QStringLiteral("Прекъсване"), this);
    btnStopSend->setObjectName(QStringLiteral("btnStopSend"));
    btnStopSend->setToolTip(QStringLiteral("Прекъсва изпращането; писмото, което се изпраща в момента, не се изпраща"));
    btnStopSend->hide();
    tmrCountdown = new QTimer(this);
    tmrCountdown->setObjectName(QStringLiteral("tmrCountdown"));
    tmrCountdown->setInterval(1000);

    auto *recipients = new QGridLayout;
    recipients->addWidget(cbClient, 0, 0);
    // Shares cell 0,0 with the checkbox; RecipientSent hides the box and shows this tick in its
    // place. The same holds for the accountant row below.
    recipients->addWidget(lblClientSent, 0, 0);
    recipients->addWidget(lblClientMail, 0, 1);
    recipients->addWidget(cbAccounter, 1, 0);
    recipients->addWidget(lblAccounterSent, 1, 0);
    recipients->addWidget(lblAccounterMail, 1, 1);
    recipients->setColumnStretch(1, 1);
    auto *wait = new QHBoxLayout;
    wait->addWidget(lblWait);
    wait->addWidget(pbWait, 1);
    auto *error = new QHBoxLayout;
    error->addWidget(imgError);
    error->addWidget(lblError, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSettings);
    buttons->addStretch(1);
    buttons->addWidget(btnSend);
    buttons->addWidget(btnClose);
    buttons->addWidget(btnStopSend);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(recipients);
    layout->addSpacing(8);
    layout->addWidget(lblInfo);
    layout->addLayout(wait);
    layout->addLayout(error);
    layout->addWidget(lblErrorDetail);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 240);

    // Each handler runs inside Guarded, so an error in it is handled there instead of escaping the
    // Qt event loop.
    connect(lblClientMail, &QLabel::linkActivated, this, [this] { Guarded([this] { ClientLinkClick(); }); });
    connect(lblAccounterMail, &QLabel::linkActivated, this, [this] { Guarded([this] { AccounterLinkClick(); }); });
    connect(btnSettings, &QPushButton::clicked, this, [this] { Guarded([this] { SettingsClick(); }); });
    connect(btnSend, &QPushButton::clicked, this, [this] { Guarded([this] { btnSendClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &TfrmSendMail::reject);
    // The button is disabled after the first press, and the wait label keeps its new text until
    // the worker reports back through one of its signals.
    connect(btnStopSend, &QPushButton::clicked, this, [this] {
        if (!Sending())
            return;
        worker->Cancel();
        btnStopSend->setEnabled(false);
        lblWait->setText(QStringLiteral("Изпращането се прекъсва..."));
    });
    connect(tmrCountdown, &QTimer::timeout, this, &TfrmSendMail::CountdownTick);
}

bool TfrmSendMail::LoadDocument()
{
    // The header's client is read again on every call, so a reload after the client editor picks
    // up a corrected address.
    ReadClient(db, document.header.ClientID, client);
    lblInfo->setText(MailInfoText(document, client.Name));
    ShowRecipients();
    return true;
}

void TfrmSendMail::ShowRecipients()
{
    // A valid address leaves its box enabled and ticked; a missing or invalid one disables and
    // unticks it. The link text then shows the address or the error text EvaluateRecipient chose.
    const auto show = [](const TRecipientLine &line, QCheckBox *box, QLabel *label) {
        label->setText(LinkText(line.text));
        box->setEnabled(line.valid);
        box->setChecked(line.valid);
    };
    show(EvaluateRecipient(client.Mail, kClientMailMissing, kClientMailInvalid), cbClient, lblClientMail);
    show(EvaluateRecipient(CompanyProfile.mail_accounter, kAccounterMailMissing, kAccounterMailInvalid), cbAccounter,
         lblAccounterMail);
}

void TfrmSendMail::ShowPrepared()
{
    imgError->hide();
    lblError->hide();
    lblErrorDetail->hide();
    lblInfo->show();
}

void TfrmSendMail::ClientLinkClick()
{
    if (Sending())
        return;
    // An enabled box means the address passed the check, so the link opens a new mail to it.
    // Otherwise the link opens the client editor to fix the address.
    if (cbClient->isEnabled()) {
        OpenUrl(QUrl(QStringLiteral("mailto:") + client.Mail.trimmed()));
        return;
    }
    if (TfrmClient::Edit(this, client.ID))
        LoadDocument();
    // Set even when the editor was cancelled, so the caller refreshes in either case.
    changed = true;
}

void TfrmSendMail::AccounterLinkClick()
{
    if (Sending())
        return;
    if (cbAccounter->isEnabled()) {
        OpenUrl(QUrl(QStringLiteral("mailto:") + CompanyProfile.mail_accounter.trimmed()));
        return;
    }
    OpenSettingsPage(this, TfrmSettings::kProfile);
    // Runs whatever the settings window returned, because the accountant address lives in the
    // company profile.
    ShowRecipients();
    changed = true;
}

void TfrmSendMail::SettingsClick()
{
    if (Sending())
        return;
    // After the mail settings are confirmed, an earlier error message is cleared and the document
    // info shows again.
    if (OpenSettingsPage(this, TfrmSettings::kMail))
        ShowPrepared();
    changed = true;
}

void TfrmSendMail::btnSendClick()
{
    if (Sending())
        return;
    // A disabled box counts as not chosen even when it is ticked, so invalid addresses are never
    // sent to.
    const bool toClient = cbClient->isEnabled() && cbClient->isChecked();
    const bool toAccounter = cbAccounter->isEnabled() && cbAccounter->isChecked();
    if (!toClient && !toAccounter) {
        ShowSysMessage(QStringLiteral("Моля изберете до кого желаете да изпратите документа!"));
        return;
    }
    TDocumentMailJob job;
    job.server = ConfiguredMailServer();
    // A non-empty text names what the mail server settings lack; nothing is sent until they are
    // complete.
    if (const QString missing = MailServerMissingText(job.server); !missing.isEmpty()) {
        ShowSysMessage(missing);
        return;
    }
    job.senderName = CompanyProfile.name;
    job.subject = DocumentMailSubject(document, CompanyProfile.name);
    job.body = DocumentMailBody(document, job.subject,
                                {SysSettings.smtp_sign, document.header.Creator, CompanyProfile.name,
                                 CompanyProfile.mail, CompanyProfile.phone});
    if (toClient)
        job.recipients << TMailRecipient{TMailRecipientRole::Client, {client.Name, client.Mail.trimmed()}};
    if (toAccounter)
        job.recipients << TMailRecipient{TMailRecipientRole::Accountant,
                                         {QStringLiteral("Счетоводство"), CompanyProfile.mail_accounter.trimmed()}};
    // Only the PDF maker is stored in the job; the PDF itself is made on the worker thread.
    job.makePdf = PdfMaker(db, document.header.DocType, document.header.ID);
    const TStoredEInvoice stored = ReadStoredEInvoice(db, document.header.DocType, document.header.ID);
    // A stored e-invoice that cannot be used is reported first. Declining returns before any
    // widget has changed, so the dialog stays as it was.
    if (stored.wanted && !stored.error.isEmpty()
        && !AskSysConfirm(stored.error + QStringLiteral("\n\nИзпращане на документа без електронната фактура?")))
        return;
    if (stored.wanted && stored.error.isEmpty())
        job.eInvoiceXml = WriteUbl(stored.invoice);

    // From here the dialog is in its sending state: the choices are locked and only the stop
    // button remains.
    cbClient->setEnabled(false);
    cbAccounter->setEnabled(false);
    lblHeading->setText(QStringLiteral("Изпращане на e-mail до избраните получатели:"));
    lblInfo->hide();
    imgError->hide();
    lblError->hide();
    lblErrorDetail->hide();
    btnSettings->hide();
    btnSend->hide();
    btnClose->hide();
    lblWait->setText(QStringLiteral("Моля изчакайте, документът се изпраща..."));
    lblWait->show();
    pbWait->show();
    btnStopSend->setEnabled(true);
    btnStopSend->show();

    // A fresh worker for each attempt; the previous one has deleted itself by then, since
    // Sending() was false above.
    worker = new TSendMailThread(job);
    connect(worker.data(), &TSendMailThread::recipientSent, this, &TfrmSendMail::RecipientSent);
    connect(worker.data(), &TSendMailThread::succeeded, this, &TfrmSendMail::SendSucceeded);
    connect(worker.data(), &TSendMailThread::failed, this, &TfrmSendMail::SendFailed);
    connect(worker.data(), &TSendMailThread::cancelled, this, &TfrmSendMail::SendCancelled);
    connect(worker.data(), &TSendMailThread::pdfFailed, this, [this] {
        SendFailed(QStringLiteral("Документът не можа да бъде подготвен като PDF файл. Опитайте да го отпечатате "
                                  "като PDF от списъка, за да видите причината."));
    });
    // Connected before deleteLater, so a close asked for during the send finishes once the worker
    // has ended. QDialog::reject is called directly, bypassing the override that would defer it
    // again.
    connect(worker.data(), &QThread::finished, this, [this] {
        if (closeWhenStopped)
            QDialog::reject();
    });
    // The self-deletion clears the QPointer, which makes Sending() false and lets the buttons act
    // again.
    connect(worker.data(), &QThread::finished, worker.data(), &QObject::deleteLater);
    worker->start();
}

void TfrmSendMail::RecipientSent(TMailRecipientRole role)
{
    // The role picks the row: for a Client role the client's box is replaced by its tick, for any
    // other role the accountant's box is.
    const bool toClient = role == TMailRecipientRole::Client;
    (toClient ? cbClient : cbAccounter)->hide();
    (toClient ? lblClientSent : lblAccounterSent)->show();
}

void TfrmSendMail::SendSucceeded()
{
    lblWait->hide();
    pbWait->hide();
    btnStopSend->hide();
    changed = true;
    // Starts the five-second countdown: the button shows 5, each tick shows 4, 3, 2 and 1, and at
    // 0 the window is accepted.
    counter = 5;
    btnClose->setText(kSendCaption.arg(counter));
    btnClose->setMinimumWidth(260);
    btnClose->show();
    btnClose->setFocus();
    // Pressing the button during the countdown goes through reject, which stops the timer and
    // closes at once.
    tmrCountdown->start();
}

void TfrmSendMail::SendFailed(const QString &error)
{
    imgError->show();
    lblError->show();
    lblErrorDetail->setText(error);
    ShowAgain();
}

void TfrmSendMail::SendCancelled()
{
    QStringList unsent;
    // A box stays ticked while it is hidden, so a recipient counts as unsent when it was chosen
    // but has no tick. With both chosen and only the client served, the text names the accountant
    // alone and adds the note about the ticked recipients.
    if (cbClient->isChecked() && !lblClientSent->isVisible())
        unsent << QStringLiteral("клиента");
    if (cbAccounter->isChecked() && !lblAccounterSent->isVisible())
        unsent << QStringLiteral("счетоводството");
    QString text = QStringLiteral("Изпращането е прекъснато.");
    if (!unsent.isEmpty())
        text += QStringLiteral(" Писмото до %1 не е изпратено.").arg(unsent.join(QStringLiteral(" и до ")));
    if (lblClientSent->isVisible() || lblAccounterSent->isVisible())
        text += QStringLiteral(" Отметнатите с ✔ получатели вече са го получили.");
    lblErrorDetail->setText(text);
    ShowAgain();
}

void TfrmSendMail::ShowAgain()
{
    lblWait->hide();
    pbWait->hide();
    btnStopSend->hide();
    lblErrorDetail->show();
    btnSettings->show();
    btnSend->show();
    btnClose->show();
    // Re-evaluates the addresses, which ticks every valid box again, including those already
    // served; the lines below then untick those.
    ShowRecipients();
    // A recipient already served keeps its tick and is not sent to twice.
    if (lblClientSent->isVisible())
        cbClient->setChecked(false);
    if (lblAccounterSent->isVisible())
        cbAccounter->setChecked(false);
}

void TfrmSendMail::CountdownTick()
{
    // Runs once a second from the timer started in SendSucceeded.
    --counter;
    if (counter <= 0) {
        tmrCountdown->stop();
        accept();
        return;
    }
    btnClose->setText(kSendCaption.arg(counter));
}

void TfrmSendMail::StopWorker()
{
    if (!worker)
        return;
    // Abort is used here, not Cancel or Stop, and wait blocks until the thread has returned.
    worker->Abort();
    worker->wait();
}

void TfrmSendMail::reject()
{
    // Stops the countdown, so a close during it ends the window without the later accept.
    tmrCountdown->stop();
    // The window closes once the worker has ended; blocking here could hold a worker that waits
    // for the GUI thread.
    if (worker && worker->isRunning()) {
        // Only asks the worker to stop; the actual close happens in the finished handler through
        // closeWhenStopped.
        worker->Stop();
        closeWhenStopped = true;
        return;
    }
    QDialog::reject();
}
