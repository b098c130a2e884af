/*
 * Settings for the program's log file, mailed and automatic database backups, and repair. Fill and
 * Write work against SysSettings. Write checks the backup directory, then writes only the changed
 * log, mail and directory keys, plus the backup flag each time, in one WriteSettingTexts call. Two
 * background helpers run outside the page's own steps: testTask builds a test archive and mails
 * it, reporting through finished to TestFinished, and logMail mails the log file. The destructor
 * waits for both. The test button is enabled only while the trimmed address passes
 * CheckEmailAddress.
 */
#include "shell/SettingsSecurityPage.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "domain/UtilsEmail.h"
#include "interchange/AutoBackup.h"
#include "interchange/SendAutoBackupThread.h"
#include "shell/BackupTask.h"
#include "shell/SupportMail.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Failures of the mail itself, told apart from those of the archive.
const QString kMailErrorClass = QStringLiteral("EMailError");

} // namespace

TSettingsSecurityPage::TSettingsSecurityPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSecurity"));

    // The double blanks are in the label the users know.
    cbLogFile = new QCheckBox(QStringLiteral("Записване на всички  процеси  във файл"), this);
    cbLogFile->setObjectName(QStringLiteral("cbLogFile"));
    auto *mailLabel =
        new QLabel(QStringLiteral("Е-mail адрес за изпращане на резервните копия на базата данни:"), this);
    mailLabel->setWordWrap(true);
    edtServiceMail = new QLineEdit(this);
    edtServiceMail->setObjectName(QStringLiteral("edtServiceMail"));
    edtServiceMail->setMaxLength(65);
    btnAutoBackupTest = new QPushButton(QStringLiteral("Тестово резервно копие"), this);
    btnAutoBackupTest->setObjectName(QStringLiteral("btnAutoBackupTest"));
    // Stays disabled until Fill or an edit of the address finds a valid address.
    btnAutoBackupTest->setEnabled(false);
    testTask = new TBackupTask(this);
    cbCreateDBAutoBackup =
        new QCheckBox(QStringLiteral("Автоматично запазване на копие на базата с данни в директория:"), this);
    cbCreateDBAutoBackup->setObjectName(QStringLiteral("cbCreateDBAutoBackup"));
    edtServiceDirectory = new QLineEdit(this);
    edtServiceDirectory->setObjectName(QStringLiteral("edtServiceDirectory"));
    btnServiceDirectory = new QPushButton(QStringLiteral("..."), this);
    btnServiceDirectory->setObjectName(QStringLiteral("btnServiceDirectory"));
    btnSendLog = new QPushButton(QStringLiteral("Изпращане за анализ"), this);
    btnSendLog->setObjectName(QStringLiteral("btnSendLog"));
    btnSendLog->setToolTip(QStringLiteral("Изпраща дневника на програмата на e-mail адреса на поддръжката."));
    logMail = new TSupportMail(this);
    btnRepear = new QPushButton(QStringLiteral("Поправка на базата    "), this);
    btnRepear->setObjectName(QStringLiteral("btnRepear"));
    cbDBRepair = new QCheckBox(QStringLiteral("Сервизно обслужване на базата с данни"), this);
    cbDBRepair->setObjectName(QStringLiteral("cbDBRepair"));
    // Fixed as checked and disabled; neither Fill nor Write reads it.
    cbDBRepair->setChecked(true);
    cbDBRepair->setEnabled(false);

    auto *layout = new QGridLayout(this);
    int row = 0;
    layout->addWidget(cbLogFile, row, 0, 1, 2);
    layout->addWidget(btnSendLog, row++, 2);
    layout->addWidget(mailLabel, row++, 0, 1, 3);
    layout->addWidget(edtServiceMail, row, 0, 1, 2);
    layout->addWidget(btnAutoBackupTest, row++, 2);
    layout->addWidget(cbCreateDBAutoBackup, row++, 0, 1, 3);
    layout->addWidget(edtServiceDirectory, row, 0, 1, 2);
    layout->addWidget(btnServiceDirectory, row++, 2);
    layout->addWidget(cbDBRepair, row, 0, 1, 2);
    layout->addWidget(btnRepear, row++, 2);
    // The empty last row takes the spare height, keeping the controls at the top.
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(0, 1);

    // The directory field and its button follow the backup checkbox.
    connect(cbCreateDBAutoBackup, &QCheckBox::toggled, edtServiceDirectory, &QWidget::setEnabled);
    connect(cbCreateDBAutoBackup, &QCheckBox::toggled, btnServiceDirectory, &QWidget::setEnabled);
    connect(btnServiceDirectory, &QPushButton::clicked, this, &TSettingsSecurityPage::ChooseDirectory);
    connect(btnRepear, &QPushButton::clicked, this, &TSettingsSecurityPage::RepairDatabases);
    connect(edtServiceMail, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A running test keeps the button disabled, even when the address is valid.
        btnAutoBackupTest->setEnabled(!testTask->IsRunning() && CheckEmailAddress(text.trimmed()));
    });
    connect(btnAutoBackupTest, &QPushButton::clicked, this, &TSettingsSecurityPage::TestAutoBackup);
    connect(testTask, &TBackupTask::finished, this, &TSettingsSecurityPage::TestFinished);
    connect(btnSendLog, &QPushButton::clicked, this, &TSettingsSecurityPage::SendLog);
    // Re-enables sending once the mail helper has finished, whatever the outcome.
    connect(logMail, &TSupportMail::finished, btnSendLog, [this] { btnSendLog->setEnabled(true); });
}

