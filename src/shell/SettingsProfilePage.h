#pragma once

#include "domain/AccountObject.h"
#include "shell/SettingsPage.h"

#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSettingsMemo;

// Settings page 0, "Фирмен профил".
class TSettingsProfilePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsProfilePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // Changes the company over to the euro; true when it did. Set by the program; while it is
    // unset the page offers no changeover.
    static std::function<bool()> euroChangeover;

private:
    void RateChosen();
    void VatRegisteredToggled(bool registered);
    void ApplyVatNumber(bool registered);
    void CopyAddressToPostal();
    void ShowCurrency();
    void ChangeOver();
    QString CompanyEIK() const;
    void FillAccounts(qint64 selectedId);
    void ShowAccountHint();
    // Opens the account editor (id 0: a new account) and lists the accounts again.
    void EditAccount(qint64 id);

    TSettingsMemo *memName = nullptr;
    QLineEdit *edtPlace = nullptr;
    TSettingsMemo *memAddress = nullptr;
    QLineEdit *edtEIK = nullptr;
    QRadioButton *cbDDSYes = nullptr;
    QRadioButton *cbDDSNo = nullptr;
    QComboBox *cbDDSPercent = nullptr;
    QLineEdit *edtDDS = nullptr;
    QComboBox *cbFace = nullptr;
    QComboBox *cbAccount = nullptr;
    QPushButton *btnNewAccount = nullptr;
    QPushButton *btnEditAccount = nullptr;
    QList<TAccountObject> accounts; // behind the lines of cbAccount
    QLabel *lblCurrency = nullptr;
    QPushButton *btnEuroChangeover = nullptr;
};
