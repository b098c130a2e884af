#pragma once

#include "shell/SettingsPage.h"

class QLineEdit;
class QToolButton;

// Settings page 10, "Поддръжка и обновяване": the program's version, the support address for the
// log and system information, and, folded away while both are empty, the address of the update
// service and the password of its bank offices archive, each with a line on what it is for.
class TSettingsSupportPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSupportPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    void ShowService(bool shown);

    QToolButton *btnService = nullptr;
    QWidget *pnlService = nullptr;
    QLineEdit *edtServiceUrl = nullptr;
    QLineEdit *edtOfficesPassword = nullptr;
    QLineEdit *edtSupportMail = nullptr;
};
