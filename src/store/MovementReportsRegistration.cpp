#include "store/ReportsRegistration.h"

void RegisterMovementReportsCommands(TCommandRegistry &)
{
}
