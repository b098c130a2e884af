#include "shell/SettingsDefaultsPage.h"

TSettingsDefaultsPage::TSettingsDefaultsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgDefaults"));
}

void TSettingsDefaultsPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsDefaultsPage::Write()
{
    return std::nullopt;
}
