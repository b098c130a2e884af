#include "shell/SettingsNumberingPage.h"

TSettingsNumberingPage::TSettingsNumberingPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgNumbering"));
}

void TSettingsNumberingPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsNumberingPage::Write()
{
    return std::nullopt;
}
