#include "shell/SettingsMailPage.h"

TSettingsMailPage::TSettingsMailPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgMail"));
}

void TSettingsMailPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsMailPage::Write()
{
    return std::nullopt;
}
