#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDB;

// The texts that the editors take and the program stores.
enum class TTextField {
    DealPlace,
    ClientName,
    ClientPlace,
    ClientAddress,
    ClientEIK,
    ClientVATNumber,
    ClientFace,
    ClientPhone,
    Receiver,
    Creator,
    Reason,
    ZeroVatReason,
    PayUntil,
    IBAN,
    BIC,
    Bank,
    GroupIds,
};

// The longest text a field may hold. The editors' input limits, the checks before a save and the
// widths of the server's columns all come from here, so a value that an editor takes is never
// refused by a column (a local file keeps texts of any length).
struct TFieldLimit
{
    TTextField Field;
    int Length = 0;
    QString Caption;     // the field's name in messages
    QStringList Columns; // "table.column" of every column that keeps the field
};

const QList<TFieldLimit> &FieldLimits();
int MaxLength(TTextField field);
// The message for a text longer than its field takes; nothing when it fits.
QString TooLongMessage(TTextField field, const QString &text);

// Server only: widens every column narrower than the longest text of its field, as databases made
// by earlier builds have them. A failure is logged; the connection stays usable.
void WidenNarrowColumns(TDB &db);
