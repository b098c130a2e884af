#pragma once

class TCommandRegistry;

// "Общи настройки" and "За програмата" of the main window, and its keys for the system
// information and for mailing the log to the company.
void RegisterSettingsCommands(TCommandRegistry &registry);
