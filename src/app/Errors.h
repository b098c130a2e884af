#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// Errors that reach the one application-wide handler. The class name is logged with the message.
class EVelError : public std::runtime_error
{
public:
    EVelError(const QString &className, const QString &message)
        : std::runtime_error(message.toStdString()), className(className), message(message)
    {
    }
    const QString &ClassName() const { return className; }
    const QString &Message() const { return message; }

private:
    QString className;
    QString message;
};

class EDatabaseError : public EVelError
{
public:
    explicit EDatabaseError(const QString &message) : EVelError(QStringLiteral("EDatabaseError"), message) {}
};

class EFileError : public EVelError
{
public:
    explicit EFileError(const QString &message) : EVelError(QStringLiteral("EFileError"), message) {}
};

// The text shown after "Възникна следната грешка: ", or nothing for errors that are only logged.
std::optional<QString> ErrorReportText(const QString &message, const QString &currentFileName);

// Logs the error (switching the log on for the rest of the run) and shows its report; from a
// worker thread it runs on the GUI thread while the worker waits.
void HandleError(const QString &className, const QString &message);

// Hands the exception being handled to HandleError; call it inside a catch block.
void HandleCurrentException();

// Runs an action that may fail, as every slot does: an error goes to the handler and the action
// is abandoned. Returns false when it failed.
template <typename Action>
bool Guarded(Action &&action)
{
    try {
        action();
        return true;
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}
