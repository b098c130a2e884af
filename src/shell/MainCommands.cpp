/*
 * Turns the command registry into Qt actions, menus, tool buttons and home-page links, then keeps
 * their enabled state and shortcuts current. The constructor must run first: it makes one action
 * per registered command and one empty menu per registered menu, both keyed by name, and every
 * later method looks them up there. Buttons and links copy their action's enabled state through
 * FollowCommand, so SetEnabled, FillMenus and ApplyShortcuts only touch the actions. RunStartPage
 * runs a command directly through the host.
 */
#include "shell/MainCommands.h"

#include "app/CommandHost.h"
#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "shell/ShortcutText.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

TMainCommands::TMainCommands(const TCommandRegistry &registry, TCommandHost &host, QWidget *window)
    : QObject(window), registry(registry), host(host), window(window)
{
    for (const TCommand &command : registry.Commands()) {
        auto *action = new QAction(command.caption, window);
        action->setObjectName(command.name);
        // Enabled only when the command is flagged enabled, has a run function and passes its
        // available check if it has one; without run it can never be enabled.
        action->setEnabled(command.enabled && command.run && (!command.available || command.available()));
        // Fixed shortcuts are added to the window itself with window context, so the key works
        // while the window is active even if the action sits in no visible menu.
        if (!command.fixedShortcut.isEmpty()) {
            action->setShortcut(QKeySequence(command.fixedShortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            window->addAction(action);
        }
        if (command.run) {
            const auto run = command.run;
            connect(action, &QAction::triggered, this, [this, run] { Guarded([&] { run(this->host); }); });
        }
        actions.insert(command.name, action);
    }
    for (const TCommandMenu &m : registry.Menus()) {
        auto *menu = new QMenu(m.caption, window);
        menu->setObjectName(m.name);
        menus.insert(m.name, menu);
    }
}

void TMainCommands::BuildMenuBar(QMenuBar *bar)
{
    // Entries under the empty name are the top level; only those that are menus and were made in
    // the constructor go onto the bar.
    for (const TMenuEntry &entry : registry.Entries(QString())) {
        if (QMenu *menu = menus.value(entry.name); menu && entry.isMenu)
            bar->addMenu(menu);
    }
    // Each registered menu is filled once here; a nested menu is added as its own QMenu, so its
    // entries come from its own pass.
    for (const TCommandMenu &m : registry.Menus())
        AddEntries(menus.value(m.name), m.name);
}

void TMainCommands::AddEntries(QMenu *menu, const QString &name)
{
    for (const TMenuEntry &entry : registry.Entries(name)) {
        if (entry.separatorBefore)
            menu->addSeparator();
        if (entry.isMenu)
            menu->addMenu(menus.value(entry.name));
        else
            menu->addAction(actions.value(entry.name));
    }
}

void TMainCommands::FollowCommand(QWidget *control, QAction *action)
{
    control->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, control, [control, action] { control->setEnabled(action->isEnabled()); });
}

void TMainCommands::AddToolButtons(QToolBar *bar)
{
    QList<const TCommand *> tools;
    for (const TCommand &command : registry.Commands()) {
        if (!command.toolButton.name.isEmpty())
            tools.append(&command);
    }
    // stable_sort keeps registration order among equal orders: orders 2, 1, 2 give the second
    // command, then the first, then the third.
    std::stable_sort(tools.begin(), tools.end(),
                     [](const TCommand *a, const TCommand *b) { return a->toolButton.order < b->toolButton.order; });
    for (const TCommand *command : tools) {
        QAction *action = actions.value(command->name);
        auto *button = new QToolButton(bar);
        button->setObjectName(command->toolButton.name);
        button->setText(command->toolButton.caption);
        button->setToolTip(command->toolButton.hint);
        FollowCommand(button, action);
        // A click triggers the action, so the button runs the same guarded path as the menu item.
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        bar->addWidget(button);
    }
}

void TMainCommands::AddToolMenus(QToolBar *bar)
{
    QList<const TCommandMenu *> tools;
    for (const TCommandMenu &m : registry.Menus()) {
        if (!m.toolButton.name.isEmpty())
            tools.append(&m);
    }
    std::stable_sort(tools.begin(), tools.end(), [](const TCommandMenu *a, const TCommandMenu *b) {
        return a->toolButton.order < b->toolButton.order;
    });
    for (const TCommandMenu *m : tools) {
        auto *button = new QToolButton(bar);
        button->setObjectName(m->toolButton.name);
        button->setText(m->toolButton.caption);
        button->setToolTip(m->toolButton.hint);
        button->setPopupMode(QToolButton::InstantPopup);
        // The button gets its own QMenu built from the same entries; actions and submenus are
        // shared, but items that FillMenus adds to the registered menu do not appear in it.
        auto *menu = new QMenu(button);
        AddEntries(menu, m->name);
        button->setMenu(menu);
        bar->addWidget(button);
    }
}

void TMainCommands::AddHomeLinks(QGridLayout *grid, QWidget *page)
{
    QList<const TCommand *> links;
    for (const TCommand &command : registry.Commands()) {
        if (!command.homeLink.caption.isEmpty())
            links.append(&command);
    }
    std::stable_sort(links.begin(), links.end(),
                     [](const TCommand *a, const TCommand *b) { return a->homeLink.order < b->homeLink.order; });
    int cell = 0;
    for (const TCommand *command : links) {
        QAction *action = actions.value(command->name);
        auto *link = new QCommandLinkButton(command->homeLink.caption, page);
        link->setObjectName(command->name + QStringLiteral("Link"));
        FollowCommand(link, action);
        connect(link, &QCommandLinkButton::clicked, action, &QAction::trigger);
        // Two columns filled row by row: cell 0 goes to (0,0), 1 to (0,1), 2 to (1,0).
        grid->addWidget(link, cell / 2, cell % 2);
        ++cell;
    }
}

void TMainCommands::SetEnabled(const QString &name, bool enabled)
{
    for (const TCommand &command : registry.Commands()) {
        if (command.name == name)
            actions.value(name)->setEnabled(enabled && command.run);
    }
}

void TMainCommands::ApplyShortcuts()
{
    for (const TCommand &command : registry.Commands()) {
        // Slots outside 0 to kShortcutCount - 1 mean the command has no user shortcut.
        if (command.shortcutSlot < 0 || command.shortcutSlot >= kShortcutCount)
            continue;
        QAction *action = actions.value(command.name);
        action->setShortcut(action->isVisible() ? ShortcutFromText(SysSettings.shortcuts.value(command.shortcutSlot))
                                                : QKeySequence());
    }
}

void TMainCommands::FillMenus()
{
    for (const TCommand &command : registry.Commands()) {
        // Re-evaluates every available check, which overrides any earlier SetEnabled for that
        // command.
        if (command.available && command.run)
            actions.value(command.name)->setEnabled(command.available());
    }
    for (const TCommandMenu &m : registry.Menus()) {
        if (!m.fill)
            continue;
        QMenu *menu = menus.value(m.name);
        // Cleared first so that repeated refreshes do not pile up items.
        menu->clear();
        m.fill(menu, host);
    }
}

bool TMainCommands::RunStartPage(int startPage)
{
    // Zero means no start page; otherwise the first enabled command with that start page runs, and
    // true tells the caller the start was handled.
    if (startPage == 0)
        return false;
    for (const TCommand &command : registry.Commands()) {
        if (command.startPage == startPage && actions.value(command.name)->isEnabled()) {
            command.run(host);
            return true;
        }
    }
    return false;
}
