/*
 * Routes every export through one modal window. OpenExportWindow is installed as
 * TExportSource::OpenWindow for all lists. The clients menu command builds its source from the
 * clients list's export statement and filter.
 */
#include "shell/ExportRegistration.h"

#include "app/CommandRegistry.h"
#include "catalogs/ClientsList.h"
#include "db/DB.h"
#include "db/Query.h"
#include "domain/ExportSource.h"
#include "shell/MultiExport.h"

#include <QApplication>

namespace {

void OpenExportWindow(const TExportSource &source)
{
    TfrmMultiExport window(source, QApplication::activeWindow());
    window.exec();
}

// Every client, in the list's first order.
void ExportClients()
{
    if (!DB)
        return;
    // Without a database object nothing opens. The list's filter is bound to the query before the
    // source is built from it.
    TClientsList list(*DB);
    TQuery query(*DB);
    query.SetSQL(list.ExportStatement());
    list.BindFilter(query);
    OpenExportWindow(TExportSource::FromQuery(TExportKind::Clients, query));
}

} // namespace

void RegisterExportCommands(TCommandRegistry &registry)
{
    TExportSource::OpenWindow = OpenExportWindow;
    registry.Enable(QStringLiteral("miClientsExport"), [](TCommandHost &) { ExportClients(); });
}
