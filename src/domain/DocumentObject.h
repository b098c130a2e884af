#pragma once

#include "domain/ArticleObject.h"
#include "domain/ClientObject.h"
#include "db/PaymentMethod.h"
#include "domain/DocumentLiteObject.h"

#include <QList>

#include <optional>

// A whole document: its list fields, the client, the header values and the rows.
struct TDocumentObject : TDocumentLiteObject
{
    TClientObject Client;
    QString Place;
    QString Reason;
    QString NullValue;
    QString FixingText;
    QString NoteNumber;
    QString NoteDate;
    bool ReturnsGoods = true;
    QString EventDate;
    std::optional<TPaymentMethod> PaymentCode; // none without a payment panel
    qint64 AccountID = 0;
    QString IBAN;
    QString BIC;
    QString PayUntil;
    QString PaymentNote;
    QString Receiver;
    int DDSPercent = 0;
    double DDS = 0;
    QList<TArticleObject> Rows;

    // Takes the list fields of a documents list line, leaving the rest as it is.
    void AssignLite(const TDocumentLiteObject &lite) { static_cast<TDocumentLiteObject &>(*this) = lite; }
    // Client.ID := ClientID, then reads the client.
    bool LoadClient(TDB &db);
};
