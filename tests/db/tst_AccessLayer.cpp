/*
 * Exercises the database access layer on each back end: initTestCase_data adds one global row per
 * back end through AddBackendRows, and every test function runs once per row. Before each run,
 * init skips a row whose back end is missing and otherwise builds a fresh TTestEnvironment, whose
 * LogLines several tests read; cleanup destroys it. Most tests use the OPEN_BACKEND macro, which
 * leaves a company database d and its TDB named db in scope, then drive db.Query, db.AuxQuery,
 * ExecuteSQL and Connect. Results are checked through the Count, Column and IndexNames helpers.
 * Upgrade tests lower db_version in options, reshape the schema or seeds, and call Connect twice
 * to show the step runs once.
 */
#include "CompanyDatabase.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/Version.h"
#include "db/CompanyProfile.h"
#include "db/FieldLimits.h"
#include "db/MySQLDB.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QtTest>

// The access layer as every later part uses it, run once on a local file and once on the server.
class TestAccessLayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

    // Counts the rows of a table expression that may carry its own WHERE clause, e.g. "banks WHERE
    // id = 26". The second argument of Open makes a failing statement raise EDatabaseError instead
    // of yielding a count. The query is closed again so the next helper or test finds db.Query
    // free.
    static qint64 Count(TDB &db, const QString &from)
    {
        db.Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from, true);
        const qint64 n = db.Query.FieldAsInteger(QStringLiteral("n"));
        db.Query.Close();
        return n;
    }

    // Returns one column of every row as text, in the order the statement gives. Values pass
    // through FieldAsString, so a NULL comes back as an empty string (see
    // typedReadsFollowNullRules). The numbers seed, for example, yields {"1", "2"}.
    static QStringList Column(TDB &db, const QString &sql, const QString &column)
    {
        QStringList values;
        db.Query.Open(sql, true);
        for (; !db.Query.Eof(); db.Query.Next())
            values.append(db.Query.FieldAsString(column));
        db.Query.Close();
        return values;
    }

    // "table.index" of every index the database has, primary keys left out.
    static QStringList IndexNames(TDB &db)
    {
        // MySQL lists one statistics row per indexed column, so DISTINCT folds multi-column
        // indexes into one entry, and names are lowercased. SQLite's automatic indexes for UNIQUE
        // and PRIMARY KEY constraints have NULL sql and are left out. Both lists are sorted, so
        // missingIndexesComeWithTheConnect can compare them directly.
        return Column(db,
                      db.IsMySQL() ? QStringLiteral("SELECT DISTINCT CONCAT(LOWER(table_name), '.', LOWER(index_name)) AS i "
                                                    "FROM information_schema.statistics WHERE table_schema = DATABASE() "
                                                    "AND index_name <> 'PRIMARY' ORDER BY i")
                                   : QStringLiteral("SELECT tbl_name || '.' || name AS i FROM sqlite_master "
                                                    "WHERE type = 'index' AND sql IS NOT NULL ORDER BY i"),
                      QStringLiteral("i"));
    }

