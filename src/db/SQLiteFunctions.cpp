/*
 * Adds a Unicode-aware LIKE, lower() and upper(), a local-time NOW() and a case-insensitive
 * Bulgarian-locale collation to one SQLite connection. Everything is registered per connection, so
 * each new connection needs RegisterSQLiteFunctions. LIKE folds case on both sides and matches
 * with LikeMatch, which UnicodeLike also offers to code outside SQL.
 */
#include "db/SQLiteFunctions.h"

#include "app/Errors.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace {

QString ArgText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // A SQL NULL has no text pointer and yields a null QString. The byte count makes sure the
    // whole value is read.
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void ResultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed on return.
    sqlite3_result_text(context, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Matches with one remembered "%" to fall back to, so the time stays proportional to the text
// times the pattern; retrying every "%" against every position is exponential in user input.
bool LikeMatch(const QString &p, const QString &t, QChar escape)
{
    // Trace "a%c" against "abbc": a matches, and % remembers pattern 2 and text 1. Then c fails on
    // b twice, each time restarting one character further in the text, and finally matches the
    // last c. The pattern is used up, so the result is true.
    qsizetype pi = 0, ti = 0, starPi = -1, starTi = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            const QChar c = p[pi];
            if (c == QLatin1Char('%')) {
                starPi = ++pi;
                starTi = ti;
                continue;
            }
            // An escape as the last pattern character has nothing to escape, so it is compared as
            // an ordinary character.
            const bool escaped = !escape.isNull() && c == escape && pi + 1 < p.size();
            const bool any = !escaped && c == QLatin1Char('_');
            if (any || t[ti] == (escaped ? p[pi + 1] : c)) {
                pi += escaped ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starPi < 0)
            return false;
        pi = starPi;
        ti = ++starTi;
    }
    // Trailing "%"s match the empty rest, so "ab%%" matches "ab".
    while (pi < p.size() && p[pi] == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

void DeleteString(void *text)
{
    delete static_cast<QString *>(text);
}

void LikeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // SQLite calls like(pattern, text[, escape]).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        // A NULL pattern or NULL text gives NULL, as SQL's LIKE does.
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = ArgText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        // The escape is folded like the pattern, so it is still found among the folded pattern
        // characters.
        escape = e[0].toCaseFolded();
    }
    // The pattern is the same for every row of a statement: fold it once and keep it with the
    // statement, so a search folds only each row's text.
    const auto *pattern = static_cast<const QString *>(sqlite3_get_auxdata(context, 0));
    QString folded;
    if (!pattern) {
        folded = ArgText(argv[0]).toCaseFolded();
        // SQLite owns the saved copy and frees it with DeleteString. This call uses the local
        // folded string instead, since SQLite may drop the saved copy at once.
        sqlite3_set_auxdata(context, 0, new QString(folded), DeleteString);
        pattern = &folded;
    }
    sqlite3_result_int(context, LikeMatch(*pattern, ArgText(argv[1]).toCaseFolded(), escape) ? 1 : 0);
}

void LowerFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // QString's case mapping covers Cyrillic, where SQLite's own lower() and upper() change only
    // ASCII.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        ResultText(context, ArgText(argv[0]).toLower());
}

void UpperFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        ResultText(context, ArgText(argv[0]).toUpper());
}

void NowFunction(sqlite3_context *context, int, sqlite3_value **)
{
    // The time is local, unlike SQLite's own date functions, which work in UTC.
    ResultText(context, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

int CompareUnicode(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    const QString left = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    return static_cast<QCollator *>(collator)->compare(left, right);
}

void DeleteCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

} // namespace

bool UnicodeLike(const QString &pattern, const QString &text, QChar escape)
{
    return LikeMatch(pattern.toCaseFolded(), text.toCaseFolded(), escape);
}

void RegisterSQLiteFunctions(const QSqlDatabase &database)
{
    // Only a Qt SQLite driver gives a handle of type sqlite3*, so any other connection is refused.
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EDatabaseError(QStringLiteral("Връзката не е към SQLite база."));
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
    if (!db)
        throw EDatabaseError(QStringLiteral("Връзката към SQLite базата не е отворена."));
    // SQLite may use deterministic functions in indexes and may factor them out of a statement.
    // now is registered without the flag because its value changes.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
    // The codes are ORed together, so any failed registration leaves rc non-zero.
    rc |= sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
    rc |= sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, LowerFunction, nullptr, nullptr, nullptr);
    rc |= sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, UpperFunction, nullptr, nullptr, nullptr);
    rc |= sqlite3_create_function_v2(db, "now", 0, SQLITE_UTF8, nullptr, NowFunction, nullptr, nullptr, nullptr);
    // SQLite keeps the collator and deletes it through DeleteCollator when the collation is
    // replaced or the connection closes.
    auto *collator = new QCollator(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    rc |= sqlite3_create_collation_v2(db, kUnicodeCollation, SQLITE_UTF8, collator, CompareUnicode, DeleteCollator);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Функциите на SQLite базата не се регистрираха."));
}
