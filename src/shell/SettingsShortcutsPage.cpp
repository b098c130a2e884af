#include "shell/SettingsShortcutsPage.h"

TSettingsShortcutsPage::TSettingsShortcutsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgShortcuts"));
}

void TSettingsShortcutsPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsShortcutsPage::Write()
{
    return std::nullopt;
}
