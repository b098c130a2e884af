/*
 * Builds a payment document with every field of both the note and the order layout set, so that
 * tests can check what a note drops and what an order keeps. Payee and amount can be overridden;
 * everything else is fixed.
 */
#pragma once

#include "app/SystemSettings.h"
#include "db/DB.h"
#include "domain/Dates.h"
#include "domain/PaymentDocumentObject.h"
#include "payments/PaymentCodes.h"

// Valid IBANs of the seeded banks: DSK (STSA, BIC STSABGSF) and UBB (UBBS, BIC UBBSBGSF).
inline const QString kDskIban = QStringLiteral("BG21STSA93000012345678");
inline const QString kUbbIban = QStringLiteral("BG23UBBS80021012345679");

// A payment document filled in as a user would, every field of both types set.
inline TPaymentDocumentObject FilledDocument(TPaymentType type, const QString &payee = QStringLiteral("Иван Петров ЕООД"),
                                             const QString &sum = QStringLiteral("1234.50"))
{
    TPaymentDocumentObject d;
    d.DocumentType = TypeCode(type);
    d.Bank = QStringLiteral("Банка ДСК ЕАД");
    d.Office = QStringLiteral("София, Витоша");
    d.Address = QStringLiteral("ул. Московска 19");
    // Falls on a Wednesday; the form print test expects that weekday beside this date.
    d.DateSend = QStringLiteral("25.12.2024");
    d.DateFrom = QStringLiteral("01.10.2024");
    d.DateTo = QStringLiteral("31.12.2024");
    d.DateStart = QStringLiteral("27.12.2024");
    d.ClientName = payee;
    d.ClientIBAN = kDskIban;
    d.ClientForeigner = 1;
    d.ClientEIK = QStringLiteral("123456789");
    d.ClientPayment = QStringLiteral("110000");
    d.DocumentSum = sum;
    // Currency code 1 is printed as EUR and read in words as euro.
    d.DocumentCurrency = 1;
    d.Reason = QStringLiteral("Фактура 123");
    d.Notes = QStringLiteral("за декември");
    d.CompanyName = QStringLiteral("Примерна Търговия ЕООД");
    d.CompanyForeigner = 0;
    d.CompanyEIK = QStringLiteral("121212123");
    d.CompanyIBAN = kUbbIban;
    d.CompanyPhone = QStringLiteral("02 987 6543");
    d.CompanyPayment = QStringLiteral("220000");
    // The form print test expects this tax code to show as "003".
    d.BankTax = 2;
    d.PaymentSystem = 1;
    return d;
}
