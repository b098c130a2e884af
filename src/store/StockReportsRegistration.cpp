/*
 * Binds the menu commands of the stock reports. Three commands open list pages through
 * ShowStockReport. The documents-count command opens a modal dialog. Every handler does nothing
 * when there is no database.
 */
#include "store/ReportsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "store/ReportDocumentsCount.h"
#include "store/ReportQuantities.h"
#include "store/ReportQuantitiesExtended.h"
#include "store/ReportStoreCondition.h"

#include <QApplication>

namespace {

// One instance per page type. Each call builds a new page on the current database.
template <typename Page>
void ShowStockReport(TCommandHost &host)
{
    if (!DB)
        return;
    TReportListPage::Show(host, new Page(*DB));
}

void ShowDocumentsCount(TCommandHost &)
{
    if (!DB)
        return;
    // The dialog lives on the stack with the active window as parent. exec() blocks until the
    // dialog closes, and the dialog is destroyed on return.
    TfrmReportDocumentsCount dialog(*DB, QApplication::activeWindow());
    dialog.exec();
}

} // namespace

void RegisterStockReportsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miStockNow"), ShowStockReport<TfrmReportQuantities>);
    registry.Enable(QStringLiteral("miStockQuantities"), ShowStockReport<TfrmReportQuantitiesExtended>);
    registry.Enable(QStringLiteral("miStockState"), ShowStockReport<TfrmReportStoreCondition>);
    registry.Enable(QStringLiteral("miReportDocsCount"), ShowDocumentsCount);
}
