/*
 * Reads the SMTP settings into a TMailServer and the password from the secret store. A server
 * counts as configured when it has a non-blank host and a sender address that passes
 * CheckEmailAddress. MailServerMissingText turns a missing setup into the text that the sending
 * commands show.
 */
#include "interchange/MailServer.h"

#include "app/SystemSettings.h"
#include "db/SecretStore.h"
#include "domain/UtilsEmail.h"

bool TMailServer::Configured() const
{
    return !host.trimmed().isEmpty() && CheckEmailAddress(senderAddress.trimmed());
}

TMailServer ConfiguredMailServer()
{
    TMailServer server;
    server.host = SysSettings.smtp_server.trimmed();
    server.port = SysSettings.smtp_port;
    server.implicitTls = SysSettings.smtp_ssl;
    server.account = SysSettings.smtp_account.trimmed();
    // The password is taken as it is stored, untrimmed; it is empty when the store has none.
    server.password = ReadSecret(kSmtpPasswordKey).value_or(QString());
    server.caFile = SysSettings.smtp_ca_file.trimmed();
    server.senderAddress = SysSettings.smtp_mail.trimmed();
    server.replyAddress = SysSettings.smtp_reply_mail.trimmed();
    return server;
}

QString MailServerMissingText(const TMailServer &server)
{
    // An empty result means mail can go, so callers can test it with isEmpty.
    if (server.Configured())
        return QString();
    return QStringLiteral("Не е настроен сървър за изпращане на e-mail. Въведете SMTP сървъра и e-mail адреса на "
                          "изпращача в настройките, на страница \"E-mail настройки\", и опитайте отново.");
}
