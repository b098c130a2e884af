#pragma once

#include <QList>
#include <QString>

// The look of a cell. numberFormat is a spreadsheet format code: empty for the general one,
// "@" for text, "0.00" or "0.00\ \"лв.\"" for money.
struct TCellStyle
{
    enum class TAlign { General, Left, Center, Right };

    QString numberFormat;
    bool bold = false;
    // Points; 0 for the workbook's own size.
    int fontSize = 0;
    TAlign align = TAlign::General;

    bool operator==(const TCellStyle &other) const = default;
};

struct TSheetCell
{
    enum class TType { Empty, Text, Number, Formula };

    TType type = TType::Empty;
    // The text, or the formula ("=SUM(H3:H7)").
    QString text;
    // The number, or the value the formula gives, kept for readers that do not calculate.
    double number = 0;
    // An index of TSheet::styles.
    int style = 0;
};

struct TCellRange
{
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// One worksheet as the spreadsheet writers take it: cells by 0-based row and column, their
// styles, merged ranges and column widths in characters.
struct TSheet
{
    QString name;
    QList<double> widths;
    QList<QList<TSheetCell>> rows;
    QList<TCellRange> merges;
    // Index 0 is the plain style.
    QList<TCellStyle> styles = {TCellStyle()};

    // The index of the style, added when new.
    int Style(const TCellStyle &style);
    // The cell, the rows and columns before it made as needed.
    TSheetCell &At(int row, int column);
    void SetText(int row, int column, const QString &text, int style = 0);
    void SetNumber(int row, int column, double number, int style = 0);
    void SetFormula(int row, int column, const QString &formula, double value, int style = 0);
    // Sets the style of an empty cell too, so that a merged range keeps its look in every reader.
    void SetStyle(int row, int column, int style);
    int ColumnCount() const;
};

// Sheet names hold at most 31 characters and none of []:*?/\ .
QString SheetName(const QString &text);

// "A", "B", ..., "Z", "AA", ... of a 0-based column.
QString ColumnLetters(int column);
