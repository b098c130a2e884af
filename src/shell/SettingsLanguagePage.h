#pragma once

#include "shell/SettingsPage.h"

// Settings page 2, "Чуждоезикови настройки".
class TSettingsLanguagePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsLanguagePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
