#pragma once

#include "catalogs/ArticlesList.h"
#include "catalogs/CatalogPage.h"

class QComboBox;
class TCommandHost;
class TDB;

// The articles page: the goods and services with their group, supplier and prices, filtered by
// a search text, a group and a supplier.
class TfrmArticles : public TCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmArticles(TDB &db, QWidget *parent = nullptr);

    void Reload() override;
    void Print() override;
    // The group shown first (-1 every group, 0 the common group); call it before the first load.
    void SetGroupFilter(qint64 groupId);
    // The company's VAT percent changed: the last column's caption follows, and the list reloads.
    void UpdateVatPercent();

    // The articles page in the main window, showing the group's articles (-1 every group); false
    // when the editors could not be left.
    static bool ShowArticlesList(TCommandHost &host, qint64 groupId);
    // The articles page, when the main window shows it, loads again.
    static void ReloadShown(TCommandHost &host);

protected:
    void AddRecord() override;
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;
    void ClearFilters() override;

private:
    void FillFilters();
    void FilterChanged();

    TDB &db;
    TArticlesList list;
    QComboBox *cbGroups = nullptr;
    QComboBox *cbSuppliers = nullptr;
    // Cleared while the filter combos are filled or reset, so that they reload once.
    bool reloadOnFilterChange = true;
};
