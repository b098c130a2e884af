/*
 * Keeps commands and menus in registration order, and a later entry of the same name replaces the
 * earlier one in its place. Entries builds a menu's order by walking the after links. First comes
 * everything chained from the menu's start, then each remaining entry whose anchor lies elsewhere,
 * together with its own followers.
 */
#include "app/CommandRegistry.h"

#include <QSet>

namespace {

// Overwriting in place keeps the position of the first registration, so the order Entries produces
// does not shift.
template <typename Entry>
void Replace(QList<Entry> &list, const Entry &entry)
{
    for (Entry &existing : list) {
        if (existing.name == entry.name) {
            existing = entry;
            return;
        }
    }
    list.append(entry);
}

struct TPlaced
{
    TMenuEntry entry;
    QString after;
};

// Depth first: each entry that follows name is placed, and then at once the entries that follow
// it, before its next sibling; done keeps an entry from being placed twice, even inside a cycle of
// after links.
void Follow(const QString &name, const QList<TPlaced> &placed, QSet<QString> &done, QList<TMenuEntry> &order)
{
    for (const TPlaced &p : placed) {
        if (p.after != name || done.contains(p.entry.name))
            continue;
        done.insert(p.entry.name);
        order.append(p.entry);
        Follow(p.entry.name, placed, done, order);
    }
}

} // namespace

void TCommandRegistry::Add(const TCommand &command)
{
    Replace(commands, command);
}

void TCommandRegistry::AddMenu(const TCommandMenu &menu)
{
    Replace(menus, menu);
}

bool TCommandRegistry::Enable(const QString &name, const std::function<void(TCommandHost &host)> &run)
{
    for (TCommand &command : commands) {
        if (command.name == name) {
            command.run = run;
            return true;
        }
    }
    return false;
}

QList<TMenuEntry> TCommandRegistry::Entries(const QString &menu) const
{
    QList<TPlaced> placed;
    // Menus enter the list before commands, so among entries that follow the same one, submenus
    // come before commands.
    for (const TCommandMenu &m : menus) {
        if (m.place.menu == menu)
            placed.append({{m.name, true, m.place.separatorBefore}, m.place.after});
    }
    // Commands go into menus only; one without a menu is on the toolbar or the home page.
    for (const TCommand &c : commands) {
        // With an empty menu name no command is placed, so the menu bar holds only menus.
        if (!menu.isEmpty() && c.place.menu == menu)
            placed.append({{c.name, false, c.place.separatorBefore}, c.place.after});
    }
    QSet<QString> done;
    QList<TMenuEntry> order;
    Follow(QString(), placed, done, order);
    // What follows an entry of another menu, or of no menu, comes last.
    for (const TPlaced &p : placed) {
        if (done.contains(p.entry.name))
            continue;
        done.insert(p.entry.name);
        order.append(p.entry);
        Follow(p.entry.name, placed, done, order);
    }
    // A menu cannot start with a separator, so the first entry's flag is cleared.
    if (!order.isEmpty())
        order.first().separatorBefore = false;
    return order;
}