TSettingsSecurityPage::~TSettingsSecurityPage()
{
    // Waits for a running test and a running log mail to end before the page and its children are
    // destroyed.
    testTask->Wait();
    logMail->Wait();
}

QString TSettingsSecurityPage::Explanation() const
{
    return QStringLiteral("Дневник на работата на програмата, автоматични резервни копия на базата с данни и "
                          "нейната поправка.");
}

void TSettingsSecurityPage::Fill()
{
    cbLogFile->setChecked(SysSettings.log_file);
    edtServiceMail->setText(SysSettings.service_mail);
    // Enabled by the address alone; a test still running from before is not checked here.
    btnAutoBackupTest->setEnabled(CheckEmailAddress(SysSettings.service_mail.trimmed()));
    cbCreateDBAutoBackup->setChecked(SysSettings.create_db_auto_backup);
    edtServiceDirectory->setText(SysSettings.service_directory);
    edtServiceDirectory->setEnabled(SysSettings.create_db_auto_backup);
    btnServiceDirectory->setEnabled(SysSettings.create_db_auto_backup);
}

std::optional<TSettingsFailure> TSettingsSecurityPage::Write()
{
    const bool autoBackup = cbCreateDBAutoBackup->isChecked();
    // The directory is normalized before both the check and the comparison with the stored value.
    const QString directory = NormalizeDir(edtServiceDirectory->text().trimmed());
    // Checked only with automatic backup on; an unchecked box stores the directory as typed, even
    // when it is missing.
    if (autoBackup && (directory.isEmpty() || !QDir(directory).exists()))
        return TSettingsFailure{
            QStringLiteral("Моля въведете директория където ще се съраняват вашите автоматични архиви!"),
            edtServiceDirectory};

    QStringList keys;
    QStringList values;
    if (cbLogFile->isChecked() != SysSettings.log_file) {
        SysSettings.log_file = cbLogFile->isChecked();
        // Switching the log takes effect at once, not on restart.
        Log.SetEnabled(SysSettings.log_file);
        keys << QStringLiteral("log_file");
        values << (SysSettings.log_file ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (edtServiceMail->text() != SysSettings.service_mail) {
        SysSettings.service_mail = edtServiceMail->text();
        keys << QStringLiteral("service_mail");
        values << SysSettings.service_mail;
    }
    // Unlike the other keys, this flag is written on every successful Write.
    SysSettings.create_db_auto_backup = autoBackup;
    keys << QStringLiteral("create_db_auto_backup");
    values << (autoBackup ? QStringLiteral("1") : QStringLiteral("0"));
    if (directory != SysSettings.service_directory) {
        SysSettings.service_directory = directory;
        keys << QStringLiteral("service_directory");
        values << directory;
    }
    // One call with the keys and values paired by position; when nothing else changed, only
    // create_db_auto_backup is written.
    WriteSettingTexts(kMainSection, keys, values);
    return std::nullopt;
}

void TSettingsSecurityPage::ChooseDirectory()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, cbCreateDBAutoBackup->text(),
                                                             edtServiceDirectory->text());
    // A cancelled dialog returns an empty string and leaves the field as it was.
    if (!chosen.isEmpty())
        edtServiceDirectory->setText(NormalizeDir(chosen));
}

