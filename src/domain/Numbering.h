#pragma once

#include "domain/DocumentTypes.h"

#include <QString>

class TDB;

inline constexpr int kSeriesCount = 5;
inline constexpr int kDocNumberDigits = 10;

inline const QString kMaxNumberMessage = QStringLiteral("Достигнали сте максималния номер на документ!");

// "Основна номерация" ... "Пета номерация"; empty for an unknown series.
QString SeriesName(int series);

// The first number of a type in a series, from the company profile; "1" when it is empty or "0".
QString StartNumber(TDocType type, int series);

// One above the highest number of the type in the series, or the series' first number when it
// has none yet. Unpadded; more than 10 digits means the series is full.
QString NextNumber(TDocType type, int series);
QString NextNumber(TDB &db, TDocType type, int series);

bool IsNumberTooLong(const QString &number);
// The number as shown and printed: padded with "0" in front to 10 characters.
QString PadDocNumber(const QString &number);

// Lock names are server-wide and at most 64 characters long on MySQL, while a database name alone
// may have 64: the name holds a hash of the database name instead of the name itself.
QString NumberLockName(const QString &database, const QString &table);

// Two desks on one server must not give a document the same number: on MySQL this holds a
// named lock of the type's table from the reading of the next number until the header is
// written. Take it before the transaction starts and keep it until the transaction is
// committed, so the number is read after the other desk's commit. On SQLite it does nothing.
class TNumberLock
{
public:
    TNumberLock(TDB &db, TDocType type);
    ~TNumberLock();
    TNumberLock(const TNumberLock &) = delete;
    TNumberLock &operator=(const TNumberLock &) = delete;

private:
    TDB &db;
    QString name;
};
