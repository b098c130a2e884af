#pragma once

#include "catalogs/CatalogPage.h"
#include "catalogs/NamedCatalogStore.h"

class TDB;

// The page of the groups or the suppliers: the names with the number of articles in each,
// opening the name dialog.
class TNamedCatalogPage : public TCatalogPage
{
    Q_OBJECT
public:
    void Reload() override;

protected:
    TNamedCatalogPage(TDB &db, const TNamedCatalog &catalog, QWidget *parent);

    void AddRecord() override;
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;
    // The list has one order, by name.
    void HeaderClicked(int) override {}

    TDB &db;
    const TNamedCatalog &catalog;
    TNamedCatalogStore store;
};
