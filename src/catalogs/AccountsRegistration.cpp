#include "catalogs/CatalogsRegistration.h"

#include "app/CommandRegistry.h"

void RegisterAccountsCommands(TCommandRegistry &)
{
}
