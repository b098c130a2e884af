/*
 * Fills the list print layouts for the profit, deliveries and write-offs pages. Each function
 * turns its rows into text cells, builds the report with the caption and order, and stops if the
 * build fails. Otherwise it sets titles, column heads and a count line with money totals, then
 * previews or prints. The layouts are shared with the quantities reports, so each column keeps the
 * layout's mem name while its head is renamed, and unused heads are blanked.
 */
#include "store/MovementReportPrint.h"

#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "print/ListPrint.h"

namespace {

using TColumns = QList<QPair<QString, int>>;

// Two decimals followed by the symbol of the amount currency.
QString Money(double amount)
{
    return FormatFixed2(amount) + QLatin1Char(' ') + CurrencySymbol(AmountCurrency());
}

// The texts are set only after BuildListReport has succeeded, then the report is shown.
void Finish(TListPrint &print, const QList<QPair<QString, QString>> &texts)
{
    for (const auto &[name, text] : texts)
        print.SetText(name, text);
    print.PreviewOrPrint();
}

} // namespace

QString PeriodTitle(const QString &fromText, const QString &toText)
{
    const QString from = fromText.trimmed(), to = toText.trimmed();
    // Both sides blank gives an empty string, so callers trim the title to drop the trailing
    // space.
    if (from.isEmpty() && to.isEmpty())
        return QString();
    QString title = QStringLiteral("за периода");
    // With only the end side filled the title reads "за периода до <to> г.".
    if (!from.isEmpty())
        title += QStringLiteral(" от ") + from + QStringLiteral(" г.");
    if (!to.isEmpty())
        title += QStringLiteral(" до ") + to + QStringLiteral(" г.");
    return title;
}

void PrintGainDays(const QList<TGainReport::TDay> &days, const QString &orderField, const QString &orderType,
                   const QString &fromText, const QString &toText)
{
    TListItems items;
    // The totals add the unrounded values, so they can differ from the sum of the printed
    // two-decimal cells.
    double turnover = 0, gain = 0;
    for (const TGainReport::TDay &day : days) {
        items.append({TGainReport::DayCaption(day.Day), FormatFixed2(day.Turnover), FormatFixed2(day.Gain)});
        turnover += day.Turnover;
        gain += day.Gain;
    }
    // Each pair maps a layout field to the index of the item cell it shows. Code, quantity and
    // measure point at index 3, past the three cells each day gives, and their heads are blanked
    // below.
    const TListLayout layout{QStringLiteral("REP_QUANTITIES"), QStringLiteral("Дни: %1"),
                             TColumns{{QStringLiteral("memName"), 0},
                                      {QStringLiteral("memCode"), 3},
                                      {QStringLiteral("memQuantity"), 3},
                                      {QStringLiteral("memMeasure"), 3},
                                      {QStringLiteral("memPriceBase"), 1},
                                      {QStringLiteral("memPrice"), 2}}};
    TListPrint print(layout, items, orderField, orderType);
    if (!print.BuildListReport())
        return;
    // For two days the count line reads e.g. "Дни: 2   Оборот: 150.00 <symbol>   Печалба: 30.00
    // <symbol>".
    const QString count = layout.countFormat.arg(items.size()) + QStringLiteral("   Оборот: ") + Money(turnover)
                          + QStringLiteral("   Печалба: ") + Money(gain);
    Finish(print, {{QStringLiteral("memReportTitle"),
                    (QStringLiteral("Оборот и печалба по дни ") + PeriodTitle(fromText, toText)).trimmed()},
                   {QStringLiteral("memHead_Name"), QStringLiteral("ДАТА")},
                   {QStringLiteral("memHead_Code"), QString()},
                   {QStringLiteral("memHead_Quantity"), QString()},
                   {QStringLiteral("memHead_Measure"), QString()},
                   {QStringLiteral("memHead_PriceBase"), QStringLiteral("ОБОРОТ")},
                   {QStringLiteral("memHead_Price"), QStringLiteral("ПЕЧАЛБА")},
                   {QStringLiteral("memCount"), count}});
}

