#pragma once

#include "domain/QuantityObject.h"

#include <QString>

class TDB;

// What the fields of the quantity entry hold, as typed.
struct TQuantityInput
{
    bool Entry = true; // a delivery; false: a write-off
    QString Date;      // dd.mm.yyyy
    QString Time;      // hh:mm
    QString Quantity;
    QString Price;
    QString Discount;
    QString Notes;
    qint64 SupplierID = 0;
    bool Paid = true;
    bool Finished = true;
};

// Sum and total of the entry: a price or quantity that is not a number counts as 0, a discount
// that is not a number as 0 too (the window then shows "0" in its field).
struct TQuantitySums
{
    double Sum = 0;
    double Total = 0;
    bool DiscountValid = true;
};

// The field a failed check points at.
enum class TQuantityField { None, Date, Time, Quantity, Price };

struct TQuantityCheck
{
    QString Message; // empty: the entry can be written
    TQuantityField Field = TQuantityField::None;
    // A new write-off above the available stock: written only when the user agrees.
    bool AskStock = false;
};

inline const QString kStockQuestion =
    QStringLiteral("Тази стока няма достатъчна складова наличност. Изписването ще доведе до отрицателна "
                   "наличност в склада. Сигурни ли сте, че желаете да продължите?");

// The rules of a delivery or write-off entered by hand: its checks, the values written to store
// and the write itself.
class TQuantityEntry
{
public:
    static TQuantitySums Sums(const TQuantityInput &input);
    // The checks of OK in order; `isNew` and `available` decide the stock question.
    static TQuantityCheck Check(const TQuantityInput &input, bool isNew, double available);
    // The movement as it will be stored: `base` is the movement being edited or, for a new one,
    // the fresh record with the article's prices; the input must have passed Check.
    static TQuantityObject Movement(const TQuantityObject &base, const TQuantityInput &input);
    // The gain of a write-off: (price - delivery price) x quantity, less its discount percent.
    static double Gain(double price, double priceBase, double quantity, double discount);
    // Inserts (ID 0) or updates the movement, fixes the gain of an edited write-off and
    // recomputes the article's quantity and average price, all in one transaction; then logs.
    // The movement gets its new id.
    static void Save(TDB &db, TQuantityObject &movement, const TQuantityInput &input, const QString &articleText);
    static QString LogLine(const TQuantityInput &input, const QString &articleText);
};
