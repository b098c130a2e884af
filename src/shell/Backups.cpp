/*
 * The backups list page. Fill gets the archives in the backup folder for the current company's EIK
 * from ListBackups and draws one row per archive, keeping the list in backups so a table row
 * number indexes it. Restore and delete act on Selected and are reached from the context menu, a
 * double click, a click on the file name, Enter and Delete. Restoring and creating archives are
 * not done here: the page emits restoreArchive or createArchive for the main window.
 */
#include "shell/Backups.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "interchange/BackupList.h"
#include "interchange/BackupNames.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

// The default creates the folder first, so opening it works even before any backup was made.
std::function<void()> TfrmBackups::OpenFolder = [] {
    QDir().mkpath(BackupFolder());
    QDesktopServices::openUrl(QUrl::fromLocalFile(BackupFolder()));
};

namespace {

// Background of every second row.
const QColor kOddRow(0xFF, 0xFF, 0xE1);
// Index of the file name column, which stretches, is drawn as a link and reacts to clicks.
constexpr int kFileColumn = 3;

} // namespace

TfrmBackups::TfrmBackups(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBackups"));
    setWindowTitle(QStringLiteral("Списък с архиви"));
    auto *title = new QLabel(QStringLiteral("<b>Списък с архиви</b>"), this);
    lvBackups = new QTableWidget(0, 5, this);
    lvBackups->setObjectName(QStringLiteral("lvBackups"));
    lvBackups->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Час"), QStringLiteral("Тип"),
                                          QStringLiteral("Име на файла"), QStringLiteral("Размер")});
    lvBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    lvBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvBackups->verticalHeader()->hide();
    lvBackups->horizontalHeader()->setSectionResizeMode(kFileColumn, QHeaderView::Stretch);
    lvBackups->setContextMenuPolicy(Qt::CustomContextMenu);
    // Needed so that cellEntered fires without a pressed button, which switches the cursor to a
    // hand over the name column.
    lvBackups->setMouseTracking(true);

    pmBackups = new QMenu(this);
    pmBackups->setObjectName(QStringLiteral("pmBackups"));
    miRestore = pmBackups->addAction(QStringLiteral("Възстановяване"), this, &TfrmBackups::RestoreSelected);
    miRestore->setObjectName(QStringLiteral("miRestore"));
    miDelete = pmBackups->addAction(QStringLiteral("Изтриване"), this, &TfrmBackups::DeleteSelected);
    miDelete->setObjectName(QStringLiteral("miDelete"));
    pmBackups->addSeparator();
    // false asks for a data archive and true for a full one; the registration turns this into data
    // = !full.
    pmBackups->addAction(QStringLiteral("Създаване на архив на данните"), this, [this] { emit createArchive(false); })
        ->setObjectName(QStringLiteral("miCreateData"));
    pmBackups->addAction(QStringLiteral("Създаване на архив на програмата"), this, [this] { emit createArchive(true); })
        ->setObjectName(QStringLiteral("miCreateFull"));
    pmBackups->addSeparator();
    pmBackups->addAction(QStringLiteral("Разлистване на архивите"), this, [] { OpenFolder(); })
        ->setObjectName(QStringLiteral("miOpenFolder"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lvBackups, 1);

    connect(lvBackups, &QWidget::customContextMenuRequested, this, &TfrmBackups::ShowMenu);
    connect(lvBackups, &QTableWidget::cellDoubleClicked, this, [this] { RestoreSelected(); });
    connect(lvBackups, &QTableWidget::cellClicked, this, &TfrmBackups::CellClicked);
    connect(lvBackups, &QTableWidget::cellEntered, this, [this](int, int column) {
        lvBackups->viewport()->setCursor(column == kFileColumn ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    Fill();
}

void TfrmBackups::Fill()
{
    const TMyCompany *company = CurrentCompany();
    // The list is replaced as a whole and the table is rebuilt from it, so rows and entries stay
    // in step.
    backups = ListBackups(BackupFolder(), company ? company->EIK : QString());
    // Setting zero rows first drops all old items, so no cell of the previous list survives.
    lvBackups->setRowCount(0);
    lvBackups->setRowCount(int(backups.size()));
    QFont link = lvBackups->font();
    link.setUnderline(true);
    for (int row = 0; row < backups.size(); ++row) {
        const TBackupObject &backup = backups[row];
        // Kind 0 is shown as the full type and any other value as the base type.
        const QStringList texts = {backup.DateText, backup.TimeText,
                                   backup.Kind == 0 ? QStringLiteral("цялостен") : QStringLiteral("базов"),
                                   backup.FileName, SizeText(backup.Size)};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            // Rows 1, 3, 5 and so on get the tinted background.
            if (row % 2 == 1)
                item->setBackground(kOddRow);
            if (column == kFileColumn) {
                item->setFont(link);
                item->setForeground(palette().link());
            }
            // Column 4 holds the size, aligned right.
            if (column == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lvBackups->setItem(row, column, item);
        }
    }
    lvBackups->resizeColumnsToContents();
    // Set again after resizing to contents, so the name column still takes the spare width.
    lvBackups->horizontalHeader()->setSectionResizeMode(kFileColumn, QHeaderView::Stretch);
    // The first row is selected so that keys and the menu work without a click first.
    if (!backups.isEmpty())
        SelectRow(0);
}

const TBackupObject *TfrmBackups::Selected() const
{
    const int row = lvBackups->currentRow();
    const QList<QTableWidgetItem *> selected = lvBackups->selectedItems();
    // A current cell with no selected row counts as nothing selected.
    if (row < 0 || row >= backups.size() || selected.isEmpty())
        return nullptr;
    // The pointer points into backups and is valid only until the next Fill.
    return &backups[row];
}

void TfrmBackups::SelectRow(int row)
{
    lvBackups->setCurrentCell(row, 0);
    lvBackups->selectRow(row);
}

void TfrmBackups::RestoreSelected()
{
    const TBackupObject *backup = Selected();
    if (!backup)
        return;
    // Full archives (Kind 0) are refused with a message; only other kinds are sent on.
    if (backup->Kind == 0) {
        ShowSysMessage(QStringLiteral("Този архив е цялостен и е предназначен за лесно пренасяне на програмата!"));
        return;
    }
    emit restoreArchive(BackupFolder() + backup->FileName);
}

void TfrmBackups::DeleteSelected()
{
    const TBackupObject *backup = Selected();
    // Nothing happens when nothing is selected or the user declines.
    if (!backup || !AskSysConfirm(QStringLiteral("Изтриване на архива „%1“?").arg(backup->FileName)))
        return;
    const QString path = BackupFolder() + backup->FileName;
    // A file that is already gone counts as deleted, and the list is refilled anyway.
    if (QFile::exists(path) && !QFile::remove(path)) {
        ShowSysMessage(QStringLiteral("Файлът %1 не може да бъде изтрит. Проверете дали не е отворен от друга "
                                      "програма и опитайте отново.")
                           .arg(path));
        return;
    }
    // Logged before Fill, because Fill replaces backups and the pointer would no longer be valid.
    Log.Write(QStringLiteral("Изтриване на архив ") + backup->FileName);
    // The row is kept before Fill and clamped afterwards: deleting row 4 of 5 leaves 4 rows and
    // selects row 3.
    const int row = lvBackups->currentRow();
    Fill();
    if (!backups.isEmpty())
        SelectRow(qMin(row, int(backups.size()) - 1));
}

void TfrmBackups::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        RestoreSelected();
    else if (event->key() == Qt::Key_Delete)
        DeleteSelected();
    else
        QWidget::keyPressEvent(event);
}

void TfrmBackups::ShowMenu(const QPoint &pos)
{
    const TBackupObject *backup = Selected();
    // Restore is offered only for Kind 1 and Delete for any selection; with nothing selected only
    // the create and folder entries remain.
    miRestore->setVisible(backup && backup->Kind == 1);
    miDelete->setVisible(backup != nullptr);
    pmBackups->popup(lvBackups->viewport()->mapToGlobal(pos));
}

// Restores only when the click lands in the name column of the current row.
void TfrmBackups::CellClicked(int row, int column)
{
    // The name is drawn as a link, and a click on it restores as the link promises.
    if (column == kFileColumn && row == lvBackups->currentRow())
        RestoreSelected();
}
