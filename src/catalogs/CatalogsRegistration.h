#pragma once

class TCatalogPage;
class TCommandHost;
class TCommandRegistry;

// The catalogs' part of the main window: clients, articles, the small catalogs and the bank
// accounts, with the editors that the pickers and the document editor open.
void RegisterCatalogsCommands(TCommandRegistry &registry);

void RegisterClientsCommands(TCommandRegistry &registry);
// The clients list, when it is the page shown, is filled again (after an import).
void ReloadClientsPage(TCommandHost &host);
void RegisterArticlesCommands(TCommandRegistry &registry);
void RegisterSmallCatalogsCommands(TCommandRegistry &registry);
void RegisterAccountsCommands(TCommandRegistry &registry);

// The page becomes the one shown, loaded, with the main window's print command on it; false
// when the editors could not be left.
bool ShowCatalogPage(TCommandHost &host, TCatalogPage *page);
