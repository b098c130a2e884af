#pragma once

#include "shell/SettingsPage.h"

// Settings page 9, "Клавишни комбинации".
class TSettingsShortcutsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsShortcutsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
