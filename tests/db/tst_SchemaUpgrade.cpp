/*
 * Checks that database files of older schema versions are brought to the current layout and data
 * when TSQLiteDB connects. Fixture files are built per version. From version 30 on, a new company
 * file gets its version number set back and loses what each later step adds. Below 30, a version 0
 * script runs and then banks and units are copied from a new file. Each test connects, then checks
 * log lines, single-column query results and Dump output, often against a new file. Other tests
 * run the stock sqlite3 shell on the result. Every test gets its own TTestEnvironment, whose root
 * holds the files and whose log the checks read.
 */
#include "TestEnvironment.h"
#include "UpgradeFixtures.h"

#include "app/Errors.h"
#include "app/Version.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/SQLiteDB.h"
#include "db/SQLiteFunctions.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Files of older versions, built here from SQL, are brought to the current layout on connect.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

    // What a version 31 file lacks: the columns of the documents' and the company's currency.
    inline static const QStringList kCurrencyColumnsDropped = {
        QStringLiteral("ALTER TABLE invoices DROP COLUMN currency"), QStringLiteral("ALTER TABLE proinvoices DROP COLUMN currency"),
        QStringLiteral("ALTER TABLE receipts DROP COLUMN currency"), QStringLiteral("ALTER TABLE protocols DROP COLUMN currency"),
        QStringLiteral("ALTER TABLE options DROP COLUMN currency"), QStringLiteral("ALTER TABLE options DROP COLUMN print_leva")};

    // The file is created only if it is not yet on disk, so repeated calls within one test share
    // one new file, used both as a template and as the layout to compare against.
    QString FreshFile()
    {
        const QString path = env->Root() + QStringLiteral("fresh.vlm");
        if (!QFile::exists(path))
            CreateCompanyFile(path);
        return path;
    }

    // Runs SQL on a file through a plain connection, outside the code under test.
    static void RunOnFile(const QString &path, const QStringList &statements)
    {
        {
            // The QSqlDatabase object lives in the inner block so it is destroyed before
            // removeDatabase drops the named connection; Qt warns about connections that are still
            // in use when they are removed.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            database.setDatabaseName(path);
            QVERIFY(database.open());
            // Registers the program's SQL functions on this plain connection, so fixture
            // statements that depend on them run as they would inside the program.
            RegisterSQLiteFunctions(database);
            for (const QString &statement : statements) {
                QSqlQuery query(database);
                // On failure the message carries both the SQLite error and the statement. This
                // helper returns at that point and the remaining statements are not run.
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + QStringLiteral(": ") + statement));
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // A file of a version before 37 holds the seed's old unit abbreviations.
    static QStringList OldUnitAbbreviations(int version)
    {
        QStringList statements;
        // Files of version 37 and later keep the current seed abbreviations. Older ones get the
        // values from kUnitAbbreviationsBefore37 written back, one UPDATE per unit id.
        if (version < 37) {
            for (const auto &[id, abbrev] : kUnitAbbreviationsBefore37)
                statements << QStringLiteral("UPDATE measures_base SET abbrev_bg = '%1' WHERE measure_id = %2")
                                  .arg(QString::fromUtf8(abbrev))
                                  .arg(id);
        }
        return statements;
    }

    QString BuildVersion(int version)
    {
        // One file per version under the environment root, e.g. v31.vlm for version 31.
        const QString path = env->Root() + QStringLiteral("v%1.vlm").arg(version);
        // From 30 up, the file starts in the current layout and is stepped back. Each "version <
        // N" block undoes what upgrade step N adds, so the blocks are cumulative. Example: 33
        // skips the <32 and <33 blocks but runs <34, <35 and <36, plus the abbreviations.
        if (version >= 30) {
            CreateCompanyFile(path);
            // The client in group 0 lets currentFilesRunOnlyTheirMissingSteps see that step 28,
            // which would move it to -1, was not run again on these files.
            QStringList statements = {QStringLiteral("UPDATE options SET db_version = %1").arg(version),
                                      QStringLiteral("INSERT INTO clients (name, group_id) VALUES ('Без група', 0)")};
            if (version < 32)
                statements += kCurrencyColumnsDropped;
            if (version < 33)
                statements << QStringLiteral("UPDATE banks SET iban_start = 'TBI' WHERE id = 32");
            if (version < 34)
                statements << QStringLiteral("ALTER TABLE options DROP COLUMN einvoice_xml")
                           << QStringLiteral("ALTER TABLE clients DROP COLUMN einvoice");
            if (version < 35)
                statements << QStringLiteral("ALTER TABLE options DROP COLUMN ledger_version")
                           << QStringLiteral("ALTER TABLE invoices DROP COLUMN returns_goods");
            if (version < 36) {
                statements << QStringLiteral("ALTER TABLE clients DROP COLUMN country")
                           << QStringLiteral("ALTER TABLE options DROP COLUMN null_value_categories");
                for (const char *table : {"invoices", "proinvoices", "receipts", "protocols"})
                    statements << QStringLiteral("ALTER TABLE %1 DROP COLUMN cl_country").arg(QLatin1String(table));
            }
            statements += OldUnitAbbreviations(version);
            RunOnFile(path, statements);
            return path;
        }
        // Below 30 the layout comes from the version 0 script. Banks 6, 26 and 32, and the units
        // in kUnitsAddedByUpgrades, are left out of the copy, so only the upgrade steps can supply
        // or change them.
        QStringList units;
        for (int id : kUnitsAddedByUpgrades)
            units.append(QString::number(id));
        QStringList statements = SplitSqlScript(QString::fromUtf8(kVersion0Schema));
        statements << QStringLiteral("ATTACH DATABASE '%1' AS fresh").arg(FreshFile())
                   << QStringLiteral("INSERT INTO banks (id, bank, bic, filename, iban_start, additional, address, site) "
                                     "SELECT id, bank, bic, filename, iban_start, additional, address, site "
                                     "FROM fresh.banks WHERE id NOT IN (6, 26, 32)")
                   << QStringLiteral("INSERT INTO measures_base (measure_id, measure, abbrev_bg) "
                                     "SELECT measure_id, measure, abbrev_bg FROM fresh.measures_base "
                                     "WHERE measure_id NOT IN (%1)")
                          .arg(units.join(QLatin1Char(',')))
                   << QStringLiteral("DETACH DATABASE fresh");
        // Runs after the units are copied, because each UPDATE needs its measures_base row to
        // exist already.
        statements += OldUnitAbbreviations(version);
        // The version 10 delta goes on top of the version 0 content.
        // failingStatementIsLoggedAndTheUpgradeGoesOn relies on it to make one upgrade statement
        // fail with "table numbers already exists".
        if (version == 10)
            statements += SplitSqlScript(QString::fromUtf8(kVersion10Delta));
        RunOnFile(path, statements);
        return path;
    }

    // Every table's rows (all columns, in a fixed order) or its column names and types.
    static QStringList Dump(const QString &path, bool layout)
    {
        // Layout mode writes "type name" for every schema object and, for each table, its "column
        // type" pairs sorted by name. Row mode writes each row as sorted "field=value" pairs.
        // Sorting the columns makes a column added by ALTER TABLE at the end equal one declared
        // mid-table in a new file. Sorting the whole output at the end makes table and row order
        // irrelevant.
        QStringList out;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
            database.setDatabaseName(path);
            database.open();
            RegisterSQLiteFunctions(database);
            QSqlQuery tables(database);
            // Skips SQLite's own objects, such as sqlite_sequence and the automatic indexes, whose
            // presence depends on how a table was created rather than on the layout.
            tables.exec(QStringLiteral("SELECT name, type FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                                       "ORDER BY type, name"));
            while (tables.next()) {
                const QString name = tables.value(0).toString();
                const bool isTable = tables.value(1).toString() == QLatin1String("table");
                if (layout) {
                    out.append(tables.value(1).toString() + QLatin1Char(' ') + name);
                    if (!isTable)
                        continue;
                    QSqlQuery columns(database);
                    columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(name));
                    QStringList list;
                    while (columns.next())
                        list.append(columns.value(1).toString() + QLatin1Char(' ') + columns.value(2).toString());
                    list.sort();
                    out.append(name + QStringLiteral(": ") + list.join(QStringLiteral(", ")));
                } else if (isTable) {
                    QSqlQuery rows(database);
                    rows.exec(QStringLiteral("SELECT * FROM %1").arg(name));
                    while (rows.next()) {
                        QStringList values;
                        const QSqlRecord record = rows.record();
                        for (int i = 0; i < record.count(); ++i)
                            values.append(record.fieldName(i) + QLatin1Char('=') + rows.value(i).toString());
                        values.sort();
                        out.append(name + QStringLiteral(": ") + values.join(QLatin1Char('|')));
                    }
                }
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dump"));
        out.sort();
        return out;
    }

    // Runs the query through the program's own TDB connection and collects the field named "v".
    // Every query passed here must therefore alias its one result column AS v, and the values come
    // back in the query's own order.
    static QStringList Column(TDB &db, const QString &sql)
    {
        QStringList values;
        db.Query.Open(sql, true);
        for (; !db.Query.Eof(); db.Query.Next())
            values.append(db.Query.FieldAsString(QStringLiteral("v")));
        db.Query.Close();
        return values;
    }

    // A version 31 file as earlier builds wrote it: every text column but the dates declared with
    // the program's own collation, the client index of then, and without the indexes added since.
    // Data, a view and a trigger of the user's come with it.
    QString BuildEarlierBuildFile()
    {
        // Built from the current schema text rather than from a version script, so it differs from
        // a new file only in collation, indexes and the user's data and objects.
        const QString path = env->Root() + QStringLiteral("earlier.vlm");
        QString schema = ResourceText(QStringLiteral(":/SQL_SCHEMA_SQLITE"));
        // Matches a schema line made of two spaces, a column name and TEXT, with an optional
        // trailing comma, unless the name starts with one of the date columns listed. "  name
        // TEXT," becomes "  name TEXT COLLATE UNICODE_CI,", while "  doc_date TEXT," is left
        // alone. Lines with defaults or constraints after TEXT do not match.
        static const QRegularExpression textColumn(
            QStringLiteral("^(  (?!choose_date |doc_date |proinvoice_date |event_date |added |date_)\\w+ TEXT)(,?)$"),
            QRegularExpression::MultilineOption);
        schema.replace(textColumn, QStringLiteral("\\1 COLLATE UNICODE_CI\\2"));
        QStringList statements = SplitSqlScript(schema);
        // Leaves out the current client EIK index and every index on doc_number or doc_date. The
        // rebuild test expects these to exist after the connect.
        for (const QString &index : SplitSqlScript(ResourceText(QStringLiteral(":/SQL_INDEXES_SQLITE")))) {
            if (!index.contains(QLatin1String("ix_clients_eik")) && !index.contains(QLatin1String("_doc_number ON"))
                && !index.contains(QLatin1String("_doc_date ON")))
                statements.append(index);
        }
        // The older plain index on eik. After the rebuild, a query plan is expected to use
        // ix_clients_eik_nocase instead.
        statements << QStringLiteral("CREATE INDEX ix_clients_eik ON clients (eik)");
        statements += SplitSqlScript(ResourceText(QStringLiteral(":/SQL_SEED")));
        // The deleted client takes id 3, and the rebuild test expects the next new client to get
        // 4. The id counter must therefore survive the rebuild, not just the remaining rows.
        statements << QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Борис', '121212121'), "
                                     "('анна', '131000009'), ('Изтрит', '1')")
                   << QStringLiteral("DELETE FROM clients WHERE name = 'Изтрит'")
                   << QStringLiteral("INSERT INTO groups (group_name) VALUES ('бакалия'), ('Стоки')")
                   << QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_date, cl_name, cl_eik) "
                                     "VALUES (0, 1, '2024-01-02 00:00:00', 'Борис', '121212121')")
                   << QStringLiteral("INSERT INTO invoice_rows (doc_id, row_index, article_name) VALUES (1, 0, 'Ябълки')")
                   << QStringLiteral("CREATE VIEW client_names AS SELECT name FROM clients")
                   << QStringLiteral("CREATE TRIGGER client_place AFTER INSERT ON clients BEGIN "
                                     "INSERT INTO places (place) VALUES (new.name); END");
        RunOnFile(path, statements);
        return path;
    }

    // exitCode stays -1 when the shell did not start or did not exit normally, so callers can
    // treat any nonzero value as a failure.
    struct TShellRun
    {
        int exitCode = -1;
        QString out;
        QString errors;
    };

    // The stock sqlite3 command-line shell, which knows nothing of this program.
    static TShellRun StockShell(const QString &path, const QString &script)
    {
        QProcess shell;
        // With -bail the shell stops at the first error and exits nonzero. With -batch it reads
        // the script from standard input. Its default list output separates columns with '|',
        // which the callers split on.
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QStringLiteral("-batch"), path});
        TShellRun run;
        if (!shell.waitForStarted()) {
            run.errors = QStringLiteral("sqlite3 did not start: ") + shell.errorString();
            return run;
        }
        shell.write(script.toUtf8());
        // Closing the write channel gives the shell end of input, so it ends once the script has
        // run.
        shell.closeWriteChannel();
        shell.waitForFinished(60000);
        run.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
        run.out = QString::fromUtf8(shell.readAllStandardOutput());
        run.errors = QString::fromUtf8(shell.readAllStandardError());
        return run;
    }

    // Tests count the matching lines, which checks that a message was logged exactly once or not
    // at all during the test.
    QStringList LogLinesContaining(const QString &text) const
    {
        QStringList lines;
        for (const QString &line : env->LogLines()) {
            if (line.contains(text))
                lines.append(line);
        }
        return lines;
    }

