#pragma once

#include "shell/SettingsPage.h"

// Settings page 3, "Автоматичнa номерация".
class TSettingsNumberingPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsNumberingPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
