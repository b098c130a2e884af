#pragma once

#include "domain/PaymentDocumentObject.h"

#include <QString>

#include <optional>

// The fields a failed check puts the focus on.
enum class TPaymentField {
    None,
    Bank,
    ClientName,
    ClientIBAN,
    Sum,
    Reason,
    CompanyName,
    CompanyIBAN,
    CompanyPhone,
    DateFrom,
    DateTo,
    DateStart,
};

struct TPaymentCheckFailure
{
    QString Message;
    TPaymentField Focus = TPaymentField::None;
};

inline constexpr int kMaxBankName = 100;
inline const QString kLongBankName = QStringLiteral("Въвели сте много дълго име на банка!");

// The checks a payment document passes before it is stored, in their fixed order; the first
// failure stops them. The amount is read with the program's decimal separator.
std::optional<TPaymentCheckFailure> ValidatePaymentDocument(const TPaymentDocumentObject &document);
