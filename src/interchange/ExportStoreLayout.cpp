/*
 * Lays out the store report sheets and their XML from one table per report kind. Each TStoreKind
 * lists its columns, giving for each one the shown cell it reads, its format and its XML
 * attribute, and it also names the columns that get totals. LayoutStoreReport picks the kind's
 * table and walks the source rows once. In that pass it turns the cells of numeric columns into
 * numbers where they parse, sums them per column and builds each row's attribute list. The totals
 * line always holds the row count in the first column; the value sums go in as numbers, and the
 * formula sums are left as Sum markers that ToSheet writes as SUM formulas.
 */
#include "interchange/ExportStoreLayout.h"

namespace {

using TAlign = TCellStyle::TAlign;
using V = TExportValue;

// One column of a store report sheet and its XML attribute.
struct TStoreColumn
{
    // UTF-8 text, converted with fromUtf8 when the sheet is built.
    const char *header;
    // In characters, as in TSheet::widths.
    double width;
    // The list cell it shows: 0 the first column, then the others.
    int cell;
    TColumnKind kind;
    // True aligns the header right; false leaves the general alignment.
    bool rightHeader;
    // Empty: not in the XML.
    const char *attribute;
};

struct TStoreKind
{
    // sheet and title are UTF-8; root and element are read as Latin-1.
    const char *sheet;
    const char *title;
    const char *root;
    const char *element;
    QList<TStoreColumn> columns;
    // Totals besides the row count in column A: sums as values, or "=SUM(...)" formulas.
    QList<int> valueSums;
    // Both lists hold positions in columns, not cell numbers: byDay's formula sum 2 is its "Сума"
    // column, which reads cell 7.
    QList<int> formulaSums;
};

// Plain columns are never parsed as numbers; Money and Number columns are.
constexpr TColumnKind P = TColumnKind::Plain;
constexpr TColumnKind M = TColumnKind::Money;
constexpr TColumnKind N = TColumnKind::Number;

// The tables are function-local statics, built on the first call. Any kind not named in the
// switch, Motions included only through its case, falls back to the quantities layout.
const TStoreKind &KindLayout(TExportKind kind)
{
    // The last three columns have no attribute, so the XML holds only name, code, group, quantity
    // and measure.
    static const TStoreKind quantities = {
        "Текущи наличности", "СПИСЪК С ТЕКУЩИ НАЛИЧНОСТИ", "articles", "article",
        {{"Име", 50, 0, P, false, "name"},
         {"Код", 18, 1, P, false, "code"},
         {"Група", 26, 2, P, false, "group_name"},
         {"Наличност", 11, 3, N, true, "quantity"},
         {"Мярка", 7, 4, P, false, "measure"},
         {"Доставна цена", 16, 5, M, true, ""},
         {"Обща цена", 16, 6, M, true, ""},
         {"Пояснения", 35, 7, P, false, ""}},
        {},
        {}};
    // Investment, return and net profit (positions 4 to 6) are totalled as computed values.
    static const TStoreKind condition = {
        "Търговско състояние на склада", "ТЪРГОВСКО СЪСТОЯНИЕ НА СКЛАДА", "articles", "article",
        {{"Име", 50, 0, P, false, "name"},
         {"Наличност", 16, 1, N, true, "quantity"},
         {"Доставна цена", 16, 2, M, true, "price_base"},
         {"Продажна цена", 16, 3, M, true, "price"},
         {"Инвестиция", 16, 4, M, true, "sum_price_base"},
         {"Възвръщаемост", 16, 5, M, true, "sum_price"},
         {"Чиста печалба", 16, 6, M, true, "gain"},
         {"Пояснения", 35, 7, P, false, "notes"}},
        {4, 5, 6},
        {}};
    // The profit list shows the day, its turnover and its profit.
    static const TStoreKind profits = {"Справка печалба", "СПРАВКА ПЕЧАЛБА", "articles", "day",
                                       {{"Дата", 15, 0, P, false, "date"},
                                        {"Оборот", 15, 1, M, true, "turnover"},
                                        {"Печалба", 15, 2, M, true, "sum"}},
                                       {1, 2},
                                       {}};
    // The title ends in "ОТ " because LayoutStoreReport appends the period's two dates to it.
    static const TStoreKind extended = {
        "Количествена справка", "КОЛИЧЕСТВЕНА СПРАВКА ЗА ПЕРИОДА ОТ ", "articles", "article",
        {{"Име", 50, 0, P, false, "name"},
         {"Код", 18, 1, P, false, "code"},
         {"Група", 26, 2, P, false, "group_name"},
         {"Начална наличност", 20, 3, N, true, "start_quantity"},
         {"Вписано", 20, 4, N, false, "plus_quantity"},
         {"Изписано", 20, 5, N, true, "minus_quantity"},
         {"Крайна наличност", 20, 6, N, true, "final_quantity"},
         {"Мярка", 20, 7, P, false, ""}},
        {},
        {}};
    // Reads cells 0, 3 and 7, the same positions as date, supplier and total in the deliveries
    // list.
    static const TStoreKind byDay = {"Доставки по дни", "СПИСЪК НА ДОСТАВКИ ПО ДНИ", "deliveries", "delivery",
                                     {{"Дата", 20, 0, P, false, "added"},
                                      {"Доставчик", 25, 3, P, false, "supplier"},
                                      {"Сума", 15, 7, M, true, "sum"}},
                                     {},
                                     {2}};
    static const TStoreKind deliveries = {"Справка Доставки", "СПИСЪК С ДОСТАВКИ", "deliveries", "delivery",
                                          {{"Дата", 20, 0, P, false, "added"},
                                           {"Име", 30, 1, P, false, "name"},
                                           {"Код", 12, 2, P, false, "code"},
                                           {"Доставчик", 25, 3, P, false, "supplier"},
                                           {"Количество", 12, 4, N, true, "quantity"},
                                           {"Мярка", 8, 5, P, false, "measure"},
                                           {"Дост. цена", 12, 6, M, false, "price"},
                                           {"Общо", 12, 7, M, false, "sum"}},
                                          {},
                                          {7}};
    static const TStoreKind quantitiesOut = {"Справка Изписвание", "СПИСЪК С ИЗПИСВАНИЯ", "quantities", "quantity",
                                             {{"Дата", 20, 0, P, false, "added"},
                                              {"Име", 30, 1, P, false, "name"},
                                              {"Код", 12, 2, P, false, "code"},
                                              {"Група", 25, 3, P, false, "group"},
                                              {"Количество", 12, 4, N, true, "quantity"},
                                              {"Мярка", 8, 5, P, false, "measure"},
                                              {"Цена", 12, 6, M, false, "price"},
                                              {"Общо", 12, 7, M, false, "sum"}},
                                             {},
                                             {7}};
    // The movements found by their notes, as the search shows them.
    static const TStoreKind motions = {"Складови движения", "СКЛАДОВИ ДВИЖЕНИЯ ПО ПОЯСНЕНИЯ", "motions", "motion",
                                       {{"Движение", 20, 0, P, false, "added"},
                                        {"Име", 40, 1, P, false, "name"},
                                        {"Търговска група", 26, 2, P, false, "group"},
                                        {"Пояснения", 40, 3, P, false, "notes"}},
                                       {},
                                       {}};
    switch (kind) {
    case TExportKind::Motions:
        return motions;
    case TExportKind::StoreCondition:
        return condition;
    case TExportKind::Profits:
        return profits;
    case TExportKind::StoreQuantitiesExtended:
        return extended;
    case TExportKind::DeliveriesByDay:
        return byDay;
    case TExportKind::Deliveries:
        return deliveries;
    case TExportKind::QuantitiesOut:
        return quantitiesOut;
    default:
        return quantities;
    }
}

} // namespace

