#pragma once

#include "domain/ArticleObject.h"
#include "domain/GroupObject.h"
#include "domain/Outcome.h"

#include <QList>
#include <optional>

class TDB;
class TQuery;

inline const QString kGroupHasGoods = QStringLiteral("В тази група има добавени стоки и не може да бъде изтрита!");

// What the store window's tree reads and deletes.
class TStoreArticles
{
public:
    // The goods of the tree, by group and name.
    static QString GoodsSQL(const TDB &db);
    // An article of a row of GoodsSQL or ArticleSQL; its supplier id travels in Tag.
    static TArticleObject Read(const TQuery &q);
    // One article as the tree keeps it; none when it is gone.
    static std::optional<TArticleObject> Load(TDB &db, qint64 id);
    // The general group, then the groups by name.
    static QList<TGroupObject> Groups(TDB &db);
    // A group with goods is refused; the general group is never deleted.
    static TOutcome DeleteGroup(TDB &db, const TGroupObject &group);
    // The article and all its movements, in one transaction.
    static void DeleteArticle(TDB &db, qint64 id);
};
