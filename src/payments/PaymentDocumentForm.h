#pragma once

#include "domain/Catalogs.h"
#include "domain/PaymentDocumentObject.h"
#include "payments/PaymentCodes.h"
#include "payments/PaymentDocumentValidator.h"

#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class TDB;

// The fields of a payment document: both layouts, the bank, office and address cascade, the IBAN
// marks, the dates with their calendar and weekdays, and the entry rules. A record goes in with
// Show and comes out with Read; the window around it decides what to do with it.
class TPaymentDocumentForm : public QWidget
{
    Q_OBJECT
public:
    TPaymentDocumentForm(TDB &db, QWidget *parent = nullptr);

    // The layout of the type; the fields keep their texts.
    void SetType(TPaymentType type);
    TPaymentType Type() const { return type; }
    // Puts a record into the fields; the bank does not run its cascade, the office list follows
    // the bank. For a payment order the company accounts are listed; a new document selects the
    // account of the settings.
    void Show(const TPaymentDocumentObject &document, bool isNew);
    TPaymentDocumentObject Read() const;

    // The bank, office, address and the company's fields of a new document, after the bank
    // documents settings changed.
    void ApplyBankSettings(const TPaymentDocumentObject &defaults);
    // The payee from a picked client.
    void SetClient(const QString &name, const QString &eik, const QString &iban);
    // Payee name, payee IBAN and reason emptied.
    void ClearPayee();
    void HideCalendar();
    void FocusField(TPaymentField field);
    QString ClientNameText() const;

signals:
    void clientPickRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    QLineEdit *AddDateField(const char *name, const char *button, int maxLength);
    void BankChanged();
    void FillBanks();
    void FillOffices(qint64 bankId);
    void FillAccounts(bool selectSettingsAccount);
    // A chosen bank picks the company's account at that bank, unless a whole IBAN is there.
    void SelectAccountAt(qint64 bankId);
    void OfficeChosen(int index);
    void NormaliseIBAN(QLineEdit *field, QLabel *mark);
    void NumberChanged(QLineEdit *field, bool digits);
    void ShowCalendar(QLineEdit *field);
    void DateChosen(const QDate &date);
    void UpdateWeekdays();

    TDB &db;
    TPaymentType type = TPaymentType::Note;
    bool loading = false;
    QList<TBankObject> banks;
    QList<TOfficeObject> offices;
    QList<TAccountObject> accounts;
    QWidget *calendarTarget = nullptr;

    QGridLayout *grid = nullptr;
    QComboBox *cbBanks = nullptr;
    QComboBox *cbOffices = nullptr;
    QLineEdit *edtAddress = nullptr;
    QLineEdit *edtDate = nullptr;
    QLabel *lblDateWeekday = nullptr;
    QLineEdit *edtDateFrom = nullptr;
    QLineEdit *edtDateTo = nullptr;
    QLineEdit *edtDateStart = nullptr;
    QLabel *lblDateStartWeekday = nullptr;
    QLineEdit *edtClientName = nullptr;
    QLineEdit *edtClientIBAN = nullptr;
    QLabel *imgClientIBAN = nullptr;
    QCheckBox *cbClientForeigner = nullptr;
    QLineEdit *edtClientEIK = nullptr;
    QLineEdit *edtClientPayment = nullptr;
    QLineEdit *edtSum = nullptr;
    QComboBox *cbCurrency = nullptr;
    QLineEdit *edtReason = nullptr;
    QLineEdit *edtNotes = nullptr;
    QLabel *lblCompany = nullptr;
    QLineEdit *edtCompanyName = nullptr;
    QLineEdit *edtCompanyEIK = nullptr;
    QComboBox *cbCompanyIBAN = nullptr;
    QLabel *imgCompanyIBAN = nullptr;
    QCheckBox *cbCompanyForeigner = nullptr;
    QLineEdit *edtCompanyPhone = nullptr;
    QLineEdit *edtCompanyPayment = nullptr;
    QComboBox *cbBankTax = nullptr;
    QComboBox *cbPaymentSystem = nullptr;
    QCalendarWidget *calendar = nullptr;
    // What only a payment order shows.
    QList<QWidget *> orderOnly;
};
