/*
 * Builds the articles list query from the list's filter fields and sort, loads the rows as
 * formatted catalog cells, deletes an article together with its store entries, and provides the
 * column captions and print items. Prepare is used both by Load and by the page's export, so both
 * see the same rows in the same order. Load reads through db.Query, while Delete writes through
 * db.AuxQuery inside one transaction.
 */
#include "catalogs/ArticlesList.h"

#include "app/JFCLogFile.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Formats.h"

QString TArticlesList::OrderExpression() const
{
    // Text columns sort through the database's collation, while the price sorts as a number. Name,
    // and any value the switch does not list, falls through to the name.
    switch (Sort) {
    case TArticleSort::Code:
        return db.Collated(QStringLiteral("articles.code"));
    case TArticleSort::Group:
        return db.Collated(QStringLiteral("articles_groups.group_name"));
    case TArticleSort::Supplier:
        return db.Collated(QStringLiteral("articles_suppliers.supplier_name"));
    case TArticleSort::Price:
        return QStringLiteral("articles.price");
    case TArticleSort::Name:
        break;
    }
    return db.Collated(QStringLiteral("articles.name"));
}

void TArticlesList::Prepare(TQuery &q) const
{
    // The LEFT JOINs keep articles that have no group, supplier or unit. Their joined names come
    // back empty, and Cells shows the common group or "-" in their place.
    QString sql = QStringLiteral(
        "SELECT articles.id, articles.code, articles.name, articles.measure_id, articles.group_id, articles.price, "
        "articles.price_agg, articles.price_base, articles.price_retail, articles.service, articles.current_quantity, "
        "measures_base.measure, measures_base.abbrev_bg, articles_groups.group_name, articles_suppliers.supplier_name, "
        "articles.notes FROM articles LEFT JOIN `groups` AS articles_groups ON articles.group_id = articles_groups.id "
        "LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id "
        "LEFT JOIN suppliers AS articles_suppliers ON articles.supplier_id = articles_suppliers.id");
    QStringList conditions;
    if (!SearchText.isEmpty())
        conditions << QStringLiteral("((articles.name LIKE :search1) OR (articles.code LIKE :search2) OR "
                                     "(articles.barcode LIKE :search3))");
    if (GroupID != kAll)
        conditions << QStringLiteral("(articles.group_id = :group_id)");
    if (SupplierID != kAll)
        conditions << QStringLiteral("(articles.supplier_id = :supplier_id)");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QString direction = Descending ? QStringLiteral(" DESC") : QString();
    // articles.id breaks ties in the same direction, so rows with equal sort keys keep a fixed
    // order.
    sql += QStringLiteral(" ORDER BY ") + OrderExpression() + direction + QStringLiteral(", articles.id") + direction;
    q.SetSQL(sql);
    if (!SearchText.isEmpty()) {
        // The search text is wrapped in % as typed, so any % or _ inside it acts as a LIKE
        // wildcard.
        const QString pattern = QLatin1Char('%') + SearchText + QLatin1Char('%');
        for (const char *name : {"search1", "search2", "search3"})
            q.SetParam(QLatin1String(name), pattern);
    }
    if (GroupID != kAll)
        q.SetParam(QStringLiteral("group_id"), GroupID);
    if (SupplierID != kAll)
        q.SetParam(QStringLiteral("supplier_id"), SupplierID);
}

QList<TCatalogRow> TArticlesList::Load()
{
    Log.Write(QStringLiteral("Зареждане на списък със стоки и услуги"));
    const int vatPercent = CompanyProfile.dds_percent;
    TQuery &q = db.Query;
    Prepare(q);
    q.Open();
    QList<TCatalogRow> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        // The seventh cell, the unit abbreviation, has no column caption. PrintItems reads it as
        // cell 6.
        rows.append({q.FieldAsInteger(QStringLiteral("id")),
                     Cells(q.FieldAsString(QStringLiteral("name")), q.FieldAsString(QStringLiteral("code")),
                           q.FieldAsString(QStringLiteral("group_name")),
                           q.FieldAsString(QStringLiteral("supplier_name")), q.FieldAsFloat(QStringLiteral("price")),
                           vatPercent, q.FieldAsString(QStringLiteral("abbrev_bg")))});
    }
    q.Close();
    return rows;
}

void TArticlesList::Delete(qint64 id)
{
    TTransaction transaction(db);
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("DELETE FROM articles WHERE id = :id"));
    q.SetParam(QStringLiteral("id"), id);
    q.Execute();
    // The article's store entries are deleted in the same transaction, so the article and its
    // stock go together.
    q.SetSQL(QStringLiteral("DELETE FROM store WHERE article_id = :id"));
    q.SetParam(QStringLiteral("id"), id);
    q.Execute();
    transaction.Commit();
}

QStringList TArticlesList::Cells(const QString &name, const QString &code, const QString &groupName,
                                 const QString &supplierName, double price, int vatPercent, const QString &measure)
{
    // For example, a price of 10 with 20 % VAT gives 10 * 120 / 100 = 12, and with 0 % the price
    // stays as it is.
    const double withVat = vatPercent == 0 ? price : price * (100 + vatPercent) / 100;
    return {name,
            code,
            groupName.isEmpty() ? kCommonGroup : groupName,
            supplierName.isEmpty() ? QStringLiteral("-") : supplierName,
            FormatMoney(price),
            FormatMoney(withVat),
            measure};
}

TListItems TArticlesList::PrintItems(const TListItems &rows)
{
    TListItems items;
    items.reserve(rows.size());
    for (const QStringList &row : rows)
        items.append({row.value(0), row.value(6), row.value(1), row.value(2), row.value(4)});
    return items;
}

QStringList TArticlesList::Columns(int vatPercent)
{
    return {QStringLiteral("Наименование"), QStringLiteral("Код"),          QStringLiteral("Търговска група"),
            QStringLiteral("Доставчик"),    QStringLiteral("Цена без ДДС"), VatColumnCaption(vatPercent)};
}

QString TArticlesList::VatColumnCaption(int vatPercent)
{
    // For example, a VAT percent of 20 gives "Цена с 20 % ДДС".
    return QStringLiteral("Цена с %1 % ДДС").arg(vatPercent);
}
