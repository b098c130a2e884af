#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TBackupTask;

// "СЪЗДАВАНЕ НА АРХИВ": a data archive of the open company, a full archive, or both, made in the
// background while a progress bar runs. On success the window closes with OK and Sentence()
// tells what was written.
class TfrmBackup : public QDialog
{
    Q_OBJECT
public:
    TfrmBackup(bool data, bool full, QWidget *parent = nullptr);
    ~TfrmBackup() override;

    const QString &Sentence() const { return sentence; }
    bool IsWorking() const;

    void btnBackupClick();

protected:
    void reject() override;

private:
    void UpdateButton();
    void Finished(bool ok, const QString &errorClass, const QString &errorMessage);

    QCheckBox *cbDataBackup;
    QCheckBox *cbFullBackup;
    QProgressBar *pbProgress;
    QPushButton *btnBackup;
    QPushButton *btnCancel;
    TBackupTask *task;
    QString sentence;
};
