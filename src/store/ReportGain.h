#pragma once

#include "store/GainReport.h"
#include "store/ReportListPage.h"

class QComboBox;
class QLabel;
class QTableView;
class TDateField;

// "Справка печалба": turnover and profit per day, and beside them the sales of the chosen day.
class TfrmReportGain : public TReportListPage
{
    Q_OBJECT
public:
    TfrmReportGain(TDB &db, QWidget *parent = nullptr);

    void Print() override;
    TCatalogModel *DetailModel() const { return detailModel; }

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;

private:
    void ShowDetail();
    static QString Amount(double value);

    TGainReport report;
    QList<TGainReport::TDay> days;
    // The day the detail shows: a click on it after the selection moved there reads nothing again.
    QDate shownDay;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
    QTableView *lvQuantities = nullptr;
    TCatalogModel *detailModel = nullptr;
    QLabel *lblOborot = nullptr;
    QLabel *lblGain = nullptr;
    QLabel *lblTurnOver = nullptr;
    QLabel *lblGainDetails = nullptr;
};

// Shows the page in the main window.
bool ShowReportGain(TCommandHost &host);
