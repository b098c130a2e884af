/*
 * Extends the list line with the remaining payment document fields: bank and office, dates, both
 * parties' identifiers, IBANs, payment data, the reason, notes, the bank tax and the payment
 * system.
 */
#pragma once

#include "domain/PaymentDocumentLiteObject.h"

// Every column of a payment_documents row.
struct TPaymentDocumentObject : TPaymentDocumentLiteObject
{
    QString Bank;
    QString Office;
    QString Address;
    QString DateFrom;
    QString DateTo;
    QString DateStart;
    int ClientForeigner = 0;
    QString ClientEIK;
    QString ClientPayment;
    QString CompanyName;
    int CompanyForeigner = 0;
    QString CompanyEIK;
    QString CompanyIBAN;
    QString CompanyPhone;
    QString CompanyPayment;
    QString Reason;
    QString Notes;
    int BankTax = 0;
    int PaymentSystem = 0;
};
