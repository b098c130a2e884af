#pragma once

#include "app/Messages.h"

#include <QStringList>
#include <QTemporaryDir>

// A private home for one test: XDG_DATA_HOME, LogDir, DataDir and DbDir all inside a temporary
// folder, the log file named in it, and the company list reset.
class TTestEnvironment
{
public:
    TTestEnvironment();
    ~TTestEnvironment();

    QString Root() const { return dir.path() + QLatin1Char('/'); }
    QString LogFilePath() const;
    QStringList LogLines() const;

private:
    QTemporaryDir dir;
    QByteArray oldDataHome;
};

// Records what the program tells the user and answers its questions from a list (then "no").
// A question that may be dismissed takes its answer from choices, else from answers.
class TScriptedMessenger : public TMessenger
{
public:
    TScriptedMessenger();
    ~TScriptedMessenger() override;

    void ShowMessage(const QString &text, const QString &caption) override;
    bool AskConfirm(const QString &text, const QString &caption) override;
    void ShowErrorReport(const QString &text) override;
    TAnswer AskYesNoCancel(const QString &text, const QString &caption) override;

    QStringList messages;
    QStringList questions;
    QStringList errorReports;
    QList<bool> answers;
    QList<TAnswer> choices;
};

// For code that must not speak to the user (the domain routines): any question or message fails
// the running test and is answered "yes", so that the test goes on to show what else happened.
// Restores the messenger it replaced.
class TFailingMessenger : public TMessenger
{
public:
    TFailingMessenger();
    ~TFailingMessenger() override;

    void ShowMessage(const QString &text, const QString &caption) override;
    bool AskConfirm(const QString &text, const QString &caption) override;
    void ShowErrorReport(const QString &text) override;
    TAnswer AskYesNoCancel(const QString &text, const QString &caption) override;

private:
    TMessenger *previous = nullptr;
};