private slots:
    // Every test function below repeats for each row added here; newCompanyHasSchemaAndSeeds reads
    // the row's backend column with QFETCH_GLOBAL.
    void initTestCase_data() { AddBackendRows(); }

    void init()
    {
        // The skip comes before the environment is built, so a row whose back end is unavailable
        // creates nothing.
        SKIP_MISSING_BACKEND();
        // A new environment for each function and row keeps tests from seeing each other's log
        // lines or files.
        env = std::make_unique<TTestEnvironment>();
    }

    void cleanup() { env.reset(); }

    // Builds the company through TCompanyDatabase itself rather than OPEN_BACKEND, so the tables
    // and seeds checked are exactly what a new company gets.
    void newCompanyHasSchemaAndSeeds()
    {
        QFETCH_GLOBAL(QString, backend);
        TCompanyDatabase d;
        d.currency.clear(); // as made today
        // On failure, the message printed is d.error.
        QVERIFY2(d.Open(backend), qPrintable(d.error));
        TDB &db = *d.db;
        // SQLite's own tables, whose names start with "sqlite", are filtered out so both back ends
        // report the same count.
        const QString tables = db.IsMySQL()
                                   ? QStringLiteral("information_schema.tables WHERE table_schema = DATABASE()")
                                   : QStringLiteral("sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
        QCOMPARE(Count(db, tables), 25);
        // Seeds: 65 base units, no company units, and 31 banks. Bank id 26 is absent, so the
        // seeded ids are not the run 1 to 31.
        QCOMPARE(Count(db, QStringLiteral("measures_base")), 65);
        QCOMPARE(Count(db, QStringLiteral("measures")), 0);
        QCOMPARE(Count(db, QStringLiteral("banks")), 31);
        QCOMPARE(Count(db, QStringLiteral("banks WHERE id = 26")), 0);
        QCOMPARE(Column(db, QStringLiteral("SELECT abbrev_bg FROM measures_base WHERE measure_id = 70"),
                        QStringLiteral("abbrev_bg")),
                 QStringList{QStringLiteral("бр.")});
        // Two series rows start both invoice and protocol numbering at 1.
        QCOMPARE(Column(db, QStringLiteral("SELECT numbers FROM numbers WHERE invoice_number = 1 AND protocol_number = 1 "
                                           "ORDER BY numbers"),
                        QStringLiteral("numbers")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // options holds exactly one row per company, and it carries the schema version.
        db.Query.Open(QStringLiteral("SELECT * FROM options"), true);
        QCOMPARE(db.Query.RecordCount(), 1);
        QCOMPARE(db.Query.FieldAsInteger(QStringLiteral("db_version")), DB_VERSION);
        // A company made since the euro came keeps its documents in euro.
        QCOMPARE(db.Query.FieldAsString(QStringLiteral("currency")), NewCompanyCurrencyCode(QDate::currentDate()));
        // Report defaults: the sum is set to 5, bank payments are on and receipts are off.
        QCOMPARE(db.Query.FieldAsInteger(QStringLiteral("rep_sum_to")), 5);
        QVERIFY(db.Query.FieldAsBoolean(QStringLiteral("rep_payment_bank")));
        QVERIFY(!db.Query.FieldAsBoolean(QStringLiteral("rep_receipts")));
        // english_on and the company name are left NULL, so FieldHasValue is false for both.
        QVERIFY(!db.Query.FieldHasValue(QStringLiteral("english_on")));
        QVERIFY(!db.Query.FieldHasValue(QStringLiteral("name")));
    }

    // A database of the version before the currency columns: its documents and the company stay
    // in leva on both back ends, and the next connect changes nothing more.
    void upgradeKeepsEveryDocumentInLeva()
    {
        // Imitates a version 31 database: the currency column is removed from the four document
        // tables and from options, print_leva goes too, and one document is inserted into each
        // table before the upgrade runs.
        OPEN_BACKEND(d);
        const QStringList tables = {QStringLiteral("invoices"), QStringLiteral("proinvoices"),
                                    QStringLiteral("receipts"), QStringLiteral("protocols")};
        for (const QString &table : tables) {
            db.ExecuteSQL(QStringLiteral("ALTER TABLE %1 DROP COLUMN currency").arg(table));
            // These rows exist before the column does, so their BGN can only come from the upgrade
            // step.
            db.ExecuteSQL(QStringLiteral("INSERT INTO %1 (doc_number, sum_dds) VALUES (7, 19.56)").arg(table));
        }
        db.ExecuteSQL(QStringLiteral("ALTER TABLE options DROP COLUMN currency"));
        db.ExecuteSQL(QStringLiteral("ALTER TABLE options DROP COLUMN print_leva"));
        db.ExecuteSQL(QStringLiteral("UPDATE options SET db_version = 31"));

        // The first pass performs the upgrade. The second starts at DB_VERSION, and the same
        // checks show it altered nothing.
        for (int connect = 0; connect < 2; ++connect) {
            QVERIFY(db.Connect());
            for (const QString &table : tables)
                QCOMPARE(Column(db, QStringLiteral("SELECT currency AS c FROM %1").arg(table), QStringLiteral("c")),
                         QStringList{QStringLiteral("BGN")});
            QCOMPARE(Column(db, QStringLiteral("SELECT currency AS c FROM options"), QStringLiteral("c")),
                     QStringList{QStringLiteral("BGN")});
            // Connect refreshes the global CompanyProfile, so the company's currency reads BGN
            // there too, not only in options.
            QCOMPARE(CompanyProfile.currency, QStringLiteral("BGN"));
            QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS c FROM options"), QStringLiteral("c")),
                     QStringList{QString::number(DB_VERSION)});
            // The column is never empty: a new row that names no currency is in leva.
            QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                     db.ExecuteSQL(QStringLiteral("INSERT INTO invoices (doc_number, currency) VALUES (8, NULL)")));
        }
    }

    // A database of the version before countries, on both back ends: the columns come once and
    // leave the rows kept before empty.
    void upgradeAddsTheBuyersCountry()
    {
        // Imitates version 34 by removing the country columns and null_value_categories. A client
        // with a VAT number but no country is added before the upgrade.
        OPEN_BACKEND(d);
        const QStringList tables = {QStringLiteral("invoices"), QStringLiteral("proinvoices"),
                                    QStringLiteral("receipts"), QStringLiteral("protocols")};
        for (const QString &table : tables)
            db.ExecuteSQL(QStringLiteral("ALTER TABLE %1 DROP COLUMN cl_country").arg(table));
        db.ExecuteSQL(QStringLiteral("ALTER TABLE clients DROP COLUMN country"));
        db.ExecuteSQL(QStringLiteral("ALTER TABLE options DROP COLUMN null_value_categories"));
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name, dds) VALUES ('Wien GmbH', 'ATU12345678')"));
        db.ExecuteSQL(QStringLiteral("UPDATE options SET db_version = 34"));

        // Connecting twice shows the columns are added only once and a repeated Connect does not
        // fail on columns that already exist.
        for (int connect = 0; connect < 2; ++connect) {
            QVERIFY(db.Connect());
            for (const QString &table : tables)
                QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(cl_country) AS c FROM %1").arg(table), QStringLiteral("c")),
                         QStringList{QStringLiteral("0")});
            // COUNT over a column counts only non-NULL values, so 0 means every existing row was
            // left empty.
            QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(null_value_categories) AS c FROM options"), QStringLiteral("c")),
                     QStringList{QStringLiteral("0")});
            // Left empty: the VAT number's prefix stands for it when the client is read.
            QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(country) AS c FROM clients"), QStringLiteral("c")),
                     QStringList{QStringLiteral("0")});
            // After each connect, options records the current schema version.
            QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS c FROM options"), QStringLiteral("c")),
                     QStringList{QString::number(DB_VERSION)});
        }
    }

    // Bank 32's IBAN code was three letters up to version 32; on both back ends it becomes the
    // bank's full code once, and a code the user put there is kept.
    void bank32CodeIsCorrectedOnce_data()
    {
        // "stored" is the code placed on bank 32 before the upgrade, and "expected" is what the
        // bank must hold afterwards.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The three-letter seeded code is extended; a longer code entered by the user is not
        // touched.
        QTest::newRow("seeded code") << "TBI" << "TBIB";
        QTest::newRow("code of the user's") << "TBIB9350" << "TBIB9350";
    }

    void bank32CodeIsCorrectedOnce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        OPEN_BACKEND(d);
        // The code is spliced into the SQL text; both data rows are plain letters and digits.
        db.ExecuteSQL(QStringLiteral("UPDATE banks SET iban_start = '%1' WHERE id = 32").arg(stored));
        // Dropping the version to 32 makes the next Connect run the bank 32 step.
        db.ExecuteSQL(QStringLiteral("UPDATE options SET db_version = 32"));
        // Connect runs the steps from version 32 up to DB_VERSION.
        QVERIFY(db.Connect());
        QCOMPARE(Column(db, QStringLiteral("SELECT iban_start AS c FROM banks WHERE id = 32"), QStringLiteral("c")),
                 QStringList{expected});
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS c FROM options"), QStringLiteral("c")),
                 QStringList{QString::number(DB_VERSION)});
        // Recorded as done: a code set afterwards stays as it is.
        db.ExecuteSQL(QStringLiteral("UPDATE banks SET iban_start = 'TBI' WHERE id = 32"));
        // With the version already current, this Connect runs no step, so 'TBI' written after the
        // upgrade survives.
        QVERIFY(db.Connect());
        QCOMPARE(Column(db, QStringLiteral("SELECT iban_start AS c FROM banks WHERE id = 32"), QStringLiteral("c")),
                 QStringList{QStringLiteral("TBI")});
    }

    // The seed's Latin unit abbreviations of a version 36 database become Bulgarian once, on both
    // back ends; an abbreviation the user changed and a unit the user added stay.
    void unitAbbreviationsAreCorrectedOnce_data()
    {
        // "fixture" is optional extra SQL run after the Latin seed value is restored (empty means
        // none). "expected" lists the rows as "id unit abbreviation", sorted.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("seeded") << QString() << QStringList{QStringLiteral("290 Килограм кг")};
        // The user's own abbreviation on unit 290 stays; only the seed's Latin value is replaced.
        QTest::newRow("changed by the user")
            << QStringLiteral("UPDATE measures_base SET abbrev_bg = 'кгр' WHERE measure_id = 290")
            << QStringList{QStringLiteral("290 Килограм кгр")};
        // Unit 900 has the same name and abbreviation as unit 290 yet keeps 'kg', so the
        // correction is not chosen by name and text alone.
        QTest::newRow("added by the user")
            << QStringLiteral("INSERT INTO measures_base (measure_id, measure, abbrev_bg) VALUES (900, 'Килограм', 'kg')")
            << QStringList{QStringLiteral("290 Килограм кг"), QStringLiteral("900 Килограм kg")};
    }

    void unitAbbreviationsAreCorrectedOnce()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        OPEN_BACKEND(d);
        // Puts the Latin abbreviation back on unit 290, as a version 36 seed had it. The fixture
        // runs afterwards, so the "changed by the user" row overwrites it with 'кгр'.
        db.ExecuteSQL(QStringLiteral("UPDATE measures_base SET abbrev_bg = 'kg' WHERE measure_id = 290"));
        if (!fixture.isEmpty())
            db.ExecuteSQL(fixture);
        // Lowering the version to 36 makes the next Connect run the abbreviation step.
        db.ExecuteSQL(QStringLiteral("UPDATE options SET db_version = 36"));
        QVERIFY(db.Connect());
        const QString units =
            QStringLiteral("SELECT measure_id, measure, abbrev_bg FROM measures_base WHERE measure_id IN (290, 900)");
        QStringList rows;
        // The id, name and abbreviation are joined into one string per row, so a single comparison
        // checks all three.
        for (db.Query.Open(units, true); !db.Query.Eof(); db.Query.Next())
            rows << db.Query.FieldAsString(QStringLiteral("measure_id")) + u' '
                        + db.Query.FieldAsString(QStringLiteral("measure")) + u' '
                        + db.Query.FieldAsString(QStringLiteral("abbrev_bg"));
        db.Query.Close();
        // The query has no ORDER BY, so the rows are sorted before comparison.
        rows.sort();
        QCOMPARE(rows, expected);
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS c FROM options"), QStringLiteral("c")),
                 QStringList{QString::number(DB_VERSION)});
        // Recorded as done: an abbreviation set afterwards stays as it is.
        db.ExecuteSQL(QStringLiteral("UPDATE measures_base SET abbrev_bg = 'kg' WHERE measure_id = 290"));
        // With the version current, the Latin value written just before is left as it is.
        QVERIFY(db.Connect());
        QCOMPARE(Column(db, QStringLiteral("SELECT abbrev_bg AS c FROM measures_base WHERE measure_id = 290"),
                        QStringLiteral("c")),
                 QStringList{QStringLiteral("kg")});
    }

    // Each row inserts one SQL literal into one column of articles and lists what every typed
    // getter must return for it.
    void typedReadsFollowNullRules_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<qint64>("asInteger");
        QTest::addColumn<double>("asFloat");
        QTest::addColumn<bool>("asBoolean");
        QTest::addColumn<bool>("hasValue");
        // NULL in a text column reads as "", 0, 0.0 and false, and FieldHasValue is false.
        QTest::newRow("null text") << "code" << "NULL" << "" << qint64(0) << 0.0 << false << false;
        // Text is converted when read as a number: '00123' gives 123 and 123.0, and counts as
        // true.
        QTest::newRow("text") << "code" << "'00123'" << "00123" << qint64(123) << 123.0 << true << true;
        QTest::newRow("null number") << "critical_quantity" << "NULL" << "" << qint64(0) << 0.0 << false << false;
        // Zero has a value but reads as false.
        QTest::newRow("zero") << "service" << "0" << "0" << qint64(0) << 0.0 << false << true;
        QTest::newRow("integer") << "measure_id" << "70" << "70" << qint64(70) << 70.0 << true << true;
        // FieldAsInteger rounds to the nearest integer instead of truncating: 2.675 gives 3, and
        // -1.5 gives -2.
        QTest::newRow("fraction") << "price" << "2.675" << "2.675" << qint64(3) << 2.675 << true << true;
        QTest::newRow("negative") << "current_quantity" << "-1.5" << "-1.5" << qint64(-2) << -1.5 << true << true;
        // A whole number stored in a double column reads back as "1234567890", with no ".0" and no
        // exponent.
        QTest::newRow("whole double") << "price_base" << "1234567890" << "1234567890" << qint64(1234567890)
                                      << 1234567890.0 << true << true;
    }

    void typedReadsFollowNullRules()
    {
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(QString, asString);
        QFETCH(qint64, asInteger);
        QFETCH(double, asFloat);
        QFETCH(bool, asBoolean);
        QFETCH(bool, hasValue);
        OPEN_BACKEND(d);
        // Both the column name and the literal are spliced into the SQL text, so NULL and quoted
        // strings reach the database exactly as written.
        db.ExecuteSQL(QStringLiteral("INSERT INTO articles (name, %1) VALUES ('x', %2)").arg(column, literal));
        // choose_date is never set in the insert, so it is NULL.
        db.Query.Open(QStringLiteral("SELECT %1, choose_date FROM articles").arg(column), true);
        QCOMPARE(db.Query.FieldAsString(column), asString);
        QCOMPARE(db.Query.FieldAsInteger(column), asInteger);
        QCOMPARE(db.Query.FieldAsFloat(column), asFloat);
        QCOMPARE(db.Query.FieldAsBoolean(column), asBoolean);
        QCOMPARE(db.Query.FieldHasValue(column), hasValue);
        // A NULL date reads as an invalid QDateTime rather than a default date.
        QVERIFY(!db.Query.FieldAsDateTime(QStringLiteral("choose_date")).isValid());
        // An unknown field name raises EDatabaseError instead of returning an empty value.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Query.FieldAsString(QStringLiteral("no_such_field")));
    }

    void wideValuesKeepTheirDigits()
    {
        OPEN_BACKEND(d);
        // A 250-character name must come back whole, with no truncation.
        const QString longName = QString(250, QChar(0x0416));
        db.AuxQuery.SetSQL(QStringLiteral("INSERT INTO articles (name) VALUES (:name)"));
        db.AuxQuery.SetParam(QStringLiteral("name"), longName);
        // Bound statements go through db.AuxQuery, and Execute runs one that returns no rows.
        db.AuxQuery.Execute();
        // 70000 is above 65535, so the article_id columns of store and invoice_rows must be wider
        // than 16 bits.
        db.ExecuteSQL(QStringLiteral("INSERT INTO store (article_id, quantity) VALUES (70000, 1)"));
        db.ExecuteSQL(QStringLiteral("INSERT INTO invoice_rows (doc_id, article_id) VALUES (1, 70000)"));
        db.AuxQuery.SetSQL(QStringLiteral("INSERT INTO proinvoices (sum_dds, doc_number) VALUES (:sum, :number)"));
        // SetParamTyped binds with an explicit field type. Here both values go in as floats.
        db.AuxQuery.SetParamTyped(QStringLiteral("sum"), 12345678.91, TFieldType::ftFloat);
        // 9999999999 is above the 32-bit signed limit of 2147483647, so doc_number must hold it
        // without overflow.
        db.AuxQuery.SetParamTyped(QStringLiteral("number"), 9999999999.0, TFieldType::ftFloat);
        db.AuxQuery.Execute();
        // The same limit applies to the numbering series in numbers.
        db.ExecuteSQL(QStringLiteral("UPDATE numbers SET invoice_number = 9999999999 WHERE numbers = 1"));

        QCOMPARE(Column(db, QStringLiteral("SELECT name FROM articles"), QStringLiteral("name")), QStringList{longName});
        QCOMPARE(Column(db, QStringLiteral("SELECT article_id FROM store"), QStringLiteral("article_id")),
                 QStringList{QStringLiteral("70000")});
        QCOMPARE(Column(db, QStringLiteral("SELECT article_id FROM invoice_rows"), QStringLiteral("article_id")),
                 QStringList{QStringLiteral("70000")});
        db.Query.Open(QStringLiteral("SELECT sum_dds, doc_number FROM proinvoices"), true);
        QCOMPARE(db.Query.FieldAsFloat(QStringLiteral("sum_dds")), 12345678.91);
        // A whole number bound as a float reads back as "9999999999", with no fraction or
        // exponent.
        QCOMPARE(db.Query.FieldAsString(QStringLiteral("doc_number")), QStringLiteral("9999999999"));
        db.Query.Close();
        QCOMPARE(Column(db, QStringLiteral("SELECT invoice_number FROM numbers WHERE numbers = 1"),
                        QStringLiteral("invoice_number")),
                 QStringList{QStringLiteral("9999999999")});
    }

    void datesAreBoundAsTextAndCompareByDay()
    {
        OPEN_BACKEND(d);
        // The last second of 31 March tests the upper edge of a day.
        const QDateTime late(QDate(2024, 3, 31), QTime(23, 59, 59));
        // NOW() in the insert must work on both back ends.
        db.AuxQuery.SetSQL(QStringLiteral("INSERT INTO invoices (doc_number, doc_date, added) VALUES (1, :doc_date, NOW())"));
        db.AuxQuery.SetParamTyped(QStringLiteral("doc_date"), late, TFieldType::ftDateTime);
        db.AuxQuery.Execute();

        // A half-open day range: [31 March, 1 April).
        db.Query.SetSQL(QStringLiteral("SELECT doc_date, added FROM invoices WHERE doc_date >= :from AND doc_date < :next"));
        // The date parameters compare against the stored text by day. "2024-03-31" sorts before
        // "2024-03-31 23:59:59", and "2024-04-01" sorts after it, so the row falls inside the
        // range.
        db.Query.SetParamTyped(QStringLiteral("from"), QDate(2024, 3, 31), TFieldType::ftDate);
        db.Query.SetParamTyped(QStringLiteral("next"), QDate(2024, 4, 1), TFieldType::ftDate);
        db.Query.Open();
        QCOMPARE(db.Query.RecordCount(), 1);
        // The stored value reads back as text in "yyyy-MM-dd hh:mm:ss" form.
        QCOMPARE(db.Query.FieldAsString(QStringLiteral("doc_date")), QStringLiteral("2024-03-31 23:59:59"));
        QCOMPARE(db.Query.FieldAsDateTime(QStringLiteral("doc_date")), late);
        const QDateTime added = db.Query.FieldAsDateTime(QStringLiteral("added"));
        QVERIFY(added.isValid());
        // The loose window of 24 hours keeps the check independent of small clock differences
        // between database and client.
        QVERIFY(qAbs(added.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
    }

    void parametersCarryUserTextSafely()
    {
        OPEN_BACKEND(d);
        // The text holds both kinds of quote, a closing parenthesis and a second statement. It
        // must be stored as plain data.
        const QString hostile = QStringLiteral("О'Брайън \"ООД\"'); DELETE FROM banks; --");
        // One named parameter can appear twice in one statement and fills both places.
        db.AuxQuery.SetSQL(QStringLiteral("INSERT INTO clients (name, notes) VALUES (:text, :text)"));
        db.AuxQuery.SetParam(QStringLiteral("text"), hostile);
        db.AuxQuery.Execute();
        db.Query.SetSQL(QStringLiteral("SELECT name, notes FROM clients WHERE name = :text AND notes = :text"));
        // The name is given here with its leading colon and above without it; both forms bind.
        db.Query.SetParam(QStringLiteral(":text"), hostile);
        db.Query.Open();
        QCOMPARE(db.Query.RecordCount(), 1);
        QCOMPARE(db.Query.FieldAsString(QStringLiteral("notes")), hostile);
        db.Query.Close();
        // All 31 banks remain, so the DELETE inside the text never ran.
        QCOMPARE(Count(db, QStringLiteral("banks")), 31);
    }

    void openWithoutRaisingLogsStatementAndParameters()
    {
        OPEN_BACKEND(d);
        // "nmae" is a misspelled column, so opening this statement fails.
        const QString sql = QStringLiteral("SELECT nmae FROM clients WHERE id = :id");
        db.Query.SetSQL(sql);
        db.Query.SetParam(QStringLiteral("id"), 5);
        // With false as the second argument, Open returns false instead of raising. The query is
        // left inactive, and Eof is true.
        QVERIFY(!db.Query.Open(QString(), false));
        QVERIFY(!db.Query.IsActive());
        QVERIFY(db.Query.Eof());
        const QString log = env->LogLines().join(QLatin1Char('\n'));
        QVERIFY2(log.contains(sql), qPrintable(log));
        // The log records both the failed statement and each parameter, written as "name: value".
        QVERIFY2(log.contains(QStringLiteral("id: 5")), qPrintable(log));
        // The same statement raises EDatabaseError when Open is asked to throw.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Query.Open(sql, true));
    }

    void lastInsertIdNamesTheNewRow()
    {
        OPEN_BACKEND(d);
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('Първи')"));
        // ExecuteSQL's inserts are seen by db.AuxQuery.LastInsertId.
        const qint64 first = db.AuxQuery.LastInsertId();
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('Втори')"));
        const qint64 second = db.AuxQuery.LastInsertId();
        QVERIFY(first > 0);
        QVERIFY(second != first);
        QCOMPARE(Column(db, QStringLiteral("SELECT name FROM clients WHERE id = %1").arg(second), QStringLiteral("name")),
                 QStringList{QStringLiteral("Втори")});
    }

    void banksAreReadOncePerConnection()
    {
        OPEN_BACKEND(d);
        // Bank names come back with double quotes removed.
        const QList<TBankObject> first = db.Banks();
        QCOMPARE(first.size(), 31);
        for (const TBankObject &bank : first)
            QVERIFY2(!bank.Name.contains(QLatin1Char('"')), qPrintable(bank.Name));
        // The new name is chosen to sort first among the banks.
        db.ExecuteSQL(QStringLiteral("UPDATE banks SET bank = '\"Аааа банка\" АД' WHERE id = 31"));
        // Within one connection, Banks() keeps returning the list it read first, so the change is
        // not yet visible.
        const QList<TBankObject> cached = db.Banks();
        QCOMPARE(cached.size(), first.size());
        QCOMPARE(cached.first().Name, first.first().Name);
        // Reconnecting clears the cached list. The renamed bank 31 then comes first, without its
        // quotes.
        QVERIFY(db.Connect());
        QCOMPARE(db.Banks().first().Name, QStringLiteral("Аааа банка АД"));
        QCOMPARE(db.Banks().first().IBANStart, QStringLiteral("BNBG"));
    }

    void banksLeaveAnOpenResultAlone()
    {
        OPEN_BACKEND(d);
        // Opens a result and moves to its second record before Banks() is called.
        db.Query.Open(QStringLiteral("SELECT measure_id FROM measures_base ORDER BY measure_id"), true);
        const int rows = db.Query.RecordCount();
        db.Query.Next();
        // Banks() must read through something other than db.Query: the open result keeps its row
        // count and stays on record 2.
        QCOMPARE(db.Banks().size(), 31);
        QVERIFY(db.Query.IsActive());
        QCOMPARE(db.Query.RecordCount(), rows);
        QCOMPARE(db.Query.RecNo(), 2);
    }

    void failedTransactionLeavesNothing()
    {
        OPEN_BACKEND(d);
        try {
            // A TTransaction that goes out of scope without Commit is rolled back.
            TTransaction transaction(db);
            db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('София')"));
            db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('Варна')"));
            // This insert throws before Commit is reached, so both earlier inserts are undone.
            db.ExecuteSQL(QStringLiteral("INSERT INTO no_such_table (place) VALUES ('Русе')"));
            transaction.Commit();
            // Reached only if the third statement did not throw.
            QFAIL("the third statement should have failed");
        } catch (const EDatabaseError &) {
        }
        // Zero rows show the rollback removed both earlier inserts.
        QCOMPARE(Count(db, QStringLiteral("places")), 0);

        {
            // The same two inserts persist when Commit is reached.
            TTransaction transaction(db);
            db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('София')"));
            db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('Варна')"));
            transaction.Commit();
        }
        QCOMPARE(Count(db, QStringLiteral("places")), 2);
    }

    void innerFailureStopsOuterCommit()
    {
        OPEN_BACKEND(d);
        TTransaction outer(db);
        db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('София')"));
        try {
            // The inner transaction fails and leaves scope without Commit.
            TTransaction inner(db);
            db.ExecuteSQL(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
            inner.Commit();
        } catch (const EDatabaseError &) {
        }
        // Once an inner transaction has failed, the outer Commit raises instead of committing
        // partial work.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, outer.Commit());
        // This Count runs while outer is still in scope, on the same connection, so it sees the
        // row the outer transaction inserted.
        QCOMPARE(Count(db, QStringLiteral("places")), 1);
    }

    void executeScriptSkipsFailingStatements()
    {
        OPEN_BACKEND(d);
        // ExecuteScript runs every statement, carries on past failures, and returns how many
        // failed.
        const int failed = db.ExecuteScript({QStringLiteral("INSERT INTO places (place) VALUES ('А')"),
                                             QStringLiteral("INSERT INTO no_such_table VALUES (1)"),
                                             QStringLiteral("INSERT INTO places (place) VALUES ('Б')")});
        QCOMPARE(failed, 1);
        QCOMPARE(Count(db, QStringLiteral("places")), 2);
        // The failing statement is written to the log.
        QVERIFY(env->LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("no_such_table")));
    }

    void profileFirstWriteInsertsThenUpdates()
    {
        OPEN_BACKEND(d);
        // With the options row removed, the first write must insert a row instead of updating
        // nothing.
        db.ExecuteSQL(QStringLiteral("DELETE FROM options"));
        // SetOptions takes parallel lists of column names, values and field types.
        SetOptions(db, {QStringLiteral("name"), QStringLiteral("dds_percent")}, {QStringLiteral("Първа ООД"), 20},
                   {TFieldType::ftString, TFieldType::ftInteger});
        QCOMPARE(Count(db, QStringLiteral("options")), 1);

        // SetOptionText, SetOptionInteger and LoadCompanyOptions work on the global DB. The swap
        // points it at this test's database, and the second swap restores it before d is
        // destroyed.
        std::swap(DB, d.db);
        SetOptionText(QStringLiteral("name"), QStringLiteral("Втора ООД"));
        SetOptionInteger(QStringLiteral("measure_id"), 290);
        LoadCompanyOptions();
        std::swap(DB, d.db);

        // The later writes updated the single row instead of adding rows; dds_percent from the
        // first write survives.
        QCOMPARE(Count(db, QStringLiteral("options")), 1);
        QCOMPARE(CompanyProfile.name, QStringLiteral("Втора ООД"));
        QCOMPARE(CompanyProfile.dds_percent, 20);
        QCOMPARE(CompanyProfile.measure_id, 290);
    }

    void profileRejectsUnknownColumns_data()
    {
        QTest::addColumn<QString>("column");
        // Column names are checked against the options table. An unknown name, a list of
        // assignments and a column of another table all raise.
        QTest::newRow("not a column") << "no_such_column";
        QTest::newRow("injection") << "name = 'x', dds";
        QTest::newRow("other table") << "banks.bank";
    }

    void profileRejectsUnknownColumns()
    {
        QFETCH(QString, column);
        OPEN_BACKEND(d);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SetOptions(db, {column}, {QStringLiteral("x")}, {TFieldType::ftString}));
        // The options row still has NULL name and dds, so nothing was written before the
        // rejection.
        QCOMPARE(Count(db, QStringLiteral("options WHERE name IS NULL AND dds IS NULL")), 1);
    }

    void profileLoadsDefaultsAndSeries()
    {
        OPEN_BACKEND(d);
        // The fields set here show which values ReadCompanyProfile replaces from the row.
        TCompanyProfile profile;
        profile.measure_id = 1;
        profile.name = QStringLiteral("остатък");
        // A NULL name replaces the old text with an empty string, and the 1 in measure_id becomes
        // kDefaultMeasureId.
        ReadCompanyProfile(db, profile);
        QCOMPARE(profile.measure_id, kDefaultMeasureId);
        QCOMPARE(profile.name, QString());
        QCOMPARE(profile.EIK, QStringLiteral("121212123"));
        QVERIFY(profile.rep_invoices && profile.rep_payment_cash && !profile.rep_protocols);
        QCOMPARE(profile.rep_period, 1);
        // Series is filled from the numbering series. Series[3] is left empty.
        QCOMPARE(profile.Series[0].invoice_number, QStringLiteral("0"));
        QCOMPARE(profile.Series[2].protocol_number, QStringLiteral("1"));
        QCOMPARE(profile.Series[3].invoice_number, QString());

        // Without a row the values of the previous company stay.
        db.ExecuteSQL(QStringLiteral("DELETE FROM options"));
        // Without an options row, ReadCompanyProfile leaves every field as it was.
        profile.name = QStringLiteral("предишна");
        ReadCompanyProfile(db, profile);
        QCOMPARE(profile.name, QStringLiteral("предишна"));
    }

    void cyrillicSearchAndSortMatchTheServer()
    {
        OPEN_BACKEND(d);
        // The names mix upper and lower case, so sorting and matching must ignore case.
        for (const char *name : {"борис", "Ана", "ВАСИЛ", "александър", "Яна"})
            db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('%1')").arg(QString::fromUtf8(name)));
        // The local file's columns are plain TEXT: the queries name the comparison.
        const QString name = db.Collated(QStringLiteral("name"));
        // The collated order ignores case: александър, Ана, борис, ВАСИЛ, Яна.
        QCOMPARE(Column(db, QStringLiteral("SELECT name FROM clients ORDER BY ") + name, QStringLiteral("name")),
                 (QStringList{QStringLiteral("александър"), QStringLiteral("Ана"), QStringLiteral("борис"),
                              QStringLiteral("ВАСИЛ"), QStringLiteral("Яна")}));

        // Runs a LIKE with the pattern bound as a parameter and returns the matching names in
        // collated order.
        const auto like = [&](const QString &pattern) {
            db.Query.SetSQL(QStringLiteral("SELECT name FROM clients WHERE name LIKE :p ORDER BY ") + name);
            db.Query.SetParam(QStringLiteral("p"), pattern);
            db.Query.Open();
            QStringList names;
            for (; !db.Query.Eof(); db.Query.Next())
                names.append(db.Query.FieldAsString(QStringLiteral("name")));
            return names;
        };
        // Lowercase "ас" matches the uppercase ВАСИЛ, so LIKE ignores case for Cyrillic.
        QCOMPARE(like(QStringLiteral("%ас%")), QStringList{QStringLiteral("ВАСИЛ")});
        QCOMPARE(like(QStringLiteral("а%")), (QStringList{QStringLiteral("александър"), QStringLiteral("Ана")}));
        // "_" stands for exactly one character: Ана and Яна match, and the other three names do
        // not.
        QCOMPARE(like(QStringLiteral("_на")), (QStringList{QStringLiteral("Ана"), QStringLiteral("Яна")}));
        // Equality through the collated expression matches regardless of case.
        QCOMPARE(Column(db, QStringLiteral("SELECT name FROM clients WHERE %1 = 'ана'").arg(name),
                        QStringLiteral("name")),
                 QStringList{QStringLiteral("Ана")});
        // lower() and upper() must convert Cyrillic letters on both back ends.
        QCOMPARE(Column(db, QStringLiteral("SELECT lower(name) AS l FROM clients WHERE %1 = 'васил'").arg(name),
                        QStringLiteral("l")),
                 QStringList{QStringLiteral("васил")});
        QCOMPARE(Column(db, QStringLiteral("SELECT upper(name) AS u FROM clients WHERE %1 = 'борис'").arg(name),
                        QStringLiteral("u")),
                 QStringList{QStringLiteral("БОРИС")});
    }

    void missingIndexesComeWithTheConnect()
    {
        OPEN_BACKEND(d);
        const QStringList all = IndexNames(db);
        // The resource script for the back end holds one CREATE statement for each expected index.
        const QStringList script = SplitSqlScript(ResourceText(db.IsMySQL() ? QStringLiteral(":/SQL_INDEXES_MYSQL")
                                                                            : QStringLiteral(":/SQL_INDEXES_SQLITE")));
        QCOMPARE(all.size(), script.filter(QRegularExpression(QStringLiteral("^CREATE "))).size());
        // As a database of an earlier build has it: without the indexes added since.
        const QStringList added = {QStringLiteral("invoices.ix_invoices_numbers_id_doc_number"),
                                   QStringLiteral("invoices.ix_invoices_doc_date"),
                                   QStringLiteral("store.ix_store_doc_type_doc_id")};
        for (const QString &index : added) {
            QVERIFY(all.contains(index));
            // Each entry splits into table and index name. MySQL's DROP INDEX also needs the
            // table.
            const QString table = index.section(QLatin1Char('.'), 0, 0), name = index.section(QLatin1Char('.'), 1);
            db.ExecuteSQL(db.IsMySQL() ? QStringLiteral("DROP INDEX %1 ON %2").arg(name, table)
                                       : QStringLiteral("DROP INDEX %1").arg(name));
        }
        // Exactly the three dropped indexes are missing before reconnecting.
        QCOMPARE(IndexNames(db).size(), all.size() - added.size());

        // Connect recreates the missing indexes.
        QVERIFY(db.Connect());
        QCOMPARE(IndexNames(db), all);
        // A second Connect neither duplicates the indexes nor fails on ones that already exist.
        QVERIFY(db.Connect());
        QCOMPARE(IndexNames(db), all);
        // The invoices table stays empty; the index work adds no rows.
        QCOMPARE(Count(db, QStringLiteral("invoices")), 0);
    }

    void serverColumnsHoldTheLongestTexts_data()
    {
        // The earlier-build row narrows some server columns before connecting; the other row
        // checks a new database as created.
        QTest::addColumn<bool>("earlierBuild");
        QTest::newRow("new database") << false;
        QTest::newRow("database of an earlier build") << true;
    }

    void serverColumnsHoldTheLongestTexts()
    {
        QFETCH(bool, earlierBuild);
        OPEN_BACKEND(d);
        if (!db.IsMySQL())
            QSKIP("a local file keeps texts of any length");
        // Maps "table.column" in lowercase to its declared character length. Columns that are not
        // text have NULL lengths, which read as 0.
        const auto widths = [&db] {
            QHash<QString, qint64> result;
            db.Query.Open(QStringLiteral("SELECT LOWER(CONCAT(table_name, '.', column_name)) AS c, "
                                         "character_maximum_length AS n FROM information_schema.columns "
                                         "WHERE table_schema = DATABASE()"));
            for (; !db.Query.Eof(); db.Query.Next())
                result.insert(db.Query.FieldAsString(QStringLiteral("c")), db.Query.FieldAsInteger(QStringLiteral("n")));
            db.Query.Close();
            return result;
        };
        if (earlierBuild) {
            // Narrows three invoice columns and one client column, as an earlier build's database
            // has them.
            db.ExecuteSQL(QStringLiteral("ALTER TABLE invoices MODIFY COLUMN iban VARCHAR(22), MODIFY COLUMN bank "
                                         "VARCHAR(50), MODIFY COLUMN group_ids VARCHAR(50)"));
            db.ExecuteSQL(QStringLiteral("ALTER TABLE clients MODIFY COLUMN receiver VARCHAR(30)"));
            // A client stored in the narrow column must survive the widening.
            db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name, receiver) VALUES ('Стар', 'Получател')"));
            QCOMPARE(widths().value(QStringLiteral("invoices.iban")), qint64(22));
            // Connect widens columns narrower than their limits.
            QVERIFY(db.Connect());
        }
        const QHash<QString, qint64> width = widths();
        // Each column listed in FieldLimits must exist and be at least as wide as its limit.
        for (const TFieldLimit &limit : FieldLimits()) {
            for (const QString &column : limit.Columns) {
                QVERIFY2(width.contains(column), qPrintable(column));
                QVERIFY2(width[column] >= limit.Length, qPrintable(column));
            }
        }
        // The client inserted before the widening is still there; a new database has no clients.
        QCOMPARE(Column(db, QStringLiteral("SELECT receiver FROM clients"), QStringLiteral("receiver")),
                 earlierBuild ? QStringList{QStringLiteral("Получател")} : QStringList());
    }

    void repairKeepsDataAndConnection()
    {
        OPEN_BACKEND(d);
        // Only a local file has a path. For it, the global company directory and the first
        // company's file name are pointed at this test's file.
        if (!d.path.isEmpty()) {
            DbDir = QFileInfo(d.path).absolutePath() + QLatin1Char('/');
            Companies[0].FileName = QFileInfo(d.path).fileName();
        }
        // Two hundred rows of 200 characters, all but the first deleted again, leave free space in
        // the file for Repair to remove.
        for (int i = 0; i < 200; ++i)
            db.ExecuteSQL(QStringLiteral("INSERT INTO clients (notes) VALUES ('%1')").arg(QString(200, QLatin1Char('x'))));
        db.ExecuteSQL(QStringLiteral("DELETE FROM clients WHERE id > 1"));
        // The size before repair is taken only for a file; on the server only the data checks
        // apply.
        const qint64 before = d.path.isEmpty() ? 0 : QFileInfo(d.path).size();
        db.Repair();
        if (!d.path.isEmpty())
            QVERIFY(QFileInfo(d.path).size() < before);
        QCOMPARE(Count(db, QStringLiteral("clients")), 1);
        // The connection still accepts writes after Repair.
        db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('след')"));
        QCOMPARE(Count(db, QStringLiteral("clients")), 2);
    }

    void lostConnectionRepeatsReadsButNotWrites()
    {
        OPEN_BACKEND(d);
        if (!db.IsMySQL())
            QSKIP("a local file has no connection to lose");
        TRemoteDetails server = d.remote;
        // The admin connection is opened with no database selected; it only needs to reach the
        // server to kill a connection.
        server.database.clear();
        TMySQLDB admin(server);
        admin.Open();
        // Reads db's own connection id and kills that connection through the admin connection.
        const auto kill = [&] {
            db.Query.Open(QStringLiteral("SELECT CONNECTION_ID() AS id"), true);
            admin.ExecuteSQL(QStringLiteral("KILL CONNECTION %1").arg(db.Query.FieldAsInteger(QStringLiteral("id"))));
            db.Query.Close();
        };

        kill();
        // A read after the kill is retried on a new connection and succeeds. The log shows the
        // retry.
        QCOMPARE(Count(db, QStringLiteral("banks")), 31);
        QVERIFY(env->LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("Reconnect/Reexecute possible")));

        kill();
        QString message;
        try {
            // A write after the kill is not repeated; it raises EDatabaseError.
            db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('x')"));
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
        // Said in Bulgarian; the client's English is in the log.
        QVERIFY2(message.startsWith(QStringLiteral("Връзката със сървъра на базата данни прекъсна.")), qPrintable(message));
        // The log records the lost connection with its own prefix.
        QVERIFY(!env->LogLines().filter(QStringLiteral("Прекъсната връзка със сървъра: ")).isEmpty());
        // No row was added, so the failed insert was never re-executed.
        QCOMPARE(Count(db, QStringLiteral("places")), 0);
    }
};

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestAccessLayer)
#include "tst_AccessLayer.moc"