private slots:
    // QtTest calls init before and cleanup after each test function and each data row, so no log
    // lines or files carry over between them.
    void init() { env = std::make_unique<TTestEnvironment>(); }
    void cleanup() { env.reset(); }

    void versionZeroFileReachesTheCurrentLayout()
    {
        // Starting from version 0 runs every upgrade step in order.
        const QString path = BuildVersion(0);
        {
            // Scoped so this connection is closed before Dump opens the file through its own
            // connection.
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
            // Exactly one "current version: 0" line and one "upgrade, new version" line, so the
            // whole chain ran as a single upgrade.
            QCOMPARE(LogLinesContaining(QStringLiteral("Текуща версия на база данни: 0")).size(), 1);
            QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни. Нова версия: ") + DB_VERSION_TEXT).size(), 1);
            QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QString::number(DB_VERSION)});
            QCOMPARE(Column(db, QStringLiteral("SELECT name AS v FROM options")), QStringList{QStringLiteral("Стара фирма")});

            // The columns that came later were filled as the steps say.
            QCOMPARE(Column(db, QStringLiteral("SELECT numbers_id || '/' || paid || '/' || currency_fixing_eur AS v "
                                               "FROM invoices")),
                     QStringList{QStringLiteral("0/1/1.95583")});
            QCOMPARE(Column(db, QStringLiteral("SELECT price_base || '/' || group_id || '/' || supplier_id || '/' || "
                                               "service || '/' || price_agg AS v FROM articles")),
                     QStringList{QStringLiteral("2.5/0.0/0.0/0/0.0")});
            QCOMPARE(Column(db, QStringLiteral("SELECT group_id AS v FROM clients")), QStringList{QStringLiteral("-1")});
            QCOMPARE(Column(db, QStringLiteral("SELECT article_id || '/' || discount AS v FROM invoice_rows")),
                     QStringList{QStringLiteral("0/0.0")});
            QCOMPARE(Column(db, QStringLiteral("SELECT print_currency AS v FROM options")), QStringList{QStringLiteral("0")});
            QCOMPARE(Column(db, QStringLiteral("SELECT currency || '/' || print_leva AS v FROM options")),
                     QStringList{QStringLiteral("BGN/0")});
        }
        // After every step, the tables, columns and types match a new file exactly.
        QCOMPARE(Dump(path, true), Dump(FreshFile(), true));

        // Unit and bank rows are compared with a new file through the program's connection, since
        // Column needs a TDB.
        TSQLiteDB upgraded(path);
        QVERIFY(upgraded.Connect());
        TSQLiteDB fresh(FreshFile());
        QVERIFY(fresh.Connect());
        const QString units = QStringLiteral("SELECT measure_id || ' ' || measure || ' ' || abbrev_bg AS v "
                                             "FROM measures_base ORDER BY measure_id");
        QCOMPARE(Column(upgraded, units), Column(fresh, units));
        const QString banks = QStringLiteral("SELECT id || '|' || bank || '|' || bank_en || '|' || bic || '|' || "
                                             "iban_start || '|' || address || '|' || address_en AS v FROM banks ORDER BY id");
        QCOMPARE(Column(upgraded, banks), Column(fresh, banks));
    }

    // The seed's Latin abbreviations become Bulgarian in a file of an older version; a unit the
    // user added, or an abbreviation the user changed, stays as it is.
    void unitAbbreviationsBecomeBulgarian_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        // Each entry is "measure_id abbreviation", in the order the query's CASE produces.
        const QString units = QStringLiteral("290 кг|330 л|350 м|370 мкг|320 м³|110 г|690 ч");
        QTest::newRow("0") << 0 << QString() << units.split(u'|');
        QTest::newRow("36") << 36 << QString() << units.split(u'|');
        QTest::newRow("36, an abbreviation changed by the user")
            << 36 << QStringLiteral("UPDATE measures_base SET abbrev_bg = 'кгр' WHERE measure_id = 290")
            << QStringLiteral("290 кгр|330 л|350 м|370 мкг|320 м³|110 г|690 ч").split(u'|');
        // Unit 900 keeps its Latin "kg" because the conversion does not touch units outside the
        // seed; it sorts last through the CASE's ELSE branch.
        QTest::newRow("36, a unit added by the user")
            << 36 << QStringLiteral("INSERT INTO measures_base (measure_id, measure, abbrev_bg) VALUES (900, 'Килограм', 'kg')")
            << QStringLiteral("290 кг|330 л|350 м|370 мкг|320 м³|110 г|690 ч|900 kg").split(u'|');
    }

    void unitAbbreviationsBecomeBulgarian()
    {
        QFETCH(int, version);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        const QString path = BuildVersion(version);
        if (!fixture.isEmpty())
            RunOnFile(path, {fixture});
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        // The CASE ordering fixes the result order to match the expected lists; rows not in the IN
        // list are excluded.
        QCOMPARE(Column(db, QStringLiteral("SELECT measure_id || ' ' || abbrev_bg AS v FROM measures_base "
                                           "WHERE measure_id IN (290, 330, 350, 370, 320, 110, 690, 900) "
                                           "ORDER BY CASE measure_id WHEN 290 THEN 0 WHEN 330 THEN 1 WHEN 350 THEN 2 "
                                           "WHEN 370 THEN 3 WHEN 320 THEN 4 WHEN 110 THEN 5 WHEN 690 THEN 6 ELSE 7 END")),
                 expected);
    }

    // After a full upgrade, rows are set to values that differ from the steps' defaults. Running
    // the chain again must leave every row as it is, so each step has to be repeatable on current
    // data without overwriting it.
    void upgradingAgainChangesNoData()
    {
        const QString path = BuildVersion(0);
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        db.ExecuteScript({QStringLiteral("UPDATE invoices SET paid = 0, currency_fixing_eur = 1.9"),
                          QStringLiteral("UPDATE articles SET price_base = 9, group_id = 4, supplier_id = 2"),
                          QStringLiteral("UPDATE clients SET group_id = 3"),
                          QStringLiteral("UPDATE banks SET bank_en = 'Edited' WHERE id = 1"),
                          QStringLiteral("UPDATE options SET print_currency = 1"),
                          QStringLiteral("INSERT INTO store (article_id, quantity, discount, unpaid) VALUES (1, 2, 5, 3)"),
                          QStringLiteral("INSERT INTO invoice_rows (doc_id, article_id, discount) VALUES (1, 1, 7)")});
        const QStringList before = Dump(path, false);
        // Passing 0 as the version makes every step run again on a file that is already current.
        UpgradeSchema(db, 0);
        QCOMPARE(Dump(path, false), before);
    }

    void bankSixEndsWithItsNewName_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("0") << 0;
        QTest::newRow("10") << 10;
        QTest::newRow("30") << 30;
    }

    void bankSixEndsWithItsNewName()
    {
        QFETCH(int, version);
        TSQLiteDB db(BuildVersion(version));
        QVERIFY(db.Connect());
        // Bank 6 was left out of the fixture, so its row here comes from the upgrade steps for
        // every starting version in the data.
        QCOMPARE(Column(db, QStringLiteral("SELECT bank || '|' || bank_en || '|' || bic AS v FROM banks WHERE id = 6")),
                 QStringList{QStringLiteral("Търговска банка Виктория ЕАД|TB Victoria|BINVBGSF")});
        // Bank 26 was also left out of the fixture and is expected not to exist after the upgrade.
        QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(*) AS v FROM banks WHERE id = 26")), QStringList{QStringLiteral("0")});
    }

    // Bank 32 came with three letters of its IBAN code; its code becomes the full one, unless
    // the user has put another there.
    void bank32GetsItsFullIbanCode_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << QString() << "TBIB";
        // BuildVersion writes the three-letter code into version 32 files, and the upgrade must
        // lengthen it.
        QTest::newRow("32") << 32 << QString() << "TBIB";
        QTest::newRow("32 with a code of the user's") << 32 << "TBIB9350" << "TBIB9350";
    }

    void bank32GetsItsFullIbanCode()
    {
        QFETCH(int, version);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const QString path = BuildVersion(version);
        // An empty value keeps the fixture's code; otherwise the user's own code is stored before
        // connecting.
        if (!stored.isEmpty())
            RunOnFile(path, {QStringLiteral("UPDATE banks SET iban_start = '%1' WHERE id = 32").arg(stored)});
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        QCOMPARE(Column(db, QStringLiteral("SELECT iban_start AS v FROM banks WHERE id = 32")), QStringList{expected});
    }

    void failingStatementIsLoggedAndTheUpgradeGoesOn()
    {
        // The version 10 file contains the delta that makes one upgrade statement fail.
        TSQLiteDB db(BuildVersion(10));
        QVERIFY(db.Connect());
        // The failure is logged exactly once, and Connect still returns true.
        QCOMPARE(LogLinesContaining(QStringLiteral("table numbers already exists")).size(), 1);
        QCOMPARE(Column(db, QStringLiteral("SELECT numbers AS v FROM numbers ORDER BY numbers")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QString::number(DB_VERSION)});
        // Step 12 onwards ran after the failure.
        QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(*) AS v FROM measures_base WHERE measure_id IN (40, 75)")),
                 QStringList{QStringLiteral("2")});
    }

    void currentFilesRunOnlyTheirMissingSteps_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("upgraded");
        // Every file below the current version gets exactly one upgrade log line; only 37 gets
        // none.
        QTest::newRow("30 gets steps 31 to 37") << 30 << true;
        QTest::newRow("31 gets steps 32 to 37") << 31 << true;
        QTest::newRow("32 gets steps 33 to 37") << 32 << true;
        QTest::newRow("33 gets steps 34 to 37") << 33 << true;
        QTest::newRow("34 gets steps 35 to 37") << 34 << true;
        QTest::newRow("35 gets steps 36 and 37") << 35 << true;
        QTest::newRow("36 gets step 37") << 36 << true;
        QTest::newRow("37 gets nothing") << 37 << false;
    }

    void currentFilesRunOnlyTheirMissingSteps()
    {
        QFETCH(int, version);
        QFETCH(bool, upgraded);
        TSQLiteDB db(BuildVersion(version));
        QVERIFY(db.Connect());
        // Each file reports its own starting version exactly once.
        QCOMPARE(LogLinesContaining(QStringLiteral("Текуща версия на база данни: %1").arg(version)).size(), 1);
        QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни")).size(), upgraded ? 1 : 0);
        // Step 28 would have moved this client to -1.
        QCOMPARE(Column(db, QStringLiteral("SELECT group_id AS v FROM clients")), QStringList{QStringLiteral("0")});
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QString::number(DB_VERSION)});
    }

    // The documents of a version 31 file were all issued in leva, and the company keeps leva
    // until it changes over, even when the file is opened after the euro came.
    void version31DocumentsAndCompanyStayInLeva()
    {
        const QString path = BuildVersion(31);
        // These rows are inserted while the currency columns are missing, so the upgrade has to
        // fill them.
        RunOnFile(path, {QStringLiteral("INSERT INTO invoices (doc_number, sum_dds) VALUES (1, 12)"),
                         QStringLiteral("INSERT INTO proinvoices (doc_number, sum_dds) VALUES (2, 24)"),
                         QStringLiteral("INSERT INTO receipts (doc_number, sum_dds) VALUES (3, 36)"),
                         QStringLiteral("INSERT INTO protocols (doc_number, sum_dds) VALUES (4, 48)")});
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        // doc_number prints as 1.0, so the stored value reads back as a real and the expected
        // strings carry the ".0".
        QCOMPARE(Column(db, QStringLiteral("SELECT currency || doc_number AS v FROM invoices UNION ALL "
                                           "SELECT currency || doc_number FROM proinvoices UNION ALL "
                                           "SELECT currency || doc_number FROM receipts UNION ALL "
                                           "SELECT currency || doc_number FROM protocols")),
                 (QStringList{QStringLiteral("BGN1.0"), QStringLiteral("BGN2.0"), QStringLiteral("BGN3.0"),
                              QStringLiteral("BGN4.0")}));
        QCOMPARE(Column(db, QStringLiteral("SELECT currency AS v FROM options")), QStringList{QStringLiteral("BGN")});
        // The connect also loads the company profile, and it reports BGN read from the upgraded
        // options row.
        QCOMPARE(CompanyProfile.currency, QStringLiteral("BGN"));
        // Restoring the currency columns brings the layout back to that of a new file.
        QCOMPARE(Dump(path, true), Dump(FreshFile(), true));
    }

    void stockShellWritesAndReadsEveryTable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("new file") << "new";
        QTest::newRow("file of an earlier build") << "earlier";
        QTest::newRow("version 0 file") << "version 0";
    }

    void stockShellWritesAndReadsEveryTable()
    {
        QFETCH(QString, kind);
        const QString path = kind == QLatin1String("new")       ? FreshFile()
                             : kind == QLatin1String("earlier") ? BuildEarlierBuildFile()
                                                                : BuildVersion(0);
        {
            // Connecting first runs the upgrade or rebuild. Closing the connection before the
            // shell opens the file means the shell sees the finished result.
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
        }

        // Lists each table's columns in declared order, with their type and primary-key position.
        const TShellRun layout = StockShell(path, QStringLiteral(
            "SELECT m.name, p.name, p.type, p.pk FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, p.cid;\n"));
        QVERIFY2(layout.exitCode == 0 && layout.errors.isEmpty(), qPrintable(layout.errors));
        QMap<QString, QStringList> columns;
        QMap<QString, QStringList> values;
        QMap<QString, QStringList> texts;
        for (const QString &line : layout.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char('|'));
            QCOMPARE(f.size(), 4);
            // A nonzero pk value means the column is part of the primary key.
            if (f[3] != QLatin1String("0"))
                continue; // the id comes from the table
            columns[f[0]].append(f[1]);
            if (f[2] == QLatin1String("TEXT")) {
                // Text values start with a non-ASCII capital, so the later lookups test text
                // handling beyond ASCII. Each text column also gets an equality condition on its
                // own value.
                values[f[0]].append(QStringLiteral("'Ёлха %1'").arg(f[1]));
                texts[f[0]].append(QStringLiteral("%1 = 'Ёлха %1'").arg(f[1]));
            } else {
                // Columns of any type other than TEXT and REAL get the integer 7.
                values[f[0]].append(f[2] == QLatin1String("REAL") ? QStringLiteral("7.5") : QStringLiteral("7"));
            }
        }
        // Guards against the layout query returning only part of the schema, which would otherwise
        // pass with little checked.
        QVERIFY(columns.size() >= 25);

        // Every text column is compared, sorted and, where indexed, looked up through its index.
        QString script;
        QStringList expected;
        // QMap iterates tables in key order, so the SELECT lines in the script and the expected
        // lines come out in the same order.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            const QString &table = it.key();
            script += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n")
                          .arg(table, it.value().join(QStringLiteral(", ")), values[table].join(QStringLiteral(", ")));
            // A WHERE and ORDER BY on every text column make the stock shell compare and sort
            // them. If any column still declared a collation the shell lacks, the statement would
            // fail, and -bail would end the run with a nonzero exit code. Tables without text
            // columns are matched by the row just inserted.
            const QString where = texts[table].isEmpty() ? QStringLiteral("rowid = last_insert_rowid()")
                                                         : texts[table].join(QStringLiteral(" AND "));
            const QString order = texts[table].isEmpty() ? QStringLiteral("1") : it.value().first();
            script += QStringLiteral("SELECT '%1', COUNT(*) FROM (SELECT * FROM %1 WHERE %2 ORDER BY %3);\n")
                          .arg(table, where, order);
            // Each SELECT prints the table name and a count of 1 when the inserted row is found by
            // its text values.
            expected.append(table + QStringLiteral("|1"));
        }
        // integrity_check prints "ok" on its own when the file, including its indexes, is
        // consistent.
        script += QStringLiteral("PRAGMA integrity_check;\n");
        expected.append(QStringLiteral("ok"));
        const TShellRun run = StockShell(path, script);
        QVERIFY2(run.exitCode == 0 && run.errors.isEmpty(), qPrintable(run.errors));
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

        // What the shell wrote, the program reads.
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        // The lowercase "ёлха" and uppercase "NAME" find the row written as "Ёлха name". This
        // shows the program's Collated comparison ignores case in Cyrillic and Latin letters
        // alike, on a row written by the shell.
        QCOMPARE(Column(db, QStringLiteral("SELECT eik AS v FROM clients WHERE %1 = 'ёлха NAME'")
                                .arg(db.Collated(QStringLiteral("name")))),
                 QStringList{QStringLiteral("Ёлха eik")});
    }

    void earlierBuildFileIsRebuiltKeepingEverything()
    {
        const QString path = BuildEarlierBuildFile();
        // Rows are captured before the first connect, which rebuilds the file.
        const QStringList rows = Dump(path, false);
        {
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
            // After the rebuild no table, index, view or trigger definition names UNICODE_CI.
            QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(*) AS v FROM sqlite_master "
                                               "WHERE instr(sql, 'UNICODE_CI') > 0")),
                     QStringList{QStringLiteral("0")});
        }
        QCOMPARE(Dump(path, false), rows);
        // The layout of a new file, the indexes added since included, and the user's view and trigger.
        QStringList layout = Dump(FreshFile(), true);
        layout << QStringLiteral("trigger client_place") << QStringLiteral("view client_names");
        layout.sort();
        // The rebuilt layout is the new file's layout plus the user's own view and trigger.
        QCOMPARE(Dump(path, true), layout);

        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        // Across both connects the conversion is logged once, so a file that has already been
        // rebuilt is not rebuilt again.
        QCOMPARE(LogLinesContaining(QStringLiteral("Преобразуване на базата данни")).size(), 1);
        // A deleted id is not given again; the trigger and the view still work.
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('Нов')"));
        // Id 3 belonged to the deleted client, so 4 shows the id counter survived the rebuild.
        QCOMPARE(Column(db, QStringLiteral("SELECT id AS v FROM clients WHERE name = 'Нов'")),
                 QStringList{QStringLiteral("4")});
        QCOMPARE(Column(db, QStringLiteral("SELECT place AS v FROM places")), QStringList{QStringLiteral("Нов")});
        // Case-insensitive ordering puts the lowercase "анна" before "Борис".
        QCOMPARE(Column(db, QStringLiteral("SELECT name AS v FROM client_names ORDER BY %1")
                                .arg(db.Collated(QStringLiteral("name")))),
                 (QStringList{QStringLiteral("анна"), QStringLiteral("Борис"), QStringLiteral("Нов")}));
        // The save's look-up by EIK ignores case and reads the index built for it.
        db.Query.Open(QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM clients WHERE %1 = 'x' ORDER BY id")
                          .arg(db.CodeCollated(QStringLiteral("eik"))));
        QVERIFY2(db.Query.FieldAsString(QStringLiteral("detail")).contains(QLatin1String("INDEX ix_clients_eik_nocase")),
                 qPrintable(db.Query.FieldAsString(QStringLiteral("detail"))));
        db.Query.Close();
    }

    void unreadableVersionIsRaised_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("no options table") << QByteArray() << QStringList{QStringLiteral("CREATE TABLE other (x INTEGER)")};
        // 4096 bytes of 'x' do not form an SQLite header, so the file cannot be read as a
        // database.
        QTest::newRow("not a database") << QByteArray(4096, 'x') << QStringList();
    }

    void unreadableVersionIsRaised()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, statements);
        const QString path = env->Root() + QStringLiteral("odd.vlm");
        // The "not a database" row has no statements, so its raw bytes are written directly. The
        // other row has statements, which RunOnFile runs to create a real database without an
        // options table.
        if (statements.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        } else {
            RunOnFile(path, statements);
        }
        // Captures the bytes before connecting, so the test can check that the failed connect left
        // the file untouched.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        TSQLiteDB db(path);
        // Connect must raise EDatabaseError and start no upgrade.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Connect());
        QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни")).size(), 0);
        // Closes the connection before re-reading, so the comparison sees what is on disk after
        // the failed connect.
        db.Close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

// Runs the tests under a QCoreApplication, with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_SchemaUpgrade.moc"
