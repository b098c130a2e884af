/*
 * Runs the online jobs for the rest of the program: each job gets its own QThread, its result goes
 * back through a finished handler on this object's thread, and the NAP company data is downloaded
 * and indexed as one such job. The lists threads and jobCancels hold the unfinished jobs and
 * shrink in that handler. The flag cancel, set only inside CancelAndWait, makes new and finishing
 * jobs skip their done. napRunning lets only one NAP download or index build run at a time.
 */
#include "online/OnlineJobs.h"

#include "app/JFCLogFile.h"
#include "online/NapIndex.h"
#include "online/OnlineServices.h"

#include <QCoreApplication>
#include <QFile>

TOnlineJobs &TOnlineJobs::Instance()
{
    // Created once and never deleted, so the reference stays valid while the program runs.
    static TOnlineJobs *jobs = new TOnlineJobs;
    return *jobs;
}

void TOnlineJobs::Start(std::function<void(const std::atomic_bool &cancel)> work, std::function<void()> done,
                        TJobCancel jobCancel)
{
    // During CancelAndWait the job starts already cancelled, so its work sees the flag at once.
    if (cancel.load())
        *jobCancel = true;
    QThread *thread = QThread::create([work, jobCancel] { work(*jobCancel); });
    threads.append(thread);
    jobCancels.append(jobCancel);
    // finished comes from the worker thread while this object is the receiver, so the handler is
    // queued to this object's thread and never runs beside the work.
    connect(thread, &QThread::finished, this, [this, thread, done, jobCancel] {
        threads.removeOne(thread);
        jobCancels.removeOne(jobCancel);
        thread->deleteLater();
        // Skipped while CancelAndWait runs, so no done is called during shutdown.
        if (!cancel.load())
            done();
    });
    thread->start();
}

void TOnlineJobs::StartNapUpdate(const QString &dataDir, bool force, TJobCancel cancel)
{
    // Without force, an existing data file is kept and only its index is checked.
    if (!force && QFile::exists(dataDir + QStringLiteral("nap_companies.txt"))) {
        EnsureNapIndex(dataDir + QStringLiteral("nap_companies.txt"));
        return;
    }
    RunNap(dataDir, true, cancel);
}

void TOnlineJobs::EnsureNapIndex(const QString &dataFile)
{
    if (napRunning.load() || !QFile::exists(dataFile) || NapIndexIsCurrent(dataFile))
        return;
    // The directory keeps its trailing slash: "/data/nap_companies.txt" gives "/data/". A path
    // with no "/" gives an empty directory.
    const QString dir = dataFile.left(dataFile.lastIndexOf(QLatin1Char('/')) + 1);
    RunNap(dir, false);
}

void TOnlineJobs::RunNap(const QString &dataDir, bool download, TJobCancel jobCancel)
{
    // exchange sets and tests in one step, so a second caller returns at once while a job runs.
    if (napRunning.exchange(true))
        return;
    const std::optional<QUrl> base = download ? ConfiguredServiceUrl() : std::nullopt;
    // Only a download needs the service address; building the index alone works without one.
    if (download && !base) {
        napRunning = false;
        return;
    }
    const TInstallationInfo info = CurrentInstallationInfo();
    // Shared because the worker writes them and the done handler reads them on the GUI side after
    // finished.
    auto message = std::make_shared<QString>();
    auto ok = std::make_shared<bool>(false);
    Start(
        [this, dataDir, download, base, info, message, ok](const std::atomic_bool &cancel) {
            const QString dataFile = dataDir + QStringLiteral("nap_companies.txt");
            if (download) {
                emit NapProgress(QStringLiteral("Изтегляне на данните за фирми от НАП ..."), 0);
                const TServiceOutcome got = DownloadNapCompanies(*base, info, dataDir, &cancel);
                // A cancelled download brings an empty message, so nothing is logged and
                // NapFinished gets an empty message.
                if (!got.ok) {
                    if (!got.message.isEmpty()) {
                        Log.Write(QStringLiteral("Данните за фирми от НАП не бяха изтеглени: %1").arg(got.message));
                        *message = QStringLiteral("Информацията за фирмите, регистрирани по ДДС в НАП, не можа да бъде "
                                                  "изтеглена. %1")
                                       .arg(got.message);
                    }
                    // Cleared inside the work, not in done, so the flag also drops when shutdown
                    // skips done.
                    napRunning = false;
                    return;
                }
            }
            const bool built = BuildNapIndex(
                dataFile,
                [this](int percent) {
                    emit NapProgress(QStringLiteral("Подготовка на данните за фирми от НАП: %1%").arg(percent), percent);
                },
                &cancel);
            *ok = built;
            // A cancelled build leaves the message empty, just like a cancelled download.
            if (!built && !cancel.load())
                *message = QStringLiteral("Индексът на данните за фирми от НАП не можа да бъде създаден; търсенето по "
                                          "ЕИК ще бъде по-бавно.");
            napRunning = false;
        },
        [this, message, ok] { emit NapFinished(*ok, *message); }, jobCancel ? jobCancel : NewJobCancel());
}

void TOnlineJobs::CancelAndWait()
{
    // Set first so the finished handlers delivered below skip their done.
    cancel = true;
    for (const TJobCancel &job : jobCancels)
        *job = true;
    for (QThread *thread : threads)
        thread->wait();
    // Their finished signals have not been handled yet; the threads go with them.
    QCoreApplication::sendPostedEvents(this);
    threads.clear();
    jobCancels.clear();
    // Reset so jobs started later run their done again.
    cancel = false;
}

int TOnlineJobs::Running() const
{
    // Counts jobs whose finished handler has not run yet.
    return int(threads.size());
}

bool NapUpdateRunning()
{
    return TOnlineJobs::Instance().NapUpdateRunning();
}
