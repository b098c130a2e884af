#pragma once

#include <QString>

#include <functional>

// The help pages ship with the main window's folder, above this one: it sets the hook that opens
// a page of them.
extern std::function<void(const QString &page)> CatalogHelpHook;

// The help page, or a message when no help can be opened.
void OpenCatalogHelp(const QString &page);
