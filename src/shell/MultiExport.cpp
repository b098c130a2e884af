/*
 * Dialog that writes the data of an export source into a file on a background task. The combo
 * lists only the formats FormatFits allows for the source, and the radio buttons pick what opens
 * afterwards, stored as an index under kOpenKey. btnExportClick asks for a file, takes the format
 * from the typed name, remembers the folder and the open choice, confirms an overwrite, prepares
 * the export with the database, then hands only the write step to TBackupTask. The task's progress
 * drives the bar and its finished signal reaches Finished. SaveFileName and OpenUrl are
 * replaceable static functions, and the dialog cannot be closed or destroyed while the task runs.
 */
#include "shell/MultiExport.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "interchange/Export.h"
#include "shell/BackupTask.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

// filterIndex counts from 1: index 1 preselects the first ";;"-separated filter. An index out of
// range gives an empty selection.
std::function<QString(QWidget *, const QString &, const QString &, int)> TfrmMultiExport::SaveFileName =
    [](QWidget *parent, const QString &proposed, const QString &filter, int filterIndex) {
        const QStringList filters = filter.split(QStringLiteral(";;"));
        QString selected = filters.value(filterIndex - 1);
        // Overwriting is not confirmed here because btnExportClick asks itself, after the typed
        // name may have changed the format.
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Запис във файл"), proposed, filter, &selected,
                                            QFileDialog::DontConfirmOverwrite);
    };

std::function<bool(const QUrl &)> TfrmMultiExport::OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

