#pragma once

// Loads Qt's own Bulgarian texts, so the standard dialogs and buttons (print, page setup, file,
// "Cancel") speak Bulgarian. Needs the application object; false when the catalogue is missing.
bool InstallQtTranslations();
