/*
 * Installs itself as the current messenger when constructed and puts back the one it replaced when
 * destroyed, so instances must nest and be destroyed in reverse order.
 */
#include "cli/CliMessenger.h"

TRecordingMessenger::TRecordingMessenger() : previous(CurrentMessenger())
{
    SetMessenger(this);
}

TRecordingMessenger::~TRecordingMessenger()
{
    SetMessenger(previous);
}

void TRecordingMessenger::ShowMessage(const QString &text, const QString &)
{
    messages.append(text);
}

bool TRecordingMessenger::AskConfirm(const QString &text, const QString &)
{
    messages.append(text);
    return false;
}

void TRecordingMessenger::ShowErrorReport(const QString &text)
{
    previous->ShowErrorReport(text);
}
