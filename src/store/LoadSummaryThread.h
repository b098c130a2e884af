#pragma once

#include "store/SalesSummary.h"
#include "store/WorkerConnection.h"

#include <QDate>
#include <QThread>

// Computes the home page figures on a connection of its own, so the window never waits for them.
class TLoadSummaryThread : public QThread
{
    Q_OBJECT
public:
    TLoadSummaryThread(TConnectionFactory connection, const QDate &today, QObject *parent = nullptr);

signals:
    void loaded(const TSalesFigures &figures);
    void failed(const QString &message);

protected:
    void run() override;

private:
    TConnectionFactory connection;
    QDate today;
};
