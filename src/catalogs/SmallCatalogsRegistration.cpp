#include "catalogs/SmallCatalogsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/CatalogsRegistration.h"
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

std::function<void(TCommandHost &host, qint64 groupId)> ShowGroupArticlesHook;

namespace {

// The pages the menu opened last: the menu's own add commands reload them while they are shown.
QPointer<TCatalogPage> groupsPage;
QPointer<TCatalogPage> suppliersPage;

void ReloadIfShown(TCommandHost &host, TCatalogPage *page)
{
    if (page && host.IsShown(page))
        Guarded([page] { page->Reload(); });
}

bool OpenMeasures(QWidget *parent)
{
    if (!TfrmMeasures::Open(parent))
        return false;
    emit TCatalogNotices::Instance().MeasuresChanged();
    return true;
}

} // namespace

void RegisterSmallCatalogsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miGroupsList"), [](TCommandHost &host) {
        if (!DB)
            return;
        auto *page = new TfrmGroups(*DB);
        groupsPage = page;
        QObject::connect(page, &TfrmGroups::showGroupArticles, page, [&host](qint64 groupId) {
            if (ShowGroupArticlesHook)
                Guarded([&] { ShowGroupArticlesHook(host, groupId); });
            else
                ShowSysMessage(QStringLiteral("Тази функция все още не е налична в програмата."));
        });
        ShowCatalogPage(host, page);
    });
    registry.Enable(QStringLiteral("miGroup"), [](TCommandHost &host) {
        if (TfrmGroup::AddNew(QApplication::activeWindow()) > 0)
            ReloadIfShown(host, groupsPage);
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
            ReloadIfShown(host, suppliersPage);
    });
    registry.Enable(QStringLiteral("miReasons"), [](TCommandHost &host) {
        if (DB)
            ShowCatalogPage(host, new TfrmReasons(*DB));
    });
    registry.Enable(QStringLiteral("miMeasures"), [](TCommandHost &) { OpenMeasures(QApplication::activeWindow()); });
    registry.Enable(QStringLiteral("miPlaces"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), PlacesList()); });
    registry.Enable(QStringLiteral("miCreators"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), CreatorsList()); });
    registry.Enable(QStringLiteral("miFaces"),
                    [](TCommandHost &) { TfrmNamesList::Open(QApplication::activeWindow(), FacesList()); });

    TfrmDocument::PlacesWindow = [](QWidget *parent) { return TfrmNamesList::Open(parent, PlacesList()); };
    TfrmDocument::CreatorsWindow = [](QWidget *parent) { return TfrmNamesList::Open(parent, CreatorsList()); };
    TfrmDocument::MeasuresWindow = [](QWidget *parent) { return TfrmMeasures::Open(parent); };
}
