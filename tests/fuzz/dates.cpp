// Dates and times as the user types them: a date read back from its shown form is the same.
#include "FuzzSupport.h"

#include "domain/Dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    const QDate date = ParseDate(text);
    FUZZ_CHECK(IsValidDate(text) == date.isValid());
    if (date.isValid()) {
        FUZZ_CHECK(ParseDate(FormatDate(date)) == date);
        WeekdayName(date);
    }
    IsValidTime(text);
    const QDateTime when = ParseDateTime(text);
    if (when.isValid())
        FUZZ_CHECK(ParseDateTime(FormatDateTime(when)) == when);
    return 0;
}
