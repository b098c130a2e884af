/*
 * Registers the account commands. The list command opens a new accounts page and remembers it in
 * accountsPage. The single-account command opens the editor on a new account and reloads that page
 * if it is still shown. The documents' accounts popup is handed the account editor.
 */
#include "catalogs/CatalogsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "catalogs/Account.h"
#include "catalogs/Accounts.h"
#include "documents/AccountsPopup.h"

#include <QApplication>
#include <QPointer>

namespace {

// The accounts page while the main window shows it, for a new account from the menu.
QPointer<TfrmAccounts> accountsPage;

} // namespace

void RegisterAccountsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miAccountsList"), [](TCommandHost &host) {
        auto *page = new TfrmAccounts;
        accountsPage = page;
        ShowCatalogPage(host, page);
    });
    registry.Enable(QStringLiteral("miAccount"), [](TCommandHost &host) {
        // Id 0 opens the editor on a new account.
        if (TfrmAccount::Edit(QApplication::activeWindow(), 0))
            TCatalogPage::ReloadIfShown(host, accountsPage);
    });
    TfrmAccountsPopup::AccountEditor = [](QWidget *parent, qint64 id) { return TfrmAccount::Edit(parent, id); };
}
