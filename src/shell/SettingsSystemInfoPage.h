/*
 * Declares the system information page, which keeps the report view, the send button and the
 * TSupportMail used for sending.
 */
#pragma once

#include "shell/SettingsPage.h"

class QPlainTextEdit;
class QPushButton;
class TSupportMail;

// Settings page 11, "Системна информация".
class TSettingsSystemInfoPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSystemInfoPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    void SaveToFile();
    void SendToSupport();

    QPlainTextEdit *memSysInfo = nullptr;
    QPushButton *btnSendSysInfo = nullptr;
    TSupportMail *supportMail = nullptr;
};
