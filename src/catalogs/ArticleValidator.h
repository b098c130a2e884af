#pragma once

#include "catalogs/ArticleModel.h"

#include <QString>

#include <optional>

// Why an article cannot be stored: the message for the user and the field that takes the focus.
struct TArticleCheck
{
    QString Message;
    TArticleField Focus = TArticleField::None;
};

// The checks an article must pass before anything is written, in their fixed order; the first
// failure stops them.
class TArticleValidator
{
public:
    static std::optional<TArticleCheck> Validate(const TArticleModel &m);
    // A sale price below the delivery price is allowed, but only after the user confirmed it.
    // Both prices must have passed Validate.
    static bool SalePriceBelowDelivery(const TArticleModel &m);
};

inline const QString kAskSalePriceBelowDelivery =
    QStringLiteral("Сигурни ли сте, че желаете да въведете продажна цена, която е по-ниска от доставната?");
