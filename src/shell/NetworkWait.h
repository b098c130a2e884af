#pragma once

#include "online/OnlineJobs.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// What the user sees while the program waits on the network: what it does, a moving bar and
// "Отказ", which ends the job's transfer. The window is modal to its parent without a loop of
// its own and goes away with Finish, when the job's outcome has come.
class TfrmNetworkWait : public QDialog
{
    Q_OBJECT
public:
    TfrmNetworkWait(const QString &text, TJobCancel cancel, QWidget *parent = nullptr);

    // Opens a window for the job over the active window; Finish deletes it.
    static TfrmNetworkWait *Start(const QString &text, TJobCancel cancel);

    void SetText(const QString &text);
    void Finish();

protected:
    void reject() override;

private:
    void Cancel();

    TJobCancel cancel;
    QLabel *lblText = nullptr;
    QProgressBar *pbWait = nullptr;
    QPushButton *btnCancel = nullptr;
};
