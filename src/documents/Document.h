#pragma once

#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/ChoiceList.h"
#include "domain/IDObject.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDB;
class TfrmArticleRow;

// The editor of invoices, proforma invoices, goods receipts and protocols. It shows a
// TDocumentModel; opening, totals, checks and save are the model's and the store's.
class TfrmDocument : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDocument(TDB &db, QWidget *parent = nullptr);

    // A stored document (id > 0) or a new one; a client id above 0 preselects that client.
    void OpenDocument(int type, qint64 id, qint64 clientId = 0, bool closeAfterSave = false);
    bool SaveDocument(bool ask);
    bool IsDocumentModified();
    // Adds an empty row under the maximum; nullptr when the document is full.
    TfrmArticleRow *AddRow();
    void RecalculateTotals();
    void UpdateVatAndTotal(bool recomputeVat);

    const TDocumentModel &Model();
    QList<TfrmArticleRow *> Rows() const { return rows; }

    QLabel *lblTitle;
    QComboBox *cbKind;
    QLabel *lblDocNumber;
    QToolButton *imgSeries;
    QLineEdit *edtProinvoiceNumber;
    QLineEdit *edtProinvoiceDate;
    QLabel *lblCompany;
    QLineEdit *edtName;
    QToolButton *imgClient;
    QLineEdit *edtPlace;
    QLineEdit *edtAddress;
    QLineEdit *edtEIK;
    QLineEdit *edtDDS;
    QLineEdit *edtFace;
    QLineEdit *edtPhone;
    QLineEdit *edtDate;
    QLineEdit *edtEventDate;
    QLineEdit *edtDealPlace;
    QLineEdit *edtReceiver;
    QLineEdit *edtCreator;
    QLineEdit *memReason;
    QPlainTextEdit *memNullValue;
    QPlainTextEdit *memPaymentNote;
    QWidget *pnlPayment;
    QRadioButton *rbBank;
    QRadioButton *rbCash;
    QComboBox *cbBankPayment;
    QLineEdit *edtIBAN;
    QLineEdit *edtBIC;
    QLineEdit *edtBank;
    QComboBox *cbPayUntil;
    QLineEdit *edtFixing;
    QComboBox *cbDDS;
    QLabel *lblSumBase;
    QLabel *lblDDS;
    QLabel *lblSumTotal;
    QLabel *lblAmountInWords;
    QScrollArea *sbRows;
    QPushButton *btnAddRow;
    QPushButton *btnSave;
    QPushButton *btnPrevious;
    QPushButton *btnNext;
    QPushButton *btnPrintOriginal;
    QPushButton *btnPrintCopy;
    QPushButton *btnClose;

signals:
    // Commands 0 print original, 1 print copy, 2 PDF original, 3 PDF copy, with their states.
    void OnPrintActionsState(const QList<int> &commands, const QList<bool> &enabled);
    void OnDocumentStored();
    void OnPickerClosed();
    // The print buttons: 0 the first ("Оригинал" / "Печат"), 1 the second ("Копие" / "Фактура").
    void OnPrintButton(int button);
    void OnClose();

private:
    void BuildScreen();
    void ApplyLayout();
    void ShowModel();
    void ReadScreen();
    void ShowTotals();
    void ShowPaymentState();
    void SendPrintState(bool stored);
    void RemoveAllRows();
    void LayoutRows();
    void Focus(const TCheckFailure &failure);
    bool AskToSaveChanges();
    void OpenNeighbour(bool previous);
    void PickClient();
    void PickArticle(TfrmArticleRow *row, const QString &text);

    void btnSaveClick();
    void cbDDSChange();
    void cbKindChange();
    void RowChanged();
    void RowDelete(TfrmArticleRow *row);
    void RowEnterKey();

    TDB &db;
    TDocumentStore store;
    TDocumentModel model;
    TChoiceList<TIDObject> measures;
    QList<TfrmArticleRow *> rows;
    QWidget *rowsBox;
    QVBoxLayout *rowsLayout;
    QList<QWidget *> invoiceOnly;
    QList<QWidget *> noteOnly;
    QList<QWidget *> paymentOnly;
    QList<QWidget *> zeroVatOnly;
    QList<QWidget *> fixingOnly;
    bool loading = false;
    bool closeAfterSave = false;
};
