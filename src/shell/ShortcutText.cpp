/*
 * Converts between shortcut texts such as "Shift+Ctrl+F5" and QKeySequence. Reading accepts the
 * Shift, Ctrl and Alt prefixes in any order and case. After them comes one key name: from the
 * table, F1 to F24, a digit or a letter. Writing always puts the prefixes in that fixed order, so
 * equal shortcuts give equal texts.
 */
#include "shell/ShortcutText.h"

#include <QHash>

namespace {

struct TKeyName
{
    Qt::Key key;
    const char *name;
};

const TKeyName kNamedKeys[] = {
    {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Tab, "Tab"},     {Qt::Key_Escape, "Esc"},   {Qt::Key_Return, "Enter"},
    {Qt::Key_Space, "Space"},    {Qt::Key_PageUp, "PgUp"}, {Qt::Key_PageDown, "PgDn"}, {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},      {Qt::Key_Left, "Left"},   {Qt::Key_Up, "Up"},         {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},      {Qt::Key_Insert, "Ins"},  {Qt::Key_Delete, "Del"},
};

QString KeyName(int key)
{
    for (const TKeyName &k : kNamedKeys) {
        if (k.key == key)
            return QString::fromLatin1(k.name);
    }
    // The function keys are numbered from Key_F1, so Key_F5 gives "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    // Qt's codes for digits and letters equal their character codes, so QChar(key) gives the
    // character.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return QString(QChar(key));
    return QString();
}

int KeyFromName(const QString &name)
{
    for (const TKeyName &k : kNamedKeys) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    }
    // For example "f12" reads 12 and gives Key_F12; a lone "F" skips this and is read as the
    // letter below.
    if (name.size() >= 2 && name.front().toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24)
            return Qt::Key_F1 + n - 1;
    }
    if (name.size() == 1) {
        const QChar c = name.front().toUpper();
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return c.unicode();
    }
    // 0 marks a name with no key.
    return 0;
}

} // namespace

QKeySequence ShortcutFromText(const QString &text)
{
    QString rest = text.trimmed();
    Qt::KeyboardModifiers modifiers;
    const QPair<QString, Qt::KeyboardModifier> prefixes[] = {
        {QStringLiteral("Shift+"), Qt::ShiftModifier},
        {QStringLiteral("Ctrl+"), Qt::ControlModifier},
        {QStringLiteral("Alt+"), Qt::AltModifier},
    };
    bool found = true;
    // Repeats until a pass strips nothing: "alt+ctrl+F5" loses Alt+ in the first pass and Ctrl+ in
    // the second, leaving F5.
    while (found) {
        found = false;
        for (const auto &[prefix, modifier] : prefixes) {
            // The size check never strips the last part, so "Ctrl+" alone fails as a key name
            // instead of leaving nothing.
            if (rest.startsWith(prefix, Qt::CaseInsensitive) && rest.size() > prefix.size()) {
                modifiers |= modifier;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    const int key = KeyFromName(rest);
    if (key == 0)
        return QKeySequence();
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

QString ShortcutToText(const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return QString();
    // Only the first key of the sequence is written.
    const QKeyCombination combination = shortcut[0];
    const QString key = KeyName(combination.key());
    if (key.isEmpty())
        return QString();
    QString text;
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    if (m & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (m & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (m & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text + key;
}
