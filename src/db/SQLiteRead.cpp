/*
 * Runs one statement straight through the SQLite C interface of a Qt connection and collects the
 * column names and all rows into lists. ReadSQLite prepares the statement, binds each named
 * parameter, steps until done and turns each cell into a QVariant by its storage type. A RAII
 * holder finalizes the statement on every exit, including raised errors.
 */
#include "db/SQLiteRead.h"

#include "app/Errors.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>

namespace {

sqlite3 *Handle(QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    // Anything but a Qt SQLite connection yields null, which ReadSQLite turns into false so the
    // caller can read another way.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

[[noreturn]] void Raise(sqlite3 *handle)
{
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

void Bind(sqlite3 *handle, sqlite3_stmt *statement, const QString &name, const QVariant &value)
{
    // The names keep their ":" prefix, which sqlite3_bind_parameter_index needs. A name the
    // statement does not use gives 0 and is skipped without an error.
    const int index = sqlite3_bind_parameter_index(statement, name.toUtf8().constData());
    if (index == 0)
        return;
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        // Booleans are stored as 0 or 1.
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type, dates included, is bound as its QString text.
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as the temporary array dies after the
            // call.
            rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        Raise(handle);
}

QString ColumnName(sqlite3_stmt *statement, int column)
{
    // As the driver names them: without quotes, and without a table before a dot.
    QString name = QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "t.name" becomes "name", and a name without a dot stays whole.
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace

bool ReadSQLite(QSqlDatabase &database, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                QStringList &columns, QList<QVariantList> &rows)
{
    sqlite3 *handle = Handle(database);
    if (!handle)
        return false;
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        Raise(handle);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    // Preparing succeeds without making a statement when the text is empty or holds only comments.
    if (!raw)
        throw EDatabaseError(QStringLiteral("Празна заявка към базата с данни."));
    for (const auto &[name, value] : params)
        Bind(handle, raw, name, value);

    const int count = sqlite3_column_count(raw);
    // Names and rows are appended to whatever the caller's lists already hold.
    for (int i = 0; i < count; ++i)
        columns.append(ColumnName(raw, i));
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(raw, i)) {
            case SQLITE_INTEGER:
                values.append(QVariant(qint64(sqlite3_column_int64(raw, i))));
                break;
            case SQLITE_FLOAT:
                values.append(QVariant(sqlite3_column_double(raw, i)));
                break;
            case SQLITE_BLOB:
                values.append(QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(raw, i)),
                                                  sqlite3_column_bytes(raw, i))));
                break;
            case SQLITE_NULL:
                // A null QString is used so that callers' isNull checks work as they do with the
                // driver.
                values.append(QVariant(QMetaType::fromType<QString>()));
                break;
            default:
                values.append(QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, i)),
                                                         sqlite3_column_bytes(raw, i))));
                break;
            }
        }
        rows.append(std::move(values));
    }
    // Rows read before a failing step stay in the lists when the error is raised.
    if (rc != SQLITE_DONE)
        Raise(handle);
    return true;
}
