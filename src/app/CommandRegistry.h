#pragma once

#include <QList>
#include <QString>

#include <functional>

class QMenu;
class TCommandHost;

// Where a menu entry goes: the menu it belongs to (empty: the menu bar) and the entry of that
// menu it follows (empty: the first). An entry that follows nothing of its menu goes last.
struct TMenuPlace
{
    QString menu;
    QString after;
    bool separatorBefore = false;
};

// A button of the main toolbar; buttons stand left to right by their order.
struct TToolButton
{
    QString name; // objectName; empty: no button
    QString caption;
    QString hint;
    int order = 0;
};

// A link of the home page; links fill two columns, row by row, by their order.
struct THomeLink
{
    QString caption; // empty: no link
    int order = 0;
};

// A command of the main window as its folder registers it.
struct TCommand
{
    QString name; // objectName of its action (miInvoice), also what other entries follow
    QString caption;
    TMenuPlace place;
    int shortcutSlot = -1; // index in the 28 shortcuts of the settings; -1: none
    TToolButton toolButton;
    THomeLink homeLink;
    int startPage = 0; // the start_page setting that opens the program with this command; 0: none
    bool enabled = true; // at start
    // What it does; a command without it is shown but stays disabled.
    std::function<void(TCommandHost &host)> run;
    // When set, the command is enabled only while it answers true; asked again whenever the
    // main window refreshes its menus (a company switch, a stored document).
    std::function<bool()> available;
    // A key of the main window that the settings do not change ("Ctrl+Shift+Q"); it works also
    // for a command without a menu place.
    QString fixedShortcut;
};

// A menu of the main window: a menu of the menu bar or a submenu.
struct TCommandMenu
{
    QString name;
    QString caption;
    TMenuPlace place;
    // A menu button of the toolbar that offers the same entries.
    TToolButton toolButton;
    // A menu filled from data, and with nothing else: the main window empties it and has it
    // filled again whenever it refreshes its menus.
    std::function<void(QMenu *menu, TCommandHost &host)> fill;
};

// One entry of a menu, in the order the menu shows them.
struct TMenuEntry
{
    QString name;
    bool isMenu = false;
    bool separatorBefore = false;
};

// The commands and menus that the folders add to the main window. The shell turns them into
// actions, menus, toolbar buttons and home page links.
class TCommandRegistry
{
public:
    // A registration under a name already taken replaces that entry: a folder takes over the
    // command that was shown disabled until it came.
    void Add(const TCommand &command);
    void AddMenu(const TCommandMenu &menu);
    // A folder takes over a command that the main menu placed, keeping its place, button, link
    // and shortcut. False when no command of that name was placed.
    bool Enable(const QString &name, const std::function<void(TCommandHost &host)> &run);

    const QList<TCommand> &Commands() const { return commands; }
    const QList<TCommandMenu> &Menus() const { return menus; }

    // The commands and submenus of a menu ("" for the menu bar) in their order: each entry after
    // the one it follows, entries that follow the same one in the order they were registered.
    QList<TMenuEntry> Entries(const QString &menu) const;

private:
    QList<TCommand> commands;
    QList<TCommandMenu> menus;
};
