#pragma once

#include "catalogs/NamedCatalogPage.h"

// The commercial groups page. Its first row is the general group (id 0), which holds every
// article of no other group and is neither edited nor deleted.
class TfrmGroups : public TNamedCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmGroups(TDB &db, QWidget *parent = nullptr);

signals:
    // A double-click on a row: the articles list of that group.
    void showGroupArticles(qint64 groupId);

protected:
    bool IsRecord(int row) const override { return row > 0; }
    void DoubleClicked(int row) override;
};
