/*
 * Reads a document's header row and builds the texts around mailing it: the title, the subject,
 * the line shown before sending, the letter, and the check of each recipient address.
 * ReadMailedDocument fills a TMailedDocument that the other functions only read, so it has to
 * succeed first. The title and the subject share one pattern, with the subject putting the company
 * name where the title has the date. DocumentMailBody takes the subject text as the name of what
 * is being sent.
 */
#include "interchange/DocumentMail.h"

#include "db/DB.h"
#include "db/Query.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/UtilsEmail.h"

bool ReadMailedDocument(TDB &db, TDocType type, qint64 id, TMailedDocument &document)
{
    TQuery q(db);
    // The table comes from the type, and the id is a qint64 formatted as a number, so it adds only
    // digits and possibly a minus sign to the query.
    q.SetSQL(QStringLiteral("SELECT id, doc_number, doc_date, cl_id, sum_dds, creator, currency FROM %1 WHERE id = %2")
                 .arg(HeaderTable(type))
                 .arg(id));
    q.Open();
    // When no row has this id, document is returned unchanged.
    if (q.Eof())
        return false;
    TDocumentLiteObject &d = document.header;
    d.ID = q.FieldAsInteger(QStringLiteral("id"));
    d.DocType = type;
    d.Number = PadDocNumber(q.FieldAsString(QStringLiteral("doc_number")));
    // Name is set to the padded number too, so both fields read the same.
    d.Name = d.Number;
    d.Date = FormatDate(q.FieldAsDate(QStringLiteral("doc_date")));
    d.ClientID = q.FieldAsInteger(QStringLiteral("cl_id"));
    d.Creator = q.FieldAsString(QStringLiteral("creator"));
    d.Currency = CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));
    // The total is rounded to two decimals first, so SumDDS and every later text built from total
    // show the same amount.
    document.total = RoundTo(q.FieldAsFloat(QStringLiteral("sum_dds")), 2);
    d.SumDDS = FormatFixed2(document.total);
    return true;
}

QString MailDocumentTitle(const TMailedDocument &document)
{
    return QStringLiteral("%1 № %2 от %3")
        .arg(DocTypeName(document.header.DocType, false), document.header.Number, document.header.Date);
}

QString DocumentMailSubject(const TMailedDocument &document, const QString &companyName)
{
    return QStringLiteral("%1 № %2 от %3")
        .arg(DocTypeName(document.header.DocType, false), document.header.Number, companyName);
}

namespace {

QString TotalText(const TMailedDocument &document)
{
    return FormatFixed2(document.total) + QLatin1Char(' ') + UnitWord(document.header.Currency);
}

// "лв." already ends the sentence; "евро" needs its full stop.
QString Sentence(const QString &text)
{
    // A total whose unit word already ends in '.' is kept as it is; any other gets one appended,
    // so the sentence in the letter ends exactly once.
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace

QString MailInfoText(const TMailedDocument &document, const QString &clientName)
{
    return QStringLiteral("Предстои изпращане по e-mail на %1 за %2 на обща стойност %3")
        .arg(MailDocumentTitle(document), clientName, TotalText(document));
}

QString DocumentMailBody(const TMailedDocument &document, const QString &subject, const TMailSignature &signature)
{
    QStringList lines;
    lines << QStringLiteral("Здравейте,") << QString()
          << QStringLiteral("Като прикрепен файл към това писмо Ви изпращаме %1. Документът е на обща стойност %2 "
                            "Ако имате проблем с отварянето на файла, моля свържете се с нас.")
                 .arg(subject, Sentence(TotalText(document)))
          << QString();
    // The signature line, with the blank line after it, is added only when it is set.
    if (!signature.sign.isEmpty())
        lines << signature.sign << QString();
    lines << QStringLiteral("Документът е изготвен със счетоводния софтуер „ВЕЛМОРАНТИС“.") << QString()
          << QStringLiteral("С най-добри пожелания,") << signature.creator + QStringLiteral(" - ") + signature.companyName
          << QStringLiteral("e-mail адрес: ") + signature.companyMail
          << QStringLiteral("телефон: ") + signature.companyPhone << QString() << QString();
    // The lines are joined with CR LF and then normalised in three steps: CR LF to LF, each lone
    // CR to LF, and every LF back to CR LF. Breaks of any kind inside the signature or company
    // fields therefore end up as CR LF without doubled CRs; for example "a\r\nb\rc" becomes
    // "a\r\nb\r\nc".
    QString body = lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return body;
}

TRecipientLine EvaluateRecipient(const QString &address, const QString &missingText, const QString &invalidText)
{
    // Surrounding whitespace is dropped both for the check and for the returned text. A blank
    // address yields missingText, one that fails CheckEmailAddress yields invalidText, and only an
    // address that passes sets valid.
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {missingText, false};
    if (!CheckEmailAddress(trimmed))
        return {invalidText, false};
    return {trimmed, true};
}
