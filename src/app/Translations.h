#pragma once

// Loads Qt's own Bulgarian texts, so the standard dialogs and buttons (print, page setup, file,
// "Cancel") speak Bulgarian. Needs the application object; false when the catalogue is missing.
bool InstallQtTranslations();

// Bulgarian as the default locale, so what Qt writes out by itself (the calendar's months and
// weekdays, the dates of the file dialogs) reads Bulgarian. Before the first window is made.
void UseBulgarianLocale();

// Qt's file dialogs take dates from the system locale, read once from the environment: where the
// system knows the Bulgarian locale and the user set none for everything, dates use it. Before
// the application object is made.
void UseBulgarianSystemDates();
