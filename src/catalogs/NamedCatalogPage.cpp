/*
 * Lists one catalog's names with their article counts, as read by TNamedCatalogStore, and opens
 * TfrmNameDialog to add or rename entries. An add reloads the list so the store's name order
 * places the new row. A rename updates the model row in place, and a delete asks the store row by
 * row.
 */
#include "catalogs/NamedCatalogPage.h"

#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "catalogs/NameDialog.h"

namespace {

TCatalogPageSetup PageSetup(const TNamedCatalog &catalog)
{
    TCatalogPageSetup setup;
    setup.title = catalog.pageTitle;
    setup.listName = QLatin1String(catalog.listName);
    setup.columns = catalog.columns;
    // One width per column. Column 1, the article count, is shown as a number.
    setup.columnWidths = {420, 120};
    setup.numberColumns = {1};
    setup.searchBar = false;
    setup.printButton = false;
    setup.askAdd = catalog.askAdd;
    return setup;
}

} // namespace

TNamedCatalogPage::TNamedCatalogPage(TDB &db, const TNamedCatalog &catalog, QWidget *parent)
    : TCatalogPage(PageSetup(catalog), parent), db(db), catalog(catalog), store(db, catalog)
{
    setObjectName(QLatin1String(catalog.pageName));
}

void TNamedCatalogPage::Reload()
{
    Log.Write(catalog.logLoad);
    ShowRows(store.Rows());
}

void TNamedCatalogPage::AddRecord()
{
    TfrmNameDialog dialog(db, catalog, this);
    dialog.Open(0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new row is found by the id the dialog stored and then selected.
    Reload();
    const QList<TCatalogRow> &rows = Model()->Rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].id == dialog.Id())
            SelectRow(row);
    }
    emit dataChanged();
}

void TNamedCatalogPage::EditRecord(int row)
{
    TCatalogRow line = Model()->Row(row);
    TfrmNameDialog dialog(db, catalog, this);
    if (!dialog.Open(line.id) || dialog.exec() != QDialog::Accepted)
        return;
    // Only the name cell changes, because a rename leaves the article count as it was.
    line.cells[0] = dialog.Name();
    Model()->SetRow(row, line);
    emit dataChanged();
}

void TNamedCatalogPage::DeleteRows(const QList<int> &rows)
{
    for (int row : rows) {
        const TOutcome outcome = store.Delete(Model()->Row(row).id);
        // A refused row shows the catalog's message, stays in the model, and the loop goes on with
        // the next row.
        if (!outcome) {
            ShowSysMessage(outcome.Message);
            continue;
        }
        Model()->RemoveRow(row);
    }
}
