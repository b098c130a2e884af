#pragma once

#include "domain/DocumentLiteObject.h"

#include <QString>

class TDB;

// What a document mail says about its document: read from the header row.
struct TMailedDocument
{
    TDocumentLiteObject header;
    double total = 0;  // with VAT, in the document's currency
};

// The stored document's header; false when there is none.
bool ReadMailedDocument(TDB &db, TDocType type, qint64 id, TMailedDocument &document);

// "фактура № 0000000012 от 04.03.2025": the type name, number and date.
QString MailDocumentTitle(const TMailedDocument &document);
// The subject: the type name, the number and the company's name.
QString DocumentMailSubject(const TMailedDocument &document, const QString &companyName);
// The line above the recipients before the send.
QString MailInfoText(const TMailedDocument &document, const QString &clientName);

// The texts of the letter's closing that come from the settings and the company profile.
struct TMailSignature
{
    QString sign;  // smtp_sign
    QString creator;
    QString companyName;
    QString companyMail;
    QString companyPhone;
};

// The letter, lines ending in CR LF.
QString DocumentMailBody(const TMailedDocument &document, const QString &subject, const TMailSignature &signature);

// How a recipient's address line reads and whether its box can be ticked.
struct TRecipientLine
{
    QString text;
    bool valid = false;
};
TRecipientLine EvaluateRecipient(const QString &address, const QString &missingText, const QString &invalidText);
inline const QString kClientMailMissing = QStringLiteral("< Не е въведен e-mail адрес на клиент! >");
inline const QString kClientMailInvalid = QStringLiteral("< Въведеният e-mail адрес на клиент е невалиден! >");
inline const QString kAccounterMailMissing = QStringLiteral("< Не е въведен e-mail адрес на счетоводство! >");
inline const QString kAccounterMailInvalid =
    QStringLiteral("< Въведеният e-mail адрес на счетоводство е невалиден! >");
