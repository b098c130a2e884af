/*
 * Opens the company file through TSQLiteDB and keeps it alive in db, so that the raw sqlite3
 * handle taken from its Qt driver stays valid; statements then run on that handle directly.
 */
#include "SqliteFloor.h"

#include "app/Errors.h"
#include "db/SQLiteDB.h"

#include <QSqlDriver>

#include <sqlite3.h>

TSqliteFloor::TSqliteFloor(const QString &path) : db(std::make_unique<TSQLiteDB>(path))
{
    db->Open();
    const QVariant h = db->Database().driver()->handle();
    // The driver hands its connection over as a QVariant holding sqlite3*. Any other type name
    // means another driver, and that case is raised as an error.
    handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    if (!handle)
        throw EDatabaseError(QStringLiteral("No SQLite handle for ") + path);
}

TSqliteFloor::~TSqliteFloor() = default;

TFloorResult TSqliteFloor::Run(const char *sql, const QVariantList &binds)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + QString::fromUtf8(sql));
    // SQLite numbers parameters from 1. Texts are bound with SQLITE_TRANSIENT so SQLite copies
    // them, because text is destroyed at the end of each pass.
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds[i];
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        default:
            if (v.isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
    }
    TFloorResult result;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++result.Rows;
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            // Only integer and float cells enter the sum; text, blob and NULL cells are skipped.
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                result.Sum += sqlite3_column_double(stmt, c);
        }
    }
    // Finalized before the check, so a failing step does not leave the statement open when the
    // error is thrown.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + QString::fromUtf8(sql));
    return result;
}

qint64 TSqliteFloor::LastInsertId() const
{
    return sqlite3_last_insert_rowid(handle);
}
