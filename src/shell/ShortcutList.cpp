/*
 * Names the shortcut slots and edits the list of shortcut texts. Every comparison parses both
 * texts with ShortcutFromText, so spelling and case differences do not matter. An empty or
 * unparsable text never clashes with anything.
 */
#include "shell/ShortcutList.h"

#include "app/SystemSettings.h"
#include "shell/ShortcutText.h"

#include <QKeySequence>

namespace {

// Indexed by slot, in the order of the setting's list.
const char *const kShortcutNames[kShortcutCount] = {
    "Нова фактура / известие",
    "Списък с фактури / известия",
    "Нова проформа-фактура",
    "Списък с проформа-фактури",
    "Нова стокова разписка",
    "Списък със стокови разписки",
    "Нов протокол",
    "Списък с протоколи",
    "Изход от програмата",
    "Списък с артикули",
    "Добавяне на артикул",
    "Списък с клиенти",
    "Добавяне на клиент",
    "Списък с банкови сметки",
    "Добавяне на банкова сметка",
    "Мерни единици",
    "Място на сделката",
    "Съставители",
    "Материално-отговорни лица",
    "Справка - издадени документи",
    "Брой издадени документи",
    "Списък с архиви",
    "Архивиране на данните",
    "Архивиране на програмата",
    "Възстановяване от архив",
    "Общи настройки",
    "За програмата",
    "Помощ",
};

bool SameShortcut(const QString &a, const QString &b)
{
    const QKeySequence ka = ShortcutFromText(a);
    // The empty check keeps two empty or unparsable slots from counting as the same shortcut.
    return !ka.isEmpty() && ka == ShortcutFromText(b);
}

} // namespace

QString ShortcutName(int slot)
{
    return slot >= 0 && slot < kShortcutCount ? QString::fromUtf8(kShortcutNames[slot]) : QString();
}

int ShortcutOwner(const QStringList &shortcuts, const QString &text, int except)
{
    for (int i = 0; i < shortcuts.size(); ++i) {
        // The first other slot that matches is returned.
        if (i != except && SameShortcut(shortcuts[i], text))
            return i;
    }
    return -1;
}

void AssignShortcut(QStringList &shortcuts, int slot, const QString &text)
{
    for (int i = 0; i < shortcuts.size(); ++i) {
        if (i != slot && SameShortcut(shortcuts[i], text))
            shortcuts[i].clear();
    }
    // A slot outside the list still clears the shortcut from the others but is given nothing.
    if (slot >= 0 && slot < shortcuts.size())
        shortcuts[slot] = text;
}

bool IsDefaultShortcuts(const QStringList &shortcuts)
{
    const QStringList &defaults = DefaultShortcuts();
    if (shortcuts.size() != defaults.size())
        return false;
    for (int i = 0; i < defaults.size(); ++i) {
        // Compared as parsed shortcuts, so "ctrl+d" equals a default of "Ctrl+D".
        if (ShortcutFromText(shortcuts[i]) != ShortcutFromText(defaults[i]))
            return false;
    }
    return true;
}

QString ShortcutTextOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Delete:
        return QString();
    default:
        break;
    }
    // Only Shift, Ctrl and Alt are kept, since the text form names no others; Ctrl+Meta+K, for
    // example, becomes Ctrl+K.
    const Qt::KeyboardModifiers kept = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return ShortcutToText(QKeySequence(QKeyCombination(kept, Qt::Key(key))));
}
