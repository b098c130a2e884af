#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// A job's own cancel, for the user's "Отказ": its transfer ends and its done still runs, with
// what the cancelled work returned.
using TJobCancel = std::shared_ptr<std::atomic_bool>;
inline TJobCancel NewJobCancel()
{
    return std::make_shared<std::atomic_bool>(false);
}

// The workers of the online services. Each job runs on a thread of its own and hands its result
// to the GUI thread; closing the program cancels the transfers and waits for them.
class TOnlineJobs : public QObject
{
    Q_OBJECT
public:
    static TOnlineJobs &Instance();

    // work runs on a worker with the cancel flag; done runs on the GUI thread with its result,
    // unless context is gone by then. cancel, when given, is the job's own.
    template <typename T>
    void Run(QObject *context, std::function<T(const std::atomic_bool &cancel)> work,
             std::function<void(const T &result)> done, TJobCancel cancel = nullptr)
    {
        auto result = std::make_shared<T>();
        QPointer<QObject> guard(context);
        Start([work, result](const std::atomic_bool &cancel) { *result = work(cancel); },
              [guard, done, result] {
                  if (guard)
                      done(*result);
              },
              cancel ? cancel : NewJobCancel());
    }

    // Downloads the public company data file when DataDir has none (or always, with force: the
    // old file stays until the new one is complete), then builds its index. Nothing without a
    // service address.
    void StartNapUpdate(const QString &dataDir, bool force = false, TJobCancel cancel = nullptr);
    bool NapUpdateRunning() const { return napRunning.load(); }
    // Builds the index of the file on a worker unless it is current or a build runs.
    void EnsureNapIndex(const QString &dataFile);

    // Cancels every transfer and waits until the workers have ended.
    void CancelAndWait();
    int Running() const;

signals:
    void NapProgress(const QString &text, int percent);
    // ok false: message says why (empty when cancelled).
    void NapFinished(bool ok, const QString &message);

private:
    void Start(std::function<void(const std::atomic_bool &cancel)> work, std::function<void()> done,
               TJobCancel jobCancel);
    void RunNap(const QString &dataDir, bool download, TJobCancel jobCancel = nullptr);

    // Set while the program closes: every job is cancelled and no done runs.
    std::atomic_bool cancel{false};
    QList<TJobCancel> jobCancels;
    std::atomic_bool napRunning{false};
    QList<QThread *> threads;
};

bool NapUpdateRunning();
