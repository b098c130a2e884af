#include "shell/SettingsSecurityPage.h"

TSettingsSecurityPage::TSettingsSecurityPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSecurity"));
}

void TSettingsSecurityPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsSecurityPage::Write()
{
    return std::nullopt;
}
