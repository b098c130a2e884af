/*
 * Keeps a goods row's typed texts and its article's numbers in step. ApplyText runs an edit
 * through the paste check and copies any number it reads into the article. LeaveText tidies the
 * text when a field is left. ShowArticle goes the other way and rewrites every text from the
 * article. Text hands out a reference to the field's string, so the other methods write through
 * it.
 */
#include "documents/DocumentRow.h"

#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "domain/Formats.h"

QString TDocumentRow::ZeroPriceText()
{
    return FormatMoney(0);
}

// Discount, like any value not listed, falls back to "0".
QString TDocumentRow::Fallback(TRowField field)
{
    switch (field) {
    case TRowField::Quantity:
        return QStringLiteral("1");
    case TRowField::Price:
        return ZeroPriceText();
    case TRowField::Discount:
        break;
    }
    return QStringLiteral("0");
}

double TDocumentRow::Value() const
{
    return RowValue(Article.Price, Article.Discount, Article.Quantity);
}

QString TDocumentRow::SumText() const
{
    return FormatRowTotal(Value());
}

double TDocumentRow::QuantityForTotals() const
{
    if (QuantityText == QLatin1String("-"))
        return 1;
    double value = 0;
    return TryReadNumber(QuantityText, value) ? value : 0;
}

QString &TDocumentRow::Text(TRowField field)
{
    switch (field) {
    case TRowField::Quantity:
        return QuantityText;
    case TRowField::Price:
        return PriceText;
    case TRowField::Discount:
        break;
    }
    return DiscountText;
}

const QString &TDocumentRow::Text(TRowField field) const
{
    return const_cast<TDocumentRow *>(this)->Text(field);
}

QString TDocumentRow::ApplyText(TRowField field, const QString &typed)
{
    // An empty text is kept as it is and the article keeps its last number; LeaveText later swaps
    // in the fallback.
    if (typed.isEmpty()) {
        Text(field) = typed;
        return typed;
    }
    const TPasteCheck check = CheckPastedNumber(typed, Fallback(field), field != TRowField::Quantity);
    if (!check.Message.isEmpty())
        ShowSysMessage(check.Message);
    const QString text = check.Text;
    Text(field) = text;
    double value = 0;
    // A lone "-" stays as the field's text but leaves the article's number as it was.
    if (text != QLatin1String("-") && TryReadNumber(text, value)) {
        switch (field) {
        case TRowField::Quantity:
            Article.Quantity = value;
            break;
        case TRowField::Price:
            Article.Price = value;
            break;
        case TRowField::Discount:
            Article.Discount = value;
            break;
        }
    }
    return text;
}

QString TDocumentRow::LeaveText(TRowField field)
{
    QString &text = Text(field);
    if (text.endsWith(DecimalSeparator()))
        text.chop(1);
    // ApplyText writes through the same string that text refers to, so an emptied quantity returns
    // "1" and sets Article.Quantity to 1.
    if (text.isEmpty())
        ApplyText(field, Fallback(field));
    return text;
}

void TDocumentRow::ShowArticle(bool withCode)
{
    NameText = withCode && !Article.Code.isEmpty() ? Article.Code + QLatin1Char(' ') + Article.Name : Article.Name;
    QuantityText = FormatQuantity(Article.Quantity);
    PriceText = FormatMoney(Article.Price);
    // Up to 15 significant digits, with the dot turned into the program's separator, so 2.5 shows
    // as 2, separator, 5.
    DiscountText = QString::number(Article.Discount, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
    MeasureID = Article.MeasureID;
}
