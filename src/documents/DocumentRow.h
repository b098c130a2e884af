#pragma once

#include "domain/ArticleObject.h"
#include "domain/DocumentSums.h"

#include <QString>

enum class TRowField { Quantity, Price, Discount };

// One goods row of a document: the texts of its fields and the article behind them. The
// numbers live in the article; the texts are what the user typed and what is stored.
struct TDocumentRow
{
    // The row's name field takes no more; a longer name from elsewhere is refused at save.
    static constexpr int kMaxNameLength = 250;

    TArticleObject Article;
    QString NameText;
    QString QuantityText = QStringLiteral("1");
    QString PriceText = ZeroPriceText();
    QString DiscountText = QStringLiteral("0");
    qint64 MeasureID = -1; // the selected measure; -1 when none is selected

    static QString ZeroPriceText();
    static QString Fallback(TRowField field);

    double Value() const;
    // The row value as its label shows it, rounded for display.
    QString SumText() const;
    // 1 when the quantity is just "-", else the quantity text as a number (0 when it is not one).
    double QuantityForTotals() const;

    QString &Text(TRowField field);
    const QString &Text(TRowField field) const;

    // A change typed or pasted into a number field: normalises it (with the paste-check messages),
    // keeps the result as the field's text and, unless it is a lone "-", its number in the
    // article. Returns the text the field must show.
    QString ApplyText(TRowField field, const QString &typed);
    // Leaving a number field: a trailing separator goes, an empty text becomes the fallback.
    QString LeaveText(TRowField field);

    // Fills the texts from the article, as a row shows a picked or stored article.
    void ShowArticle(bool withCode);
};
