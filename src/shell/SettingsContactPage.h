#pragma once

#include "shell/SettingsPage.h"

class QLineEdit;
class TSettingsMemo;

// Settings page 1, "Информация за контакт".
class TSettingsContactPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsContactPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // The profile page offers its address as the postal address, taken only while that is empty.
    void OfferPostalAddress(const QString &address);

private:
    TSettingsMemo *memAddressMail = nullptr;
    QLineEdit *edtPhone = nullptr;
    QLineEdit *edtGSM = nullptr;
    QLineEdit *edtMail = nullptr;
    QLineEdit *edtMailAccounter = nullptr;
    bool filled = false;
    QString offeredAddress; // kept for the filling when the page has not been shown yet
};
