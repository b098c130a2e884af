#pragma once

#include "app/CommandRegistry.h"

#include <QHash>
#include <QObject>

class QAction;
class QGridLayout;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class TCommandHost;

// The registered commands made into the main window's actions, menus, toolbar buttons and home
// page links. A toolbar button or link is enabled exactly while its command is.
class TMainCommands : public QObject
{
    Q_OBJECT
public:
    TMainCommands(const TCommandRegistry &registry, TCommandHost &host, QWidget *window);

    void BuildMenuBar(QMenuBar *bar);
    // The buttons of single commands.
    void AddToolButtons(QToolBar *bar);
    // The menu buttons, each offering the entries of its menu.
    void AddToolMenus(QToolBar *bar);
    void AddHomeLinks(QGridLayout *grid, QWidget *page);

    QAction *Action(const QString &name) const { return actions.value(name); }
    QMenu *Menu(const QString &name) const { return menus.value(name); }
    void SetEnabled(const QString &name, bool enabled);
    // Slot i of the shortcuts setting goes to the command registered with it; a hidden command
    // keeps none.
    void ApplyShortcuts();
    // The menus filled from data are emptied and filled again; commands with a condition
    // follow it.
    void FillMenus();
    // Runs the command registered for the start page setting; false when none can run.
    bool RunStartPage(int startPage);

private:
    void AddEntries(QMenu *menu, const QString &name);
    void FollowCommand(QWidget *control, QAction *action);

    TCommandRegistry registry;
    TCommandHost &host;
    QWidget *window;
    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> menus;
};
