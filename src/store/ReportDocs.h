#pragma once

#include "domain/DocumentTypes.h"
#include "store/DocsReport.h"
#include "store/ReportListPage.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDateField;
class TPeriodButton;

// Report: the filter panel and " СПРАВКА "; Search: the main window's quick search, filled once;
// Overdue: the unpaid invoices past their pay-until date, as the home page counts them.
enum class TDocsReportMode { Report, Search, Overdue };

// The documents report page.
class TfrmReportDocs : public TReportListPage
{
    Q_OBJECT
public:
    TfrmReportDocs(TDB &db, TDocsReportMode mode, QWidget *parent = nullptr);

    TDocsReportMode Mode() const { return mode; }
    // Report mode: the filter defaults of the company profile.
    void SetDefaults();
    // Search mode: kind 0 documents, 1 rows of documents. True when something was found.
    bool Search(const QString &text, int kind);
    // The last run again, in the page's mode; nothing before the first run.
    void Refresh();
    void Print() override;

    TDocsReportFilter Filter() const;
    const TDocsReport &Report() const { return report; }
    QString AuthorFilter() const { return author; }
    void SetAuthorFilter(const QString &text);
    qint64 ClientID() const { return clientId; }
    void SetClient(qint64 id);
    // The day the overdue list is counted on; today unless a caller fixes it.
    void SetToday(const QDate &day) { today = day; }

signals:
    void openDocument(TDocType type, qint64 id);

protected:
    bool Execute(QList<TCatalogRow> &rows) override;
    void HeaderClicked(int column) override;
    void RowActivated(int row) override;

private:
    void BuildFilters();
    void PickClient();
    void EditAuthor();
    TCatalogRow MakeRow(const TDocsReportRow &row) const;
    void ShowTotals();

    TDB &db;
    TDocsReportMode mode;
    TDocsReport report;
    bool ran = false;
    QString searchText;
    int searchKind = 0;
    QString author;
    qint64 clientId = 0;
    QDate today;

    QCheckBox *chkInvoices = nullptr;
    QCheckBox *chkInvoicesCredit = nullptr;
    QCheckBox *chkInvoicesDebit = nullptr;
    QCheckBox *chkProInvoices = nullptr;
    QCheckBox *chkReceipts = nullptr;
    QCheckBox *chkProtocols = nullptr;
    TDateField *edtDateFrom = nullptr;
    TDateField *edtDateTo = nullptr;
    TPeriodButton *btnPeriods = nullptr;
    QLineEdit *edtClientName = nullptr;
    QToolButton *btnClient = nullptr;
    QToolButton *btnClearClient = nullptr;
    QCheckBox *cbPaymentBank = nullptr;
    QComboBox *cbPaymentBankTypes = nullptr;
    QCheckBox *cbPaymentCash = nullptr;
    QComboBox *cbGroups = nullptr;
    QComboBox *cbPaid = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
    QPushButton *btnOther = nullptr;
    QLabel *lblTotalSumAll = nullptr;
    QLabel *lblTotalDDS = nullptr;
    QLabel *lblTotalSumDDS = nullptr;
};
