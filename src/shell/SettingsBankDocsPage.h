#pragma once

#include "db/BankObject.h"
#include "domain/AccountObject.h"
#include "domain/OfficeObject.h"
#include "shell/SettingsPage.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Settings page 6, "Банкови документи": what new payment documents start with.
class TSettingsBankDocsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsBankDocsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BankChosen(int index);
    void OfficeChosen(int index);
    void AccountChosen(int index);
    // The accounts list again, the account selectedId chosen when it is listed; else the text stays.
    void FillAccounts(qint64 selectedId);
    void LoadOfficesOf(qint64 bankId);

    QComboBox *cbBanks = nullptr;
    QComboBox *cbOffices = nullptr;
    QLineEdit *edtAddress = nullptr;
    QLineEdit *edtCompanyName = nullptr;
    QLineEdit *edtCompanyEIK = nullptr;
    QLineEdit *edtCompanyPhone = nullptr;
    QComboBox *cbCompanyIBAN = nullptr;
    QToolButton *imgAccount = nullptr;
    QPushButton *btnBanksUpdate = nullptr;

    QList<TBankObject> banks;
    QList<TOfficeObject> offices;
    QList<TAccountObject> accounts;
    qint64 accountId = 0; // the account chosen from the list; 0 for a typed text
};
