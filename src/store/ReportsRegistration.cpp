/*
 * Registers the documents, stock and movement report commands, in that order.
 */
#include "store/ReportsRegistration.h"

void RegisterReportsCommands(TCommandRegistry &registry)
{
    RegisterDocsReportCommands(registry);
    RegisterStockReportsCommands(registry);
    RegisterMovementReportsCommands(registry);
}
