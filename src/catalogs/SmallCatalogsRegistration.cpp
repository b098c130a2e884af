#include "catalogs/CatalogsRegistration.h"

#include "app/CommandRegistry.h"

void RegisterSmallCatalogsCommands(TCommandRegistry &)
{
}
