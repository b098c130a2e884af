/*
 * Mails the program's log file to the company's own address. LastActionsMail builds the subject,
 * body and attachment. SendLastActions creates a single TSupportMail on its first call, parented
 * to the application, and reuses it for every later send.
 */
#include "shell/LastActions.h"

#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "shell/SupportMail.h"

#include <QCoreApplication>
#include <QFile>

TFileMail LastActionsMail(const QString &companyName, const QString &logFile)
{
    TFileMail mail;
    mail.subject = QStringLiteral("Последни действия на ") + companyName;
    mail.body = QStringLiteral("Здравейте,\r\n\r\nПрикаченият файл показва последните действия на програмата.\r\n\r\n"
                               "Моля не отговаряйте на това писмо!\r\n");
    mail.files = {logFile};
    return mail;
}

void SendLastActions()
{
    // One sender for the program's life: a second key press while it works does nothing.
    static TSupportMail *sender = new TSupportMail(QCoreApplication::instance());
    const QString logFile = Log.FileName();
    // An empty log file name, or a log not yet on disk, stops before any mail is built. The
    // message points to the settings page where logging is turned on.
    if (logFile.isEmpty() || !QFile::exists(logFile)) {
        ShowSysMessage(QStringLiteral("Дневникът на програмата е изключен или още е празен, затова няма какво да се "
                                      "изпрати. Включете го в настройките, на страница \"Защита на данни\"."));
        return;
    }
    sender->SendToCompany(LastActionsMail(CompanyProfile.name, logFile),
                          QStringLiteral("Информацията е изпратена успешно!"));
}
