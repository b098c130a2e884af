#include "store/ReportsRegistration.h"

void RegisterStockReportsCommands(TCommandRegistry &)
{
}
