/*
 * Helpers shared by the stock report pages: a sort-field combo built from the sort options, a date
 * read from a field that tells the user when the text is not a date, and the text of a good's
 * group.
 */
#include "store/StockReportControls.h"

#include "app/Messages.h"
#include "catalogs/ArticlesList.h"
#include "documents/DateField.h"
#include "domain/Dates.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox *NewOrderFieldCombo(QWidget *parent, const QList<TStockSortField> &fields)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbOrderField"));
    for (const TStockSortField &field : fields)
        combo->addItem(field.caption);
    combo->setCurrentIndex(0);
    return combo;
}

// Returns a null QDate on failure, so callers check validity before they use it.
QDate RequireReportDate(TDateField *field)
{
    const QString text = field->Text();
    if (IsValidDate(text))
        return ParseDate(text);
    field->Edit()->setFocus();
    ShowSysMessage(kDateRequired);
    return {};
}

QString GroupText(const TStockArticle &article)
{
    // An empty group name shows as kCommonGroup.
    return article.groupName.isEmpty() ? kCommonGroup : article.groupName;
}
