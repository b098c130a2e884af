#pragma once

#include "documents/DocumentField.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
struct TDocumentModel;

// The foot of the document editor: the zero-VAT reason and payment notes, the payment block
// (bank or cash, account, pay-until) and the totals with the VAT rate, the fixing and the
// amount in words. It shows and reads the editor's model; the totals are the model's.
class TfrmDocumentPayment : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDocumentPayment(TDocumentModel &model, QWidget *parent = nullptr);

    void ShowModel();
    void ReadModel();
    // The VAT and the base as shown, corrections included.
    void ShowTotals();
    // The zero-VAT reason, its caption and its list after the rate changed.
    void ShowZeroVat();
    // Empties the account, the notes and the pay-until of a document about to be replaced.
    void Clear();
    void ShowAccount();
    void SelectBank();
    QString AccountSearchText() const;
    void ReloadVatRates();
    // The company's rate, when the list offers it.
    void SelectRate(int rate);
    // Moves the VAT shown by cents hundredths; false when it does not read as a number.
    void SetPaymentNote(const QString &note);
    void SetNullValue(const QString &reason);
    bool Focus(TDocumentField field);
    void SetEnlarged(bool enlarged);

signals:
    void VatRateChanged();
    void AccountPickerRequested();
    // above: the calendar opens above the field, which sits low on the screen.
    void CalendarRequested(QLineEdit *target, bool above);
    void VatMenuRequested();
    void PaymentNotesMenuRequested();
    void NullValuesMenuRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildScreen();
    void ConnectCommands();
    void ShowPaymentState();
    void edtIBANChange();

    TDocumentModel &model;

    QPlainTextEdit *memNullValue;
    QToolButton *imgNullValue;
    QPlainTextEdit *memPaymentNote;
    QToolButton *imgPaymentNote;
    QWidget *pnlPayment;
    QRadioButton *rbBank;
    QRadioButton *rbCash;
    QComboBox *cbBankPayment;
    QLineEdit *edtIBAN;
    QToolButton *imgAccount;
    QLineEdit *edtBIC;
    QLineEdit *edtBank;
    QComboBox *cbPayUntil;
    QToolButton *imgPayUntil;
    QComboBox *cbDDS;
    QLabel *lblSumBase;
    QLabel *lblDDS;
    QLabel *lblSumTotal;
    QLineEdit *edtFixing;
    QLabel *lblAmountInWords;
    QLabel *lblSumBaseUnit;
    QLabel *lblDDSUnit;
    QLabel *lblSumTotalUnit;

    QList<QWidget *> zeroVatOnly;
    QList<QWidget *> fixingOnly;
    QList<QWidget *> enlargedHidden;
    bool loading = false;
};
