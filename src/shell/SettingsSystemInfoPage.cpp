#include "shell/SettingsSystemInfoPage.h"

TSettingsSystemInfoPage::TSettingsSystemInfoPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSystemInfo"));
}

void TSettingsSystemInfoPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsSystemInfoPage::Write()
{
    return std::nullopt;
}
