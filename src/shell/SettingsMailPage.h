#pragma once

#include "shell/SettingsPage.h"

// Settings page 12, "E-mail настройки".
class TSettingsMailPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsMailPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
