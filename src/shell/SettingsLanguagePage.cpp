#include "shell/SettingsLanguagePage.h"

TSettingsLanguagePage::TSettingsLanguagePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgLanguage"));
}

void TSettingsLanguagePage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsLanguagePage::Write()
{
    return std::nullopt;
}
