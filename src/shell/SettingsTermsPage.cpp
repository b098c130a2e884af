#include "shell/SettingsTermsPage.h"

TSettingsTermsPage::TSettingsTermsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgTerms"));
}

void TSettingsTermsPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsTermsPage::Write()
{
    return std::nullopt;
}
