/*
 * Sends support and log mails on a background TBackupTask. SendTo checks the address and the
 * configured server, fills in the sender and recipient, shows the wait cursor and starts the task.
 * The task's finished signal restores the cursor, shows the success text or logs and shows the
 * error, then re-emits finished. Only one mail runs at a time, because SendTo refuses while the
 * task is running. The destructor waits for the task before the object goes away.
 */
#include "shell/SupportMail.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/UtilsEmail.h"
#include "shell/BackupTask.h"

#include <QApplication>

namespace {

const QString kMailErrorClass = QStringLiteral("EMailError");

// The address is checked before the server, so when both are missing the user sees only the
// address message.
bool CanSendTo(const QString &address, const QString &missingText)
{
    if (!CheckEmailAddress(address)) {
        ShowSysMessage(missingText);
        return false;
    }
    if (const QString missing = MailServerMissingText(ConfiguredMailServer()); !missing.isEmpty()) {
        ShowSysMessage(missing);
        return false;
    }
    return true;
}

} // namespace

TSupportMail::TSupportMail(QObject *parent) : QObject(parent), task(new TBackupTask(this))
{
    connect(task, &TBackupTask::finished, this, [this](bool ok, const QString &errorClass, const QString &message) {
        QApplication::restoreOverrideCursor();
        if (ok) {
            ShowSysMessage(successText);
        } else {
            Log.Write(errorClass + QStringLiteral(": ") + message);
            ShowSysMessage(QStringLiteral("Грешка при изпращане на e-mail! ") + errorClass + QStringLiteral(": ")
                           + message);
        }
        emit finished();
    });
}

TSupportMail::~TSupportMail()
{
    task->Wait();
}

bool TSupportMail::IsRunning() const
{
    return task->IsRunning();
}

void TSupportMail::Wait()
{
    task->Wait();
}

bool TSupportMail::CanSend() const
{
    return CanSendTo(SysSettings.support_mail.trimmed(), kNoSupportAddress);
}

bool TSupportMail::Send(TFileMail mail, const QString &success)
{
    return SendTo(SysSettings.support_mail.trimmed(), kNoSupportAddress, std::move(mail), success);
}

bool TSupportMail::SendToCompany(TFileMail mail, const QString &success)
{
    return SendTo(CompanyProfile.mail.trimmed(), kNoCompanyAddress, std::move(mail), success);
}

bool TSupportMail::SendTo(const QString &address, const QString &missingText, TFileMail mail, const QString &success)
{
    // Refusing while a mail is in flight keeps successText and the wait cursor tied to that one
    // mail. Each setOverrideCursor here is matched by the single restore in the finished handler.
    if (task->IsRunning() || !CanSendTo(address, missingText))
        return false;
    // The server is read right after CanSendTo checked it, so the thread sends through the same
    // settings that passed the check.
    const TMailServer server = ConfiguredMailServer();
    mail.senderName = CompanyProfile.name;
    mail.to = {QString(), address};
    successText = success;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lambda captures server and mail by value, so the worker does not read this object's
    // fields. The progress callback is ignored, and a failure is thrown as an EVelError of class
    // kMailErrorClass carrying the server's error text.
    task->Start([server, mail](const std::function<void(double)> &) {
        QString error;
        if (!SendFileMail(server, mail, error))
            throw EVelError(kMailErrorClass, error);
    });
    return true;
}
