/*
 * Turns one row of each store report into the display strings its table and exports use, one
 * function per row kind. Numbers are formatted to two decimals, or as money or quantity. The order
 * of each list is the column order, so any change here must follow that report's column headers.
 */
#include "store/ReportCells.h"

#include "domain/Dates.h"
#include "domain/Formats.h"
#include "store/StockReportControls.h"

namespace {

// An empty text is shown as "-", so a blank cell reads as "no value".
QString OrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QStringList QuantitiesCells(const TQuantitiesLine &line)
{
    const TStockArticle &a = line.article;
    return {a.name, a.code, GroupText(a), FormatFixed2(line.quantity), a.measure, FormatFixed2(a.priceBase),
            FormatFixed2(line.value), a.notes};
}

QStringList QuantitiesExtendedCells(const TQuantitiesExtendedLine &line)
{
    const TStockArticle &a = line.article;
    return {a.name, a.code, GroupText(a), FormatFixed2(line.opening), FormatFixed2(line.entered),
            FormatFixed2(line.writtenOff), FormatFixed2(line.closing), a.measure};
}

QStringList StoreConditionCells(const TStoreConditionLine &line)
{
    const TStockArticle &a = line.article;
    return {a.name, FormatFixed2(a.currentQuantity), FormatMoney(line.priceBase), FormatMoney(line.price),
            FormatFixed2(line.investment), FormatFixed2(line.yield), FormatFixed2(line.profit), a.notes};
}

QStringList GainDayCells(const TGainReport::TDay &day)
{
    return {TGainReport::DayCaption(day.Day), FormatFixed2(day.Turnover), FormatFixed2(day.Gain)};
}

QStringList DeliveryCells(const TMovementLine &line)
{
    // Only the owner can be blank here, and it gets a dash.
    return {FormatDateTime(line.Added), line.Name, line.Code, OrDash(line.Owner), FormatQuantity(line.Quantity),
            line.Measure, FormatFixed2(line.Price), FormatFixed2(line.Total)};
}

QStringList DeliveryDayCells(const TMovementLine &line)
{
    const QString dash = QStringLiteral("-");
    // A per-supplier day row has only a date, the supplier and a total. The other five cells are
    // dashes, so the row keeps the eight columns of DeliveryCells.
    return {FormatDate(line.Added.date()), dash, dash, OrDash(line.Owner), dash, dash, dash, FormatFixed2(line.Total)};
}

QStringList QuantitiesOutCells(const TMovementLine &line)
{
    // The same cells as DeliveryCells, except that a blank owner stays empty instead of becoming
    // "-".
    return {FormatDateTime(line.Added), line.Name, line.Code, line.Owner, FormatQuantity(line.Quantity),
            line.Measure, FormatFixed2(line.Price), FormatFixed2(line.Total)};
}
