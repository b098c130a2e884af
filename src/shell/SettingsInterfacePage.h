#pragma once

#include "shell/SettingsPage.h"

// Settings page 5, "Програмен интерфейс".
class TSettingsInterfacePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsInterfacePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
};
