#pragma once

#include "shell/SettingsPage.h"

// Settings page 6, "Банкови документи".
class TSettingsBankDocsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsBankDocsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
