#pragma once

#include <Qt>
#include <QString>
#include <QStringList>

// The 28 configurable shortcuts as the settings page edits them: a list of texts in the order of
// the setting "shortcuts", each empty or in the form of ShortcutText.

// The name of a slot in the settings list.
QString ShortcutName(int slot);

// Another slot than `except` that already has the shortcut `text`, or -1. Texts are compared
// as shortcuts, so "ctrl+d" and "Ctrl+D" are the same.
int ShortcutOwner(const QStringList &shortcuts, const QString &text, int except);

// Gives `slot` the shortcut and takes it from every other slot that had it.
void AssignShortcut(QStringList &shortcuts, int slot, const QString &text);

bool IsDefaultShortcuts(const QStringList &shortcuts);

// The text a key press gives in the shortcut field: empty for a modifier alone, for Delete
// and for keys the settings file has no name for.
QString ShortcutTextOfKey(int key, Qt::KeyboardModifiers modifiers);
