/*
 * Keeps the installed messenger, falling back to a console messenger that answers nothing. Each
 * Sys wrapper passes its messenger call through RunOnGuiThread. The lambdas capture locals by
 * reference, which holds only because RunOnGuiThread returns after the call is done.
 */
#include "app/Messages.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

class TConsoleMessenger : public TMessenger
{
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    bool AskConfirm(const QString &text, const QString &) override
    {
        // The console cannot ask, so the question is printed with the answer it gives, and false
        // is returned.
        std::fprintf(stderr, "%s (не)\n", text.toUtf8().constData());
        return false;
    }
    // Nobody can answer here: dismissed, so that nothing is dropped.
    TAnswer AskYesNoCancel(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "%s (отказ)\n", text.toUtf8().constData());
        return TAnswer::Cancel;
    }
    void ShowErrorReport(const QString &text) override
    {
        std::fprintf(stderr, "Възникна следната грешка: %s\n", text.toUtf8().constData());
    }
};

TConsoleMessenger consoleMessenger;
// Not owned: the installed messenger must outlive every call made while it is installed.
TMessenger *installed = nullptr;

} // namespace

void SetMessenger(TMessenger *messenger)
{
    installed = messenger;
}

TMessenger *CurrentMessenger()
{
    return installed ? installed : &consoleMessenger;
}

void RunOnGuiThread(const std::function<void()> &call)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to post to, so the call runs on the
    // caller's thread. BlockingQueuedConnection makes the caller wait until the GUI thread has run
    // the call.
    if (!app || QThread::currentThread() == app->thread())
        call();
    else
        QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection);
}

void ShowSysMessage(const QString &text, const QString &caption)
{
    RunOnGuiThread([&] { CurrentMessenger()->ShowMessage(text, caption); });
}

bool AskSysConfirm(const QString &text, const QString &caption)
{
    bool answer = false;
    RunOnGuiThread([&] { answer = CurrentMessenger()->AskConfirm(text, caption); });
    return answer;
}

TAnswer AskSysYesNoCancel(const QString &text, const QString &caption)
{
    TAnswer answer = TAnswer::Cancel;
    RunOnGuiThread([&] { answer = CurrentMessenger()->AskYesNoCancel(text, caption); });
    return answer;
}

void ShowErrorReport(const QString &text)
{
    RunOnGuiThread([&] { CurrentMessenger()->ShowErrorReport(text); });
}