namespace {

// What the window opens after the export, as the index of its choice.
const QString kOpenKey = QStringLiteral("export_open");

// Uses the remembered export folder, or DataDir when none is set. The result always ends in a
// slash: "/data" becomes "/data/".
QString ExportFolder()
{
    QString folder = SysSettings.export_folder.isEmpty() ? DataDir : SysSettings.export_folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TfrmMultiExport::TfrmMultiExport(const TExportSource &source, QWidget *parent)
    : QDialog(parent), source(source), task(new TBackupTask(this))
{
    setObjectName(QStringLiteral("frmMultiExport"));
    setWindowTitle(QStringLiteral("ИЗВЛИЧАНЕ НА СПРАВКАТА ВЪВ ФАЙЛ"));

    cbFormat = new QComboBox(this);
    cbFormat->setObjectName(QStringLiteral("cbFormat"));
    const QStringList names = ExportFormatNames();
    // Each item's data holds the enum value, so Format() reads the format back whatever the item's
    // position in the combo.
    for (int i = 0; i < kExportFormatCount; ++i) {
        if (FormatFits(source.kind, TExportFormat(i), SysSettings.export_documents_zip))
            cbFormat->addItem(names[i], i);
    }
    const int zip = cbFormat->findData(int(TExportFormat::DocumentsZip));
    // Prefers DocumentsZip when it is offered, else Xlsx. If neither is listed, findData gives -1,
    // nothing is selected and Format() reads the empty data as 0.
    cbFormat->setCurrentIndex(zip >= 0 ? zip : cbFormat->findData(int(TExportFormat::Xlsx)));

    auto *openBox = new QGroupBox(QStringLiteral("След извличането отвори:"), this);
    rbOpenFile = new QRadioButton(QStringLiteral("файла"), openBox);
    rbOpenFile->setObjectName(QStringLiteral("rbOpenFile"));
    rbOpenFolder = new QRadioButton(QStringLiteral("папката"), openBox);
    rbOpenFolder->setObjectName(QStringLiteral("rbOpenFolder"));
    rbOpenNothing = new QRadioButton(QStringLiteral("не отваряй нищо"), openBox);
    rbOpenNothing->setObjectName(QStringLiteral("rbOpenNothing"));
    // A stored value outside 0 to 2 falls back to 0, the file choice.
    const qint64 open = ReadSettingsFile().ReadInteger(kMainSection, kOpenKey, 0);
    OpenChoices()[open >= 0 && open <= 2 ? open : 0]->setChecked(true);
    auto *openLayout = new QHBoxLayout(openBox);
    openLayout->addWidget(rbOpenFile);
    openLayout->addWidget(rbOpenFolder);
    openLayout->addWidget(rbOpenNothing);
    openLayout->addStretch(1);

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setVisible(false);
    btnExport = new QPushButton(QStringLiteral("Извличане"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("Файлов формат:"), this));
    formatRow->addWidget(cbFormat, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formatRow);
    layout->addWidget(openBox);
    layout->addWidget(pbProgress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 200);

    // Connected before the call at the end of the constructor, which applies the rule of the
    // initial format.
    connect(cbFormat, &QComboBox::currentIndexChanged, this, &TfrmMultiExport::FormatChanged);
    connect(btnExport, &QPushButton::clicked, this, [this] { Guarded([this] { btnExportClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMultiExport::reject);
    // The task reports progress as 0 to 100, the range of the bar.
    connect(task, &TBackupTask::progress, pbProgress, &QProgressBar::setValue);
    connect(task, &TBackupTask::finished, this, &TfrmMultiExport::Finished);
    FormatChanged();
}

// Blocks until a running write ends, before the task, a child of the dialog, is destroyed with it.
TfrmMultiExport::~TfrmMultiExport()
{
    task->Wait();
}

std::array<QRadioButton *, 3> TfrmMultiExport::OpenChoices() const
{
    // In the order of the setting kOpenKey.
    return {rbOpenFile, rbOpenFolder, rbOpenNothing};
}

TExportFormat TfrmMultiExport::Format() const
{
    return TExportFormat(cbFormat->currentData().toInt());
}

QString TfrmMultiExport::ProposedFileName(const QDateTime &now) const
{
    return DefaultExportFileName(ExportFolder(), source.kind, Format(), source.docType, now);
}

bool TfrmMultiExport::IsWorking() const
{
    return task->IsRunning();
}

// Keeps the choice valid for archives: "open file" moves to "open folder" and is disabled until
// another format is chosen.
void TfrmMultiExport::FormatChanged()
{
    // Several workbooks in one archive: there is no single file to open.
    const bool archive = Format() == TExportFormat::DocumentsZip;
    if (archive && rbOpenFile->isChecked())
        rbOpenFolder->setChecked(true);
    rbOpenFile->setEnabled(!archive);
}

// Escape and the window's close button also come here, so closing is ignored while the file is
// being written.
void TfrmMultiExport::reject()
{
    // The file being written would be left behind half done.
    if (!task->IsRunning())
        QDialog::reject();
}

// The bar restarts at 0 both when work begins and when it ends.
void TfrmMultiExport::SetWorking(bool working)
{
    pbProgress->setValue(0);
    pbProgress->setVisible(working);
    cbFormat->setEnabled(!working);
    btnExport->setEnabled(!working);
    btnCancel->setEnabled(!working);
}

void TfrmMultiExport::btnExportClick()
{
    // A second click during a run and a missing database both do nothing.
    if (task->IsRunning() || !DB)
        return;
    // ExportFilterIndex gives the 1-based filter index that SaveFileName expects.
    const QString chosen = SaveFileName(this, ProposedFileName(), ExportFileFilter(), ExportFilterIndex(Format()));
    if (chosen.isEmpty())
        return;
    // The name typed says which workbook it is: the file is written as its name says.
    const TExportFile typed = ExportFileFor(chosen, Format());
    // The format taken from the typed name may differ from the combo's, and the combo is moved to
    // match.
    const TExportFormat format = typed.format;
    cbFormat->setCurrentIndex(cbFormat->findData(int(format)));
    const QFileInfo file(typed.path);
    // The next ProposedFileName starts from this folder.
    SysSettings.export_folder = file.absolutePath() + QLatin1Char('/');
    WriteSettingText(QStringLiteral("main"), QStringLiteral("export_folder"), SysSettings.export_folder);
    const auto choices = OpenChoices();
    // The index stored is the position in OpenChoices, the order kOpenKey uses.
    for (int i = 0; i < int(choices.size()); ++i) {
        if (choices[i]->isChecked())
            WriteSettingInteger(kMainSection, kOpenKey, i);
    }
    // The old file is replaced only once the new one is complete.
    if (file.exists() && !AskSysConfirm(QStringLiteral("Този файл съществува. Желаете ли да бъде презаписан?")))
        return;

    // Preparation runs here with the database; only the returned write step runs on the task.
    const TPreparedExport prepared = PrepareExport(*DB, source, format);
    if (!prepared.error.isEmpty()) {
        ShowSysMessage(prepared.error);
        return;
    }
    path = file.absoluteFilePath();
    SetWorking(true);
    // Copies of the write step and path go into the job, so it reads no dialog members while
    // running.
    const auto write = prepared.write;
    const QString target = path;
    task->Start([write, target](const std::function<void(double)> &progress) { write(target, progress); });
}

// On failure the error is logged and shown and the dialog stays open, so the user can try again.
void TfrmMultiExport::Finished(bool ok, const QString &errorClass, const QString &errorMessage)
{
    SetWorking(false);
    if (!ok) {
        Log.Write(QStringLiteral("Неуспешно извличане във файл ") + path + QStringLiteral(": ") + errorClass
                  + QStringLiteral(" ") + errorMessage);
        ShowSysMessage(QStringLiteral("Експортът не може да бъде осъществен! ") + errorMessage);
        return;
    }
    Log.Write(QStringLiteral("Извличане на справка във файл ") + path);
    // The open choice is read when the export ends, not when it started.
    if (rbOpenNothing->isChecked())
        ShowSysMessage(QStringLiteral("Извличането приключи успешно!"));
    else if (rbOpenFolder->isChecked())
        OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    else
        OpenUrl(QUrl::fromLocalFile(path));
    // Closes only after success, once the file or folder has been handed to OpenUrl.
    accept();
}
