/*
 * Checks a payment document before it is saved, in a fixed order, and returns only the first
 * failure: a message plus the field to focus. Nothing is returned when all checks pass. A note and
 * an order share the payee, sum, reason, payer name and phone checks. Only an order also needs a
 * valid payer IBAN and readable period and execution dates.
 */
#include "payments/PaymentDocumentValidator.h"

#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/UtilsIBAN.h"
#include "payments/PaymentCodes.h"

std::optional<TPaymentCheckFailure> ValidatePaymentDocument(const TPaymentDocumentObject &d)
{
    const bool order = PaymentTypeFromCode(d.DocumentType) == TPaymentType::Order;
    QString ibanMessage;
    double sum = 0;
    // The bank is checked first, so a document missing several fields always points to the bank.
    if (d.Bank.isEmpty())
        return TPaymentCheckFailure{QStringLiteral("Моля изберете банка!"), TPaymentField::Bank};
    // The column holds 100 characters; a longer name would fail on the server half way.
    if (d.Bank.size() > kMaxBankName)
        return TPaymentCheckFailure{kLongBankName, TPaymentField::Bank};
    if (d.ClientName.isEmpty())
        return TPaymentCheckFailure{QStringLiteral("Моля въведете име на получател!"), TPaymentField::ClientName};
    if (d.ClientIBAN.isEmpty())
        return TPaymentCheckFailure{QStringLiteral("Моля въведете IBAN на получател!"), TPaymentField::ClientIBAN};
    // CheckIBAN's own message is discarded; the user sees one generic text for any invalid IBAN.
    if (!CheckIBAN(d.ClientIBAN, ibanMessage))
        return TPaymentCheckFailure{QStringLiteral("Моля въведете валиден IBAN на получател!"),
                                    TPaymentField::ClientIBAN};
    // Only requires the text to read as a number; the amount itself is not range-checked here.
    if (!TryReadNumber(d.DocumentSum, sum))
        return TPaymentCheckFailure{QStringLiteral("Моля въведете сума!"), TPaymentField::Sum};
    if (d.Reason.isEmpty())
        return TPaymentCheckFailure{QStringLiteral("Моля въведете основание!"), TPaymentField::Reason};
    // The same field is named differently by type: the payer of an order and the depositor of a
    // note.
    if (d.CompanyName.isEmpty())
        return TPaymentCheckFailure{order ? QStringLiteral("Моля въведете наредител!")
                                          : QStringLiteral("Моля въведете вносител!"),
                                    TPaymentField::CompanyName};
    if (order && d.CompanyIBAN.isEmpty())
        return TPaymentCheckFailure{QStringLiteral("Моля въведете IBAN на наредител!"), TPaymentField::CompanyIBAN};
    // Reached only with a non-empty IBAN, as the previous check returned on empty.
    if (order && !CheckIBAN(d.CompanyIBAN, ibanMessage))
        return TPaymentCheckFailure{QStringLiteral("Моля въведете валиден IBAN на наредител!"),
                                    TPaymentField::CompanyIBAN};
    if (d.CompanyPhone.isEmpty())
        return TPaymentCheckFailure{order ? QStringLiteral("Моля въведете телефон на наредител!")
                                          : QStringLiteral("Моля въведете телефон на вносител!"),
                                    TPaymentField::CompanyPhone};
    // A period or execution date that is not a date would otherwise fail only in the database.
    if (order) {
        // Empty dates pass. The send date is not checked here, because Save stores today for an
        // unreadable one.
        const std::pair<const QString *, TPaymentField> dates[] = {{&d.DateFrom, TPaymentField::DateFrom},
                                                                   {&d.DateTo, TPaymentField::DateTo},
                                                                   {&d.DateStart, TPaymentField::DateStart}};
        for (const auto &[text, field] : dates) {
            if (!text->isEmpty() && !IsValidDate(*text))
                return TPaymentCheckFailure{QStringLiteral("Не сте въвели коректна дата!"), field};
        }
    }
    return std::nullopt;
}
