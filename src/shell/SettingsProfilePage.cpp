#include "shell/SettingsProfilePage.h"

TSettingsProfilePage::TSettingsProfilePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgProfile"));
}

void TSettingsProfilePage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsProfilePage::Write()
{
    return std::nullopt;
}
