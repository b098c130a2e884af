#pragma once

#include "shell/SettingsPage.h"

// Settings page 8, "Справки и статистики".
class TSettingsReportsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsReportsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
