#pragma once

#include "domain/Currency.h"
#include "interchange/ExportSheet.h"

#include <QList>
#include <QString>

#include <optional>

// Text columns are formatted as text ("@"), so that numbers such as EIKs keep their zeros; money
// and number columns hold numbers; plain columns hold what they are given without a format.
enum class TColumnKind { Plain, Text, Money, Number };

struct TExportColumn
{
    QString header;
    double width = 10;
    TColumnKind kind = TColumnKind::Plain;
    TCellStyle::TAlign headerAlign = TCellStyle::TAlign::Center;
};

// One value of a row or of the totals. A sum stands for "=SUM(X3:Xn)" over the data rows of its
// column; its value is the sum of their numbers.
struct TExportValue
{
    enum class TType { Empty, Text, Number, Sum };

    TType type = TType::Empty;
    QString text;
    double number = 0;

    static TExportValue Text(const QString &text) { return {TType::Text, text, 0}; }
    static TExportValue Number(double number) { return {TType::Number, QString(), number}; }
    static TExportValue Sum() { return {TType::Sum, QString(), 0}; }
};

struct TExportLine
{
    QList<TExportValue> values;
    // Money columns carry this currency's sign; none: the money format alone.
    std::optional<TCurrency> currency;
};

// A list as a worksheet: the title over all columns in row 1, the headers in row 2, the data
// rows from row 3 and, where the list has them, the totals one row below the data.
struct TExportTable
{
    QString sheetName;
    QString title;
    QList<TExportColumn> columns;
    bool headerBold = true;
    QList<TExportLine> rows;
    std::optional<TExportLine> totals;
    // Totals cells in these columns are bold and in the money format.
    QList<int> strongTotals;

    TSheet ToSheet() const;
};

// "0" and as many "0" after the point as the money decimals, with the currency's sign after it.
QString MoneyFormat(std::optional<TCurrency> currency);
// The same without a sign, for quantities.
QString NumberFormat();

// The number at the start of a shown amount ("12.50 лв.", "-3,00"); false for anything else.
bool ReadShownNumber(const QString &text, double &value);
