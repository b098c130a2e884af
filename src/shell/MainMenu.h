#pragma once

class TCommandRegistry;

// The menus of the menu bar, the shell's own commands (exit, help, the numbering and companies
// menus, the changeover to the euro) and the commands of the windows still to come: those are
// shown disabled, in their places, until their folder registers them under the same name.
void RegisterMainMenu(TCommandRegistry &registry);
