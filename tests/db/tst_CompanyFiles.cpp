/*
 * Tests for local company files: making one, refusing to open a file that does not exist, never
 * overwriting an existing one, starting up with the main file, switching between two companies and
 * compacting a file. Each test gets a fresh TTestEnvironment from init(). cleanup() tears down the
 * global DB connection before that environment is dropped. Most checks read a single value back
 * through One(), so every query aliases that value as v. Other checks compare a file's raw bytes,
 * taken with Content(), before and after an operation that must leave the file untouched.
 */
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/Version.h"
#include "db/Compaction.h"
#include "db/CompanyProfile.h"
#include "db/DatabaseStartup.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Local company files: how they are made, opened, switched between and compacted.
class TestCompanyFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

    static QByteArray Content(const QString &path)
    {
        // An unreadable or missing file yields an empty array, so a byte comparison still runs
        // rather than failing here.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads only the column named v of the current row, so every query passed in must alias its
    // single value as v.
    static QString One(TDB &db, const QString &sql)
    {
        db.Query.Open(sql, true);
        const QString value = db.Query.FieldAsString(QStringLiteral("v"));
        db.Query.Close();
        return value;
    }

private slots:
    void init() { env = std::make_unique<TTestEnvironment>(); }
    void cleanup()
    {
        // DestroyDB runs first, while the test environment and its directories still exist.
        DestroyDB();
        env.reset();
    }

    void openingAMissingFileCreatesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "main.vlm";
        // The characters ?, # and %20 would carry meaning in an SQLite file URI; this row checks
        // that they stay part of the plain file name.
        QTest::newRow("uri characters") << "a?mode=rwc#b%20.vlm";
    }

    void openingAMissingFileCreatesNothing()
    {
        QFETCH(QString, name);
        const QString path = env->Root() + name;
        TSQLiteDB db(path);
        // Connecting to a missing path must throw and must leave no file behind. The "*.vlm*"
        // pattern also catches any journal or side file named after the database.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Connect());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(env->Root()).entryList({QStringLiteral("*.vlm*"), QStringLiteral("a*")}, QDir::Files),
                 QStringList());

        // The same db object connects once the file exists. The insert proves the schema was
        // created, and the directory then holds exactly one file, under the literal name.
        CreateCompanyFile(path);
        QVERIFY(db.Connect());
        db.ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('тук')"));
        QCOMPARE(One(db, QStringLiteral("SELECT COUNT(*) AS v FROM places")), QStringLiteral("1"));
        QCOMPARE(QDir(env->Root()).entryList({QStringLiteral("*.vlm*"), QStringLiteral("a*")}, QDir::Files),
                 QStringList{name});
    }

    void newFileNeverReplacesAnExistingOne()
    {
        const QString path = env->Root() + QStringLiteral("121212123.vlm");
        CreateCompanyFile(path);
        {
            // The inner block ends db's life before Content reads the file's bytes.
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
            db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('Пазя се')"));
        }
        const QByteArray before = Content(path);
        // A second create on an existing path must throw, keep every byte and leave no ".new" file
        // behind.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CreateCompanyFile(path));
        QCOMPARE(Content(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
    }

    void firstStartCreatesMainFileAndConnects()
    {
        QVERIFY(!QFile::exists(DbDir + kMainCompanyFile));
        CreateMainCompanyFileIfMissing();
        QVERIFY(QFile::exists(DbDir + kMainCompanyFile));
        QVERIFY(CreateAndConnectDB());
        QVERIFY(DB->IsSQLite());
        // A new main file carries the current DB_VERSION in options and loads the default measure
        // into CompanyProfile.
        QCOMPARE(One(*DB, QStringLiteral("SELECT db_version AS v FROM options")), QString::number(DB_VERSION));
        QCOMPARE(CompanyProfile.measure_id, kDefaultMeasureId);

        // A later start finds the file and leaves it alone.
        DB->ExecuteSQL(QStringLiteral("INSERT INTO places (place) VALUES ('Пловдив')"));
        DestroyDB();
        CreateMainCompanyFileIfMissing();
        QVERIFY(CreateAndConnectDB());
        QCOMPARE(One(*DB, QStringLiteral("SELECT place AS v FROM places")), QStringLiteral("Пловдив"));
    }

    void companySwitchReconnectsAndReloadsTheProfile()
    {
        // The appended entry becomes company index 1, with its own file next to the main one.
        Companies.append({QStringLiteral("Втора"), QStringLiteral("999999999"), QStringLiteral("999999999.vlm")});
        CreateMainCompanyFileIfMissing();
        CreateCompanyFile(DbDir + QStringLiteral("999999999.vlm"));
        QVERIFY(CreateAndConnectDB());
        SetOptionText(QStringLiteral("name"), QStringLiteral("Главна ООД"));
        LoadCompanyOptions();
        const int mainBanks = DB->Banks().size();

        TCompanySwitchHooks hooks;
        hooks.reconnect = ReconnectCompany;
        // Switching to index 1 reloads the profile from that file: the name set in the main file
        // is gone, and the EIK comes from the Companies entry.
        QVERIFY(SwitchCompany(1, hooks));
        QCOMPARE(CompanyProfile.name, QString());
        QCOMPARE(CompanyProfile.EIK, QStringLiteral("999999999"));
        DB->ExecuteSQL(QStringLiteral("DELETE FROM banks WHERE id > 1"));
        QCOMPARE(DB->Banks().size(), 1);

        // Banks deleted in the second file do not touch the main one, so switching back restores
        // both the name and the original bank count.
        QVERIFY(SwitchCompany(0, hooks));
        QCOMPARE(CompanyProfile.name, QStringLiteral("Главна ООД"));
        QCOMPARE(DB->Banks().size(), mainBanks);
    }

    void compactionShrinksAndKeepsTheData()
    {
        const QString path = env->Root() + QStringLiteral("big.vlm");
        CreateCompanyFile(path);
        {
            TSQLiteDB db(path);
            QVERIFY(db.Connect());
            // 300 rows with 200-character notes, then deleting all but id 1, leaves free pages
            // that compaction can give back.
            for (int i = 0; i < 300; ++i)
                db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name, notes) VALUES ('Клиент %1', '%2')")
                                  .arg(i)
                                  .arg(QString(200, QLatin1Char('x'))));
            db.ExecuteSQL(QStringLiteral("DELETE FROM clients WHERE id > 1"));
        }
        const qint64 before = QFileInfo(path).size();
        QVERIFY(CompactDatabaseFile(path));
        QVERIFY(QFileInfo(path).size() < before);
        // A successful compaction must leave no ".compact" file. The surviving row and the
        // measures_base count show the data came through intact.
        QVERIFY(!QFile::exists(path + QStringLiteral(".compact")));
        TSQLiteDB db(path);
        QVERIFY(db.Connect());
        QCOMPARE(One(db, QStringLiteral("SELECT name AS v FROM clients ORDER BY name")), QStringLiteral("Клиент 0"));
        QCOMPARE(One(db, QStringLiteral("SELECT COUNT(*) AS v FROM measures_base")), QStringLiteral("65"));
    }

    void compactionOfAFileInUseLeavesItAlone()
    {
        const QString path = env->Root() + QStringLiteral("busy.vlm");
        CreateCompanyFile(path);
        const QByteArray before = Content(path);
        {
            // A second connection, named "other", holds a write transaction open with BEGIN
            // IMMEDIATE while compaction is tried.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery query(other);
            QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO places (place) VALUES ('x')")));
            QVERIFY(!CompactDatabaseFile(path));
            QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        // Qt's removeDatabase expects no QSqlDatabase or QSqlQuery still using the connection,
        // which is why the objects above live in their own block.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(Content(path), before);
        // Compacting a missing file fails and does not create it.
        QVERIFY(!CompactDatabaseFile(env->Root() + QStringLiteral("missing.vlm")));
        QVERIFY(!QFile::exists(env->Root() + QStringLiteral("missing.vlm")));
    }
};

QTEST_GUILESS_MAIN(TestCompanyFiles)
#include "tst_CompanyFiles.moc"