void TSettingsSecurityPage::RepairDatabases()
{
    // Without an open database there is nothing to repair.
    if (!DB)
        return;
    const bool repaired = Guarded([] { DB->Repair(); });
    if (!repaired)
        return;
    // Shows the success message only when Guarded reports the repair went through; the plural text
    // is used when more than one company is known.
    ShowSysMessage(Companies.size() > 1 ? QStringLiteral("Базите с данни бяха поправени успешно!")
                                        : QStringLiteral("Базата с данни беше поправена успешно!"));
}

void TSettingsSecurityPage::TestAutoBackup()
{
    const QString address = edtServiceMail->text().trimmed();
    // Quietly does nothing without a database, while a test runs, or for an invalid address.
    if (!DB || testTask->IsRunning() || !CheckEmailAddress(address))
        return;
    // A new address is stored at once, apart from Write, so the test and later backups use the
    // same address.
    if (address != SysSettings.service_mail) {
        SysSettings.service_mail = address;
        WriteSettingText(kMainSection, QStringLiteral("service_mail"), address);
    }
    const TAutoBackupJob job = TAutoBackup::JobFor(*DB, QDate::currentDate());
    // A missing mail server is reported before the cursor or the button changes, so nothing needs
    // undoing.
    if (const QString missing = MailServerMissingText(job.server); !missing.isEmpty()) {
        ShowSysMessage(missing);
        return;
    }
    // The button and the wait cursor are restored in TestFinished.
    btnAutoBackupTest->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Job and address are captured by value because the work runs after this method returns; the
    // progress callback is unused.
    testTask->Start([job, address](const std::function<void(double)> &) {
        // Today's automatic archive may already be kept under the same name: the test one is
        // made and removed elsewhere.
        QTemporaryDir folder;
        if (!folder.isValid())
            throw EFileError(QStringLiteral("Не може да бъде създадена временна папка за пробния архив."));
        TAutoBackupJob test = job;
        // Keeps the name of today's archive but places it in the temporary folder, which is
        // deleted when the task body ends.
        test.archivePath = folder.filePath(QFileInfo(job.archivePath).fileName());
        MakeDataArchive(test.source, test.archivePath);
        QString error;
        const bool sent = TSendAutoBackupThread::MailArchive(test, address, error);
        // The test archive is removed whether or not the mail went out, before any error is
        // thrown.
        QFile::remove(test.archivePath);
        if (!sent)
            throw EVelError(kMailErrorClass, error);
    });
}

void TSettingsSecurityPage::TestFinished(bool ok, const QString &errorClass, const QString &errorMessage)
{
    // The cursor is restored first, so every path through this method undoes the override from
    // TestAutoBackup.
    QApplication::restoreOverrideCursor();
    // Re-enabled by the current address, which may have been edited during the test.
    btnAutoBackupTest->setEnabled(CheckEmailAddress(edtServiceMail->text().trimmed()));
    // Mail failures are logged and shown as a plain message; any other failure goes to
    // HandleError.
    if (!ok && errorClass == kMailErrorClass) {
        Log.Write(QStringLiteral("Грешка при изпращане на e-mail: %1!").arg(errorMessage));
        ShowSysMessage(QStringLiteral("Грешка при изпращане на e-mail! ") + errorMessage);
        return;
    }
    if (!ok) {
        HandleError(errorClass, errorMessage);
        return;
    }
    ShowSysMessage(QStringLiteral("Моля проверете в пощата си дали архивът е получен благополучно!"));
}

void TSettingsSecurityPage::SendLog()
{
    // Ignored while a mail is on its way or when the helper reports it cannot send.
    if (logMail->IsRunning() || !logMail->CanSend())
        return;
    const QString logFile = Log.FileName();
    // No log file name, or no file on disk, means there is nothing to send.
    if (logFile.isEmpty() || !QFile::exists(logFile))
        return;
    TFileMail mail;
    // The subject carries the EIK of the current company, or nothing after the dash when there is
    // none.
    mail.subject = QStringLiteral("Log file - ") + (CurrentCompany() ? CurrentCompany()->EIK : QString());
    mail.body = QStringLiteral("Анализ на лог файл");
    mail.files = {logFile};
    // The button is disabled only when sending has started; the finished connection enables it
    // again.
    if (logMail->Send(mail, QStringLiteral("Файлът е изпратен успешно за анализ!")))
        btnSendLog->setEnabled(false);
}
