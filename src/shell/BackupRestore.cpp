/*
 * Restores the open company's data from an archive. The user picks a file, confirms and passes a
 * check that the company is free; then PrepareRestore reads the file on the task's thread into a
 * TPreparedRestore shared with this window. Only when the task reports success does Finished call
 * ApplyRestore with DB on the GUI thread. While the work runs every control is disabled and reject
 * refuses to close; the destructor waits for the thread.
 */
#include "shell/BackupRestore.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "interchange/BackupNames.h"
#include "interchange/RestoreArchive.h"
#include "shell/BackupTask.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBackupRestore::TfrmBackupRestore(const QString &archive, QWidget *parent)
    : QDialog(parent), task(new TBackupTask(this))
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(QStringLiteral("ВЪЗСТАНОВЯВАНЕ НА БАЗА ДАННИ"));
    auto *warning = new QLabel(QStringLiteral("<b>Внимание:</b>"), this);
    auto *text = new QLabel(
        QStringLiteral("Възстановяването на архив ще изтрие записите на текущата работна база данни! Това действие е "
                       "необратимо! Моля, преди възстановяване на архив, създайте резервно копие на текущата работна "
                       "база данни от меню “Архиви”..."),
        this);
    text->setWordWrap(true);
    auto *fileLabel = new QLabel(QStringLiteral("Избор на архивирана база:"), this);
    // Starts with the path given by the caller, for example from the backups list, or empty.
    edtFile = new QLineEdit(archive, this);
    edtFile->setObjectName(QStringLiteral("edtFile"));
    fileLabel->setBuddy(edtFile);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setVisible(false);
    btnRestore = new QPushButton(QStringLiteral("Възстановяване"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *file = new QHBoxLayout;
    file->addWidget(edtFile, 1);
    file->addWidget(btnBrowse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addWidget(fileLabel);
    layout->addLayout(file);
    layout->addWidget(pbProgress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 240);

    connect(btnBrowse, &QPushButton::clicked, this, &TfrmBackupRestore::Browse);
    connect(btnRestore, &QPushButton::clicked, this, &TfrmBackupRestore::btnRestoreClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBackupRestore::reject);
    connect(task, &TBackupTask::progress, pbProgress, &QProgressBar::setValue);
    connect(task, &TBackupTask::finished, this, &TfrmBackupRestore::Finished);
}

TfrmBackupRestore::~TfrmBackupRestore()
{
    task->Wait();
}

bool TfrmBackupRestore::IsWorking() const
{
    return task->IsRunning();
}

void TfrmBackupRestore::reject()
{
    if (!task->IsRunning())
        QDialog::reject();
}

void TfrmBackupRestore::Browse()
{
    // Creates the folder so the file dialog can open in it even before any backup exists; the
    // result of mkpath is not checked.
    QDir().mkpath(BackupFolder());
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Избор на архивирана база"),
                                                        BackupFolder(), QStringLiteral("Архиви (*.zip);;Всички файлове (*)"));
    // Cancelling the file dialog returns an empty string and leaves the current text as it was.
    if (!chosen.isEmpty())
        edtFile->setText(chosen);
}

void TfrmBackupRestore::btnRestoreClick()
{
    if (task->IsRunning() || !DB)
        return;
    const QString path = edtFile->text().trimmed();
    // An empty path, a directory or a missing file is refused before any question is asked.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowSysMessage(QStringLiteral("Моля изберете съществуващ файл!"));
        return;
    }
    const TMyCompany *company = CurrentCompany();
    // The confirmation names the current company when it has a non-empty name, otherwise the name
    // from CompanyProfile.
    const QString name = company && !company->Name.isEmpty() ? company->Name : CompanyProfile.name;
    if (!AskSysConfirm(QStringLiteral("Замяна на данните на фирмата „%1“ с тези от архива „%2“? Сегашните данни на "
                                      "фирмата ще бъдат изтрити.")
                           .arg(name, QFileInfo(path).fileName())))
        return;
    bool free = false;
    // When Guarded reports a failure, nothing is started.
    if (!Guarded([&] { free = CompanyFreeForRestore(*DB); }))
        return;
    if (!free) {
        ShowSysMessage(CompanyInUseMessage());
        return;
    }
    const TBackupSource source = BackupSourceOf(*DB);
    // A fresh holder for each run; the lambda keeps its own copy of the shared_ptr, so the object
    // stays alive for the thread whatever happens to prepared.
    prepared = std::make_shared<TPreparedRestore>();
    const auto result = prepared;
    edtFile->setEnabled(false);
    btnBrowse->setEnabled(false);
    btnRestore->setEnabled(false);
    // Cancel is disabled as well, and reject refuses too, so the window cannot close during
    // preparation.
    btnCancel->setEnabled(false);
    pbProgress->setValue(0);
    pbProgress->setVisible(true);
    // The thread receives only the source, the path and the progress callback; DB itself is used
    // only in Finished, through ApplyRestore.
    task->Start([=](const std::function<void(double)> &progress) { *result = PrepareRestore(source, path, progress); });
}

// The error class is ignored here: a failed preparation only shows its message, and the database
// was not yet touched.
void TfrmBackupRestore::Finished(bool ok, const QString &, const QString &errorMessage)
{
    pbProgress->setVisible(false);
    edtFile->setEnabled(true);
    btnBrowse->setEnabled(true);
    btnRestore->setEnabled(true);
    btnCancel->setEnabled(true);
    if (!ok) {
        ShowSysMessage(errorMessage);
        return;
    }
    QString failure;
    // ApplyRestore runs on the GUI thread; an EVelError becomes a logged and shown message, while
    // other exceptions are not caught here.
    try {
        ApplyRestore(*DB, *prepared);
    } catch (const EVelError &e) {
        failure = e.Message();
    }
    if (!failure.isEmpty()) {
        Log.Write(failure);
        ShowSysMessage(QStringLiteral("Възникна грешка при възстановяване от архив! %1").arg(failure));
        return;
    }
    // The edit was disabled during the work, so this is the path that was restored.
    Log.Write(QStringLiteral("Възстановена база данни от архив ") + edtFile->text());
    ShowSysMessage(QStringLiteral("Процесът по възстановяване на предварително архивирана база данни завърши успешно! "
                                  "За да продължите работата си с програмата, с току що възстановения архив, "
                                  "натиснете бутона “ОК”."));
    accept();
}
