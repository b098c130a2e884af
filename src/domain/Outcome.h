#pragma once

#include <QString>

// What a domain routine did: done, or refused with the message for the user. The routine
// never shows the message itself; the window shows it, the command line prints it.
struct TOutcome
{
    bool Ok = true;
    QString Message;

    static TOutcome Done() { return TOutcome(); }
    static TOutcome Failed(const QString &message) { return TOutcome{false, message}; }
    explicit operator bool() const { return Ok; }
};
