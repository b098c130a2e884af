/*
 * Builds a complete MIME message in memory, ready for SMTP. The helpers put header values on one
 * line and choose between plain ASCII and RFC 2047 encoded words. They also format addresses, cut
 * base64 into lines and write file name parameters in plain or RFC 2231 form. BuildMailMessage
 * writes the headers, a base64 text part, and one base64 part per attachment between boundaries
 * made from a fresh UUID.
 */
#include "interchange/MailMessage.h"

#include "app/Cp1251.h"

#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// With CR and LF turned into blanks, a value cannot start a header of its own; for example
// "a\r\nBcc: x" becomes "a  Bcc: x" on one line.
QString OneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

bool IsPlainAscii(const QString &text)
{
    // Only printable ASCII (0x20 to 0x7e) counts as plain; a tab, any control character or any
    // non-ASCII character makes the caller encode the text.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 "B" words of at most 45 bytes each (75 characters encoded), split between characters
// so that no word holds half of one.
QByteArray EncodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    // Each flush turns the gathered bytes into one word; an empty chunk adds nothing, so an empty
    // text gives an empty result.
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << QByteArrayLiteral("=?UTF-8?B?") + chunk.toBase64() + QByteArrayLiteral("?=");
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate is taken together with the next unit, so a character outside the BMP is
        // never split between words; a high surrogate as the last unit is taken alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        // Take 30 Cyrillic letters of 2 bytes each: 22 letters (44 bytes) fill the first word,
        // since a 23rd would make 46, and the other 8 go to a second word.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    // The words are folded with CR LF and a space, and the space marks the next line as a
    // continuation of the header.
    return words.join(kCrLf + ' ');
}

// A phrase or unstructured text: as it is when plain ASCII without characters that a phrase must
// quote, otherwise encoded words.
QByteArray HeaderText(const QString &text, bool phrase)
{
    const QString line = OneLine(text);
    static const QString kSpecials = QStringLiteral("()<>[]:;@\\,.\"");
    // ASCII text that holds "=?" is still encoded, so that a receiver does not try to decode it as
    // an encoded word.
    bool plain = IsPlainAscii(line) && !line.contains(QLatin1String("=?"));
    // A display name with a special character would need quoting, so such a name is encoded
    // instead; for example "Smith, John" becomes an encoded word.
    if (phrase)
        for (QChar c : line)
            plain = plain && !kSpecials.contains(c);
    return plain ? line.toLatin1() : EncodedWords(line);
}

QByteArray AddressHeader(const TMailAddress &address)
{
    const QByteArray bare = BareMailAddress(address.address).toUtf8();
    const QString name = OneLine(address.name).trimmed();
    // Without a name, only "<address>" is written.
    if (name.isEmpty())
        return '<' + bare + '>';
    return HeaderText(name, true) + " <" + bare + '>';
}

QByteArray Base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Each line is 76 characters with CR LF after it, and the last line may be shorter; empty data
    // gives nothing.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + kCrLf;
    return lines;
}

// A file name parameter: quoted when plain ASCII, else RFC 2231 percent-encoded UTF-8.
QByteArray FileNameParameter(const char *parameter, const QString &fileName)
{
    const QString name = OneLine(QFileInfo(fileName).fileName());
    // A quote or backslash would need escaping inside the quoted form, so such names take the
    // percent-encoded form, as non-ASCII names do.
    if (IsPlainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return QByteArray(parameter) + "=\"" + name.toLatin1() + '"';
    return QByteArray(parameter) + "*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

// The order matters. CR LF becomes LF first, so it is not doubled; then a lone CR becomes LF; then
// every LF becomes CR LF. For example "a\r\nb\rc\n" ends as "a\r\nb\r\nc\r\n".
QByteArray NormalisedLines(const QString &text)
{
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return body.toUtf8();
}

QByteArray MessageDomain(const QString &from)
{
    const QString domain = BareMailAddress(from).section(QLatin1Char('@'), 1);
    return domain.isEmpty() ? QByteArrayLiteral("localhost") : domain.toUtf8();
}

} // namespace

QString BareMailAddress(const QString &address)
{
    QString bare;
    for (QChar c : address.trimmed())
        if (!c.isSpace() && !QStringLiteral("<>,;\"").contains(c))
            bare += c;
    return bare;
}

QByteArray BuildMailMessage(const TMailMessage &message, const QDateTime &date)
{
    // The boundary starts with "=_", which base64 text cannot contain, so no encoded line can
    // match it.
    const QByteArray boundary = "=_velmorantis_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    const auto header = [&out](const char *name, const QByteArray &value) {
        out += QByteArray(name) + ": " + value + kCrLf;
    };
    // The UTC offset in minutes, with its sign kept. For example, 10800 seconds gives 180 and
    // "+0300", and -12600 seconds gives -210 and "-0330".
    const int offset = date.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+")
        + QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0')
        + QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0');
    // The C locale gives English day and month names whatever the system language.
    header("Date", QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone);
    header("From", AddressHeader(message.from));
    if (!BareMailAddress(message.replyTo.address).isEmpty())
        header("Reply-To", AddressHeader(message.replyTo));
    header("To", AddressHeader(message.to));
    header("Subject", HeaderText(message.subject, false));
    // The domain of the Message-ID comes from the sender's address.
    header("Message-ID", '<' + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + MessageDomain(message.from.address) + '>');
    header("MIME-Version", "1.0");
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    out += kCrLf;
    out += "This is a multi-part message in MIME format." + kCrLf;

    const QByteArray cp1251 = ToCp1251(message.body);
    // The round trip shows whether the code page holds every character of the body; only then does
    // the body go as windows-1251.
    const bool inCp1251 = FromCp1251(cp1251) == message.body;
    out += kCrLf + "--" + boundary + kCrLf;
    out += "Content-Type: text/plain; charset=" + QByteArray(inCp1251 ? "windows-1251" : "UTF-8") + kCrLf;
    out += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
    const QByteArray lines = NormalisedLines(message.body);
    // Line ends are normalised before the choice of encoding, so both encodings carry CR LF line
    // ends.
    out += Base64Lines(inCp1251 ? ToCp1251(QString::fromUtf8(lines)) : lines);

    for (const TMailAttachment &attachment : message.attachments) {
        out += kCrLf + "--" + boundary + kCrLf;
        out += "Content-Type: " + OneLine(attachment.contentType).toLatin1() + "; "
            + FileNameParameter("name", attachment.fileName) + kCrLf;
        out += "Content-Transfer-Encoding: base64" + kCrLf;
        out += "Content-Disposition: attachment; " + FileNameParameter("filename", attachment.fileName) + kCrLf
            + kCrLf;
        out += Base64Lines(attachment.data);
    }
    // The boundary with "--" after it closes the multipart body.
    out += kCrLf + "--" + boundary + "--" + kCrLf;
    return out;
}
