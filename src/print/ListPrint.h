#pragma once

#include "print/Print.h"

#include <QList>
#include <QStringList>

// The lines of a list on screen: each the item's caption followed by its sub-items, so the
// windows hand over what they show without this layer knowing their widgets.
using TListItems = QList<QStringList>;

// Which list a list print prints: its template, its count line and where each row object
// takes its text from (column 0 the caption, k + 1 the sub-item k).
struct TListLayout
{
    QString templateName;
    QString countFormat; // "%1" takes the number of rows
    QList<QPair<QString, int>> columns;
};

// A list or report of the screen printed through its template. The documents, articles,
// clients and accounts lists and the four store and documents reports differ only in their
// layout and header values, so one class serves them all.
class TListPrint : public TPrint
{
public:
    TListPrint(const TListLayout &layout, const TListItems &items, const QString &sortField,
               const QString &sortDirection);

    // Loads the template (the PDF named after it) and fills the date, order and count lines and
    // the rows. False when the template is missing.
    bool BuildListReport(const QString &dateText = QString());
    void FillListRow(int row);
    using TPrint::AppendText;
    using TPrint::SetText;

private:
    TListLayout layout;
    TListItems items;
};

void PrintDocumentsList(const TListItems &items, const QString &sortField, const QString &sortDirection);
void PrintArticlesList(const TListItems &items, const QString &sortField, const QString &sortDirection);
void PrintClientsList(const TListItems &items, const QString &sortField, const QString &sortDirection);
void PrintAccountsList(const TListItems &items, const QString &sortField, const QString &sortDirection);
void PrintDocumentsReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                          const QString &totalPriceBase, const QString &totalDDS, const QString &totalSum);
// dateText "dd.MM.yyyy"; empty prints today.
void PrintQuantitiesReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                           const QString &dateText);
void PrintQuantitiesExtendedReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                                   const QString &periodFrom, const QString &periodTo);
void PrintStoreConditionReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                               const QString &totalPurchase, const QString &totalSale, const QString &totalGain);

// The layouts of the lists above, by template name; empty for any other name.
TListLayout ListLayout(const QString &templateName);
