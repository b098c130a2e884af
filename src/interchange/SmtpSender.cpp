/*
 * Sends built messages over SMTP with one reusable libcurl easy handle per TSmtpSender. Send sets
 * the handle's options for one message and streams the bytes through ReadChunk from a TUpload
 * cursor. Progress ends the transfer once the shared abort flag is raised. After
 * curl_easy_perform, Send clears the options that point into its own locals, so the handle can
 * serve the next message. libcurl's own error text goes to the log, while ErrorText turns the code
 * into a Bulgarian message for the user.
 */
#include "interchange/SmtpSender.h"

#include "app/JFCLogFile.h"
#include "interchange/MailMessage.h"

#include <QHostAddress>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

// Read cursor for libcurl's upload. data is borrowed from Send's caller, and offset counts the
// bytes already handed out.
struct TUpload
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
};

size_t ReadChunk(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<TUpload *>(user);
    // Copies no more than libcurl's buffer holds. With a 65536-byte buffer, a 100000-byte message
    // goes out as 65536, then 34464, then 0. Returning 0 tells libcurl the upload is complete.
    const qsizetype left = upload->data->size() - upload->offset;
    const qsizetype n = qMin<qsizetype>(left, qsizetype(size * count));
    std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

int Progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Returning nonzero makes libcurl stop with CURLE_ABORTED_BY_CALLBACK; a null pointer, when no
    // flag was given, never aborts.
    const auto *abort = static_cast<std::atomic_bool *>(user);
    return abort && abort->load() ? 1 : 0;
}

QString ServerUrl(const TMailServer &server)
{
    QString host = server.host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return (server.implicitTls ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host + QLatin1Char(':')
        + QString::number(server.Port());
}

// Mail goes in clear only to a server on this machine; a name other than "localhost" could
// lead anywhere.
bool IsLoopbackHost(const QString &host)
{
    QString h = host.trimmed();
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(h);
    // QHostAddress is null for anything that is not an address literal, so every other name gives
    // false.
    return !address.isNull() && address.isLoopback();
}

// What the user reads: what happened and what to do, in Bulgarian. libcurl's own words go to
// the log only.
QString ErrorText(CURLcode code, const TMailServer &server)
{
    // where pairs host and port for the messages that depend on both; the lookup failure names the
    // host alone.
    const QString where = QStringLiteral("%1 (порт %2)").arg(server.host.trimmed()).arg(server.Port());
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Сървърът %1 не е намерен. Проверете името на SMTP сървъра в e-mail настройките и "
                              "връзката с Интернет.")
            .arg(server.host.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Няма връзка със сървъра %1. Проверете сървъра, порта и връзката с Интернет.").arg(where);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Сървърът %1 не отговаря. Проверете сървъра и порта в e-mail настройките и опитайте "
                              "отново по-късно.")
            .arg(where);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Сървърът %1 отказа достъп с това потребителско име и парола. Проверете ги в "
                              "e-mail настройките.")
            .arg(where);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Сървърът %1 представи сертификат, който не е доверен: не е издаден за това "
                              "име или не е подписан от познат сертифициращ орган. Проверете името на сървъра и файла "
                              "на сертифициращия орган в e-mail настройките. Писмото не е изпратено.")
            .arg(where);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Сигурната връзка със сървъра %1 не може да бъде установена. Проверете дали портът "
                              "отговаря на настройката „Използване на сигурна (SSL) връзка“ (465 със SSL, 587 или 25 "
                              "без нея).")
            .arg(where);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Сървърът %1 не предлага шифрована връзка (STARTTLS), затова потребителското име, "
                              "паролата и писмото не бяха изпратени. Ако сървърът работи със SSL, отметнете "
                              "„Използване на сигурна (SSL) връзка“ в e-mail настройките (обикновено с порт 465); "
                              "иначе използвайте сървър, който поддържа STARTTLS.")
            .arg(where);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Изпращането беше прекъснато.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Връзката със сървъра %1 прекъсна. Проверете дали портът и настройката „Използване на "
                              "сигурна (SSL) връзка“ отговарят на сървъра.")
            .arg(where);
    default:
        break;
    }
    // Any code not listed gets this general text; the log line written in Send carries libcurl's
    // detail.
    return QStringLiteral("Сървърът %1 не прие писмото. Проверете e-mail настройките и адресите; подробностите са "
                          "записани в дневника на програмата.")
        .arg(where);
}

} // namespace

TSmtpSender::TSmtpSender(const TMailServer &server) : server(server)
{
    // curl_global_init is not thread-safe, so it runs once per process however many senders are
    // made on however many threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // A null handle is kept here and reported by each Send instead.
    curl = curl_easy_init();
}

TSmtpSender::~TSmtpSender()
{
    if (curl)
        curl_easy_cleanup(curl);
}

bool TSmtpSender::Send(const QString &recipient, const QByteArray &message, QString &error)
{
    if (!curl) {
        error = QStringLiteral("Не може да бъде създадена връзка за изпращане на e-mail.");
        return false;
    }
    // These locals outlive curl_easy_perform. The recipient list, error buffer and upload cursor
    // that the handle points into are cleared from it afterwards.
    const QByteArray url = ServerUrl(server).toUtf8();
    const QByteArray from = '<' + BareMailAddress(server.senderAddress).toUtf8() + '>';
    const QByteArray to = '<' + BareMailAddress(recipient).toUtf8() + '>';
    const QByteArray account = server.account.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = server.caFile.toUtf8();
    char detail[CURL_ERROR_SIZE] = {};
    TUpload upload{&message, 0};
    curl_slist *recipients = curl_slist_append(nullptr, to.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Without implicit TLS the login and the letter wait for STARTTLS: a server that does not offer
    // it (or a path that strips it) gets nothing. Only a server on this machine is spoken to in clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(server.implicitTls || !IsLoopbackHost(server.host) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // Peer and host checks stay on with or without caFile; caFile only changes which authorities
    // are trusted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // With no account, no login is attempted and the password is not given to libcurl.
    if (!account.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, account.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_slist *pinned = nullptr;
    // entry.toUtf8() is a temporary, which works because curl_slist_append copies the string.
    for (const QString &entry : resolve)
        pinned = curl_slist_append(pinned, entry.toUtf8().constData());
    // Set even when the list is empty, so a list from an earlier call is replaced; pinned is null
    // then.
    curl_easy_setopt(curl, CURLOPT_RESOLVE, pinned);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering ends the send instead of holding the window.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // With 1 byte per second over 60 seconds, a transfer that moves nothing for a minute ends with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // libcurl calls the transfer-info callback only with progress enabled, so this is what lets
    // abort end a transfer midway.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    // RESOLVE is cleared before pinned is freed, so the handle is not left holding that freed
    // list.
    curl_easy_setopt(curl, CURLOPT_RESOLVE, nullptr);
    curl_slist_free_all(pinned);
    // The handle keeps the connection; the options that point into this call's buffers go.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    if (code == CURLE_OK)
        return true;
    // The log gets the numeric code and the buffer's detail, or libcurl's generic text when the
    // buffer stayed empty; the user sees only ErrorText.
    Log.Write(QStringLiteral("SMTP %1:%2: libcurl %3: %4")
                  .arg(server.host.trimmed())
                  .arg(server.Port())
                  .arg(int(code))
                  .arg(QString::fromUtf8(*detail ? detail : curl_easy_strerror(code))));
    error = ErrorText(code, server);
    return false;
}
