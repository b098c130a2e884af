/*
 * Maps the stored integer codes of document types, invoice kinds and paid states to enums, table
 * names and display names. Stem and table lookups go through RequireDocType, so a type value
 * outside the four raises EDatabaseError before it can index the stem arrays or name a table.
 * Kinds and paid states fall back to a default instead.
 */
#include "domain/DocumentTypes.h"

#include "app/Errors.h"
#include "db/CompanyProfile.h"

namespace {

// Indexed by the TDocType value, so the order must follow the enum; kStems also names the tables,
// e.g. Receipt (2) gives receipts and receipt_rows.
const std::array<QString, 4> kStems = {QStringLiteral("invoice"), QStringLiteral("proinvoice"),
                                       QStringLiteral("receipt"), QStringLiteral("protocol")};
const std::array<QString, 4> kStemsEn = {QStringLiteral("invoice"), QStringLiteral("proforma"),
                                         QStringLiteral("receipt"), QStringLiteral("protocol")};

// The protocol_type value that makes DocTypeName use the handover-protocol name.
constexpr int kHandoverProtocol = 10;

} // namespace

std::optional<TDocType> DocTypeFromInt(int value)
{
    // Relies on the four type values being contiguous from Invoice to Protocol.
    if (value < int(TDocType::Invoice) || value > int(TDocType::Protocol))
        return std::nullopt;
    return TDocType(value);
}

TDocType RequireDocType(int value)
{
    const auto type = DocTypeFromInt(value);
    if (!type)
        throw EDatabaseError(QStringLiteral("Непознат вид документ: %1").arg(value));
    return *type;
}

bool IsDocumentType(TDocType type)
{
    return DocTypeFromInt(int(type)).has_value();
}

void RequireType(TDocType type)
{
    RequireDocType(int(type));
}

QString DocTypeStem(TDocType type)
{
    return kStems[int(RequireDocType(int(type)))];
}

QString DocTypeStemEn(TDocType type)
{
    return kStemsEn[int(RequireDocType(int(type)))];
}

QString HeaderTable(TDocType type)
{
    return DocTypeStem(type) + QLatin1Char('s');
}

QString RowTable(TDocType type)
{
    return DocTypeStem(type) + QStringLiteral("_rows");
}

QString DocTypeName(TDocType type, bool capitalised)
{
    switch (type) {
    case TDocType::Invoice:
        return capitalised ? QStringLiteral("Фактура") : QStringLiteral("фактура");
    case TDocType::Proforma:
        return capitalised ? QStringLiteral("Проформа-фактура") : QStringLiteral("проформа-фактура");
    case TDocType::Receipt:
        return capitalised ? QStringLiteral("Стокова разписка") : QStringLiteral("стокова разписка");
    case TDocType::Protocol:
        if (CompanyProfile.protocol_type == kHandoverProtocol)
            return capitalised ? QStringLiteral("Приемо-пр. протокол") : QStringLiteral("приемо-предавателен протокол");
        return capitalised ? QStringLiteral("Протокол") : QStringLiteral("протокол");
    }
    // Reached only for a value cast from outside the four types, which gets an empty name.
    return QString();
}

std::optional<TDocType> TypeFromStem(const QString &stem)
{
    for (TDocType type : kDocTypes) {
        if (kStems[int(type)] == stem)
            return type;
    }
    return std::nullopt;
}

TDocKind DocKindFromStored(int value)
{
    // A row with an unknown kind still opens, lists and prints, as a plain invoice.
    if (value < int(TDocKind::Invoice) || value > int(TDocKind::DebitNote))
        return TDocKind::Invoice;
    return TDocKind(value);
}

int StoreCode(TDocType type, TDocKind kind)
{
    // Example: a debit note invoice (kind 2) gives 3 + 2 = 5, kStoreDebitNote; a plain invoice
    // gives 0, and a receipt gives 2 whatever its kind.
    return type == TDocType::Invoice && kind != TDocKind::Invoice ? 3 + int(kind) : int(type);
}

TPaidState PaidStateFromInt(int value)
{
    return IsPaidState(TPaidState(value)) ? TPaidState(value) : TPaidState::NotPaid;
}

bool IsPaidState(TPaidState state)
{
    return int(state) >= int(TPaidState::NotPaid) && int(state) <= int(TPaidState::PartlyPaid);
}
