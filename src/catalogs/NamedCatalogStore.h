#pragma once

#include "catalogs/CatalogModel.h"
#include "catalogs/NamedCatalog.h"
#include "domain/Outcome.h"

#include <QHash>
#include <QList>

class TDB;

// Reads and writes the groups or the suppliers, with the number of articles in each.
class TNamedCatalogStore
{
public:
    TNamedCatalogStore(TDB &db, const TNamedCatalog &catalog) : db(db), catalog(catalog) {}

    QString ReadName(qint64 id);
    // The message for a name that cannot be stored; empty when it can.
    QString Check(const QString &name) const;
    // Stores the name as typed under the id, or as a new row for id 0, writes the log line and
    // returns the row's id.
    qint64 Save(qint64 id, const QString &name);

    // The page's rows: the first row where the catalog has one, then every stored row by name;
    // the cells are the name and the number of articles.
    QList<TCatalogRow> Rows();
    qint64 ArticleCount(qint64 id);
    // Deletes a row that no article uses; otherwise refuses with the catalog's message.
    TOutcome Delete(qint64 id);

private:
    // Articles per id, counted in one pass over the articles.
    QHash<qint64, qint64> ArticleCounts();

    TDB &db;
    const TNamedCatalog &catalog;
};
