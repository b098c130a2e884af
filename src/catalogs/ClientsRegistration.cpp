#include "catalogs/CatalogsRegistration.h"

#include "app/CommandRegistry.h"

void RegisterClientsCommands(TCommandRegistry &)
{
}
