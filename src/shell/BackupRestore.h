#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QProgressBar;
class QPushButton;
class TBackupTask;
struct TPreparedRestore;

// "ВЪЗСТАНОВЯВАНЕ НА БАЗА ДАННИ": the archive is read and checked in the background; only a
// sound one replaces the open company's database, which stays as it was otherwise.
class TfrmBackupRestore : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBackupRestore(const QString &archive = QString(), QWidget *parent = nullptr);
    ~TfrmBackupRestore() override;

    bool IsWorking() const;
    void btnRestoreClick();

protected:
    void reject() override;

private:
    void Browse();
    void Finished(bool ok, const QString &errorClass, const QString &errorMessage);

    QLineEdit *edtFile;
    QPushButton *btnBrowse;
    QProgressBar *pbProgress;
    QPushButton *btnRestore;
    QPushButton *btnCancel;
    TBackupTask *task;
    std::shared_ptr<TPreparedRestore> prepared;
};
