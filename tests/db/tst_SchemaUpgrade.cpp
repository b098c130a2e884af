#include "TestEnvironment.h"
#include "UpgradeFixtures.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/SQLiteDB.h"
#include "db/SQLiteFunctions.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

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
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            database.setDatabaseName(path);
            QVERIFY(database.open());
            RegisterSQLiteFunctions(database);
            for (const QString &statement : statements) {
                QSqlQuery query(database);
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + QStringLiteral(": ") + statement));
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    QString BuildVersion(int version)
    {
        const QString path = env->Root() + QStringLiteral("v%1.vlm").arg(version);
        if (version >= 30) {
            CreateCompanyFile(path);
            RunOnFile(path, {QStringLiteral("UPDATE options SET db_version = %1").arg(version),
                             QStringLiteral("INSERT INTO clients (name, group_id) VALUES ('Без група', 0)")});
            return path;
        }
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
        if (version == 10)
            statements += SplitSqlScript(QString::fromUtf8(kVersion10Delta));
        RunOnFile(path, statements);
        return path;
    }

    // Every table's rows (all columns, in a fixed order) or its column names and types.
    static QStringList Dump(const QString &path, bool layout)
    {
        QStringList out;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
            database.setDatabaseName(path);
            database.open();
            RegisterSQLiteFunctions(database);
            QSqlQuery tables(database);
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

    static QStringList Column(TDB &db, const QString &sql)
    {
        QStringList values;
        db.Query.Open(sql, true);
        for (; !db.Query.Eof(); db.Query.Next())
            values.append(db.Query.FieldAsString(QStringLiteral("v")));
        db.Query.Close();
        return values;
    }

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
    void init() { env = std::make_unique<TTestEnvironment>(); }
    void cleanup() { env.reset(); }

    void versionZeroFileReachesTheCurrentLayout()
    {
        const QString path = BuildVersion(0);
        {
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
            QCOMPARE(LogLinesContaining(QStringLiteral("Текуща версия на база данни: 0")).size(), 1);
            QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни. Нова версия: 1.31")).size(), 1);
            QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QStringLiteral("31")});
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
        }
        QCOMPARE(Dump(path, true), Dump(FreshFile(), true));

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
        QCOMPARE(Column(db, QStringLiteral("SELECT bank || '|' || bank_en || '|' || bic AS v FROM banks WHERE id = 6")),
                 QStringList{QStringLiteral("Търговска банка Виктория ЕАД|TB Victoria|BINVBGSF")});
        QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(*) AS v FROM banks WHERE id = 26")), QStringList{QStringLiteral("0")});
    }

    void failingStatementIsLoggedAndTheUpgradeGoesOn()
    {
        TSQLiteDB db(BuildVersion(10));
        QVERIFY(db.Connect());
        QCOMPARE(LogLinesContaining(QStringLiteral("table numbers already exists")).size(), 1);
        QCOMPARE(Column(db, QStringLiteral("SELECT numbers AS v FROM numbers ORDER BY numbers")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QStringLiteral("31")});
        // Step 12 onwards ran after the failure.
        QCOMPARE(Column(db, QStringLiteral("SELECT COUNT(*) AS v FROM measures_base WHERE measure_id IN (40, 75)")),
                 QStringList{QStringLiteral("2")});
    }

    void currentFilesRunOnlyTheirMissingSteps_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("30 gets step 31") << 30 << true;
        QTest::newRow("31 gets nothing") << 31 << false;
    }

    void currentFilesRunOnlyTheirMissingSteps()
    {
        QFETCH(int, version);
        QFETCH(bool, upgraded);
        TSQLiteDB db(BuildVersion(version));
        QVERIFY(db.Connect());
        QCOMPARE(LogLinesContaining(QStringLiteral("Текуща версия на база данни: %1").arg(version)).size(), 1);
        QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни")).size(), upgraded ? 1 : 0);
        // Step 28 would have moved this client to -1.
        QCOMPARE(Column(db, QStringLiteral("SELECT group_id AS v FROM clients")), QStringList{QStringLiteral("0")});
        QCOMPARE(Column(db, QStringLiteral("SELECT db_version AS v FROM options")), QStringList{QStringLiteral("31")});
    }

    void unreadableVersionIsRaised_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("no options table") << QByteArray() << QStringList{QStringLiteral("CREATE TABLE other (x INTEGER)")};
        QTest::newRow("not a database") << QByteArray(4096, 'x') << QStringList();
    }

    void unreadableVersionIsRaised()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, statements);
        const QString path = env->Root() + QStringLiteral("odd.vlm");
        if (statements.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        } else {
            RunOnFile(path, statements);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        TSQLiteDB db(path);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Connect());
        QCOMPARE(LogLinesContaining(QStringLiteral("Ъпдейт на база данни")).size(), 0);
        db.Close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_SchemaUpgrade.moc"
