/*
 * Declares the page for the quantities report of a period. Execute fills the list rows from the
 * report, HeaderClicked answers clicks on the column headers, and Report() lets callers read the
 * last result. The filters are a group, a date range, a sort field and a sort direction.
 */
#pragma once

#include "store/QuantitiesExtendedReport.h"
#include "store/ReportListPage.h"

class QComboBox;
class TDateField;

// "Количествена справка": each good's opening stock, entries, exits and closing stock of a period.
class TfrmReportQuantitiesExtended : public TReportListPage
{
    Q_OBJECT
public:
    explicit TfrmReportQuantitiesExtended(TDB &db, QWidget *parent = nullptr);

    void Print() override;
    const TQuantitiesExtendedReport &Report() const { return report; }

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;

private:
    TDB &db;
    TQuantitiesExtendedReport report;
    QComboBox *cbGroups = nullptr;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
};
