#pragma once

#include "store/SalesSummary.h"

#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QLabel;
class TDB;
class TLoadSummaryThread;

// The home page's morning figures: this and last month's sales, the overdue invoices (a link that
// lists them) and twelve months of sales as bars. They load in the background on each Reload.
class THomeSummary : public QWidget
{
    Q_OBJECT
public:
    explicit THomeSummary(QWidget *parent = nullptr);
    ~THomeSummary() override;

    // Loads the figures of this company again; without a database the summary hides.
    void Reload(TDB *db, const QDate &today = QDate::currentDate());
    bool IsLoading() const { return loader != nullptr; }
    const TSalesFigures &Figures() const { return figures; }

    // What a click on the overdue invoices line does.
    std::function<void()> OpenOverdue;

signals:
    void loadFinished();

private:
    void Show(const TSalesFigures &loaded);
    void Stop();

    QLabel *lblThisMonth = nullptr;
    QLabel *lblLastMonth = nullptr;
    QLabel *lblOverdue = nullptr;
    QChartView *chart = nullptr;
    TLoadSummaryThread *loader = nullptr;
    int generation = 0;
    TSalesFigures figures;
};
