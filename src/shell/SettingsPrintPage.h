#pragma once

#include "shell/SettingsPage.h"

// Settings page 7, "Възможности при печат".
class TSettingsPrintPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsPrintPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
