/*
 * A commercial groups page whose double-click on a row emits that group's id, for its articles
 * list.
 */
#include "catalogs/Groups.h"

TfrmGroups::TfrmGroups(TDB &db, QWidget *parent) : TNamedCatalogPage(db, GroupsCatalog(), parent) {}

void TfrmGroups::DoubleClicked(int row)
{
    if (row >= 0)
        emit showGroupArticles(Model()->Row(row).id);
}
