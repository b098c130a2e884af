#pragma once

#include <QString>

#include <functional>

// The answers of a question that may also be dismissed without a choice.
enum class TAnswer { Yes, No, Cancel };

// How the program speaks to the user. Windows install the dialog boxes; tests and tools
// install their own, so plain code can ask questions without knowing about widgets.
class TMessenger
{
public:
    virtual ~TMessenger() = default;
    virtual void ShowMessage(const QString &text, const QString &caption) = 0;
    virtual bool AskConfirm(const QString &text, const QString &caption) = 0;
    virtual void ShowErrorReport(const QString &text) = 0;
    // A yes/no question that the user may also dismiss (Cancel, Escape, closing the box). A
    // messenger without such a box asks the yes/no question instead.
    virtual TAnswer AskYesNoCancel(const QString &text, const QString &caption)
    {
        return AskConfirm(text, caption) ? TAnswer::Yes : TAnswer::No;
    }
};

// Installs the messenger (not owned); nullptr restores the default, which writes to stderr
// and answers every question with "no".
void SetMessenger(TMessenger *messenger);
TMessenger *CurrentMessenger();

// A box is a window, which only the GUI thread may build: called from another thread, these
// run there while the caller waits for the answer.
void ShowSysMessage(const QString &text, const QString &caption = QString());
bool AskSysConfirm(const QString &text, const QString &caption = QString());
TAnswer AskSysYesNoCancel(const QString &text, const QString &caption = QString());
void ShowErrorReport(const QString &text);

// Runs call on the thread of the application object and waits until it is done; at once when
// called there or when there is no application object. That thread must not be waiting for the
// caller meanwhile.
void RunOnGuiThread(const std::function<void()> &call);

inline const QString kConfirmOperation =
    QStringLiteral("Сигурни ли сте, че желаете да изпълните тази операция?");
