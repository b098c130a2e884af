/*
 * Helpers behind the article editor's fields: normalising a typed or pasted number, the profit
 * line, converting a price between currencies, and gathering scanned barcodes. The scanned codes
 * are collected into one comma-separated text of at most kBarcodesLength characters. TBarcodeEntry
 * keeps the codes already accepted, so each Enter weighs only what was added to the field since.
 */
#include "catalogs/ArticleEntry.h"

TPasteCheck NormaliseEntry(const QString &text, bool money)
{
    // Empty text is returned unchanged with no message.
    TPasteCheck result{text, QString()};
    if (text.isEmpty())
        return result;
    const QString fallback = money ? FormatMoney(0) : FormatQuantity(0);
    // Each run cuts one surplus decimal or falls back to a text that reads, so it ends.
    for (;;) {
        const TPasteCheck check = CheckPastedNumber(result.Text, fallback, money);
        // Only the first run's message is kept, since later runs check text that was already
        // corrected.
        if (result.Message.isEmpty())
            result.Message = check.Message;
        if (check.Text == result.Text)
            return result;
        result.Text = check.Text;
    }
}

QString GainText(const QString &priceText, const QString &priceBaseText, TCurrency currency)
{
    double price = 0;
    double priceBase = 0;
    // The profit is 0 unless both texts read as numbers. A price of 12.5 and a delivery price of
    // 10 give 2.5.
    const double gain = TryReadNumber(priceText, price) && TryReadNumber(priceBaseText, priceBase) ? price - priceBase : 0;
    return QStringLiteral("Печалба: ") + FormatMoney(gain) + QLatin1Char(' ') + CurrencySymbol(currency);
}

std::optional<QString> ConvertPriceText(const QString &text, TCurrency from, TCurrency to)
{
    double value = 0;
    // Unreadable text gives nullopt, so the caller can tell it apart from a converted zero.
    if (!TryReadNumber(text, value))
        return std::nullopt;
    return FormatMoney(ConvertAmount(value, from, to));
}

QString BarcodesTooLong(const QString &barcodes)
{
    // The message states both the limit and the current length.
    if (barcodes.size() <= kBarcodesLength)
        return QString();
    return QStringLiteral("Полето „Баркод“ може да съдържа най-много %1 знака, а сега съдържа %2. Премахнете код, "
                          "който не ползвате.")
        .arg(kBarcodesLength)
        .arg(barcodes.size());
}

TBarcodeOutcome TBarcodeEntry::Enter(const QString &fieldText)
{
    QString added = fieldText;
    if (!Accepted.isEmpty()) {
        // The first occurrence of the accepted text is taken out. With "111" accepted and "111222"
        // in the field, "222" remains, and all becomes "111,222".
        const qsizetype at = added.indexOf(Accepted);
        if (at >= 0)
            added.remove(at, Accepted.size());
    }
    // A blank remainder adds nothing and leaves Accepted as it is.
    if (added.trimmed().isEmpty())
        return {TBarcodeStep::NothingNew, Accepted, QString()};
    const QString all = Accepted.isEmpty() ? added : Accepted + QLatin1Char(',') + added;
    const int room = kBarcodesLength;
    // A code that would overflow leaves Accepted unchanged, and the returned text resets the field
    // to it.
    if (all.size() > room)
        return {TBarcodeStep::TooLong, Accepted,
                QStringLiteral("Баркодът %1 не е добавен: полето „Баркод“ събира най-много %2 знака, а с него "
                               "кодовете на стоката стават %3. Премахнете код, който не ползвате, и го сканирайте "
                               "отново.")
                    .arg(added.trimmed())
                    .arg(room)
                    .arg(all.size())};
    Accepted = all;
    return {TBarcodeStep::Added, Accepted, QString()};
}
