#pragma once

#include "domain/ExportSource.h"
#include "interchange/ExportFormat.h"

#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QUrl;
class TBackupTask;

// "ИЗВЛИЧАНЕ НА СПРАВКАТА ВЪВ ФАЙЛ": asks for the format and the file, writes what a list shows
// into it in the background and opens the file, its folder or nothing.
class TfrmMultiExport : public QDialog
{
    Q_OBJECT
public:
    TfrmMultiExport(const TExportSource &source, QWidget *parent = nullptr);
    ~TfrmMultiExport() override;

    // The format chosen in the combo.
    TExportFormat Format() const;
    // The name the save dialog proposes for the chosen format.
    QString ProposedFileName(const QDateTime &now = QDateTime::currentDateTime()) const;
    bool IsWorking() const;

    void btnExportClick();

    // The save dialog and the system's opener; tests put their own here.
    static std::function<QString(QWidget *parent, const QString &proposed, const QString &filter, int filterIndex)>
        SaveFileName;
    static std::function<bool(const QUrl &url)> OpenUrl;

protected:
    void reject() override;

private:
    void FormatChanged();
    std::array<QRadioButton *, 3> OpenChoices() const;
    void Finished(bool ok, const QString &errorClass, const QString &errorMessage);
    void SetWorking(bool working);

    TExportSource source;
    QString path;
    QComboBox *cbFormat;
    QRadioButton *rbOpenFile;
    QRadioButton *rbOpenFolder;
    QRadioButton *rbOpenNothing;
    QProgressBar *pbProgress;
    QPushButton *btnExport;
    QPushButton *btnCancel;
    TBackupTask *task;
};
