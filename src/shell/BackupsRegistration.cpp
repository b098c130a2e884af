/*
 * Registers the backup menu commands and keeps the single list page. The commands open or refill
 * that page, run the archive and restore windows modally and open the backup folder. After an
 * archive is made the list page is shown; after a restore the host reloads menus and settings. The
 * store and document windows get the automatic backup check as their hook.
 */
#include "shell/BackupsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "documents/Document.h"
#include "interchange/AutoBackup.h"
#include "print/PrintPlan.h"
#include "shell/Backup.h"
#include "shell/BackupComplete.h"
#include "shell/BackupRestore.h"
#include "shell/Backups.h"
#include "store/Store.h"

#include <QApplication>
#include <QPointer>

namespace {

// A QPointer becomes null when the page is deleted, so the checks below never reach a destroyed
// page.
QPointer<TfrmBackups> backupsPage;

void AutoBackupCheck()
{
    // With no open database there is nothing to check.
    if (DB)
        TAutoBackup::Check(*DB);
}

} // namespace

void RegisterBackupsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miBackupsList"), [](TCommandHost &host) { ShowBackupsPage(host); });
    registry.Enable(QStringLiteral("miDBBackup"), [](TCommandHost &host) { CreateArchive(host, true, false); });
    registry.Enable(QStringLiteral("miFullBackup"), [](TCommandHost &host) { CreateArchive(host, false, true); });
    registry.Enable(QStringLiteral("miBackupRestore"), [](TCommandHost &host) { RestoreArchive(host, QString()); });
    registry.Enable(QStringLiteral("miBackupsFolder"), [](TCommandHost &) { TfrmBackups::OpenFolder(); });
    TfrmStore::AutoBackup = AutoBackupCheck;
    TfrmDocument::AutoBackup = AutoBackupCheck;
}

bool ShowBackupsPage(TCommandHost &host)
{
    // A page already shown is refilled instead of opening a second one.
    if (backupsPage && host.IsShown(backupsPage)) {
        backupsPage->Fill();
        return true;
    }
    auto *page = new TfrmBackups;
    TPageHooks hooks;
    hooks.reload = [page] { Guarded([page] { page->Fill(); }); };
    // The print hook does nothing, and the print actions are disabled below.
    hooks.print = [](TPrintCommand) {};
    if (!host.ShowPage(page, hooks))
        return false;
    backupsPage = page;
    for (TPrintCommand command :
         {TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal, TPrintCommand::PdfCopy})
        host.SetPrintActionEnabled(command, false);
    // The page is the context, so these connections end with it; host is captured by reference and
    // has to outlive the page.
    QObject::connect(page, &TfrmBackups::createArchive, page, [&host](bool full) {
        Guarded([&] { CreateArchive(host, !full, full); });
    });
    QObject::connect(page, &TfrmBackups::restoreArchive, page, [&host](const QString &archive) {
        Guarded([&] { RestoreArchive(host, archive); });
    });
    return true;
}

bool CreateArchive(TCommandHost &host, bool data, bool full)
{
    if (!DB)
        return false;
    QString sentence;
    {
        // The inner block destroys the archive window, waiting for its thread, before the message
        // window opens; the sentence is copied out first.
        TfrmBackup window(data, full, QApplication::activeWindow());
        if (window.exec() != QDialog::Accepted)
            return false;
        sentence = window.Sentence();
    }
    TfrmBackupComplete complete(sentence, QApplication::activeWindow());
    complete.exec();
    // After a successful archive the list page is shown, or refilled if already open.
    ShowBackupsPage(host);
    return true;
}

bool RestoreArchive(TCommandHost &host, const QString &archive)
{
    // A document being edited must not be left over data that is then replaced under it.
    if (!DB || !host.LeaveEditors())
        return false;
    TfrmBackupRestore window(archive, QApplication::activeWindow());
    const bool restored = window.exec() == QDialog::Accepted;
    // The company's options came from the archive too: the shown page and the home page load
    // again as after the settings.
    if (restored) {
        host.RefreshMenus();
        host.ApplySettings();
    } else if (backupsPage && host.IsShown(backupsPage)) {
        backupsPage->Fill();
    }
    return restored;
}
