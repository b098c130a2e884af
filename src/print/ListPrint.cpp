/*
 * Prints the screen's lists and reports through one TListPrint class, each described by a
 * TListLayout taken from a static table. A layout holds the template name, the count-line format
 * and a map from each row object to a column of the item's string list. Run looks the layout up by
 * template name and builds the report. Building loads the template, fills the date, order and
 * count headers, sets the master band's row count and registers FillListRow. Run then sets any
 * extra header texts and previews or prints. While printing, the report calls FillListRow for each
 * row, which copies the mapped columns into the named objects.
 */
#include "print/ListPrint.h"

#include "domain/Dates.h"

namespace {

// Both count formats are shared: the documents one by two layouts, the goods one by three.
const QString kDocumentsCount = QStringLiteral("Общ брой документи в справката: %1");
const QString kGoodsCount = QStringLiteral("Общ брой стоки в справката: %1");

using TColumns = QList<QPair<QString, int>>;

// The last object of each list is the one that ends the row.
const QList<TListLayout> &Layouts()
{
    // The numbers index the item's string list, where 0 is the caption and k + 1 is sub-item k;
    // for example, REP_ACCOUNTS takes memIBAN from the caption and memBank from sub-item 0.
    // Several columns are listed out of numeric order, so the list order is not the column order.
    static const QList<TListLayout> layouts = {
        {QStringLiteral("REP_DOCUMENTS"), kDocumentsCount,
         TColumns{{QStringLiteral("memNumber"), 0}, {QStringLiteral("memDocDate"), 1}, {QStringLiteral("memClient"), 2},
                  {QStringLiteral("memPriceBase"), 3}, {QStringLiteral("memDDS"), 4}, {QStringLiteral("memSum"), 5}}},
        {QStringLiteral("REP_ARTICLES"), QStringLiteral("Общ брой стоки и услуги в справката: %1"),
         TColumns{{QStringLiteral("memName"), 0}, {QStringLiteral("memMeasure"), 1}, {QStringLiteral("memPrice"), 4},
                  {QStringLiteral("memCode"), 2}}},
        {QStringLiteral("REP_CLIENTS"), QStringLiteral("Общ брой клиенти в справката: %1"),
         TColumns{{QStringLiteral("memName"), 0}, {QStringLiteral("memPlace"), 1}, {QStringLiteral("memEIK"), 2},
                  {QStringLiteral("memPhone"), 4}}},
        {QStringLiteral("REP_ACCOUNTS"), QStringLiteral("Общ брой банкови сметки в справката: %1"),
         TColumns{{QStringLiteral("memBIC"), 2}, {QStringLiteral("memBank"), 1}, {QStringLiteral("memIBAN"), 0}}},
        {QStringLiteral("REP_REP_DOCUMENTS"), kDocumentsCount,
         TColumns{{QStringLiteral("memDocument"), 7}, {QStringLiteral("memNumber"), 0}, {QStringLiteral("memDocDate"), 1},
                  {QStringLiteral("memClient"), 2}, {QStringLiteral("memPriceBase"), 3}, {QStringLiteral("memDDS"), 4},
                  {QStringLiteral("memSum"), 5}}},
        {QStringLiteral("REP_QUANTITIES"), kGoodsCount,
         TColumns{{QStringLiteral("memMeasure"), 4}, {QStringLiteral("memQuantity"), 3}, {QStringLiteral("memName"), 0},
                  {QStringLiteral("memCode"), 1}, {QStringLiteral("memPriceBase"), 5}, {QStringLiteral("memPrice"), 6}}},
        {QStringLiteral("REP_QUANTITIES_EXTENDED"), kGoodsCount,
         TColumns{{QStringLiteral("memStartQuantity"), 3}, {QStringLiteral("memQuantityIn"), 4}, {QStringLiteral("memName"), 0},
                  {QStringLiteral("memMeasure"), 7}, {QStringLiteral("memEndQuantity"), 6},
                  {QStringLiteral("memQuantityOut"), 5}}},
        {QStringLiteral("REP_STORE_CONDITION"), kGoodsCount,
         TColumns{{QStringLiteral("memSumPriceBase"), 4}, {QStringLiteral("memPrice"), 3}, {QStringLiteral("memName"), 0},
                  {QStringLiteral("memPriceBase"), 2}, {QStringLiteral("memQuantity"), 1}, {QStringLiteral("memSumPrice"), 5},
                  {QStringLiteral("memGain"), 6}, {QStringLiteral("memNotes"), 7}}},
    };
    return layouts;
}

// Extra texts are set only after the build has loaded the template, and each one replaces the text
// of the named object.
void Run(const QString &templateName, const TListItems &items, const QString &sortField,
         const QString &sortDirection, const QString &dateText = QString(),
         const QList<QPair<QString, QString>> &extra = {})
{
    // The layout is copied into the print object, and so are the items.
    TListPrint print(ListLayout(templateName), items, sortField, sortDirection);
    if (!print.BuildListReport(dateText))
        return;
    for (const auto &[name, text] : extra)
        print.SetText(name, text);
    // The print object and the row callback it registered live until PreviewOrPrint returns.
    print.PreviewOrPrint();
}

} // namespace

