/*
 * Names a payment type in Bulgarian; anything but Order gets the note's name.
 */
#include "domain/PaymentType.h"

QString PaymentTypeName(TPaymentType type)
{
    return type == TPaymentType::Order ? QStringLiteral("Платежно нареждане") : QStringLiteral("Вносна бележка");
}
