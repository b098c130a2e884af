#pragma once

#include "shell/SettingsPage.h"

// Settings page 15, "Условия за ползване".
class TSettingsTermsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsTermsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
