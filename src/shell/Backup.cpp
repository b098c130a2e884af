/*
 * Builds the archive window, in which two check boxes choose a data archive, a full archive or
 * both, and the archive button hands the chosen work to a TBackupTask on another thread. The
 * task's progress drives the bar. When its finished signal arrives, Finished turns the controls
 * back on and then either passes the error to HandleError or logs the sentence prepared at the
 * start and closes with OK. While the task runs, reject, UpdateButton and btnBackupClick all
 * refuse a second start or a close, and the destructor waits for the thread.
 */
#include "shell/Backup.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/DB.h"
#include "interchange/BackupArchive.h"
#include "interchange/BackupNames.h"
#include "shell/BackupTask.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The task has this window as parent, so Qt deletes it with the window, after the destructor body
// below has waited.
TfrmBackup::TfrmBackup(bool data, bool full, QWidget *parent) : QDialog(parent), task(new TBackupTask(this))
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("СЪЗДАВАНЕ НА АРХИВ"));
    auto *text = new QLabel(QStringLiteral("Изберете типа на архива, който желаете да създадете (базов или цялостен), "
                                           "след което потвърдете избора си с натискането на бутона “Архивиране”."),
                            this);
    text->setWordWrap(true);
    cbDataBackup = new QCheckBox(QStringLiteral("Архивиране само на работната база данни"), this);
    cbDataBackup->setObjectName(QStringLiteral("cbDataBackup"));
    cbDataBackup->setChecked(data);
    cbFullBackup = new QCheckBox(QStringLiteral("Архивиране на програмата и базата данни"), this);
    cbFullBackup->setObjectName(QStringLiteral("cbFullBackup"));
    cbFullBackup->setChecked(full);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setVisible(false);
    btnBackup = new QPushButton(QStringLiteral("Архивиране"), this);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnBackup->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnBackup);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addWidget(cbDataBackup);
    layout->addWidget(cbFullBackup);
    layout->addWidget(pbProgress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 220);

    connect(cbDataBackup, &QCheckBox::toggled, this, &TfrmBackup::UpdateButton);
    connect(cbFullBackup, &QCheckBox::toggled, this, &TfrmBackup::UpdateButton);
    connect(btnBackup, &QPushButton::clicked, this, &TfrmBackup::btnBackupClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBackup::reject);
    connect(task, &TBackupTask::progress, pbProgress, &QProgressBar::setValue);
    connect(task, &TBackupTask::finished, this, &TfrmBackup::Finished);
    // Sets the button from the flags passed in: with both false it starts disabled until a box is
    // ticked.
    UpdateButton();
}

TfrmBackup::~TfrmBackup()
{
    // Blocks until any archive work still running has ended, before the widgets and the task are
    // torn down.
    task->Wait();
}

bool TfrmBackup::IsWorking() const
{
    return task->IsRunning();
}

void TfrmBackup::UpdateButton()
{
    // Enabled only while idle and with at least one box ticked: data only, full only or both all
    // enable it, neither does not.
    btnBackup->setEnabled(!task->IsRunning() && (cbDataBackup->isChecked() || cbFullBackup->isChecked()));
}

void TfrmBackup::reject()
{
    // The archive being written would be left half done.
    if (!task->IsRunning())
        QDialog::reject();
}

void TfrmBackup::btnBackupClick()
{
    // A click while running, or with no open database, does nothing.
    if (task->IsRunning() || !DB)
        return;
    const bool data = cbDataBackup->isChecked(), full = cbFullBackup->isChecked();
    if (!data && !full)
        return;
    const QString folder = BackupFolder();
    // mkpath also returns true when the folder already exists, so only a real failure stops here.
    if (!QDir().mkpath(folder)) {
        ShowSysMessage(QStringLiteral("Директория ") + DataDir + QStringLiteral("backup") +
                       QStringLiteral(" не може да бъде създадена!"));
        return;
    }
    // One timestamp serves both names, so the two archives of one run carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    const TMyCompany *company = CurrentCompany();
    // With no current company the data archive name is built from an empty EIK.
    const QString dataName = DataArchiveName(company ? company->EIK : QString(), now);
    const QString fullName = FullArchiveName(now);
    // The sentence is built before the work starts and is kept for Finished to log and for
    // Sentence() to return.
    if (data && full)
        sentence = QStringLiteral("Вашите архиви ") + dataName + QStringLiteral(" и ") + fullName +
                   QStringLiteral(" са записани");
    else
        sentence = QStringLiteral("Вашият архив ") + (data ? dataName : fullName) + QStringLiteral(" е записан");
    // The source is read from DB here on the GUI thread; the lambda takes it by value together
    // with the folder, names and flags.
    const TBackupSource source = BackupSourceOf(*DB);
    cbDataBackup->setEnabled(false);
    cbFullBackup->setEnabled(false);
    pbProgress->setValue(0);
    pbProgress->setVisible(true);
    btnCancel->setEnabled(false);
    // With both archives each gets half the bar: the data archive maps 0..1 to 0..0.5 and the full
    // one to 0.5..1, so full at 0.4 reports 0.7, shown as 70. An exception from MakeDataArchive
    // ends the lambda, so the full archive is then not made.
    task->Start([=](const std::function<void(double)> &progress) {
        if (data)
            MakeDataArchive(source, folder + dataName, [&](double done) { progress(full ? done / 2 : done); });
        if (full)
            MakeFullArchive(folder + fullName, [&](double done) { progress(data ? 0.5 + done / 2 : done); });
    });
    UpdateButton();
}

void TfrmBackup::Finished(bool ok, const QString &errorClass, const QString &errorMessage)
{
    pbProgress->setVisible(false);
    cbDataBackup->setEnabled(true);
    cbFullBackup->setEnabled(true);
    btnCancel->setEnabled(true);
    UpdateButton();
    if (!ok) {
        // Cleared so that Sentence() never names archives that were not written.
        sentence.clear();
        HandleError(errorClass, errorMessage);
        return;
    }
    // The log is written before accept; the caller reads Sentence() after exec returns.
    Log.Write(sentence);
    accept();
}
