/*
 * The accounts catalog page. AccountsSetup describes the columns, widths and sort choices. Reload
 * fills the page from TAccountsList with the current search and order. The accounts list is kept
 * parallel to the model's rows, so one row index addresses both. Adding reloads everything, while
 * editing replaces a single row from the dialog's result. Deleting goes through TAccountStore, and
 * the export runs the same prepared query as the list.
 */
#include "catalogs/Accounts.h"

#include "app/JFCLogFile.h"
#include "catalogs/Account.h"
#include "catalogs/AccountStore.h"
#include "catalogs/AccountsList.h"
#include "db/DB.h"
#include "db/Query.h"
#include "domain/ExportSource.h"
#include "print/ListPrint.h"

#include <QComboBox>

namespace {

TCatalogPageSetup AccountsSetup()
{
    TCatalogPageSetup setup;
    setup.title = QStringLiteral("Банкови сметки");
    setup.listName = QStringLiteral("lvAccounts");
    setup.columns = {QStringLiteral("IBAN"), QStringLiteral("Банка"), QStringLiteral("BIC"),
                     QStringLiteral("Бележки")};
    setup.columnWidths = {210, 320, 100, 200};
    setup.scrollColumn = 1;
    // Each sort choice uses its caption as its value. Their order matches the columns list in
    // TAccountsList::Statement, which reads the choice as an index.
    for (const QString &field : TAccountsList::SortFields())
        setup.sortChoices.append({field, field});
    // "Бележки" has no order of its own: its header only turns the current order round.
    setup.headerSort = {0, 1, 2, -1};
    setup.askAdd = QStringLiteral("Желаете ли да добавите нова банкова сметка?");
    return setup;
}

} // namespace

TfrmAccounts::TfrmAccounts(QWidget *parent) : TCatalogPage(AccountsSetup(), parent)
{
    setObjectName(QStringLiteral("frmAccounts"));
    EnableExport([this] {
        TQuery query(*DB);
        // A fresh query is prepared from the page's current search, sort choice and direction, so
        // the export holds the same rows in the same order as the screen.
        TAccountsList(*DB).Prepare(query, SearchText(), SortChoice(), Descending());
        return TExportSource::FromQuery(TExportKind::Accounts, query);
    });
}

TCatalogRow TfrmAccounts::RowOf(const TAccountObject &account)
{
    return {account.ID, {account.IBAN, account.Bank, account.BIC, account.Notes}};
}

void TfrmAccounts::Reload()
{
    Log.Write(QStringLiteral("Зареждане на списък с банкови сметки"));
    // Rows are built in the order of accounts, which keeps row i of the model and accounts[i] the
    // same record for EditRecord and DeleteRows.
    accounts = TAccountsList(*DB).Load(SearchText(), SortChoice(), Descending());
    QList<TCatalogRow> rows;
    rows.reserve(accounts.size());
    for (const TAccountObject &account : accounts)
        rows.append(RowOf(account));
    ShowRows(std::move(rows));
}

void TfrmAccounts::Print()
{
    PrintAccountsList(Model()->Items(), OrderFieldCombo()->currentText(), OrderTypeCombo()->currentText());
}

void TfrmAccounts::AddRecord()
{
    TfrmAccount dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A new account's place in the sort order is not known here, so the whole list is reloaded.
    Reload();
    emit dataChanged();
}

void TfrmAccounts::EditRecord(int row)
{
    TfrmAccount dialog(this);
    dialog.Open(accounts[row]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only this row is replaced; it stays at its position even if a changed IBAN would sort
    // elsewhere, until the next Reload.
    accounts[row] = dialog.Account();
    Model()->SetRow(row, RowOf(accounts[row]));
    emit dataChanged();
}

void TfrmAccounts::DeleteRows(const QList<int> &rows)
{
    TAccountStore store(*DB);
    for (int row : rows) {
        // The database row goes first, then the entry in accounts and the model row at the same
        // index.
        store.Delete(accounts[row].ID);
        accounts.removeAt(row);
        Model()->RemoveRow(row);
    }
}
