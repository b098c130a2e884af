#include "shell/SettingsContactPage.h"

TSettingsContactPage::TSettingsContactPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgContact"));
}

void TSettingsContactPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsContactPage::Write()
{
    return std::nullopt;
}
