/*
 * Turns a failed connection's QSqlError into a Bulgarian message that names the server and port.
 * It matches the MySQL native error code first and words in the client text second. The checks run
 * in a fixed order and the first match wins: refused login, missing database, unknown host,
 * timeout, TLS trouble, unreachable server, and finally a generic message that points to the log.
 */
#include "db/ServerErrorText.h"

#include "db/RemoteConfig.h"

#include <QSqlError>

#include <initializer_list>

namespace {

// Case-insensitive substring test. It returns true when any of the words occurs in text, and false
// for an empty list.
bool Mentions(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// Order matters: the timeout test comes before the TLS test, so a text that mentions both a
// timeout and SSL is reported as a server that does not answer.
QString ServerConnectionErrorText(const QSqlError &error, const TRemoteDetails &details)
{
    // For example, server "host1" and port 3306 give "host1 (порт 3306)", which most messages
    // insert.
    const QString where = QStringLiteral("%1 (порт %2)").arg(details.server).arg(details.port);
    // The native code is a string and is compared as text, e.g. "1045"; an empty code matches no
    // code rule and leaves the decision to the text tests.
    const QString code = error.nativeErrorCode();
    const QString text = error.text();
    // ER_DBACCESS_DENIED_ERROR, ER_ACCESS_DENIED_ERROR, ER_ACCESS_DENIED_NO_PASSWORD_ERROR
    if (code == QLatin1String("1044") || code == QLatin1String("1045") || code == QLatin1String("1698"))
        return QStringLiteral("Сървърът %1 отказа достъп на потребителя \"%2\". Проверете потребителското име, паролата "
                              "и името на базата данни в настройките на връзката.")
            .arg(where, details.user);
    // ER_BAD_DB_ERROR
    if (code == QLatin1String("1049"))
        return QStringLiteral("На сървъра %1 няма база данни \"%2\". Проверете името ѝ в настройките на връзката или "
                              "помолете администратора на сървъра да я създаде.")
            .arg(where, details.database);
    // CR_UNKNOWN_HOST
    if (code == QLatin1String("2005") || Mentions(text, {"Unknown server host", "Name or service not known"}))
        return QStringLiteral("Сървърът %1 не е намерен. Проверете името на сървъра в настройките на връзката и "
                              "връзката с Интернет.")
            .arg(details.server);
    // A handshake that does not end is a server that does not answer, TLS or not.
    if (Mentions(text, {"timeout", "timed out"}))
        return QStringLiteral("Сървърът %1 не отговаря. Проверете дали работи и дали адресът и портът в настройките "
                              "на връзката са верни, и опитайте отново по-късно.")
            .arg(where);
    // CR_SSL_CONNECTION_ERROR
    if (code == QLatin1String("2026") || Mentions(text, {"SSL", "TLS", "certificate"})) {
        // Within TLS failures, words about the certificate or the name check choose the
        // untrusted-certificate message. A text that reached here through "certificate" always
        // matches this test too.
        if (Mentions(text, {"certificate", "verify", "self signed", "self-signed", "issuer", "hostname", "host name"}))
            return QStringLiteral("Сървърът %1 представи сертификат, който не е доверен: не е издаден за това "
                                  "име или не е подписан от познат сертифициращ орган. Проверете името на сървъра и "
                                  "файла на сертифициращия орган в настройките на връзката.")
                .arg(where);
        // Any other TLS failure lands here, e.g. code 2026 with a text that names none of the
        // certificate words.
        return QStringLiteral("Сигурната връзка със сървъра %1 не може да бъде установена. Проверете настройките на "
                              "връзката и опитайте отново.")
            .arg(where);
    }
    // CR_CONNECTION_ERROR, CR_CONN_HOST_ERROR, CR_SERVER_GONE_ERROR, CR_SERVER_LOST
    if (code == QLatin1String("2002") || code == QLatin1String("2003") || code == QLatin1String("2006")
        || code == QLatin1String("2013"))
        return QStringLiteral("Сървърът %1 не отговаря. Проверете дали работи и дали адресът и портът в настройките "
                              "на връзката са верни, и опитайте отново по-късно.")
            .arg(where);
    // The fallback for every code and text that no rule above matched.
    return QStringLiteral("Връзката със сървъра %1 не може да бъде осъществена. Подробностите са записани в дневника "
                          "на програмата.")
        .arg(where);
}
