/*
 * Declares the mail settings page. Its Write can fail on an address, on the CA file or on storing
 * the password, and its event filter fills in the sender address from the account.
 */
#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Settings page 12, "E-mail настройки". The password goes to the secret store, the rest to the
// settings file.
class TSettingsMailPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsMailPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ServerEdited(const QString &server);
    void ChooseCAFile();

    QLineEdit *edtSMTPServer = nullptr;
    QSpinBox *edtPort = nullptr;
    QCheckBox *cbSSL = nullptr;
    QLineEdit *edtSMTPAccount = nullptr;
    QLineEdit *edtSMTPPassword = nullptr;
    QLineEdit *edtSMTPMail = nullptr;
    QLineEdit *edtSMTPReplyMail = nullptr;
    QPlainTextEdit *memSign = nullptr;
    QLineEdit *edtSMTPCAFile = nullptr;
    // The password as last read from or written to the secret store; Write compares the field with
    // it to decide whether to store, delete or skip.
    QString storedPassword;
};
