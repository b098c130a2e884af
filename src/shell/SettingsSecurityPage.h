#pragma once

#include "shell/SettingsPage.h"

// Settings page 13, "Защита на данни".
class TSettingsSecurityPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSecurityPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
