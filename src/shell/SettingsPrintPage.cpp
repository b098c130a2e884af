#include "shell/SettingsPrintPage.h"

TSettingsPrintPage::TSettingsPrintPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgPrint"));
}

void TSettingsPrintPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsPrintPage::Write()
{
    return std::nullopt;
}