void PrintMovementLines(TMovementPrintKind kind, const QList<TMovementLine> &lines, const QString &orderType,
                        const QString &fromText, const QString &toText)
{
    // DeliveriesByDay lines carry a supplier per day, so the name cell shows the supplier (or "-")
    // and quantity and price are dashed; the other kinds show the article.
    const bool byDay = kind == TMovementPrintKind::DeliveriesByDay;
    TListItems items;
    double total = 0;
    for (const TMovementLine &line : lines) {
        QString name = byDay ? (line.Owner.isEmpty() ? QStringLiteral("-") : line.Owner) : line.Name;
        // For a line named "Мляко" with code "12" and owner "Доставчик" the cell reads "Мляко [12]
        // – Доставчик".
        if (!byDay && !line.Code.isEmpty())
            name += QStringLiteral(" [") + line.Code + QLatin1Char(']');
        if (!byDay && !line.Owner.isEmpty())
            name += QStringLiteral(" – ") + line.Owner;
        const QString dash = QStringLiteral("-");
        // The cell order follows the layout below: name, date, quantity, price, total and measure
        // at indexes 0 to 5.
        items.append({name, FormatDate(line.Added.date()), byDay ? dash : FormatQuantity(line.Quantity),
                      byDay ? dash : FormatFixed2(line.Price), FormatFixed2(line.Total), byDay ? QString() : line.Measure});
        total += line.Total;
    }
    const TListLayout layout{QStringLiteral("REP_QUANTITIES_EXTENDED"), QStringLiteral("Общо записи: %1"),
                             TColumns{{QStringLiteral("memName"), 0},
                                      {QStringLiteral("memStartQuantity"), 1},
                                      {QStringLiteral("memQuantityIn"), 2},
                                      {QStringLiteral("memQuantityOut"), 3},
                                      {QStringLiteral("memEndQuantity"), 4},
                                      {QStringLiteral("memMeasure"), 5}}};
    const QString sortField = byDay ? QStringLiteral("дата") : QStringLiteral("дата и час");
    // By-day lists are printed under the fixed sort caption "дата" and "възходящо", whatever order
    // the caller passed.
    TListPrint print(layout, items, sortField, byDay ? QStringLiteral("възходящо") : orderType);
    if (!print.BuildListReport())
        return;
    // Deliveries and DeliveriesByDay get the deliveries titles; only QuantitiesOut gets the
    // write-offs title and the plain price head.
    const QString title = kind == TMovementPrintKind::QuantitiesOut ? QStringLiteral("Справка изписвания")
                          : byDay ? QStringLiteral("Справка доставки по доставчик и ден")
                                  : QStringLiteral("Справка доставки");
    const QString owner = kind == TMovementPrintKind::QuantitiesOut ? QStringLiteral("СТОКА – ГРУПА")
                          : byDay ? QStringLiteral("ДОСТАВЧИК")
                                  : QStringLiteral("СТОКА – ДОСТАВЧИК");
    Finish(print, {{QStringLiteral("memTitle"), (title + QLatin1Char(' ') + PeriodTitle(fromText, toText)).trimmed()},
                   {QStringLiteral("memHead_Name"), owner},
                   {QStringLiteral("memHead_StartQuantity"), QStringLiteral("ДАТА")},
                   {QStringLiteral("memHead_QuantityIn"), QStringLiteral("КОЛИЧЕСТВО")},
                   {QStringLiteral("memHead_QuantityOut"), kind == TMovementPrintKind::QuantitiesOut
                                                               ? QStringLiteral("ЦЕНА")
                                                               : QStringLiteral("ДОСТ. ЦЕНА")},
                   {QStringLiteral("memHead_EndQuantity"), QStringLiteral("ОБЩО")},
                   {QStringLiteral("memCount"),
                    layout.countFormat.arg(items.size()) + QStringLiteral("   Обща сума: ") + Money(total)}});
}
