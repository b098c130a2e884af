// A line of the public company data file.
#include "FuzzSupport.h"

#include "app/Cp1251.h"
#include "documents/NapLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FromCp1251(FuzzBytes(data, size));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList fields = SplitNapLine(line);
        FUZZ_CHECK(fields.size() >= 5);
        // Without quotes the fields are the line's parts at "^", nothing lost or added.
        if (!line.contains(u'"') && !line.contains(u'\'')) {
            const qsizetype parts = line.count(u'^') + 1;
            FUZZ_CHECK(fields.mid(0, parts).join(u'^') == line);
        }
    }
    return 0;
}
