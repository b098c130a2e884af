/*
 * Removes the program's own collation from an SQLite file's schema. RebuildCollatedTables reads
 * sqlite_master once and picks the tables whose SQL names the collation, plus the indexes tied to
 * them. Inside one transaction it drops views, triggers and the affected indexes of other tables.
 * It then rebuilds each table by create-copy-drop-rename, recreates the indexes without the
 * collation and restores views and triggers from their saved SQL. A foreign-key check before the
 * commit rejects a result that breaks references.
 */
#include "db/StandardSchema.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/SQLiteFunctions.h"
#include "db/Transaction.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// Each rebuilt table is first created under this name and then renamed to the old one, so it must
// not clash with an existing table.
const QString kRebuildTable = QStringLiteral("velmorantis_rebuild");

// One row of sqlite_master: the object's type, its name, the table it belongs to (tbl_name) and
// its CREATE statement.
struct TSchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

const QRegularExpression &OwnCollation()
{
    // Matches whitespace, COLLATE and our collation's name, either bare or in any of SQLite's four
    // quoting forms. The \b keeps a longer collation name that merely begins with ours from
    // matching.
    static const QRegularExpression pattern(
        QStringLiteral("\\s+COLLATE\\s+(?:\"%1\"|'%1'|`%1`|\\[%1\\]|%1\\b)").arg(QLatin1String(kUnicodeCollation)),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool NamesOwnCollation(const QString &sql)
{
    return OwnCollation().match(sql).hasMatch();
}

QString WithoutOwnCollation(QString sql)
{
    // Removes every occurrence together with its leading whitespace, e.g. "name TEXT COLLATE
    // <ours> NOT NULL" becomes "name TEXT NOT NULL".
    return sql.remove(OwnCollation());
}

QString Quoted(const QString &name)
{
    // Doubles inner quotes, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QList<TSchemaObject> SchemaObjects(TDB &db)
{
    TQuery q(db);
    // The sql IS NOT NULL filter skips the automatic indexes behind UNIQUE and PRIMARY KEY, which
    // go away and come back with their table. Rowid order keeps the order in which the objects are
    // stored.
    q.Open(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
    QList<TSchemaObject> objects;
    for (; !q.Eof(); q.Next())
        objects.append({q.FieldAsString(QStringLiteral("type")), q.FieldAsString(QStringLiteral("name")),
                        q.FieldAsString(QStringLiteral("tbl_name")), q.FieldAsString(QStringLiteral("sql"))});
    q.Close();
    return objects;
}

QStringList ColumnNames(TDB &db, const QString &table)
{
    TQuery q(db);
    // The column names are quoted so that the INSERT … SELECT copies columns by name, whatever
    // characters they contain.
    q.Open(QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)));
    QStringList names;
    for (; !q.Eof(); q.Next())
        names.append(Quoted(q.FieldAsString(QStringLiteral("name"))));
    q.Close();
    return names;
}

// The table's next id must stay above every id it ever gave, also those of deleted rows.
std::optional<qint64> Sequence(TDB &db, const QString &table)
{
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :name"));
    q.SetParam(QStringLiteral("name"), table);
    q.Open();
    // Empty when the table has no sqlite_sequence row, i.e. it has not yet handed out an
    // AUTOINCREMENT id.
    const std::optional<qint64> seq = q.Eof() ? std::nullopt : std::optional(q.FieldAsInteger(QStringLiteral("seq")));
    q.Close();
    return seq;
}

// Rebuilds one table in these steps: its CREATE statement without the collation, under the
// temporary name; a copy of all rows by column name; a drop of the old table; and a rename of the
// copy. The AUTOINCREMENT counter is then restored.
void RebuildTable(TDB &db, const TSchemaObject &table, bool hasSequence)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|'[^']*'|[^\\s(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString create = WithoutOwnCollation(table.sql);
    // The statement must begin with CREATE TABLE and a name in one of the quoting forms. Otherwise
    // the thrown error rolls back the whole transaction.
    if (!head.match(create).hasMatch())
        throw EDatabaseError(QStringLiteral("Неразпознато описание на таблица %1.").arg(table.name));
    create.replace(head, QStringLiteral("CREATE TABLE ") + Quoted(kRebuildTable));

    // The counter and column list are read before the drop, because the drop deletes the table's
    // sqlite_sequence row.
    const std::optional<qint64> sequence = hasSequence ? Sequence(db, table.name) : std::nullopt;
    const QString columns = ColumnNames(db, table.name).join(QStringLiteral(", "));
    db.ExecuteSQL(create);
    db.ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                      .arg(Quoted(kRebuildTable), columns, Quoted(table.name)));
    db.ExecuteSQL(QStringLiteral("DROP TABLE %1").arg(Quoted(table.name)));
    db.ExecuteSQL(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quoted(kRebuildTable), Quoted(table.name)));
    if (sequence) {
        // The copy's inserts may already have set a counter, so the larger value is kept. For
        // example, a saved 120 with highest surviving id 80 gives 120, so ids 81–120 of deleted
        // rows are never handed out again. The old row is deleted before the new one is inserted,
        // which leaves one row per table.
        const qint64 next = std::max(*sequence, Sequence(db, table.name).value_or(0));
        TQuery &q = db.AuxQuery;
        q.SetSQL(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = :name"));
        q.SetParam(QStringLiteral("name"), table.name);
        q.Execute();
        q.SetSQL(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:name, :seq)"));
        q.SetParam(QStringLiteral("name"), table.name);
        q.SetParam(QStringLiteral("seq"), next);
        q.Execute();
    }
}

} // namespace

