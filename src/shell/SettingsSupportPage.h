#pragma once

#include "shell/SettingsPage.h"

class QLineEdit;

// Settings page 10, "Поддръжка и обновяване": the program's version, the address of the
// update service and the password of its bank offices archive, the support address for the
// log and system information, and the version check.
class TSettingsSupportPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSupportPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    QLineEdit *edtServiceUrl = nullptr;
    QLineEdit *edtOfficesPassword = nullptr;
    QLineEdit *edtSupportMail = nullptr;
};
