/*
 * Points the program's global paths, log, settings and company list into a temporary folder for
 * one test, and restores XDG_DATA_HOME when it ends. TScriptedMessenger registers itself when
 * built, records everything shown, and answers from queued lists. TFailingMessenger makes any
 * message or question fail the running test, and restores the messenger it replaced when
 * destroyed.
 */
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"

#include <QFile>
#include <QTest>

TTestEnvironment::TTestEnvironment()
{
    // The old value is saved for the destructor, and XDG_DATA_HOME is changed before the
    // directories below are computed.
    oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    AppDir = Root() + QStringLiteral("program/");
    LogDir = DefaultLogDir();
    DataDir = LogDir;
    DbDir = DataDir;
    Log.SetEnabled(true);
    Log.SetFileName(LogFilePath());
    SysSettings = TSystemSettings();
    // A single company whose file is kMainCompanyFile, the name TCompanyEnvironment uses in DbDir.
    // Index 0 selects it.
    Companies = {TMyCompany{QStringLiteral("Тест ООД"), QStringLiteral("121212123"), kMainCompanyFile}};
    CurrentCompanyIndex = 0;
    LocalDatabase = true;
}

TTestEnvironment::~TTestEnvironment()
{
    // Logging to the folder stops here, before the dir member is destroyed after this body.
    Log.SetFileName(QString());
    qputenv("XDG_DATA_HOME", oldDataHome);
}

QString TTestEnvironment::LogFilePath() const
{
    return LogDir + QStringLiteral("velmorantis.txt");
}

QStringList TTestEnvironment::LogLines() const
{
    QFile file(LogFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are skipped, and a log that cannot be opened gives an empty list.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

TScriptedMessenger::TScriptedMessenger()
{
    SetMessenger(this);
}

TScriptedMessenger::~TScriptedMessenger()
{
    // The messenger is reset to nullptr here, not to the one it replaced.
    SetMessenger(nullptr);
}

void TScriptedMessenger::ShowMessage(const QString &text, const QString &)
{
    messages.append(text);
}

bool TScriptedMessenger::AskConfirm(const QString &text, const QString &)
{
    questions.append(text);
    // Answers are used in order and then fall back to false. For example, answers {true} answers
    // the first question yes and every later one no.
    return answers.isEmpty() ? false : answers.takeFirst();
}

TAnswer TScriptedMessenger::AskYesNoCancel(const QString &text, const QString &caption)
{
    // With no choices queued, AskConfirm records the question and its true or false becomes Yes or
    // No. Otherwise the question is recorded here and the next choice is taken.
    if (choices.isEmpty())
        return AskConfirm(text, caption) ? TAnswer::Yes : TAnswer::No;
    questions.append(text);
    return choices.takeFirst();
}

void TScriptedMessenger::ShowErrorReport(const QString &text)
{
    errorReports.append(text);
}

TFailingMessenger::TFailingMessenger() : previous(CurrentMessenger())
{
    SetMessenger(this);
}

TFailingMessenger::~TFailingMessenger()
{
    SetMessenger(previous);
}

void TFailingMessenger::ShowMessage(const QString &text, const QString &)
{
    // qFail records the failure and returns, so the code under test keeps running.
    QTest::qFail(qPrintable(QStringLiteral("unexpected message: ") + text), __FILE__, __LINE__);
}

bool TFailingMessenger::AskConfirm(const QString &text, const QString &)
{
    QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
    // Answering true sends the caller down its "yes" path.
    return true;
}

void TFailingMessenger::ShowErrorReport(const QString &text)
{
    QTest::qFail(qPrintable(QStringLiteral("unexpected error report: ") + text), __FILE__, __LINE__);
}

TAnswer TFailingMessenger::AskYesNoCancel(const QString &text, const QString &caption)
{
    return AskConfirm(text, caption) ? TAnswer::Yes : TAnswer::No;
}
