// Numbers as the user types or pastes them, read back after the one rounding routine, and the
// identifiers checked by their digits. The first byte picks the decimals (the settings allow
// 0 to 255) and the separator, the rest is the text.
#include "FuzzSupport.h"

#include "domain/Currency.h"
#include "domain/Formats.h"
#include "domain/UtilsDigits.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"
#include "domain/UtilsIBAN.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int decimals = data[0];
    const QChar separator = data[1] & 1 ? QLatin1Char(',') : QLatin1Char('.');
    SetDecimalSeparator(separator);
    const QString text = QString::fromUtf8(FuzzBytes(data + 2, size - 2));

    double value = 0;
    if (TryReadNumber(text, value)) {
        FUZZ_CHECK(std::isfinite(value));
        const QString shown = FormatRounded(value, decimals, separator);
        double again = 0;
        FUZZ_CHECK(TryReadNumber(shown, again));
        FUZZ_CHECK(again == RoundTo(value, decimals));
        FUZZ_CHECK(FormatRounded(again, decimals, separator) == shown);
        AmountInWords(value, TCurrency::EUR, false);
        AmountInWords(value, TCurrency::BGN, true);
        PaymentAmountInWords(value, data[0] % 5);
        NumberInWords(qint64(std::fmod(value, 1e15)), data[1] & 2, data[1] & 4);
    }
    CheckPastedNumber(text, QStringLiteral("1"), false);
    CheckPastedNumber(text, QStringLiteral("1"), true);
    CheckPastedDigits(text);
    VatHint(text, 20, TCurrency::EUR);
    NetFromGross(text, 9);
    for (const QChar key : text)
        DecimalKeyFilter(key, text);

    QString message;
    CheckEIK(text, message);
    CheckEGN(text, message);
    if (CheckIBAN(text, message))
        FUZZ_CHECK(IbanCheckValue(CleanIBAN(text)) == QStringLiteral("97"));
    Mod97(text);
    return 0;
}
