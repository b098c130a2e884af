#include "domain/Vat.h"

#include "domain/Formats.h"

#include <cmath>
#include <cstdlib>

double VatAmount(double base, int ratePercent)
{
    const long long cents = std::llround(RoundTo(base, 2) * 100);
    // In hundredths of a cent, exact for any base a document can hold.
    const long long scaled = cents * ratePercent;
    const long long vatCents = (std::llabs(scaled) + 50) / 100;
    return double(scaled < 0 ? -vatCents : vatCents) / 100;
}
