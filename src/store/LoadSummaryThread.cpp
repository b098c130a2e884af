/*
 * Computes the day's sales figures off the GUI thread on a database opened through the factory. It
 * then emits the figures or the error text, and emits nothing once interruption has been
 * requested.
 */
#include "store/LoadSummaryThread.h"

#include "app/Errors.h"
#include "db/DB.h"

TLoadSummaryThread::TLoadSummaryThread(TConnectionFactory connection, const QDate &today, QObject *parent)
    : QThread(parent), connection(std::move(connection)), today(today)
{
    // The registration lets the figures travel through queued signals to the window's thread.
    qRegisterMetaType<TSalesFigures>();
}

void TLoadSummaryThread::run()
{
    try {
        std::unique_ptr<TDB> db = connection();
        const TSalesFigures figures = TSalesSummary::Compute(*db, today);
        if (!isInterruptionRequested())
            emit loaded(figures);
    } catch (const EVelError &e) {
        if (!isInterruptionRequested())
            emit failed(e.Message());
    } catch (const std::exception &e) {
        if (!isInterruptionRequested())
            emit failed(QString::fromLocal8Bit(e.what()));
    }
}
