/*
 * Checks an article model before it is stored and returns the first failure together with the
 * field that should take the focus. The order is: name, unit, sale price, delivery price,
 * barcodes, then the opening quantity of a new goods article. A price must read as a number and
 * must have no more digits after the decimal separator than the currency setting allows. A
 * separate comparison tells whether the sale price is below the delivery price.
 */
#include "catalogs/ArticleValidator.h"

#include "app/SystemSettings.h"
#include "catalogs/ArticleEntry.h"
#include "domain/Formats.h"

namespace {

// Counts the characters after the first decimal separator of the trimmed text. For example,
// "12,345" with "," as the separator gives 3, and "12" gives 0.
int DecimalsTyped(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(DecimalSeparator());
    return point < 0 ? 0 : int(t.size() - point - 1);
}

std::optional<TArticleCheck> CheckPrice(const QString &text, TArticleField field)
{
    if (!IsValidNumber(text))
        return TArticleCheck{QStringLiteral("Моля въведете коректна цена. Използвайте символа \"%1\" за десетична "
                                            "запетая!")
                                 .arg(DecimalSeparator()),
                             field};
    // With currency_decimals at 2, "1,234" has 3 decimals and is refused, while "1,23" passes.
    if (DecimalsTyped(text) > SysSettings.currency_decimals)
        return TArticleCheck{QStringLiteral("Моля въведете коректна цена. Използвайте максимум %1 символа след "
                                            "десетичната запетая!")
                                 .arg(SysSettings.currency_decimals),
                             field};
    return std::nullopt;
}

// Unreadable text counts as 0. After Validate, both prices read, so this fallback does not apply
// to them.
double Number(const QString &text)
{
    double value = 0;
    return TryReadNumber(text, value) ? value : 0;
}

} // namespace

std::optional<TArticleCheck> TArticleValidator::Validate(const TArticleModel &m)
{
    if (m.Name.isEmpty())
        return TArticleCheck{QStringLiteral("Моля въведете наименование на стоката/услугата!"), TArticleField::Name};
    // A MeasureID of -1 means no unit was chosen. Any id of 0 or more passes.
    if (m.MeasureID < 0)
        return TArticleCheck{QStringLiteral("Моля изберете мерна единица от падащия списък!"), TArticleField::Measure};
    if (auto failed = CheckPrice(m.PriceText, TArticleField::Price))
        return failed;
    if (auto failed = CheckPrice(m.PriceBaseText, TArticleField::PriceBase))
        return failed;
    // The codes are stored whole or not at all; the server column would cut or refuse them.
    if (const QString tooLong = BarcodesTooLong(m.Barcode); !tooLong.isEmpty())
        return TArticleCheck{tooLong, TArticleField::Barcode};
    // Read before anything is written: an opening quantity that does not read must not leave an
    // article behind without its stock.
    if (m.HasOpeningQuantity() && !IsValidNumber(m.QuantityText))
        return TArticleCheck{QStringLiteral("Моля въведете коректна наличност. Използвайте символа \"%1\" за "
                                            "десетична запетая!")
                                 .arg(DecimalSeparator()),
                             TArticleField::Quantity};
    return std::nullopt;
}

bool TArticleValidator::SalePriceBelowDelivery(const TArticleModel &m)
{
    // The comparison is strict, so equal prices do not count as a sale below delivery.
    return Number(m.PriceText) < Number(m.PriceBaseText);
}
