#pragma once

#include "shell/SettingsPage.h"

// Settings page 1, "Информация за контакт".
class TSettingsContactPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsContactPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
