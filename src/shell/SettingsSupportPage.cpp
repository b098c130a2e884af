#include "shell/SettingsSupportPage.h"

TSettingsSupportPage::TSettingsSupportPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSupport"));
}

void TSettingsSupportPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsSupportPage::Write()
{
    return std::nullopt;
}
