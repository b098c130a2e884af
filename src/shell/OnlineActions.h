#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TCommandRegistry;

// "Обновяване" of the settings menu: the version check, asynchronous.
void RegisterOnlineCommands(TCommandRegistry &registry);

// What the program starts once its main window is shown, and stops before it ends: the public
// company data (when auto-fill is on), its index, and the new-version notice.
void StartOnlineServices();
void StopOnlineServices();

// The bank offices update of the settings and the payment document editor; the wait cursor
// shows while it runs, its outcome in a message.
void RunBankOfficesUpdate();

// The refresh of the public company data: downloaded again, the old file kept until the new one
// is complete; the message comes when it is done.
void RunNapRefresh();

// The newest version the service offered in this run, for the notices panel; empty when none.
class TVersionNotice : public QObject
{
    Q_OBJECT
public:
    static TVersionNotice &Instance();

    QString Offered() const { return offered; }
    // The quiet check of the notices panel: no message, an error shows nothing.
    void Check();
    void SetOffered(const QString &version);

signals:
    void Changed();

private:
    QString offered;
};
