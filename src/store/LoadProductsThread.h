#pragma once

#include "domain/ArticleObject.h"
#include "store/WorkerConnection.h"

#include <QList>
#include <QThread>

// Reads the goods of the store window's tree on a connection of its own and hands them over in
// batches through queued signals, the first batch small so the tree fills at once. After
// requestInterruption() it sends nothing more.
class TLoadProductsThread : public QThread
{
    Q_OBJECT
public:
    explicit TLoadProductsThread(TConnectionFactory connection, QObject *parent = nullptr);

    static constexpr int kFirstBatch = 200;
    static constexpr int kBatch = 2000;

signals:
    // How many goods there are, before the first batch.
    void loadStarted(int total);
    void articlesLoaded(const QList<TArticleObject> &articles);
    // The load failed; nothing more comes.
    void failed(const QString &message);

protected:
    void run() override;

private:
    TConnectionFactory connection;
};
