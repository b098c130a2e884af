#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDB;
class TDateField;
class TDocumentsCountChart;
class TPeriodButton;

// "БРОЙ ИЗДАДЕНИ ДОКУМЕНТИ": how many documents of each type were issued in a period, for every
// client or one, as a bar chart that prints and saves as a picture.
class TfrmReportDocumentsCount : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportDocumentsCount(TDB &db, QWidget *parent = nullptr);

    // The client of the report; 0 or a client that no longer exists: every client.
    void SetClient(qint64 id);
    qint64 ClientId() const { return clientId; }
    // " СПРАВКА ": checks both dates (the field of a wrong one gets the focus and the user is
    // told), then builds the chart. False when a date was refused.
    bool RunReport();
    TDocumentsCountChart *Chart() const { return chart; }

private:
    void BuildChart();
    void PickClient();
    void PrintChart();
    void SavePng();

    TDB &db;
    qint64 clientId = 0;
    QLineEdit *edtClientName = nullptr;
    QToolButton *imgClient = nullptr;
    QToolButton *btnClientClear = nullptr;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    TPeriodButton *btnPeriods = nullptr;
    QCheckBox *chkInvoices = nullptr;
    QCheckBox *chkProInvoices = nullptr;
    QCheckBox *chkReceipts = nullptr;
    QCheckBox *chkProtocols = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnSavePng = nullptr;
    QPushButton *btnCancel = nullptr;
    TDocumentsCountChart *chart = nullptr;
};
