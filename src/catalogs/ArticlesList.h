#pragma once

#include "catalogs/CatalogModel.h"

#include <QString>
#include <QStringList>

class TDB;
class TQuery;

// The sort choices of the articles list, in the order of its combo.
enum class TArticleSort { Code, Name, Group, Supplier, Price };

inline const QString kCommonGroup = QStringLiteral("Обща (служебна) група");

// The query of the articles list: the articles with their group, unit and supplier, filtered by a
// search text, a group and a supplier, in one of the five orders.
class TArticlesList
{
public:
    explicit TArticlesList(TDB &db) : db(db) {}

    // Every group, every supplier.
    static constexpr qint64 kAll = -1;

    QString SearchText;
    qint64 GroupID = kAll; // 0: the articles of no group
    qint64 SupplierID = kAll;
    TArticleSort Sort = TArticleSort::Name;
    bool Descending = false;

    // The rows as the list shows them, the VAT column at the company's VAT percent.
    QList<TCatalogRow> Load();
    // The statement with its parameters, as the list and the export run it.
    void Prepare(TQuery &q) const;

    // Deletes the article with its whole store history, in one transaction.
    void Delete(qint64 id);

    // The columns of one row: name, code, group, supplier, price without and with VAT, and last
    // the unit's abbreviation, which the list does not show but its print does. An empty group
    // name is the common group, an empty supplier "-".
    static QStringList Cells(const QString &name, const QString &code, const QString &groupName,
                             const QString &supplierName, double price, int vatPercent, const QString &measure);
    // The rows as the print's columns take them: the name, then the unit, the code, the group and
    // the price.
    static TListItems PrintItems(const TListItems &rows);
    static QStringList Columns(int vatPercent);
    static QString VatColumnCaption(int vatPercent);

private:
    QString OrderExpression() const;

    TDB &db;
};
