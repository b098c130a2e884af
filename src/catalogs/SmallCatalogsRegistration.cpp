/*
 * Registers the menu commands for groups, suppliers, texts, measures and the three names lists. It
 * also gives the document window its openers for places, creators and measures. The list pages
 * open only when a database is open. The single add commands reload the groups or suppliers page
 * last opened by the menu, if it is shown. groupsPage and suppliersPage are guarded pointers, so a
 * deleted page leaves them null.
 */
#include "catalogs/CatalogsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "catalogs/Articles.h"
#include "catalogs/CatalogPage.h"
#include "catalogs/Group.h"
#include "catalogs/Groups.h"
#include "catalogs/Measures.h"
#include "catalogs/NamesList.h"
#include "catalogs/Reasons.h"
#include "catalogs/Supplier.h"
#include "catalogs/Suppliers.h"
#include "db/DB.h"
#include "documents/Document.h"
#include "domain/CatalogNotices.h"

#include <QApplication>
#include <QPointer>

namespace {

// The pages the menu opened last: the menu's own add commands reload them while they are shown.
QPointer<TCatalogPage> groupsPage;
// A QPointer becomes null when its page is deleted, so a closed page is never reached through it.
QPointer<TCatalogPage> suppliersPage;

bool OpenMeasures(QWidget *parent)
{
    // Measures notices go out only when the dialog reports true.
    if (!TfrmMeasures::Open(parent))
        return false;
    emit TCatalogNotices::Instance().MeasuresChanged();
    return true;
}

} // namespace

void RegisterSmallCatalogsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miGroupsList"), [](TCommandHost &host) {
        // With no database open, the command does nothing.
        if (!DB)
            return;
        auto *page = new TfrmGroups(*DB);
        groupsPage = page;
        // With the page as the connection's context, the connection ends when the page is deleted.
        QObject::connect(page, &TfrmGroups::showGroupArticles, page, [&host](qint64 groupId) {
            Guarded([&] { TfrmArticles::ShowArticlesList(host, groupId); });
        });
        ShowCatalogPage(host, page);
    });
    registry.Enable(QStringLiteral("miGroup"), [](TCommandHost &host) {
        // Only a positive result, meaning a stored group, reloads the page.
        if (TfrmGroup::AddNew(QApplication::activeWindow()) > 0)
            TCatalogPage::ReloadIfShown(host, groupsPage);
    });
    registry.Enable(QStringLiteral("miSuppliersList"), [](TCommandHost &host) {
        if (!DB)
            return;
        auto *page = new TfrmSuppliers(*DB);
        suppliersPage = page;
        ShowCatalogPage(host, page);
    });
    registry.Enable(QStringLiteral("miSupplier"), [](TCommandHost &host) {
        if (TfrmSupplier::AddNew(QApplication::activeWindow()) > 0)
            TCatalogPage::ReloadIfShown(host, suppliersPage);
    });
    registry.Enable(QStringLiteral("miReasons"), [](TCommandHost &host) {
        if (DB)
            ShowCatalogPage(host, new TfrmReasons(*DB));
    });
    // The menu goes through OpenMeasures so MeasuresChanged is emitted; the result is ignored.
    registry.Enable(QStringLiteral("miMeasures"), [](TCommandHost &) { OpenMeasures(QApplication::activeWindow()); });
    registry.Enable(QStringLiteral("miPlaces"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), PlacesList()); });
    registry.Enable(QStringLiteral("miCreators"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), CreatorsList()); });
    registry.Enable(QStringLiteral("miFaces"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), FacesList()); });

    // These openers are called by the document window, and each returns the dialog's own result.
    TfrmDocument::PlacesWindow = [](QWidget *parent) { return TfrmNamesList::Open(parent, PlacesList()); };
    TfrmDocument::CreatorsWindow = [](QWidget *parent) { return TfrmNamesList::Open(parent, CreatorsList()); };
    TfrmDocument::MeasuresWindow = [](QWidget *parent) { return TfrmMeasures::Open(parent); };
}
