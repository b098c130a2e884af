#pragma once

#include "store/ReportListPage.h"
#include "store/StoreConditionReport.h"

class QCheckBox;
class QComboBox;
class QLabel;

// "Търговско състояние на склада": what the current stock is worth at delivery and at sale prices.
class TfrmReportStoreCondition : public TReportListPage
{
    Q_OBJECT
public:
    explicit TfrmReportStoreCondition(TDB &db, QWidget *parent = nullptr);

    // The VAT box's caption from the company's rate; ticked when the rate is not 0.
    void UpdateVatPercent();
    void Print() override;
    const TStoreConditionReport &Report() const { return report; }

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;

private:
    void ShowTotals();

    TDB &db;
    TStoreConditionReport report;
    QComboBox *cbGroups = nullptr;
    QCheckBox *cbDDS = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
    QLabel *lblSumBase = nullptr;
    QLabel *lblSum = nullptr;
    QLabel *lblSumTotal = nullptr;
};
