#pragma once

class TCommandRegistry;

// "Внасяне на клиенти" of the clients menu: the import window, then the clients list again.
void RegisterClientsImportCommands(TCommandRegistry &registry);
