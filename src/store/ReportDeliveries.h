/*
 * Declares the deliveries report page and the function that opens it. The page keeps the lines of
 * its last run and whether they were grouped by supplier and day, so printing and export follow
 * that run.
 */
#pragma once

#include "store/DeliveriesReport.h"
#include "store/ReportListPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TDateField;

// "Справка доставки": the goods that came in, per movement or per supplier and day.
class TfrmReportDeliveries : public TReportListPage
{
    Q_OBJECT
public:
    TfrmReportDeliveries(TDB &db, QWidget *parent = nullptr);

    void Print() override;

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;
    void showEvent(QShowEvent *event) override;

private:
    void SearchEntered();

    TDeliveriesReport report;
    // Filled by Execute and cleared at its start; Print and export read it.
    QList<TMovementLine> lines;
    // Set from the grouping box at run time, not when the box changes.
    bool linesByDay = false;
    QComboBox *cbSuppliers = nullptr;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    QLineEdit *edtSearch = nullptr;
    QCheckBox *cbGroupByDay = nullptr;
    QComboBox *cbOrderType = nullptr;
    QLabel *lblSum = nullptr;
};

bool ShowReportDeliveries(TCommandHost &host);
