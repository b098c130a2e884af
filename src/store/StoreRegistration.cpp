/*
 * Registers the store command and opens the store page for it. The last page shown is remembered
 * in a guarded pointer that clears itself when that page is destroyed.
 */
#include "store/StoreRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "store/Store.h"

#include <QPointer>

namespace {

QPointer<TfrmStore> storePage;

} // namespace

void RegisterStoreCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miStore"), [](TCommandHost &host) { ShowStorePage(host); });
}

bool ShowStorePage(TCommandHost &host)
{
    if (!DB)
        return false;
    // Only a store page that is shown and still loading blocks a new one; otherwise a fresh page
    // is made on every call.
    if (storePage && host.IsShown(storePage) && storePage->IsLoading())
        return false;
    auto *page = new TfrmStore(*DB);
    TPageHooks hooks;
    // An error thrown by a reload goes to Guarded's error handling instead of escaping the hook.
    hooks.reload = [page] { Guarded([page] { page->ReloadMovements(); }); };
    hooks.print = [](TPrintCommand) {};
    if (!host.ShowPage(page, hooks))
        return false;
    // The page is recorded only after the host has accepted it.
    storePage = page;
    // The page is the connection context, so both links end with the page. The host is captured by
    // reference and has to outlive the page.
    QObject::connect(page, &TfrmStore::openDocument, page, [&host](TDocType type, qint64 id) {
        Guarded([&] { host.EditDocument(type, false, 0, id); });
    });
    QObject::connect(page, &TfrmStore::dataChanged, page, [&host] { Guarded([&] { host.RefreshMenus(); }); });
    return true;
}
