#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>

// The program's log: one line per event, "date time > text", appended and closed at once,
// so the file can be read, copied or mailed at any moment. Failures to write are silent.
class TJFCLogFile
{
public:
    TJFCLogFile(bool timeStamp = false, bool deleteOnChangeName = true)
        : DeleteOnChangeName(deleteOnChangeName), TimeStamp(timeStamp)
    {
    }

    bool DeleteOnChangeName = true;
    QString PrefixText;
    bool TimeStamp = false;
    bool UserName = false;

    bool Enabled() const;
    void SetEnabled(bool enabled);

    QString FileName() const;
    // Creates the folder when missing (one level); with DeleteOnChangeName, empties an existing log.
    void SetFileName(const QString &fileName);

    // Appends one whole line; safe to call from several threads at once.
    void Write(const QString &text);
    QString LogText() const;

    static QString FormatLine(const QDateTime &when, const QString &text);

private:
    mutable QMutex mutex;
    bool enabled = true;
    QString fileName;
    QString lastText;
};

extern TJFCLogFile Log;

constexpr qint64 kLogRotateSize = 10485760;

// Moves a log larger than kLogRotateSize aside as "velmorantis_yyyy.MM.dd_hh.mm.ss.log";
// returns the new name, or an empty text when nothing was moved.
QString RotateLogIfLarge(const QString &logDir, const QDateTime &now);
