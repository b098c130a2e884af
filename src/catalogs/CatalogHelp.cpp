/*
 * Opens a help page through the hook set elsewhere; without a hook the user gets a message
 * instead.
 */
#include "catalogs/CatalogHelp.h"

#include "app/Messages.h"

std::function<void(const QString &page)> CatalogHelpHook;

void OpenCatalogHelp(const QString &page)
{
    if (CatalogHelpHook)
        CatalogHelpHook(page);
    else
        ShowSysMessage(QStringLiteral("Помощта не може да бъде отворена от този прозорец."));
}
