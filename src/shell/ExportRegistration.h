#pragma once

class TCommandRegistry;

// The export window behind every list's export button, and the clients export of the menu.
void RegisterExportCommands(TCommandRegistry &registry);
