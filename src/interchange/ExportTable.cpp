/*
 * Turns a TExportTable into a TSheet: a title row merged across all columns, a header row, one
 * sheet row per line from row 2, then an optional totals row. Each cell's number format comes from
 * its column kind and, for money, from the line's currency, with the decimals taken from the
 * settings. ReadShownNumber reads numbers back from the list text that the layouts receive.
 */
#include "interchange/ExportTable.h"

#include "app/SystemSettings.h"
#include "domain/Formats.h"

namespace {

// The decimals are clamped to 0..30: 2 gives "0.00", and 0 gives "0".
QString DecimalsMask()
{
    const int decimals = qBound(0, SysSettings.currency_decimals, 30);
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

} // namespace

// Without a currency only the decimals mask is used; with one, the quoted symbol follows after a
// space.
QString MoneyFormat(std::optional<TCurrency> currency)
{
    if (!currency)
        return DecimalsMask();
    return DecimalsMask() + QStringLiteral(" \"") + CurrencySymbol(*currency) + QLatin1Char('"');
}

QString NumberFormat()
{
    return DecimalsMask();
}

// Only the text before the first space is read, so "12.50 лв." is read as "12.50". If that fails,
// commas become points, and then points become the current separator, so with a ',' separator
// "12.50" is tried as "12,50".
bool ReadShownNumber(const QString &text, double &value)
{
    const QString number = text.trimmed().section(QLatin1Char(' '), 0, 0);
    if (TryReadNumber(number, value))
        return true;
    // Lists written while another separator was in force.
    QString other = number;
    other.replace(QLatin1Char(','), QLatin1Char('.'));
    const QChar separator = DecimalSeparator();
    if (separator != QLatin1Char('.'))
        other.replace(QLatin1Char('.'), separator);
    return TryReadNumber(other, value);
}

TSheet TExportTable::ToSheet() const
{
    using TAlign = TCellStyle::TAlign;
    TSheet sheet;
    sheet.name = SheetName(sheetName);
    const int count = int(columns.size());
    for (const TExportColumn &column : columns)
        sheet.widths.append(column.width);

    // The title style is also set on the cells that the merge covers, and a merge is made only
    // when there is more than one column.
    const int titleStyle = sheet.Style({QString(), true, 12, TAlign::Center});
    sheet.SetText(0, 0, title, titleStyle);
    for (int c = 1; c < count; ++c)
        sheet.SetStyle(0, c, titleStyle);
    if (count > 1)
        sheet.merges.append({0, 0, 0, count - 1});

    for (int c = 0; c < count; ++c)
        sheet.SetText(1, c, columns[c].header, sheet.Style({QString(), headerBold, 0, columns[c].headerAlign}));

    const auto formatOf = [&](int c, const TExportLine &line) -> QString {
        switch (columns[c].kind) {
        case TColumnKind::Text:
            return QStringLiteral("@");
        case TColumnKind::Money:
            return MoneyFormat(line.currency);
        case TColumnKind::Number:
            return NumberFormat();
        case TColumnKind::Plain:
            break;
        }
        return QString();
    };

    // Each column's data numbers are summed; the sum is kept as the cached value of that column's
    // SUM formula.
    QList<double> sums(count, 0.0);
    const int firstData = 2;
    for (int r = 0; r < rows.size(); ++r) {
        const TExportLine &line = rows[r];
        for (int c = 0; c < count; ++c) {
            // Style deduplicates, so the many cells share a few style entries.
            const int style = sheet.Style({formatOf(c, line), false, 0, TAlign::General});
            // A line with fewer values than columns gets default values for the rest.
            const TExportValue value = line.values.value(c);
            switch (value.type) {
            case TExportValue::TType::Text:
                sheet.SetText(firstData + r, c, value.text, style);
                break;
            case TExportValue::TType::Number:
                sheet.SetNumber(firstData + r, c, value.number, style);
                sums[c] += value.number;
                break;
            // A Sum marker in a data row writes only the style; formulas appear only in the totals
            // row.
            case TExportValue::TType::Sum:
            case TExportValue::TType::Empty:
                sheet.SetStyle(firstData + r, c, style);
                break;
            }
        }
    }

    if (totals) {
        const int row = firstData + int(rows.size());
        // The 0-based totals row number is also the 1-based number of the last data row: with 5
        // lines the data fills sheet rows 3 to 7 and the formula is "=SUM(H3:H7)" in column H.
        const QString lastDataRow = QString::number(row);
        for (int c = 0; c < count; ++c) {
            const bool strong = strongTotals.contains(c);
            const TExportValue value = totals->values.value(c);
            TCellStyle look;
            look.bold = strong;
            // Number columns get the number format; all other columns, Plain and Text included,
            // get money in the totals' currency.
            if (strong || value.type != TExportValue::TType::Text)
                look.numberFormat = columns[c].kind == TColumnKind::Number ? NumberFormat() : MoneyFormat(totals->currency);
            const int style = sheet.Style(look);
            switch (value.type) {
            case TExportValue::TType::Text:
                sheet.SetText(row, c, value.text, style);
                break;
            case TExportValue::TType::Number:
                sheet.SetNumber(row, c, value.number, style);
                break;
            case TExportValue::TType::Sum: {
                const QString letters = ColumnLetters(c);
                sheet.SetFormula(row, c, QStringLiteral("=SUM(%1%2:%1%3)").arg(letters, QString::number(firstData + 1), lastDataRow),
                                 sums[c], style);
                break;
            }
            // An empty cell that is not strong is left unset, so the totals row adds no cell
            // there.
            case TExportValue::TType::Empty:
                if (strong)
                    sheet.SetStyle(row, c, style);
                break;
            }
        }
    }
    return sheet;
}
