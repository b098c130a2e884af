/*
 * Wires the program's online features to commands and hooks. Each job the user starts gets a fresh
 * cancel flag, shared by the job and a TfrmNetworkWait window. The job's callback finishes the
 * window through a QPointer, since the window may already be gone, and shows any message.
 * StartOnlineServices and StopOnlineServices install and remove the NAP index hook and the
 * background jobs. TVersionNotice is a single object that holds the newer version offered and
 * emits Changed when it changes.
 */
#include "shell/OnlineActions.h"

#include "app/AppPaths.h"
#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "documents/NapCompanies.h"
#include "online/OnlineCommands.h"
#include "online/OnlineJobs.h"
#include "payments/PaymentDocument.h"
#include "shell/NetworkWait.h"

#include <QApplication>
#include <QPointer>

namespace {

// Shows the outcome of a command the user started; nothing for an empty text.
void Tell(const QString &message)
{
    if (!message.isEmpty())
        ShowSysMessage(message);
}

} // namespace

void RegisterOnlineCommands(TCommandRegistry &registry)
{
    // Gives the miUpdate entry, registered by the main menu with no action, its run action.
    registry.Enable(QStringLiteral("miUpdate"), [](TCommandHost &) {
        const TJobCancel cancel = NewJobCancel();
        // A QPointer because Finish deletes the window later; the callback checks it before use.
        QPointer<TfrmNetworkWait> wait = TfrmNetworkWait::Start(QStringLiteral("Проверка за нова версия ..."), cancel);
        CheckForUpdate(
            qApp,
            [wait](const TVersionOutcome &outcome) {
                if (wait)
                    wait->Finish();
                // Only a newer version updates the notice, but any non-empty message is shown.
                if (outcome.answer == TVersionAnswer::Newer)
                    TVersionNotice::Instance().SetOffered(outcome.offered);
                Tell(outcome.message);
            },
            cancel);
    });
    // Lets the payment document window start the bank offices update without depending on this
    // file.
    TfrmPaymentDocument::OfficesUpdate = [] { RunBankOfficesUpdate(); };
}

void StartOnlineServices()
{
    // Set while the services run and cleared in StopOnlineServices.
    NapIndexMissing = [](const QString &path) { TOnlineJobs::Instance().EnsureNapIndex(path); };
    // The NAP update starts at launch only when the setting is exactly 1.
    if (SysSettings.auto_fill_client_info_from_nap == 1)
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
    TVersionNotice::Instance().Check();
}

void StopOnlineServices()
{
    // The hook is cleared first, then the running jobs are cancelled and awaited.
    NapIndexMissing = nullptr;
    TOnlineJobs::Instance().CancelAndWait();
}

void RunBankOfficesUpdate()
{
    // Without a database there is nothing to update and no window opens.
    if (!DB)
        return;
    const TJobCancel cancel = NewJobCancel();
    QPointer<TfrmNetworkWait> wait =
        TfrmNetworkWait::Start(QStringLiteral("Изтегляне на банковите клонове ..."), cancel);
    UpdateBankOffices(
        *DB, LocalDatabase, LogDir, qApp,
        [wait](const TServiceOutcome &outcome) {
            if (wait)
                wait->Finish();
            Tell(outcome.message);
        },
        cancel);
}

void RunNapRefresh()
{
    QString why;
    // When no usable service URL is configured, why holds the reason shown to the user.
    if (!ServiceBaseUrl(ReadSettingsFile().ReadString(kMainSection, kServiceUrlKey, QString()), &why)) {
        ShowSysMessage(why);
        return;
    }
    // Only one NAP update runs at a time; this refresh waits for none.
    if (NapUpdateRunning()) {
        ShowSysMessage(QStringLiteral("Информацията за фирмите, регистрирани по ДДС в НАП, се обновява в момента."));
        return;
    }
    const TJobCancel cancel = NewJobCancel();
    QPointer<TfrmNetworkWait> wait =
        TfrmNetworkWait::Start(QStringLiteral("Изтегляне на данните за фирми от НАП ..."), cancel);
    // Context object of both connections: deleting it when NapFinished arrives drops them, so
    // later NAP runs, such as the one at startup, do not reach this window.
    auto *once = new QObject(qApp);
    QObject::connect(&TOnlineJobs::Instance(), &TOnlineJobs::NapProgress, once, [wait](const QString &text, int) {
        if (wait)
            wait->SetText(text);
    });
    QObject::connect(&TOnlineJobs::Instance(), &TOnlineJobs::NapFinished, once,
                     [once, wait, cancel](bool ok, const QString &message) {
                         once->deleteLater();
                         if (wait)
                             wait->Finish();
                         // A cancelled run that failed reports the interruption; a cancelled run
                         // that still succeeded reports success.
                         if (cancel->load() && !ok)
                             Tell(QStringLiteral("Обновяването на данните за фирми от НАП е прекъснато."));
                         else
                             Tell(ok ? QStringLiteral("Информацията за фирмите регистрирани по ДДС в НАП е обновена!")
                                     : message);
                     });
    // The connections are made before the start, so no early signal is missed.
    TOnlineJobs::Instance().StartNapUpdate(DataDir, true, cancel);
}

TVersionNotice &TVersionNotice::Instance()
{
    // Allocated once and never deleted, so the notice stays valid until the program exits.
    static TVersionNotice *notice = new TVersionNotice;
    return *notice;
}

void TVersionNotice::Check()
{
    // The notice itself is the callback's context, and no wait window is shown for this background
    // check.
    CheckForUpdate(this, [this](const TVersionOutcome &outcome) {
        if (outcome.answer == TVersionAnswer::Newer)
            SetOffered(outcome.offered);
    });
}

void TVersionNotice::SetOffered(const QString &version)
{
    // Setting the same version again emits nothing, so Changed fires once per new version.
    if (offered == version)
        return;
    offered = version;
    emit Changed();
}
