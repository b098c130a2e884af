#pragma once

#include "store/StockArticles.h"

class QComboBox;
class QDate;
class QWidget;
class TDateField;

// The pieces that the stock report pages share.

// cbOrderField with the captions of the report's sort options, the first chosen.
QComboBox *NewOrderFieldCombo(QWidget *parent, const QList<TStockSortField> &fields);

// The field's date; otherwise the field gets the focus, the user is told, and the date is null.
QDate RequireReportDate(TDateField *field);

// The group column: the common group's name where the good has no group of its own.
QString GroupText(const TStockArticle &article);

inline const QString kDateRequired =
    QStringLiteral("Моля въведете коректна дата или я изберете от календара!");
