#include "shell/SettingsReportsPage.h"

TSettingsReportsPage::TSettingsReportsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgReports"));
}

void TSettingsReportsPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsReportsPage::Write()
{
    return std::nullopt;
}
