/*
 * Lets tests find and read the mail that the SMTP test servers received. SmtpTestServer reads the
 * servers' description from environment variables. ReceivedMail polls the inbox folder for JSON
 * envelope files that list a recipient, then passes each matching .eml file to Parse. Parse runs a
 * Python script over the file and fills TReceivedMail from the JSON it prints. UniqueRecipient
 * gives each test its own address so the envelope match finds only its own mail, and ClosedPort
 * gives a loopback port with no listener.
 */
#include "MailInbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads one message file with email.parser and the default policy, which decodes RFC 2047
// words and RFC 2231 parameters as mail programs do.
const char *kParser = R"PY(
import base64, json, sys
from email import policy
from email.parser import BytesParser
with open(sys.argv[1], "rb") as f:
    m = BytesParser(policy=policy.default).parse(f)
body = m.get_body(preferencelist=("plain",))
out = {
    "subject": str(m["subject"] or ""),
    "from": str(m["from"] or ""),
    "to": str(m["to"] or ""),
    "reply_to": str(m["reply-to"] or ""),
    "headers": list(m.keys()),
    "charset": body.get_content_charset() if body else "",
    "body": body.get_content() if body else "",
    "attachments": [{"name": a.get_filename(), "type": a.get_content_type(),
                     "data": base64.b64encode(a.get_payload(decode=True)).decode()}
                    for a in m.iter_attachments()],
}
print(json.dumps(out))
)PY";

// The script is passed with -c and the file path becomes sys.argv[1]. A run that takes longer than
// 30 s or exits non-zero logs its stderr and yields nullopt, and ReceivedMail then leaves that
// message out.
std::optional<TReceivedMail> Parse(const QString &emlPath, const QJsonObject &envelope)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kParser), emlPath});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning("python3 could not parse %s: %s", qPrintable(emlPath), python.readAllStandardError().constData());
        return std::nullopt;
    }
    // Output that is not a JSON object gives an empty object, so every field below comes out
    // empty.
    const QJsonObject parsed = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    TReceivedMail mail;
    mail.envelope = envelope;
    mail.subject = parsed.value(QStringLiteral("subject")).toString();
    mail.from = parsed.value(QStringLiteral("from")).toString();
    mail.to = parsed.value(QStringLiteral("to")).toString();
    mail.replyTo = parsed.value(QStringLiteral("reply_to")).toString();
    for (const QJsonValue &name : parsed.value(QStringLiteral("headers")).toArray())
        mail.headerNames << name.toString();
    mail.bodyCharset = parsed.value(QStringLiteral("charset")).toString();
    QString body = parsed.value(QStringLiteral("body")).toString();
    // Line ends are normalised and one trailing newline is dropped, so "a\r\nb\r\n" gives ["a",
    // "b"] with no empty last line. An empty body gives one empty line.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    mail.bodyLines = body.split(QLatin1Char('\n'));
    for (const QJsonValue &value : parsed.value(QStringLiteral("attachments")).toArray()) {
        const QJsonObject a = value.toObject();
        // The attachment bytes come back from the base64 text the script printed.
        mail.attachments.append({a.value(QStringLiteral("name")).toString(), a.value(QStringLiteral("type")).toString(),
                                 QByteArray::fromBase64(a.value(QStringLiteral("data")).toString().toLatin1())});
    }
    // raw is read directly from the .eml file and stays empty if the file cannot be opened.
    QFile raw(emlPath);
    if (raw.open(QIODevice::ReadOnly))
        mail.raw = raw.readAll();
    return mail;
}

} // namespace

std::optional<TSmtpTestServer> SmtpTestServer()
{
    // Only the plain port variable decides whether servers exist. Unset port variables read as 0,
    // and the host defaults to 127.0.0.1.
    if (qEnvironmentVariableIsEmpty("VELMORANTIS_TEST_SMTP_PORT"))
        return std::nullopt;
    TSmtpTestServer server;
    server.host = qEnvironmentVariable("VELMORANTIS_TEST_SMTP_HOST", QStringLiteral("127.0.0.1"));
    server.plainPort = qEnvironmentVariableIntValue("VELMORANTIS_TEST_SMTP_PORT");
    server.starttlsPort = qEnvironmentVariableIntValue("VELMORANTIS_TEST_SMTP_STARTTLS_PORT");
    server.smtpsPort = qEnvironmentVariableIntValue("VELMORANTIS_TEST_SMTP_SMTPS_PORT");
    server.user = qEnvironmentVariable("VELMORANTIS_TEST_SMTP_USER");
    server.password = qEnvironmentVariable("VELMORANTIS_TEST_SMTP_PASSWORD");
    server.caFile = qEnvironmentVariable("VELMORANTIS_TEST_SMTP_CA");
    server.inbox = qEnvironmentVariable("VELMORANTIS_TEST_SMTP_DIR");
    return server;
}

// For example, prefix "invoice" in process 4242 gives "invoice.4242.<first 12 hex digits of a
// UUID>@example.com". The pid separates processes and the UUID separates calls within one process.
QString UniqueRecipient(const QString &prefix)
{
    return QStringLiteral("%1.%2.%3@example.com")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Each pass clears found and rescans the whole folder in name order, so mail that arrives between
// passes is picked up. The loop ends once atLeast messages match or the deadline passes. Whatever
// was found is returned even if it is fewer, so the caller checks the count.
QList<TReceivedMail> ReceivedMail(const TSmtpTestServer &server, const QString &recipient, int atLeast, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QList<QPair<QString, QJsonObject>> found;
    do {
        found.clear();
        const QStringList names = QDir(server.inbox).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            QFile file(server.inbox + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject envelope = QJsonDocument::fromJson(file.readAll()).object();
            const QJsonArray to = envelope.value(QStringLiteral("rcpt_tos")).toArray();
            for (const QJsonValue &address : to)
                if (address.toString().compare(recipient, Qt::CaseInsensitive) == 0) {
                    QString eml = file.fileName();
                    eml.replace(QLatin1String(".json"), QLatin1String(".eml"));
                    found.append({eml, envelope});
                    // break counts a message that lists the recipient twice only once.
                    break;
                }
        }
        if (found.size() >= atLeast)
            break;
        // Passes are 50 ms apart, so the default 10000 ms allows about 200 of them.
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    // Parsing happens once, after polling ends. A message that fails to parse is skipped, so the
    // result can be shorter than found.
    QList<TReceivedMail> mails;
    for (const auto &[eml, envelope] : found)
        if (const auto mail = Parse(eml, envelope))
            mails.append(*mail);
    return mails;
}

// Binding to port 0 on loopback makes the kernel choose a free port. getsockname reads that port
// back, and closing the socket leaves nothing listening on it. The result is 0 if bind or
// getsockname fails.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
