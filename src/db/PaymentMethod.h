#pragma once

// Payment methods; the values are the stored ones (column payment_method_id of the documents and
// payment_method of the company options). Below the domain, since the company profile holds one.
enum class TPaymentMethod { Cash = 0, PaymentOrder = 1, Pos = 2, EPay = 3 };

// The method of a stored value; anything but the four is cash, as documents and prints took it.
inline TPaymentMethod PaymentMethodFromInt(int value)
{
    return value >= int(TPaymentMethod::Cash) && value <= int(TPaymentMethod::EPay) ? TPaymentMethod(value)
                                                                                     : TPaymentMethod::Cash;
}
