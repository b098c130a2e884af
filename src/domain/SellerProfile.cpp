/*
 * Checks that the company profile holds the seller's name and address, and builds the warning
 * shown when an invoice lacks them. Values made only of whitespace count as missing. A
 * process-wide atomic flag makes the warning appear once; ResetSellerProfileWarning clears it so
 * the next incomplete invoice warns again.
 */
#include "domain/SellerProfile.h"

#include "db/CompanyProfile.h"
#include "domain/DocumentTypes.h"

#include <QStringList>

#include <atomic>

namespace {

std::atomic<bool> warned = false;

QStringList MissingSellerData(const TCompanyProfile &profile)
{
    QStringList missing;
    if (profile.name.trimmed().isEmpty())
        missing.append(QStringLiteral("име на фирмата"));
    if (profile.address.trimmed().isEmpty())
        missing.append(QStringLiteral("адрес"));
    return missing;
}

} // namespace

bool IsSellerProfileComplete(const TCompanyProfile &profile)
{
    return MissingSellerData(profile).isEmpty();
}

std::optional<QString> SellerProfileWarning(TDocType docType, const TCompanyProfile &profile)
{
    if (docType != TDocType::Invoice)
        return std::nullopt;
    const QStringList missing = MissingSellerData(profile);
    // The flag is touched only when something is missing, and exchange lets exactly one caller see
    // it unset.
    if (missing.isEmpty() || warned.exchange(true))
        return std::nullopt;
    return QStringLiteral("Данните на доставчика за фактурите и известията не са пълни (липсва: %1), затова не се "
                          "отпечатват на документа. Попълнете ги от меню \"Настройки\" > \"Общи настройки\".")
        .arg(missing.join(QStringLiteral(", ")));
}

void ResetSellerProfileWarning()
{
    warned = false;
}
