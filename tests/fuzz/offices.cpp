// The bank offices file from the service: one insert statement a line.
#include "FuzzSupport.h"

#include "online/OfficesUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString message;
    const auto rows = ParseOfficesText(FuzzBytes(data, size), message);
    FUZZ_CHECK(rows.has_value() == message.isEmpty());
    if (!rows)
        return 0;
    static const QStringList columns = {QStringLiteral("id"), QStringLiteral("bank_id"), QStringLiteral("place"),
                                        QStringLiteral("name"), QStringLiteral("address")};
    for (const TOfficeRow &row : *rows) {
        FUZZ_CHECK(!row.isEmpty() && row.size() <= columns.size());
        for (const auto &[column, value] : row) {
            FUZZ_CHECK(columns.contains(column));
            // Only integers, texts and NULL go to the database.
            FUZZ_CHECK(value.isNull() || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::QString);
        }
    }
    return 0;
}
