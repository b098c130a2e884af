/*
 * Declares the interface settings page, which puts its icon-placement radio buttons, start-page
 * choice, four check boxes and three decimals choices on the page through the base class contract
 * of Fill, Write and Explanation.
 */
#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// Settings page 5, "Програмен интерфейс".
class TSettingsInterfacePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsInterfacePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    QRadioButton *rbTaskBarIcon = nullptr;
    QRadioButton *rbTrayIcon = nullptr;
    QRadioButton *rbBothIcons = nullptr;
    QComboBox *cbStartPage = nullptr;
    QCheckBox *cbShowCloseMsg = nullptr;
    QCheckBox *cbShowHints = nullptr;
    QCheckBox *cbCheckClientEIK = nullptr;
    QCheckBox *cbCheckDuplicateClients = nullptr;
    QComboBox *cbCurrencyDecimals = nullptr;
    QComboBox *cbCurrencyDecimalsTotal = nullptr;
    QComboBox *cbQuantityDecimals = nullptr;
};
