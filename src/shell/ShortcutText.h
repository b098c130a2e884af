#pragma once

#include <QKeySequence>
#include <QString>

// Shortcuts in the text form of the settings file, which the Windows program also reads:
// modifiers in the order "Shift+Ctrl+Alt+", then the key ("F4", "N", "Ins", "PgDn", ...).
// An empty or unknown text gives no shortcut.
QKeySequence ShortcutFromText(const QString &text);
QString ShortcutToText(const QKeySequence &shortcut);
