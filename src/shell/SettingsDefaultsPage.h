#pragma once

#include "shell/SettingsPage.h"

// Settings page 4, "Автоматичен избор".
class TSettingsDefaultsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsDefaultsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
