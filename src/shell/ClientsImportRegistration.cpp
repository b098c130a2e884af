/*
 * Enables the clients-import menu command. With a database object present, it runs the import
 * window modally and reloads the clients page only when an import succeeded.
 */
#include "shell/ClientsImportRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "catalogs/CatalogsRegistration.h"
#include "db/DB.h"
#include "shell/ClientsImport.h"

#include <QApplication>

void RegisterClientsImportCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miClientsImport"), [](TCommandHost &host) {
        if (!DB)
            return;
        TfrmClientsImport window(QApplication::activeWindow());
        window.exec();
        if (window.Imported())
            ReloadClientsPage(host);
    });
}
