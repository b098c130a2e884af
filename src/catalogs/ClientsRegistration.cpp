/*
 * Registers the clients catalog's menu commands: one opens the clients page and one adds a client
 * through the client dialog. The page last shown is held in a QPointer, so adding a client or
 * calling ReloadClientsPage reloads it only while it still exists. Registration also hands the
 * client dialog's Edit to the clients popup as its editor.
 */
#include "catalogs/CatalogsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "catalogs/Client.h"
#include "catalogs/Clients.h"
#include "documents/ClientsPopup.h"
#include "domain/DocumentTypes.h"

#include <QApplication>
#include <QPointer>

namespace {

// The clients page while it exists: a client added from the menu shows in it at once.
QPointer<TfrmClients> clientsPage;

void ShowClientsList(TCommandHost &host)
{
    auto *page = new TfrmClients;
    page->setObjectName(QStringLiteral("frmClients"));
    // The lambda captures host by reference, so host must outlive the page; each createDocument
    // opens the document editor for that client under Guarded.
    QObject::connect(page, &TfrmClients::createDocument, page, [&host](TDocType type, qint64 clientId) {
        Guarded([&] { host.EditDocument(type, false, clientId, 0); });
    });
    // The pointer is kept only when ShowCatalogPage returns true.
    if (ShowCatalogPage(host, page))
        clientsPage = page;
}

void AddClient(TCommandHost &host)
{
    // Id 0 goes to the client dialog, and the page reloads only when Edit returns true.
    if (TfrmClient::Edit(QApplication::activeWindow(), 0))
        TCatalogPage::ReloadIfShown(host, clientsPage);
}

} // namespace

void ReloadClientsPage(TCommandHost &host)
{
    TCatalogPage::ReloadIfShown(host, clientsPage);
}

void RegisterClientsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miClientsList"), ShowClientsList);
    registry.Enable(QStringLiteral("miClient"), AddClient);
    TfrmClientsPopup::ClientEditor = TfrmClient::Edit;
}
