#pragma once

#include "shell/SettingsPage.h"

class QLineEdit;

// Settings page 10, "Поддръжка и обновяване".
class TSettingsSupportPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSupportPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    QLineEdit *edtSupportMail = nullptr;
};
