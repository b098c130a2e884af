/*
 * Mails the program log through SendLastActions to a test SMTP server and reads the delivered mail
 * back. SMTP settings and the company profile are set through globals. A log line is written
 * first, so the attachment must contain it. A missing company address stops the send with a
 * message. The test is skipped when no SMTP test server is available.
 */
#include "MailInbox.h"
#include "TestEnvironment.h"

#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "shell/LastActions.h"
#include "shell/SupportMail.h"

#include <QFileInfo>
#include <QtTest>

// Ctrl+Shift+S: the program's log mailed to the company's own address through the test SMTP server.
class TestLastActions : public QObject
{
    Q_OBJECT

private slots:
    void theLogGoesToTheCompanyAddress()
    {
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        TTestEnvironment env;
        TScriptedMessenger messenger;
        SysSettings.smtp_server = smtp->host;
        SysSettings.smtp_port = smtp->plainPort;
        SysSettings.smtp_mail = QStringLiteral("office@example.com");
        CompanyProfile.name = QStringLiteral("Примерна Търговия ЕООД");
        // Written before any sending, this line must show up in the attached log.
        Log.Write(QStringLiteral("запис преди изпращането"));

        // Without the company's address nothing goes out, and the message says where to type it.
        CompanyProfile.mail.clear();
        SendLastActions();
        // With the address cleared, the only effect is the message kNoCompanyAddress.
        QCOMPARE(messenger.messages, QStringList{kNoCompanyAddress});
        messenger.messages.clear();

        CompanyProfile.mail = UniqueRecipient(QStringLiteral("owner"));
        SendLastActions();
        // Sending finishes in the background, so the success message is polled for up to 30
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(messenger.messages, QStringList{QStringLiteral("Информацията е изпратена успешно!")},
                                  30000);
        const QList<TReceivedMail> mails = ReceivedMail(*smtp, CompanyProfile.mail);
        // A count of exactly one relies on the recipient from UniqueRecipient being new to the
        // server.
        QCOMPARE(mails.size(), 1);
        const TReceivedMail &mail = mails.first();
        QCOMPARE(mail.subject, QStringLiteral("Последни действия на Примерна Търговия ЕООД"));
        QCOMPARE(mail.bodyLines.first(), QStringLiteral("Здравейте,"));
        QVERIFY(mail.bodyLines.contains(QStringLiteral("Моля не отговаряйте на това писмо!")));
        QCOMPARE(mail.attachments.size(), 1);
        // The attachment carries the log file's own file name.
        QCOMPARE(mail.attachments.first().fileName, QFileInfo(env.LogFilePath()).fileName());
        QVERIFY(QString::fromUtf8(mail.attachments.first().data).contains(QStringLiteral("запис преди изпращането")));
    }
};

QTEST_MAIN(TestLastActions)
#include "tst_LastActions.moc"
