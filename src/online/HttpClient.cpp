/*
 * Runs blocking HTTP requests through libcurl and turns libcurl's result codes into a THttpOutcome
 * and a message for the user. HttpGet and ConnectTo both start from NewHandle, which does the
 * one-time global set-up and sets the options they share: the URL, the allowed protocols,
 * certificate and host name checks, and a connect timeout. HttpGet then streams the answer through
 * WriteData into a TSink, which is either a file or a byte array, and caps it at maxBytes. During
 * the transfer, Progress polls the cancel flag. Afterwards OutcomeOf and FailureText map the
 * libcurl code, and an answer outside 2xx is also turned into Failed.
 */
#include "online/HttpClient.h"

#include "app/JFCLogFile.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

// std::call_once makes curl_global_init run exactly once, even when several threads start requests
// at the same time; NewHandle calls this before every curl_easy_init.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between HttpGet and WriteData: exactly one of file and body is set. written counts
// the bytes accepted so far, and failed records that WriteData refused a chunk.
struct TSink
{
    QFile *file = nullptr;
    QByteArray *body = nullptr;
    qint64 written = 0;
    qint64 maxBytes = 0;
    bool failed = false;
};

// Returning anything other than size*count makes libcurl stop the transfer with CURLE_WRITE_ERROR.
// Example: maxBytes 1000, written 900 and a chunk of 200 give 1100 > 1000, so the chunk is refused
// and none of it is stored.
size_t WriteData(char *data, size_t size, size_t count, void *state)
{
    auto *sink = static_cast<TSink *>(state);
    const qint64 n = qint64(size * count);
    if (sink->written + n > sink->maxBytes) {
        sink->failed = true;
        return 0;
    }
    if (sink->file) {
        if (sink->file->write(data, n) != n) {
            sink->failed = true;
            return 0;
        }
    } else {
        sink->body->append(data, n);
    }
    sink->written += n;
    return size_t(n);
}

// Any nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which OutcomeOf maps to
// Cancelled; with no cancel flag, the transfer is never stopped here.
int Progress(void *state, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *cancel = static_cast<const std::atomic_bool *>(state);
    return cancel && cancel->load() ? 1 : 0;
}

CURL *NewHandle(const QByteArray &url, int connectTimeoutMs)
{
    InitCurlOnce();
    CURL *curl = curl_easy_init();
    if (!curl)
        return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which is required when handles
    // run on threads other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Plain HTTP is allowed for the first request, but a redirect may only lead to HTTPS.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    return curl;
}

THttpOutcome OutcomeOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return THttpOutcome::Ok;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return THttpOutcome::NoConnection;
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return THttpOutcome::Unreachable;
    case CURLE_ABORTED_BY_CALLBACK:
        return THttpOutcome::Cancelled;
    default:
        return THttpOutcome::Failed;
    }
}

// What the user reads, in Bulgarian; libcurl's own words go to the log.
QString FailureText(CURLcode code, const QString &host)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Сървърът %1 не е намерен. Проверете връзката с Интернет и адреса на услугата в "
                              "настройките.")
            .arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Няма връзка със сървъра %1. Проверете връзката с Интернет и опитайте отново по-късно.")
            .arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Сървърът %1 не отговаря. Опитайте отново по-късно.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Сървърът %1 представи сертификат, който не е доверен: не е издаден за това "
                              "име или не е подписан от познат сертифициращ орган. Нищо не е изтеглено.")
            .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Сигурната връзка със сървъра %1 не може да бъде установена. Опитайте отново по-късно.")
            .arg(host);
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Изтегленият файл не може да бъде записан. Проверете свободното място на диска.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Изтеглянето беше прекъснато.");
    default:
        break;
    }
    return QStringLiteral("Връзката със сървъра %1 прекъсна, преди да бъдат получени данните. Опитайте отново "
                          "по-късно; подробностите са записани в дневника на програмата.")
        .arg(host);
}

} // namespace

THttpResult HttpGet(const QString &url, const QString &targetFile, const std::atomic_bool *cancel, qint64 maxBytes)
{
    THttpResult result;
    QFile file(targetFile);
    TSink sink;
    sink.maxBytes = maxBytes;
    // The target file is created before any network work, so a path that cannot be written fails
    // at once without contacting the server; an empty targetFile collects the answer in
    // result.body.
    if (!targetFile.isEmpty()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Log.Write(targetFile + QStringLiteral(": ") + file.errorString());
            result.error = QStringLiteral("Файлът %1 не може да бъде създаден. Проверете правата и свободното място на "
                                          "диска.")
                               .arg(targetFile);
            return result;
        }
        sink.file = &file;
    } else {
        sink.body = &result.body;
    }
    const QByteArray address = url.toUtf8();
    CURL *curl = NewHandle(address, 5000);
    if (!curl) {
        result.error = QStringLiteral("Не може да бъде създадена връзка за изтегляне.");
        return result;
    }
    // libcurl fills errorText with a detailed message during curl_easy_perform, so the buffer must
    // stay alive until curl_easy_cleanup.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool *>(cancel));
    // A stalled transfer ends instead of hanging the worker forever.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    const CURLcode code = curl_easy_perform(curl);
    // status stays 0 when no HTTP answer arrived at all.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    result.outcome = OutcomeOf(code);
    const QString host = QUrl(url).host();
    if (code != CURLE_OK) {
        // A cancel is the user's own choice and is not logged.
        if (code != CURLE_ABORTED_BY_CALLBACK)
            Log.Write(QStringLiteral("HTTP %1: libcurl %2: %3")
                          .arg(host)
                          .arg(int(code))
                          .arg(QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code))));
        result.error = FailureText(code, host);
        if (sink.failed && sink.written >= maxBytes)
            result.error = QStringLiteral("Отговорът на сървъра %1 е по-голям от %2 байта и е отказан.").arg(host).arg(maxBytes);
    } else if (result.status < 200 || result.status >= 300) {
        // A completed transfer with a status such as 404 still counts as Failed, and its data is
        // discarded below.
        result.outcome = THttpOutcome::Failed;
        result.error = QStringLiteral("Сървърът %1 отказа заявката (HTTP %2). Опитайте отново по-късно.")
                           .arg(host)
                           .arg(result.status);
    }
    // On any outcome other than Ok, the written file is removed and body is cleared, so a caller
    // never sees data from a failed request.
    if (sink.file) {
        file.close();
        if (result.outcome != THttpOutcome::Ok)
            file.remove();
    }
    if (result.outcome != THttpOutcome::Ok)
        result.body.clear();
    return result;
}

// CONNECT_ONLY opens the connection and stops there; no request is sent before the handle is
// cleaned up.
THttpOutcome ConnectTo(const QString &url, int timeoutMs)
{
    const QByteArray address = url.toUtf8();
    CURL *curl = NewHandle(address, timeoutMs);
    if (!curl)
        return THttpOutcome::Failed;
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    const THttpOutcome outcome = OutcomeOf(code);
    // A host that takes the connection but fails the certificate check counts as blocked.
    return outcome == THttpOutcome::Failed ? THttpOutcome::Unreachable : outcome;
}
