/*
 * Checks a document's JSON before anything reads it. It parses the text, walks the object against
 * a static tree of allowed keys and value kinds, refuses keys that do not belong to the document
 * type, and limits kind, currency and payment.method to their lists. The first failure found is
 * returned with the key it concerns, such as "rows[1].price". root is written only when every
 * check passes. JsonGiven treats an absent key and a null value alike; Fill uses it the same way.
 */
#include "cli/DocumentJsonCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <vector>

namespace {

// Number also accepts a string; Id takes only a whole non-negative JSON number; Object and Rows
// check their children.
enum class TValue { Text, Number, Id, Bool, Object, Rows };

// children is read only for Object and Rows rules; for an Object rule they are the allowed keys,
// and for a Rows rule they are the keys of each row.
struct TKeyRule
{
    QString name;
    TValue value = TValue::Text;
    std::vector<TKeyRule> children;
};

const std::vector<TKeyRule> &DocumentKeys()
{
    using V = TValue;
    static const std::vector<TKeyRule> keys = {
        {QStringLiteral("kind"), V::Text, {}},
        {QStringLiteral("returns_goods"), V::Bool, {}},
        {QStringLiteral("to"), V::Object, {{QStringLiteral("number"), V::Number, {}}, {QStringLiteral("date"), V::Text, {}}}},
        {QStringLiteral("date"), V::Text, {}},
        {QStringLiteral("event_date"), V::Text, {}},
        {QStringLiteral("place"), V::Text, {}},
        {QStringLiteral("currency"), V::Text, {}},
        {QStringLiteral("client"),
         V::Object,
         {{QStringLiteral("name"), V::Text, {}},
          {QStringLiteral("place"), V::Text, {}},
          {QStringLiteral("address"), V::Text, {}},
          {QStringLiteral("eik"), V::Text, {}},
          {QStringLiteral("vat"), V::Text, {}},
          {QStringLiteral("mol"), V::Text, {}},
          {QStringLiteral("phone"), V::Text, {}},
          {QStringLiteral("email"), V::Text, {}},
          {QStringLiteral("country"), V::Text, {}}}},
        {QStringLiteral("client_id"), V::Id, {}},
        {QStringLiteral("receiver"), V::Text, {}},
        {QStringLiteral("creator"), V::Text, {}},
        {QStringLiteral("vat_percent"), V::Number, {}},
        {QStringLiteral("vat_reason"), V::Text, {}},
        {QStringLiteral("payment"),
         V::Object,
         {{QStringLiteral("method"), V::Text, {}},
          {QStringLiteral("iban"), V::Text, {}},
          {QStringLiteral("bic"), V::Text, {}},
          {QStringLiteral("bank"), V::Text, {}},
          {QStringLiteral("pay_until"), V::Text, {}}}},
        {QStringLiteral("notes"), V::Text, {}},
        {QStringLiteral("rows"),
         V::Rows,
         {{QStringLiteral("name"), V::Text, {}},
          {QStringLiteral("article_id"), V::Id, {}},
          {QStringLiteral("quantity"), V::Number, {}},
          {QStringLiteral("unit"), V::Text, {}},
          {QStringLiteral("price"), V::Number, {}},
          {QStringLiteral("discount"), V::Number, {}}}},
    };
    return keys;
}

bool IsId(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // 3.5, -1 and the string "5" are all refused; 0 passes here, and Fill then treats it as no id.
    return d >= 0 && d <= 9007199254740992.0 && std::floor(d) == d;
}

std::optional<TJsonFailure> CheckObject(const QJsonObject &object, const std::vector<TKeyRule> &keys,
                                        const QString &prefix)
{
    // The first failing key in the object's iteration order is reported, and nothing after it is
    // checked.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix + it.key();
        const TKeyRule *rule = nullptr;
        for (const TKeyRule &k : keys) {
            if (k.name == it.key())
                rule = &k;
        }
        if (!rule)
            return TJsonFailure{key, QStringLiteral("Непознат ключ.")};
        const QJsonValue value = it.value();
        // A null is accepted for any known key, whatever its kind, and later counts as not given.
        if (value.isNull())
            continue;
        switch (rule->value) {
        case TValue::Text:
            if (!value.isString())
                return TJsonFailure{key, QStringLiteral("Очаква се текст.")};
            break;
        case TValue::Number:
            // A text number such as "12,5" passes here; the editor's paste check in Fill judges it
            // later.
            if (!value.isDouble() && !value.isString())
                return TJsonFailure{key, QStringLiteral("Очаква се число (или текст с число).")};
            break;
        case TValue::Id:
            if (!IsId(value))
                return TJsonFailure{key, QStringLiteral("Очаква се цяло неотрицателно число.")};
            break;
        case TValue::Bool:
            if (!value.isBool())
                return TJsonFailure{key, QStringLiteral("Очаква се true или false.")};
            break;
        case TValue::Object:
            if (!value.isObject())
                return TJsonFailure{key, QStringLiteral("Очаква се обект.")};
            // The prefix grows with each level, so a wrong value under client is reported as
            // "client.name".
            if (auto failure = CheckObject(value.toObject(), rule->children, key + QLatin1Char('.')))
                return failure;
            break;
        case TValue::Rows: {
            if (!value.isArray())
                return TJsonFailure{key, QStringLiteral("Очаква се списък от редове.")};
            const QJsonArray rows = value.toArray();
            // The editor never saves a document without rows; nor does a number go to one.
            if (rows.isEmpty())
                return TJsonFailure{key, QStringLiteral("Документът трябва да съдържа поне един ред.")};
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // Row keys look like "rows[0]", and their fields like "rows[0].price".
                const QString rowKey = QStringLiteral("%1[%2]").arg(key).arg(i);
                if (!rows[i].isObject())
                    return TJsonFailure{rowKey, QStringLiteral("Очаква се обект.")};
                if (auto failure = CheckObject(rows[i].toObject(), rule->children, rowKey + QLatin1Char('.')))
                    return failure;
            }
            break;
        }
        }
    }
    return std::nullopt;
}

