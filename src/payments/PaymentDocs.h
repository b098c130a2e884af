#pragma once

#include "catalogs/CatalogPage.h"
#include "payments/PaymentCodes.h"
#include "payments/PaymentDocsList.h"

class QCalendarWidget;
class QLineEdit;

// The stored payment documents of both types, searched by payee and period.
class TfrmPaymentDocs : public TCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmPaymentDocs(QWidget *parent = nullptr);

    void Reload() override;
    // The selected document on the printer or into a PDF; nothing without a selection.
    void PrintSelected();
    void PdfSelected();
    void CloneSelected();
    // The filter as the page applies it now.
    TPaymentDocsFilter Filter() const;
    // The selected row's document; ID 0 without a selection.
    TPaymentDocumentLiteObject Selected() const;

signals:
    void openDocument(TPaymentType type, qint64 id);

protected:
    void AddRecord() override;
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;
    void AddMenuEntries(QMenu *menu, int row) override;
    void ClearFilters() override;
    bool FiltersValid() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetDefaultPeriod();
    void ShowCalendar(QLineEdit *field);

    QList<TPaymentDocumentLiteObject> documents;
    TDefaultPeriod period;
    QLineEdit *edtDateFrom = nullptr;
    QLineEdit *edtDateTo = nullptr;
    QCalendarWidget *calendar = nullptr;
    QLineEdit *calendarTarget = nullptr;
};
