#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Runs a statement on the SQLite connection's own handle and reads its whole result: the values
// as the Qt driver gives them (integers, doubles, texts, byte arrays, NULL as a null text), but
// read as UTF-8, without the driver's row cache. Lists read tens of thousands of rows this way.
// False when the connection has no SQLite handle; errors are raised.
bool ReadSQLite(QSqlDatabase &database, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                QStringList &columns, QList<QVariantList> &rows);
