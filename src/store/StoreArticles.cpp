/*
 * Reads goods, single articles and groups for the store tree, and deletes groups and articles.
 * GoodsSQL and Load select the same kColumns, so Read can turn a row of either one into a
 * TArticleObject.
 */
#include "store/StoreArticles.h"

#include "db/DB.h"
#include "db/Transaction.h"

namespace {

// The column list shared by GoodsSQL and Load; every field that Read asks for must be in it.
const QString kColumns = QStringLiteral("id, group_id, name, code, service, measure_id, supplier_id, price_base, "
                                        "price, current_quantity");

} // namespace

QString TStoreArticles::GoodsSQL(const TDB &db)
{
    // Only goods (service = 0) are read. They are ordered by group_id so that each group's goods
    // come together, then by name in the ordering that db.Collated gives.
    return QStringLiteral("SELECT %1 FROM articles WHERE service = 0 ORDER BY group_id, ").arg(kColumns)
           + db.Collated(QStringLiteral("name"));
}

TArticleObject TStoreArticles::Read(const TQuery &q)
{
    TArticleObject article;
    article.ID = q.FieldAsInteger(QStringLiteral("id"));
    article.Group.ID = q.FieldAsInteger(QStringLiteral("group_id"));
    article.Name = q.FieldAsString(QStringLiteral("name"));
    article.Code = q.FieldAsString(QStringLiteral("code"));
    article.Service = q.FieldAsInteger(QStringLiteral("service")) != 0;
    article.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
    // The supplier id is kept in Tag, and TfrmStore::NewMovement takes it from there as the
    // movement's supplier.
    article.Tag = q.FieldAsInteger(QStringLiteral("supplier_id"));
    article.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
    article.Price = q.FieldAsFloat(QStringLiteral("price"));
    article.Quantity = q.FieldAsFloat(QStringLiteral("current_quantity"));
    return article;
}

std::optional<TArticleObject> TStoreArticles::Load(TDB &db, qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT %1 FROM articles WHERE id = %2").arg(kColumns).arg(id));
    // No row means the article is gone.
    if (q.Eof())
        return std::nullopt;
    return Read(q);
}

QList<TGroupObject> TStoreArticles::Groups(TDB &db)
{
    QList<TGroupObject> groups;
    // A default-constructed group heads the list, ahead of the named groups read from the table.
    groups.append(TGroupObject());
    TQuery q(db);
    q.Open(QStringLiteral("SELECT id, group_name FROM `groups` ORDER BY ") + db.Collated(QStringLiteral("group_name")));
    for (; !q.Eof(); q.Next()) {
        TGroupObject group;
        group.ID = q.FieldAsInteger(QStringLiteral("id"));
        group.Name = q.FieldAsString(QStringLiteral("group_name"));
        groups.append(group);
    }
    return groups;
}

TOutcome TStoreArticles::DeleteGroup(TDB &db, const TGroupObject &group)
{
    // Refusals come back as TOutcome: an id of zero or less fails with an empty message.
    if (group.ID <= 0)
        return TOutcome::Failed(QString());
    if (group.Count > 0)
        return TOutcome::Failed(kGroupHasGoods);
    db.ExecuteSQL(QStringLiteral("DELETE FROM `groups` WHERE id = %1").arg(group.ID));
    return TOutcome::Done();
}

void TStoreArticles::DeleteArticle(TDB &db, qint64 id)
{
    // Both deletes share one transaction, committed only after the store rows are gone.
    TTransaction transaction(db);
    db.ExecuteSQL(QStringLiteral("DELETE FROM articles WHERE id = %1").arg(id));
    db.ExecuteSQL(QStringLiteral("DELETE FROM store WHERE article_id = %1").arg(id));
    transaction.Commit();
}
