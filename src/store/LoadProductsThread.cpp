/*
 * Loads the goods list on a worker thread over a connection of its own and streams the articles in
 * batches. It reports the row count first, then sends one batch of kFirstBatch rows followed by
 * kBatch-sized batches. Errors are reported through failed unless an interruption was requested.
 */
#include "store/LoadProductsThread.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/Query.h"
#include "store/StoreArticles.h"

TLoadProductsThread::TLoadProductsThread(TConnectionFactory connection, QObject *parent)
    : QThread(parent), connection(std::move(connection))
{
    // Registering the list type lets articlesLoaded carry it over the queued connections between
    // threads.
    qRegisterMetaType<QList<TArticleObject>>();
}

void TLoadProductsThread::run()
{
    try {
        // The connection is created inside run, so it is made and used on this thread.
        std::unique_ptr<TDB> db = connection();
        TQuery q(*db);
        q.Open(TStoreArticles::GoodsSQL(*db));
        if (isInterruptionRequested())
            return;
        emit loadStarted(q.RecordCount());
        QList<TArticleObject> batch;
        int batchSize = kFirstBatch;
        for (; !q.Eof(); q.Next()) {
            batch.append(TStoreArticles::Read(q));
            if (batch.size() >= batchSize) {
                if (isInterruptionRequested())
                    return;
                emit articlesLoaded(batch);
                batch.clear();
                // Only the first batch uses kFirstBatch; every later batch uses kBatch.
                batchSize = kBatch;
            }
        }
        // Sends the rows left over after the last full batch.
        if (!batch.isEmpty() && !isInterruptionRequested())
            emit articlesLoaded(batch);
    } catch (const EVelError &e) {
        if (!isInterruptionRequested())
            emit failed(e.Message());
    } catch (const std::exception &e) {
        if (!isInterruptionRequested())
            emit failed(QString::fromLocal8Bit(e.what()));
    }
}