// Every line and the totals take the source's single currency, so all money cells share one
// symbol.
TExportLayout LayoutStoreReport(const TExportSource &source)
{
    const TStoreKind &k = KindLayout(source.kind);
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QString::fromUtf8(k.sheet);
    t.title = QString::fromUtf8(k.title);
    // For example, dateFrom "01.02" and dateTo "28.02" make the title end in "ОТ 01.02 ДО 28.02".
    if (source.kind == TExportKind::StoreQuantitiesExtended)
        t.title += source.dateFrom + QStringLiteral(" ДО ") + source.dateTo;
    // Store reports keep their headers in normal weight.
    t.headerBold = false;
    for (const TStoreColumn &c : k.columns)
        t.columns.append({QString::fromUtf8(c.header), c.width, c.kind, c.rightHeader ? TAlign::Right : TAlign::General});
    layout.xml.root = QString::fromLatin1(k.root);
    layout.xml.element = QString::fromLatin1(k.element);

    // Indexed by column position, the same positions as valueSums.
    QList<double> sums(k.columns.size(), 0.0);
    for (const TExportRow &row : source.rows) {
        TExportLine line;
        line.currency = source.currency;
        TExportXml::TAttributes attributes;
        for (int i = 0; i < k.columns.size(); ++i) {
            const TStoreColumn &c = k.columns[i];
            // A row shorter than the cell number gives empty text.
            const QString text = row.cells.value(c.cell);
            double number = 0;
            // Plain columns stay text even when they look numeric, so a code such as "00123" keeps
            // its zeros. A numeric cell that does not parse stays text and is left out of the sum.
            if (c.kind != P && ReadShownNumber(text, number)) {
                line.values.append(V::Number(number));
                sums[i] += number;
            } else {
                line.values.append(V::Text(text));
            }
            // An empty attribute name keeps the column out of the XML. The XML gets the shown
            // text, not the parsed number.
            if (*c.attribute)
                attributes.append({QString::fromLatin1(c.attribute), text});
        }
        t.rows.append(line);
        layout.xml.rows.append(attributes);
    }

    // Resizing gives every column a default value first, so only the listed columns get content;
    // with 12 rows column 0 reads "ОБЩО: 12".
    TExportLine totals;
    totals.currency = source.currency;
    totals.values.resize(k.columns.size());
    totals.values[0] = V::Text(QStringLiteral("ОБЩО: ") + QString::number(source.rows.size()));
    for (int column : k.valueSums)
        totals.values[column] = V::Number(sums[column]);
    // Formula sums are computed in ToSheet from the numbers written to the sheet.
    for (int column : k.formulaSums)
        totals.values[column] = V::Sum();
    t.totals = totals;
    return layout;
}
