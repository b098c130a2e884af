#pragma once

#include "shell/SettingsPage.h"

// Settings page 0, "Фирмен профил".
class TSettingsProfilePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsProfilePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
