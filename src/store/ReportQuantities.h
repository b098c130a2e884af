#pragma once

#include "store/QuantitiesReport.h"
#include "store/ReportListPage.h"

class QComboBox;
class QLabel;
class TDateField;

// "Текущи складови наличности": the stock of every good at the end of a chosen day.
class TfrmReportQuantities : public TReportListPage
{
    Q_OBJECT
public:
    explicit TfrmReportQuantities(TDB &db, QWidget *parent = nullptr);

    void Print() override;
    const TQuantitiesReport &Report() const { return report; }

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;

private:
    TDB &db;
    TQuantitiesReport report;
    QComboBox *cbGroups = nullptr;
    QComboBox *cbQuantities = nullptr;
    TDateField *edtDateTo = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
    QLabel *lblSum = nullptr;
};
