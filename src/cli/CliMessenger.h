#pragma once

#include "app/Messages.h"

#include <QStringList>

// For the time it lives, keeps what the routines tell the user instead of printing it, so the
// command can print it with the key it concerns. Questions are answered "no": a command asks
// nothing. Error reports still go to standard error.
class TRecordingMessenger : public TMessenger
{
public:
    TRecordingMessenger();
    ~TRecordingMessenger() override;

    void ShowMessage(const QString &text, const QString &caption) override;
    bool AskConfirm(const QString &text, const QString &caption) override;
    void ShowErrorReport(const QString &text) override;

    QStringList messages;

private:
    TMessenger *previous = nullptr;
};
