/*
 * Registers every catalog's menu commands and gives the article editor its dialogs for a new group
 * and a new supplier. ShowCatalogPage puts a page in the host with its reload and print hooks,
 * links the page's signals to the host, then loads the page once.
 */
#include "catalogs/CatalogsRegistration.h"

#include "app/CommandHost.h"
#include "app/Errors.h"
#include "catalogs/Article.h"
#include "catalogs/CatalogPage.h"
#include "catalogs/Group.h"
#include "catalogs/Supplier.h"
#include "print/PrintPlan.h"

void RegisterCatalogsCommands(TCommandRegistry &registry)
{
    RegisterClientsCommands(registry);
    RegisterArticlesCommands(registry);
    RegisterSmallCatalogsCommands(registry);
    RegisterAccountsCommands(registry);
    TfrmArticle::NewGroupDialog = TfrmGroup::AddNew;
    TfrmArticle::NewSupplierDialog = TfrmSupplier::AddNew;
}

bool ShowCatalogPage(TCommandHost &host, TCatalogPage *page)
{
    TPageHooks hooks;
    hooks.reload = [page] { page->Reload(); };
    // Every print command goes to the page's single Print; which command was chosen is not passed
    // on.
    hooks.print = [page](TPrintCommand) { page->Print(); };
    // When the host does not show the page, nothing is connected and nothing loads.
    if (!host.ShowPage(page, hooks))
        return false;
    // host is captured by reference, so it must outlive the page; the page as context ends the
    // connection with it.
    QObject::connect(page, &TCatalogPage::printActionsState, page, [&host, page] {
        if (!host.IsShown(page))
            return;
        // All four document print actions are turned off while this page is shown.
        for (TPrintCommand command : {TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal,
                                      TPrintCommand::PdfCopy})
            host.SetPrintActionEnabled(command, false);
    });
    QObject::connect(page, &TCatalogPage::dataChanged, page, [&host] { Guarded([&] { host.RefreshMenus(); }); });
    // The first load runs after the connections, so its printActionsState already reaches the
    // host.
    Guarded([page] { page->Reload(); });
    return true;
}
