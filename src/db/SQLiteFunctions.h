#pragma once

#include <QString>

class QSqlDatabase;

// Gives a SQLite connection what the server has and SQLite lacks: LIKE, lower() and upper()
// that know Cyrillic, the case-insensitive collation UNICODE_CI used by the text columns,
// and NOW() as local "yyyy-MM-dd HH:mm:ss" text.
void RegisterSQLiteFunctions(const QSqlDatabase &database);

// SQL LIKE with % and _ and an optional escape character, case-insensitive for all of Unicode.
bool UnicodeLike(const QString &pattern, const QString &text, QChar escape = QChar());
