#include "domain/DocumentTypes.h"

#include "app/Errors.h"
#include "db/CompanyProfile.h"

#include <array>

namespace {

const std::array<QString, 4> kStems = {QStringLiteral("invoice"), QStringLiteral("proinvoice"),
                                       QStringLiteral("receipt"), QStringLiteral("protocol")};
const std::array<QString, 4> kStemsEn = {QStringLiteral("invoice"), QStringLiteral("proforma"),
                                         QStringLiteral("receipt"), QStringLiteral("protocol")};

constexpr int kHandoverProtocol = 10;

} // namespace

void RequireType(int type)
{
    if (!IsDocumentType(type))
        throw EDatabaseError(QStringLiteral("Непознат вид документ: %1").arg(type));
}

bool IsDocumentType(int type)
{
    return type >= kInvoice && type <= kProtocol;
}

QString DocTypeStem(int type)
{
    RequireType(type);
    return kStems[type];
}

QString DocTypeStemEn(int type)
{
    RequireType(type);
    return kStemsEn[type];
}

QString HeaderTable(int type)
{
    return DocTypeStem(type) + QLatin1Char('s');
}

QString RowTable(int type)
{
    return DocTypeStem(type) + QStringLiteral("_rows");
}

QString DocTypeName(int type, bool capitalised)
{
    switch (type) {
    case kInvoice:
        return capitalised ? QStringLiteral("Фактура") : QStringLiteral("фактура");
    case kProforma:
        return capitalised ? QStringLiteral("Проформа-фактура") : QStringLiteral("проформа-фактура");
    case kReceipt:
        return capitalised ? QStringLiteral("Стокова разписка") : QStringLiteral("стокова разписка");
    case kProtocol:
        if (CompanyProfile.protocol_type == kHandoverProtocol)
            return capitalised ? QStringLiteral("Приемо-пр. протокол") : QStringLiteral("приемо-предавателен протокол");
        return capitalised ? QStringLiteral("Протокол") : QStringLiteral("протокол");
    default:
        return QString();
    }
}

std::optional<int> TypeFromStem(const QString &stem)
{
    for (int type = kInvoice; type <= kProtocol; ++type) {
        if (kStems[type] == stem)
            return type;
    }
    return std::nullopt;
}

int StoreCode(int type, int kind)
{
    return type == kInvoice && kind != 0 ? 3 + kind : type;
}
