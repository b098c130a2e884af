#include "shell/SettingsInterfacePage.h"

TSettingsInterfacePage::TSettingsInterfacePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgInterface"));
}

void TSettingsInterfacePage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsInterfacePage::Write()
{
    return std::nullopt;
}
