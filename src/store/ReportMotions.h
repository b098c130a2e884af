/*
 * Declares the page that searches store movements by their notes, and the function that opens it
 * in the main window.
 */
#pragma once

#include "store/MotionsReport.h"
#include "store/ReportListPage.h"

class QComboBox;
class QLineEdit;

// The search for store movements by the text of their notes.
class TfrmReportMotions : public TReportListPage
{
    Q_OBJECT
public:
    TfrmReportMotions(TDB &db, QWidget *parent = nullptr);

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;

private:
    TMotionsReport report;
    QLineEdit *edtSearchFor = nullptr;
    QComboBox *cbGroups = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
};

bool ShowReportMotions(TCommandHost &host);