std::optional<TJsonFailure> CheckChoice(const QJsonObject &object, const QString &key, const QStringList &choices,
                                        const QString &path)
{
    // Only a given value is checked; the structure check has already made it a string.
    if (JsonGiven(object, key) && !choices.contains(object.value(key).toString()))
        return TJsonFailure{path, QStringLiteral("Допустимите стойности са: %1.").arg(choices.join(QStringLiteral(", ")))};
    return std::nullopt;
}

} // namespace

bool JsonGiven(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing key and an explicit null count alike as not given.
    return !value.isUndefined() && !value.isNull();
}

std::optional<TJsonFailure> CheckDocumentJson(const QByteArray &text, TDocType type, QJsonObject &root)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return TJsonFailure{QString(), QStringLiteral("Невалиден JSON при знак %1.").arg(error.offset + 1)};
    if (!json.isObject())
        return TJsonFailure{QString(), QStringLiteral("Документът трябва да бъде JSON обект.")};
    const QJsonObject object = json.object();
    if (auto failure = CheckObject(object, DocumentKeys(), QString()))
        return failure;
    const QStringList invoiceOnly = {QStringLiteral("kind"), QStringLiteral("to"), QStringLiteral("returns_goods")};
    const QStringList paymentOnly = {QStringLiteral("event_date"), QStringLiteral("payment")};
    // These type checks run after the structure check, so an unknown key is reported before a key
    // that is wrong for the type.
    for (const QString &key : invoiceOnly) {
        if (type != TDocType::Invoice && JsonGiven(object, key))
            return TJsonFailure{key, QStringLiteral("Ключът се отнася само за фактури.")};
    }
    for (const QString &key : paymentOnly) {
        if (type != TDocType::Invoice && type != TDocType::Proforma && JsonGiven(object, key))
            return TJsonFailure{key, QStringLiteral("Ключът се отнася само за фактури и проформа-фактури.")};
    }
    if (auto failure = CheckChoice(object, QStringLiteral("kind"), kJsonKinds, QStringLiteral("kind")))
        return failure;
    if (auto failure = CheckChoice(object, QStringLiteral("currency"), kJsonCurrencies, QStringLiteral("currency")))
        return failure;
    // With no payment object, toObject gives an empty object and the check passes.
    if (auto failure = CheckChoice(object.value(QStringLiteral("payment")).toObject(), QStringLiteral("method"), kJsonMethods,
                                   QStringLiteral("payment.method")))
        return failure;
    // root is assigned only here, so it is left unchanged on any failure.
    root = object;
    return std::nullopt;
}
