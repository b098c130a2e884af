#pragma once

#include "catalogs/ArticleValidator.h"

#include <optional>

class TDB;

// Reads an article into the editor's model and stores it, on one company database.
class TArticleStore
{
public:
    explicit TArticleStore(TDB &db) : db(db) {}

    // A new article (id 0) with the company's default unit and the group preselected.
    static TArticleModel NewArticle(qint64 groupId);
    // The stored article; none when there is no such article (any more).
    std::optional<TArticleModel> Load(qint64 id);

    // Checks the article, then writes it in one transaction: the row, and for a new goods article
    // with a quantity its opening entry in the store with the recomputed stock and average price.
    // A failed check is returned and nothing is written; a new article gets its id. The question
    // about a sale price below the delivery price is the caller's, before this. Database errors
    // are raised after everything was rolled back.
    std::optional<TArticleCheck> Save(TArticleModel &m);

    // In a euro company the leva price is no price of its own: the sale price in euro worked out
    // at the fixed rate. Empty while the euro price does not read as a number.
    static QString LevaPriceText(const QString &euroPriceText);

    // The short name of a unit ("бр."), as lists show it; empty for an unknown unit.
    QString MeasureAbbreviation(qint64 measureId);

private:
    TDB &db;
};
