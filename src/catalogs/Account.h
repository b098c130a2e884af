#pragma once

#include "catalogs/AccountModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The editor of one of the company's bank accounts: a new one, or one opened from its record.
// The bank follows the IBAN as it is typed.
class TfrmAccount : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAccount(QWidget *parent = nullptr);

    // The editor as the pickers and the menu open it: id 0 adds an account. True when saved.
    static bool Edit(QWidget *parent, qint64 id);

    void Open(const TAccountObject &account);
    // After "Потвърждаване": the values written, the new id of a new account included.
    const TAccountObject &Account() const { return model.Account; }

private:
    void IbanEdited(const QString &text);
    void ShowBank();
    void Confirm();

    TAccountModel model;
    QLineEdit *edtIBAN = nullptr;
    QLineEdit *edtNotes = nullptr;
    QLineEdit *edtBankName = nullptr;
    QLineEdit *edtBIC = nullptr;
    QLabel *lblContactValue = nullptr;
    QLabel *lblBankAddress = nullptr;
    QLabel *lblHelp = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