// Returns the number of tables rebuilt.
int RebuildCollatedTables(TDB &db)
{
    const QList<TSchemaObject> objects = SchemaObjects(db);
    QStringList tables;
    bool hasSequence = false;
    for (const TSchemaObject &o : objects) {
        if (o.type == QLatin1String("table") && NamesOwnCollation(o.sql))
            tables.append(o.name);
        // True only when sqlite_sequence exists, i.e. some table uses AUTOINCREMENT. Without it,
        // Sequence would query a table that is not there.
        hasSequence = hasSequence || (o.type == QLatin1String("table") && o.name == QLatin1String("sqlite_sequence"));
    }
    QList<TSchemaObject> indexes;
    for (const TSchemaObject &o : objects) {
        // Indexes of rebuilt tables vanish with their table and must be recreated; indexes on
        // other tables that name the collation need rewriting too.
        if (o.type == QLatin1String("index") && (tables.contains(o.table) || NamesOwnCollation(o.sql)))
            indexes.append(o);
    }
    bool indexNamesCollation = false;
    for (const TSchemaObject &o : indexes)
        indexNamesCollation = indexNamesCollation || NamesOwnCollation(o.sql);
    // When neither a table nor an index names the collation, it returns 0 without opening a
    // transaction.
    if (tables.isEmpty() && !indexNamesCollation)
        return 0;

    Log.Write(QStringLiteral("Преобразуване на базата данни за стандартните инструменти на SQLite: %1 таблици.")
                  .arg(tables.size()));
    TTransaction transaction(db);
    // Renaming a table parses every view and trigger again, and those naming a table that is
    // being rebuilt would fail: they go first and come back last, as they were.
    for (const TSchemaObject &o : objects) {
        if (o.type == QLatin1String("view") || o.type == QLatin1String("trigger"))
            db.ExecuteSQL(QStringLiteral("DROP %1 %2").arg(o.type.toUpper(), Quoted(o.name)));
    }
    for (const TSchemaObject &o : indexes) {
        // Indexes of rebuilt tables are dropped by DROP TABLE, so only the others are dropped
        // here.
        if (!tables.contains(o.table))
            db.ExecuteSQL(QStringLiteral("DROP INDEX %1").arg(Quoted(o.name)));
    }
    for (const TSchemaObject &o : objects) {
        if (o.type == QLatin1String("table") && tables.contains(o.name))
            RebuildTable(db, o, hasSequence);
    }
    for (const TSchemaObject &o : indexes)
        db.ExecuteSQL(WithoutOwnCollation(o.sql));
    for (const TSchemaObject &o : objects) {
        if (o.type == QLatin1String("view") || o.type == QLatin1String("trigger"))
            db.ExecuteSQL(o.sql);
    }
    TQuery check(db);
    check.Open(QStringLiteral("PRAGMA foreign_key_check"));
    // Any row returned means a reference now points to a missing parent row.
    const bool broken = !check.Eof();
    check.Close();
    if (broken)
        throw EDatabaseError(QStringLiteral("Преобразуването на базата данни наруши връзки между таблици."));
    // Any throw before this point leaves the TTransaction destructor to roll everything back.
    transaction.Commit();
    // Counts tables only: a file where only an index named the collation is rewritten yet returns
    // 0.
    return int(tables.size());
}
