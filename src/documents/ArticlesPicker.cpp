/*
 * Builds and runs the articles picker's list and history queries, and turns each result row into a
 * display entry plus a full TArticleObject. Load puts together WHERE clauses from the search text
 * and group, binds the matching parameters and fills Entries and Articles in step. LoadHistory
 * fills History and HistoryArticles the same way. Delete removes the database rows and then the
 * same ids from both pairs of lists. Because each pair is filled and pruned together, a row index
 * is valid in both lists of a pair.
 */
#include "documents/ArticlesPicker.h"

#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Formats.h"

namespace {

// In the order of SortField; the list's columns are in another order. Texts sort as on the server.
QString SortExpression(int field)
{
    // Maps a sort field to its ORDER BY expression. Fields 0 and 3 are text columns and go through
    // Collated; the two prices sort as numbers. Any unknown field falls back to the name.
    switch (field) {
    case 1:
        return QStringLiteral("articles.price_agg");
    case 2:
        return QStringLiteral("articles.price");
    case 3:
        return DB->Collated(QStringLiteral("articles.code"));
    default:
        return DB->Collated(QStringLiteral("articles.name"));
    }
}

// These are exactly the columns ReadArticleRow reads, so both the list and the history select can
// use it.
const QString kArticleColumns = QStringLiteral(
    "articles.id, articles.code, articles.name, articles.measure_id, articles.group_id, articles.price, "
    "articles.price_agg, articles.price_base, articles.price_retail, articles.service, articles.current_quantity, "
    "measures_base.measure, measures_base.abbrev_bg");

} // namespace

QStringList TArticlesPicker::Columns() const
{
    return {QStringLiteral("Име"), QStringLiteral("Код (каталожен №)"), QStringLiteral("Цена"),
            QStringLiteral("Ср. дост. цена"), QStringLiteral("Наличност")};
}

QStringList TArticlesPicker::SortFieldCaptions() const
{
    return {QStringLiteral("Име"), QStringLiteral("Ср. дост. цена"), QStringLiteral("Цена")};
}

int TArticlesPicker::SortFieldOfColumn(int column) const
{
    // Picker columns are name, code, price, average delivery price and quantity. Column 3 maps to
    // sort field 1 (articles.price_agg), and column 1 maps to field 3, the code, which has no
    // caption in SortFieldCaptions. The quantity column returns -1.
    switch (column) {
    case 0:
        return 0;
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return -1;
    }
}

void TArticlesPicker::SetClientGroup(qint64 group)
{
    // Zero and negative ids both mean every group. For example, 0 gives kAllGroups (-1), while 7
    // stays 7.
    GroupID = group > 0 ? group : kAllGroups;
}

bool TArticlesPicker::LoadsAtStart() const
{
    // Only a real group (id above 0) counts, so kAllGroups with an empty search opens the picker
    // without a list.
    return !SearchText.isEmpty() || GroupID > 0;
}

TArticleObject ReadArticleRow(TQuery &q)
{
    TArticleObject a;
    a.ID = q.FieldAsInteger(QStringLiteral("id"));
    a.Name = q.FieldAsString(QStringLiteral("name"));
    a.Code = q.FieldAsString(QStringLiteral("code"));
    a.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
    // Shown as the measure followed by its abbreviation in parentheses.
    a.MeasureText = q.FieldAsString(QStringLiteral("measure")) + QStringLiteral(" (")
                    + q.FieldAsString(QStringLiteral("abbrev_bg")) + QLatin1Char(')');
    a.Group.ID = q.FieldAsInteger(QStringLiteral("group_id"));
    a.Price = q.FieldAsFloat(QStringLiteral("price"));
    a.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
    a.PriceAgg = q.FieldAsFloat(QStringLiteral("price_agg"));
    a.PriceRetail = q.FieldAsFloat(QStringLiteral("price_retail"));
    a.StoreQuantity = q.FieldAsFloat(QStringLiteral("current_quantity"));
    // Only the value 1 marks a service; any other value is goods.
    a.Service = q.FieldAsInteger(QStringLiteral("service")) == 1;
    return a;
}

