#include "shell/SettingsBankDocsPage.h"

TSettingsBankDocsPage::TSettingsBankDocsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgBankDocs"));
}

void TSettingsBankDocsPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsBankDocsPage::Write()
{
    return std::nullopt;
}
