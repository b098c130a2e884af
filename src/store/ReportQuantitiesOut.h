/*
 * Declares the page of issued goods and ShowReportQuantitiesOut, which opens it. The page keeps
 * the movement lines of its last run so that Print does not query again. showEvent puts the focus
 * on the search field each time the page is shown.
 */
#pragma once

#include "store/QuantitiesOutReport.h"
#include "store/ReportListPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TDateField;

// "Справка изписвания": the goods that left the store, of one article search or one group.
class TfrmReportQuantitiesOut : public TReportListPage
{
    Q_OBJECT
public:
    TfrmReportQuantitiesOut(TDB &db, QWidget *parent = nullptr);

    void Print() override;

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;
    void showEvent(QShowEvent *event) override;

private:
    // Runs the report when Enter is pressed in edtSearch, first emptying the start date if there
    // is search text.
    void SearchEntered();

    TQuantitiesOutReport report;
    // The movements of the last run that was not refused. The list is empty after a refusal or an
    // invalid period.
    QList<TMovementLine> lines;
    QComboBox *cbGroups = nullptr;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    QLineEdit *edtSearch = nullptr;
    QComboBox *cbOrderType = nullptr;
    QLabel *lblSum = nullptr;
};

bool ShowReportQuantitiesOut(TCommandHost &host);
