#pragma once

#include <QString>

// The two payment documents; the stored document_type is the number.
enum class TPaymentType { Note = 0, Order = 1 };

inline int TypeCode(TPaymentType type) { return int(type); }
// Any code but 1 is a note, as the list shows an unknown code.
inline TPaymentType PaymentTypeFromCode(qint64 code) { return code == 1 ? TPaymentType::Order : TPaymentType::Note; }

// "Вносна бележка" or "Платежно нареждане".
QString PaymentTypeName(TPaymentType type);
