#pragma once

#include "domain/DocumentTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// Where a document given as JSON cannot be taken: the key it concerns ("rows[1].price"; empty
// for the document as a whole) and the message for the user.
struct TJsonFailure
{
    QString Key;
    QString Message;
};

// The choices as the command line spells them, in the order of their values.
inline const QStringList kJsonKinds = {QStringLiteral("invoice"), QStringLiteral("credit"), QStringLiteral("debit")};
inline const QStringList kJsonCurrencies = {QStringLiteral("EUR"), QStringLiteral("BGN")};
inline const QStringList kJsonMethods = {QStringLiteral("cash"), QStringLiteral("bank"), QStringLiteral("pos"),
                                         QStringLiteral("epay")};

// A key with a value other than null.
bool JsonGiven(const QJsonObject &object, const QString &key);

// Well-formed JSON, an object, only known keys, each value of its kind, the choices spelt as
// the command line names them, and no key that the type does not have; root gets the object.
std::optional<TJsonFailure> CheckDocumentJson(const QByteArray &text, TDocType type, QJsonObject &root);