void TArticlesPicker::Fill(TQuery &q, QList<TPickerEntry> &entries, QList<TArticleObject> &articles) const
{
    entries.clear();
    articles.clear();
    // Reads the already opened query to its end and then closes it. Entries and articles are
    // appended together, so index i refers to the same article in both.
    for (; !q.Eof(); q.Next()) {
        const TArticleObject a = ReadArticleRow(q);
        entries.append({a.ID,
                        {a.Name, a.Code, FormatMoney(a.Price), FormatMoney(a.PriceAgg),
                         a.Service ? QStringLiteral("-") : FormatMoney(a.StoreQuantity)}});
        articles.append(a);
    }
    q.Close();
}

void TArticlesPicker::Load()
{
    QStringList conditions;
    // A letter search looks only at names and ignores both the code and the group filter.
    if (IsLetterSearch()) {
        conditions << QStringLiteral("(articles.name LIKE :search1)");
    } else {
        if (!SearchText.isEmpty())
            conditions << QStringLiteral("((articles.name LIKE :search1) OR (articles.code LIKE :search2))");
        if (GroupID != kAllGroups)
            conditions << QStringLiteral("(articles.group_id = :group_id)");
    }
    QString sql = QStringLiteral("SELECT ") + kArticleColumns
                  + QStringLiteral(", articles_groups.group_name, articles_suppliers.supplier_name, articles.notes "
                                   "FROM articles LEFT JOIN `groups` AS articles_groups ON articles.group_id = "
                                   "articles_groups.id LEFT JOIN measures_base ON articles.measure_id = "
                                   "measures_base.measure_id LEFT JOIN suppliers AS articles_suppliers ON "
                                   "articles.supplier_id = articles_suppliers.id");
    // With no text and all groups there is no WHERE, so every article is listed.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += OrderBy(SortExpression(SortField));
    TQuery &q = DB->Query;
    q.SetSQL(sql);
    // The parameters bound here must mirror the conditions built above, because each placeholder
    // present in the SQL needs a value and no others may be bound.
    if (IsLetterSearch()) {
        q.SetParam(QStringLiteral("search1"), SearchText + QLatin1Char('%'));
    } else {
        if (!SearchText.isEmpty()) {
            // SearchText already starts with "%".
            q.SetParam(QStringLiteral("search1"), SearchText + QLatin1Char('%'));
            q.SetParam(QStringLiteral("search2"), SearchText + QLatin1Char('%'));
        }
        if (GroupID != kAllGroups)
            q.SetParam(QStringLiteral("group_id"), GroupID);
    }
    q.Open();
    Fill(q, Entries, Articles);
}

void TArticlesPicker::LoadHistory()
{
    TQuery &q = DB->Query;
    // Shows the most recently chosen articles first, at most kHistorySize of them. Only
    // kArticleColumns and measures_base are joined, because ReadArticleRow needs nothing else.
    q.Open(QStringLiteral("SELECT ") + kArticleColumns
           + QStringLiteral(" FROM articles LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id "
                            "WHERE %1 ORDER BY articles.choose_date DESC LIMIT %2")
                 .arg(ChosenCondition(QStringLiteral("articles.choose_date")))
                 .arg(kHistorySize));
    Fill(q, History, HistoryArticles);
}

void TArticlesPicker::Delete(const QList<qint64> &ids)
{
    // Each article is deleted together with its rows in store, all inside one transaction.
    TTransaction transaction(*DB);
    for (qint64 id : ids) {
        DB->ExecuteSQL(QStringLiteral("DELETE FROM articles WHERE id = %1").arg(id));
        DB->ExecuteSQL(QStringLiteral("DELETE FROM store WHERE article_id = %1").arg(id));
    }
    transaction.Commit();
    // Walks backwards so that removing an item does not shift the items still to be checked. The
    // same index is removed from the parallel Articles list.
    for (qsizetype i = Entries.size() - 1; i >= 0; --i) {
        if (ids.contains(Entries[i].ID)) {
            Entries.removeAt(i);
            Articles.removeAt(i);
        }
    }
    for (qsizetype i = History.size() - 1; i >= 0; --i) {
        if (ids.contains(History[i].ID)) {
            History.removeAt(i);
            HistoryArticles.removeAt(i);
        }
    }
}
