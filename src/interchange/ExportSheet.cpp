/*
 * Implements TSheet's cell grid, which grows as cells are set, and its style table, which stores
 * each distinct style once and hands out its index. It also cleans sheet names and turns column
 * numbers into letters.
 */
#include "interchange/ExportSheet.h"

// A linear search by value: asking twice for equal styles returns the same index.
int TSheet::Style(const TCellStyle &style)
{
    const qsizetype index = styles.indexOf(style);
    if (index >= 0)
        return int(index);
    styles.append(style);
    return int(styles.size() - 1);
}

// Rows can be ragged: each row is only as long as its last cell that has been touched.
TSheetCell &TSheet::At(int row, int column)
{
    if (rows.size() <= row)
        rows.resize(row + 1);
    QList<TSheetCell> &cells = rows[row];
    if (cells.size() <= column)
        cells.resize(column + 1);
    return cells[column];
}

void TSheet::SetText(int row, int column, const QString &text, int style)
{
    TSheetCell &cell = At(row, column);
    cell.type = TSheetCell::TType::Text;
    cell.text = text;
    cell.style = style;
}

void TSheet::SetNumber(int row, int column, double number, int style)
{
    TSheetCell &cell = At(row, column);
    cell.type = TSheetCell::TType::Number;
    cell.number = number;
    cell.style = style;
}

void TSheet::SetFormula(int row, int column, const QString &formula, double value, int style)
{
    TSheetCell &cell = At(row, column);
    cell.type = TSheetCell::TType::Formula;
    cell.text = formula;
    cell.number = value;
    cell.style = style;
}

void TSheet::SetStyle(int row, int column, int style)
{
    At(row, column).style = style;
}

// The widths count as well, so a column with a width but no cells is still counted.
int TSheet::ColumnCount() const
{
    qsizetype count = widths.size();
    for (const QList<TSheetCell> &cells : rows)
        count = qMax(count, cells.size());
    return int(count);
}

// Each forbidden character becomes "_" before the name is cut to 31 characters.
QString SheetName(const QString &text)
{
    QString name;
    for (const QChar c : text)
        name += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    return name.left(31);
}

// Bijective base 26: column 25 is n=26, which gives "Z"; column 26 is n=27, which gives "A", then
// n=1 adds another "A", so "AA".
QString ColumnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
    return letters;
}
