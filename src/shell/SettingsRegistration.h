#pragma once

class TCommandRegistry;

// "Общи настройки" and "За програмата" of the main window.
void RegisterSettingsCommands(TCommandRegistry &registry);