TListLayout ListLayout(const QString &templateName)
{
    // This is a linear search over the static table.
    for (const TListLayout &layout : Layouts())
        if (layout.templateName == templateName)
            return layout;
    // For an unknown name it returns a default layout: empty template name, empty count format and
    // no columns.
    return {};
}

TListPrint::TListPrint(const TListLayout &layout, const TListItems &items, const QString &sortField,
                       const QString &sortDirection)
    : layout(layout), items(items)
{
    // sortFieldName and sortDirection belong to TPrint, so they are assigned here rather than in
    // the initialiser list.
    sortFieldName = sortField;
    this->sortDirection = sortDirection;
}

bool TListPrint::BuildListReport(const QString &dateText)
{
    if (!LoadTemplate(layout.templateName, true))
        return false;
    // An empty dateText prints today's date.
    const QString date = dateText.isEmpty() ? TodayText() : dateText;
    SetText(QStringLiteral("memDate"), QStringLiteral("от дата %1 г.").arg(date));
    // For example, sortField "Name" with direction "asc" gives "Подреждане по Name (asc)".
    SetText(QStringLiteral("memOrder"), QStringLiteral("Подреждане по %1 (%2)").arg(sortFieldName, sortDirection));
    SetText(QStringLiteral("memCount"), layout.countFormat.arg(items.size()));
    // The band repeats once per item; a template without bndMaster keeps its own row count.
    if (TReportBand *band = report.FindBand(QStringLiteral("bndMaster")))
        band->rowCount = int(items.size());
    // The lambda captures this, so the report must not print rows after this object is gone.
    report.SetBeforePrintRow([this](int row) { FillListRow(row); });
    return true;
}

void TListPrint::FillListRow(int row)
{
    // The row is stored before the range check, so rowCounter follows the report even for rows
    // outside the items.
    rowCounter = row;
    if (row < 0 || row >= items.size())
        return;
    const QStringList &item = items[row];
    for (const auto &[name, column] : layout.columns)
        SetText(name, item.value(column));
}

void PrintDocumentsList(const TListItems &items, const QString &sortField, const QString &sortDirection)
{
    Run(QStringLiteral("REP_DOCUMENTS"), items, sortField, sortDirection);
}

void PrintArticlesList(const TListItems &items, const QString &sortField, const QString &sortDirection)
{
    Run(QStringLiteral("REP_ARTICLES"), items, sortField, sortDirection);
}

void PrintClientsList(const TListItems &items, const QString &sortField, const QString &sortDirection)
{
    Run(QStringLiteral("REP_CLIENTS"), items, sortField, sortDirection);
}

void PrintAccountsList(const TListItems &items, const QString &sortField, const QString &sortDirection)
{
    Run(QStringLiteral("REP_ACCOUNTS"), items, sortField, sortDirection);
}

void PrintDocumentsReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                          const QString &totalPriceBase, const QString &totalDDS, const QString &totalSum)
{
    Run(QStringLiteral("REP_REP_DOCUMENTS"), items, sortField, sortDirection, QString(),
        {{QStringLiteral("memPriceBaseSum"), totalPriceBase},
         {QStringLiteral("memDDSSum"), totalDDS},
         {QStringLiteral("memSumSum"), totalSum}});
}

void PrintQuantitiesReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                           const QString &dateText)
{
    Run(QStringLiteral("REP_QUANTITIES"), items, sortField, sortDirection, dateText);
}

void PrintQuantitiesExtendedReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                                   const QString &periodFrom, const QString &periodTo)
{
    Run(QStringLiteral("REP_QUANTITIES_EXTENDED"), items, sortField, sortDirection, QString(),
        {{QStringLiteral("memTitle"), QStringLiteral("Количествена справка за периода от %1")
                                          .arg(periodFrom + QStringLiteral(" г. до ") + periodTo + QStringLiteral(" г."))}});
}

void PrintStoreConditionReport(const TListItems &items, const QString &sortField, const QString &sortDirection,
                               const QString &totalPurchase, const QString &totalSale, const QString &totalGain)
{
    Run(QStringLiteral("REP_STORE_CONDITION"), items, sortField, sortDirection, QString(),
        {{QStringLiteral("memTotalSumPriceBase"), totalPurchase},
         {QStringLiteral("memTotalSumPrice"), totalSale},
         {QStringLiteral("memTotalGain"), totalGain}});
}
