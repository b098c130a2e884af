#pragma once

#include <QString>

class QSqlDatabase;

// The case-insensitive Unicode collation of our connections. Queries name it (TDB::Collated);
// no table or index of a company file may, or stock SQLite tools could not use the file.
inline constexpr char kUnicodeCollation[] = "UNICODE_CI";

// Gives a SQLite connection what the server has and SQLite lacks: LIKE, lower() and upper()
// that know Cyrillic, the collation kUnicodeCollation, and NOW() as local
// "yyyy-MM-dd HH:mm:ss" text.
void RegisterSQLiteFunctions(const QSqlDatabase &database);

// SQL LIKE with % and _ and an optional escape character, case-insensitive for all of Unicode.
bool UnicodeLike(const QString &pattern, const QString &text, QChar escape = QChar());
