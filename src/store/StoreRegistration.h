#pragma once

class TCommandHost;
class TCommandRegistry;
class TfrmStore;

// The store's part of the main window: "Складови движения" (miStore), its toolbar button and
// start page.
void RegisterStoreCommands(TCommandRegistry &registry);

// Shows a new store page; false when the editors could not be left, or when the store page
// shown is still loading its goods (it stays).
bool ShowStorePage(TCommandHost &host);
