#include "store/ReportsRegistration.h"

void RegisterDocsReportCommands(TCommandRegistry &)
{
}
