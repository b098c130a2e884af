/*
 * TQuery runs SQL on a TDB's connection and keeps the whole result in memory, as column names and
 * rows of QVariant walked by position with Eof and Next. SetSQL resets the text and the
 * parameters. SetParam and SetParamTyped store values normalised to text or integers. Open and
 * Execute both go through Run: for reads on SQLite it first tries ReadSQLite, otherwise it
 * prepares, binds and executes a QSqlQuery, and it retries a read once after a lost connection.
 * The FieldAs readers convert whatever type the driver returned, and they parse stored date texts
 * by position.
 */
#include "db/Query.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/SQLiteRead.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QtMath>

#include <optional>

namespace {

QString NumberText(double value)
{
    // Whole numbers (document numbers, ids in REAL columns) read back without ".0" or an exponent.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// Reads the number of `count` ASCII digits at `at`; -1 when they are not all there.
int Digits(const QString &text, int at, int count)
{
    // The bound is checked first, so a short text gives -1 rather than reading past its end.
    // Example: Digits("x07", 1, 2) is 7, and Digits("x7", 1, 2) is -1.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of a stored date text, read by position: the documents list reads
// thousands of these, and the general date parser is slow.
QDate ParseStoredDate(const QString &text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return QDate();
    // QDate gives an invalid date for a month of 13 or a day past the month's end, and callers
    // test isValid.
    return QDate(year, month, day);
}

// The time after a stored date: " HH:mm", " HH:mm:ss" or with ".zzz", also after a "T".
std::optional<QTime> ParseStoredTime(const QString &text)
{
    // A bare date of exactly 10 characters stands for midnight.
    if (text.size() == 10)
        return QTime(0, 0);
    if (text.size() < 16 || (text[10] != u' ' && text[10] != u'T') || text[13] != u':')
        return std::nullopt;
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    int second = 0, msec = 0;
    // Only lengths 16 (HH:mm), 19 (with seconds) and 23 (with milliseconds) get through. A length
    // of 17 or 18 makes Digits run past the end, and any other length fails the checks.
    if (text.size() > 16) {
        if (text[16] != u':' || (second = Digits(text, 17, 2)) < 0)
            return std::nullopt;
        if (text.size() > 19) {
            if (text[19] != u'.' || text.size() != 23 || (msec = Digits(text, 20, 3)) < 0)
                return std::nullopt;
        }
    }
    if (hour < 0 || minute < 0)
        return std::nullopt;
    const QTime time(hour, minute, second, msec);
    // QTime rejects an hour of 24 or a minute of 60, and that gives nullopt.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

QDateTime ParseDateTime(const QString &text)
{
    const QDate date = ParseStoredDate(text);
    // The time is read only after a valid date. If either part fails, the result is a null
    // QDateTime.
    const auto time = date.isValid() ? ParseStoredTime(text) : std::nullopt;
    return time ? QDateTime(date, *time) : QDateTime();
}

QVariant Normalized(const QVariant &value)
{
    // Dates are bound as text and booleans as 0 or 1, the form the columns hold. Example: true
    // becomes 1, and a QDate becomes "yyyy-MM-dd".
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return TQuery::DateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString ErrorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The database's own text is preferred. A fixed message is used when both texts are empty, so
    // an error never reaches the user blank.
    return text.isEmpty() ? QStringLiteral("Неуспешна заявка към базата с данни.") : text;
}

} // namespace

TQuery::TQuery(TDB &db) : db(db) {}

QString TQuery::DateTimeText(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

void TQuery::SetSQL(const QString &text)
{
    Close();
    sql = text;
    params.clear();
}

void TQuery::SetParam(const QString &name, const QVariant &value)
{
    // Names are kept with a leading ':', so "id" and ":id" set the same parameter. Setting it
    // again replaces the value in place rather than adding a second binding.
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto &param : params) {
        if (param.first == key) {
            param.second = Normalized(value);
            return;
        }
    }
    params.append({key, Normalized(value)});
}

void TQuery::SetParamTyped(const QString &name, const QVariant &value, TFieldType type)
{
    // A null value becomes SQL NULL, except for a boolean, where null goes through toBool and is
    // stored as 0.
    if (value.isNull() && type != TFieldType::ftBoolean) {
        SetParam(name, QVariant());
        return;
    }
    switch (type) {
    case TFieldType::ftString:
        SetParam(name, value.toString());
        break;
    case TFieldType::ftInteger:
        SetParam(name, value.toLongLong());
        break;
    case TFieldType::ftFloat:
        // Text with a decimal comma is read as a number: "3,5" gives 3.5. Text that does not parse
        // gives 0.0.
        SetParam(name, value.typeId() == QMetaType::QString
                           ? QString(value.toString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()
                           : value.toDouble());
        break;
    case TFieldType::ftDateTime:
        // A date alone binds as its midnight, "yyyy-MM-dd 00:00:00". A string is passed through
        // unchanged.
        if (value.typeId() == QMetaType::QDate)
            SetParam(name, DateTimeText(value.toDate().startOfDay()));
        else
            SetParam(name, value.typeId() == QMetaType::QString ? value : QVariant(DateTimeText(value.toDateTime())));
        break;
    case TFieldType::ftDate:
        SetParam(name, value.typeId() == QMetaType::QString ? value : QVariant(value.toDate()));
        break;
    case TFieldType::ftBoolean:
        SetParam(name, value.toBool() ? 1 : 0);
        break;
    }
}

void TQuery::Bind(QSqlQuery &query) const
{
    for (const auto &[name, value] : params)
        query.bindValue(name, value);
}

void TQuery::LogStatement() const
{
    Log.Write(sql);
    for (const auto &[name, value] : params)
        Log.Write(name.mid(1) + QStringLiteral(": ") + Normalized(value).toString());
}

void TQuery::Run(bool read)
{
    // Close runs first, so a failed run never leaves an earlier result readable.
    Close();
    if (read && db.IsSQLite()) {
        QSqlDatabase database = db.Database();
        try {
            // When ReadSQLite returns false, the general QSqlQuery path below takes over. If it
            // throws, the partly filled columns and rows are cleared before the error goes on.
            if (ReadSQLite(database, sql, params, columns, rows)) {
                active = true;
                position = 0;
                return;
            }
        } catch (...) {
            Close();
            throw;
        }
    }
    // The loop runs at most twice, since only a read on its first attempt continues.
    for (int attempt = 0;; ++attempt) {
        QSqlQuery query(db.Database());
        // The query is forward-only, and all of its rows are copied into rows at once, so the
        // QSqlQuery can go at the end of the iteration.
        query.setForwardOnly(true);
        bool ok = false;
        if (params.isEmpty()) {
            ok = query.exec(sql);
        } else {
            ok = query.prepare(sql);
            if (ok) {
                Bind(query);
                ok = query.exec();
            }
        }
        if (ok) {
            if (read) {
                const QSqlRecord record = query.record();
                const int count = record.count();
                for (int i = 0; i < count; ++i)
                    columns.append(record.fieldName(i));
                while (query.next()) {
                    QVariantList values;
                    values.reserve(count);
                    for (int i = 0; i < count; ++i)
                        values.append(query.value(i));
                    rows.append(std::move(values));
                }
                active = true;
                position = 0;
            } else {
                // A write keeps only lastInsertId and rowsAffected, and no result becomes active.
                lastInsertId = query.lastInsertId().toLongLong();
                rowsAffected = query.numRowsAffected();
            }
            return;
        }
        const QSqlError error = query.lastError();
        // A write is never repeated: the server may have applied it before the line broke.
        if (attempt == 0 && db.IsConnectionLost(error) && !db.InTransaction()) {
            Log.Write(read ? QStringLiteral("Connection Lost detected during query opening (Reconnect/Reexecute possible)")
                           : QStringLiteral("Connection Lost detected during SQL execution (Reconnect with exception possible)"));
            db.Reopen();
            // A write still falls through to the throw below after the reopen, so its caller
            // learns that the change may or may not have been applied.
            if (read)
                continue;
        }
        if (db.IsConnectionLost(error)) {
            // The client's words are for the log; the user is told what it means for the change.
            Log.Write(QStringLiteral("Прекъсната връзка със сървъра: ") + ErrorText(error));
            throw EDatabaseError(QStringLiteral("Връзката със сървъра на базата данни прекъсна. Промяната може да е "
                                                "записана или не: проверете я и при нужда я направете отново."));
        }
        throw EDatabaseError(ErrorText(error));
    }
}

void TQuery::Execute(const QString &text)
{
    // With empty text, the current SQL runs again with its parameters.
    if (!text.isEmpty())
        SetSQL(text);
    Run(false);
}

bool TQuery::Open(const QString &text, bool raiseErrors)
{
    if (!text.isEmpty())
        SetSQL(text);
    try {
        Run(true);
    } catch (const EDatabaseError &) {
        // The statement and its parameters are logged. With raiseErrors false, the caller gets
        // false and a closed query.
        LogStatement();
        if (raiseErrors)
            throw;
        return false;
    }
    return true;
}

void TQuery::Close()
{
    rows.clear();
    columns.clear();
    columnIndex.clear();
    position = 0;
    active = false;
}

void TQuery::Next()
{
    // Next stops at Eof and never moves past the last row.
    if (!Eof())
        ++position;
}

int TQuery::FieldIndex(const QString &name) const
{
    // FieldIndex throws on an unknown name, while ColumnIndex returns -1 for one.
    if (!active)
        throw EDatabaseError(QStringLiteral("Заявката не е отворена: %1").arg(sql));
    const int index = ColumnIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

QVariant TQuery::FieldValue(int index) const
{
    if (!active)
        throw EDatabaseError(QStringLiteral("Заявката не е отворена: %1").arg(sql));
    // At Eof a field reads as a null QVariant, which the FieldAs readers turn into an empty
    // string, 0 or an invalid date.
    if (Eof())
        return QVariant();
    return rows[position].value(index);
}

int TQuery::ColumnIndex(const QString &name) const
{
    // The cache is keyed by the name as given and keeps misses (-1) as well. Close clears it, so
    // each new result starts with an empty cache.
    const auto found = columnIndex.constFind(name);
    if (found != columnIndex.constEnd())
        return found.value();
    // Column names match without regard to case, as the database compares them.
    int index = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    columnIndex.insert(name, index);
    return index;
}

QString TQuery::FieldAsString(int index) const
{
    const QVariant value = FieldValue(index);
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return DateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    case QMetaType::QByteArray:
        // Byte arrays are decoded as UTF-8.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

qint64 TQuery::FieldAsInteger(int index) const
{
    const QVariant value = FieldValue(index);
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // qRound64 rounds half away from zero: 2.5 gives 3, and -2.5 gives -3.
        return qRound64(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Example: " 42 " gives 42. "7,6" fails toLongLong and is read as 7.6, which rounds to 8.
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        return qRound64(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    default:
        return value.toLongLong();
    }
}

double TQuery::FieldAsFloat(int index) const
{
    const QVariant value = FieldValue(index);
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return value.toDouble();
}

QDateTime TQuery::FieldAsDateTime(int index) const
{
    const QVariant value = FieldValue(index);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Text goes through the positional parser, so only "yyyy-MM-dd" with an accepted time, or
        // nothing after it, gives a valid value.
        return ParseDateTime(value.toString().trimmed());
    default:
        return QDateTime();
    }
}

QDate TQuery::FieldAsDate(int index) const
{
    const QVariant value = FieldValue(index);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        // A date text counts only when what follows it is an accepted time or nothing at all. A
        // bare "yyyy-MM-dd" passes; trailing text in any other form gives an invalid date.
        return ParseStoredTime(text) ? ParseStoredDate(text) : QDate();
    }
    default:
        return QDate();
    }
}

