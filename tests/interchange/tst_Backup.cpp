/*
 * Checks data backups and restores once for each global back-end row, compared against "sqlite"
 * and "mysql", with tests that fit one back end skipping the other. Snapshot turns every company
 * table into sorted row texts, so a restore is judged by comparing snapshots taken before and
 * after. FillCompany adds rows to the less obvious tables, and Marker reads the options name,
 * which tests set to different texts to tell which copy of the data is live. MakeArchive writes a
 * real archive into the backup folder. RawZip writes archives through libzip directly, with names
 * and contents the program's own writer would not produce. Other tests cover the entry size limit,
 * locking between copies of the program, upgrading an old archive, the full archive, and the daily
 * automatic archive with its keeping and mailing.
 */
#include "../db/UpgradeFixtures.h"
#include "CompanyEnvironment.h"
#include "MailInbox.h"
#include "TestServers.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "db/SecretStore.h"
#include "domain/Formats.h"
#include "interchange/AutoBackup.h"
#include "interchange/BackupArchive.h"
#include "interchange/BackupList.h"
#include "interchange/BackupNames.h"
#include "interchange/RestoreArchive.h"
#include "interchange/ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using TDb = TCompanyDatabase;

// Backups and restores of a real company on both back ends, the archives the restore refuses,
// the names, sizes and list of archives, and the daily automatic archive.
class TestBackup : public QObject
{
    Q_OBJECT

    // Every row of every table, each row as one text, sorted: two snapshots are equal exactly
    // when the tables hold the same rows.
    static QMap<QString, QStringList> Snapshot()
    {
        QMap<QString, QStringList> tables;
        // CompanyTables decides which tables are compared; a table it leaves out is never checked
        // by these tests.
        for (const QString &table : CompanyTables()) {
            QSqlQuery query(DB->Database());
            // A failed SELECT ends the run with qFatal instead of giving an empty list, which
            // would compare equal to another empty list and hide a missing table.
            if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(table)))
                qFatal("%s", qPrintable(table));
            QStringList rows;
            while (query.next()) {
                QStringList values;
                // Each value carries its column name, and NULL is spelt out so it differs from an
                // empty text; e.g. a row with id 1 and a NULL name becomes "id=1|name=NULL".
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.record().fieldName(i) + QLatin1Char('=')
                                  + (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
            // Sorting makes the comparison independent of the order in which the database returns
            // rows, which a restore may change.
            rows.sort();
            tables.insert(table, rows);
        }
        return tables;
    }

    // Rows in the tables that are easy to forget: the store ledger, texts, suppliers, offices.
    static void FillCompany()
    {
        // Quotes, a doubled apostrophe and a backslash sequence in the values check that the
        // archive keeps them exactly as stored.
        TDb::Exec(QStringLiteral("INSERT INTO clients (name, eik, address) VALUES ('Клиент \"Едно\" ООД', "
                                 "'121212123', 'ул. О''Нийл 5\\n2 ет.')"));
        // The article name holds SQL-like text, and the manual movement puts a row in store, which
        // the first test requires to be non-empty.
        const qint64 article = TDb::AddArticle(QStringLiteral("Ябълки; DROP TABLE x"), 2.5);
        TDb::AddManualMovement(article, 40, 1.25, QStringLiteral("2025-03-04 10:00:00"));
        TDb::Exec(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Доставчик')"));
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, text_type) VALUES ('Основание за сделката', 1)"));
        // Text that looks like what a dump must not hold is only text.
        TDb::Exec(QStringLiteral("INSERT INTO texts (name, text_type) VALUES "
                                 "('/*!40101 DROP TABLE x */; -- # \\\\! ls `y`; UNLOCK TABLES;', 2)"));
        TDb::Exec(QStringLiteral("INSERT INTO groups (group_name) VALUES ('Плодове')"));
        TDb::Exec(QStringLiteral("INSERT INTO offices (bank_id, place) VALUES (6, 'София')"));
        // An invoice with a fractional sum checks that decimal values come back as they were.
        TDb::Exec(QStringLiteral("INSERT INTO invoices (doc_number, doc_date, cl_name, sum_dds) "
                                 "VALUES (7, '2025-03-04', 'Клиент', 120.35)"));
    }

    // Tests set this options name to one text before archiving and another after it, so the value
    // shows whether the archived or the live data is in place.
    static QString Marker() { return TDb::Value(QStringLiteral("SELECT name AS v FROM options")); }

    // Creates the backup folder when needed, archives the open company there and returns the full
    // path; name is appended with no separator in between.
    static QString MakeArchive(const QString &name)
    {
        QDir().mkpath(BackupFolder());
        const QString path = BackupFolder() + name;
        MakeDataArchive(BackupSourceOf(*DB), path);
        return path;
    }

    // An archive written with libzip as it stands, with names our writer refuses.
    static void RawZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
    {
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        QVERIFY(archive);
        for (const auto &[name, data] : entries) {
            // zip_source_buffer with the last argument 1 hands the malloc'd copy to libzip, which
            // frees it. A copy is needed because libzip reads the data only at zip_close, after
            // the loop's byte arrays may be gone.
            auto *copy = static_cast<char *>(malloc(size_t(data.size())));
            memcpy(copy, data.constData(), size_t(data.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
            QVERIFY(zip_file_add(archive, name.toUtf8().constData(), source, 0) >= 0);
        }
        // libzip writes the archive only at zip_close, so its result is the real test of success.
        QCOMPARE(zip_close(archive), 0);
    }

    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        // An unreadable file gives an empty array, not an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Every test below runs once for each back-end row added here.
    void initTestCase_data() { AddBackendRows(); }
    // Numbers are formatted with a dot in every test, whatever separator an earlier test left set.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    void backupAndRestoreGiveBackEveryRow()
    {
        OPEN_COMPANY_DATABASE(company);
        FillCompany();
        const QMap<QString, QStringList> before = Snapshot();
        // Guards the test itself: if FillCompany stopped adding store rows, deleting them below
        // would prove nothing.
        QVERIFY(!before.value(QStringLiteral("store")).isEmpty());
        const QString archive = MakeArchive(DataArchiveName(QStringLiteral("121212123"), QDateTime::currentDateTime()));
        // An archive holds exactly one entry, named by the back-end source.
        QCOMPARE(ZipEntryNames(archive), QStringList{BackupSourceOf(*DB).entryName});

        // What happens after the backup is undone by the restore.
        TDb::Exec(QStringLiteral("DELETE FROM store"));
        TDb::Exec(QStringLiteral("DELETE FROM texts"));
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Променена'"));
        TDb::AddArticle(QStringLiteral("Нова стока"));
        // The changes must show in the snapshot, or the equality after the restore would not prove
        // the restore did anything.
        QVERIFY(Snapshot() != before);

        RestoreDataArchive(*DB, archive);
        QVERIFY(DB->IsOpen());
        const QMap<QString, QStringList> after = Snapshot();
        // Compared table by table, so a failure names the table that differs.
        for (const QString &table : CompanyTables())
            QCOMPARE(after.value(table), before.value(table));
        // A local restore works through a file named after the database file plus ".restore",
        // which must be gone afterwards; a server company has no such file.
        QVERIFY(BackupSourceOf(*DB).remote || !QFile::exists(BackupSourceOf(*DB).sqliteFile + ".restore"));
    }

    // Another running copy of the program with the company open (the window, while a restore
    // runs from the command line) keeps the restore out: nothing is replaced, nothing prepared
    // is left, and what that copy writes afterwards stays. Once it is closed the restore goes.
    void aRestoreWaitsUntilNoOtherCopyHasTheCompany()
    {
        OPEN_COMPANY_DATABASE(company);
        FillCompany();
        const QString archive = MakeArchive(DataArchiveName(QStringLiteral("121212123"), QDateTime::currentDateTime()));
        const QMap<QString, QStringList> archived = Snapshot();
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'След архива'"));

        // OpenAnother gives a second connection when it can. When it gives none, the local file is
        // opened by a separate TSQLiteDB, as another running copy of the program would open it.
        std::unique_ptr<TDB> other = company.OpenAnother();
        if (!other) {
            other = std::make_unique<TSQLiteDB>(BackupSourceOf(*DB).sqliteFile);
            QVERIFY(other->Connect());
        }
        // The second connection must already be seen here, so the refusal below is known to come
        // from it.
        QVERIFY(!CompanyFreeForRestore(*DB));
        try {
            RestoreDataArchive(*DB, archive);
            QFAIL("restored while another copy had the company open");
        } catch (const EFileError &e) {
            QCOMPARE(e.Message(), CompanyInUseMessage());
        }
        QVERIFY(DB->IsOpen());
        // The marker set after archiving is still there, so nothing from the archive replaced the
        // live data.
        QCOMPARE(Marker(), QStringLiteral("След архива"));
        QVERIFY(BackupSourceOf(*DB).remote || !QFile::exists(BackupSourceOf(*DB).sqliteFile + ".restore"));
        // A write through the other copy after the refused restore is seen here, so that copy was
        // neither cut off nor overwritten.
        other->ExecuteSQL(QStringLiteral("UPDATE options SET name = 'От другото копие'"));
        QCOMPARE(Marker(), QStringLiteral("От другото копие"));

        // Closing the other copy frees the company; the same archive then restores the rows
        // snapshotted at archive time, undoing the marker change.
        other.reset();
        QVERIFY(CompanyFreeForRestore(*DB));
        RestoreDataArchive(*DB, archive);
        QCOMPARE(Snapshot(), archived);
    }

    // While a restore holds a local company alone, no other copy connects to it.
    void noCopyConnectsWhileARestoreHoldsTheCompany()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("a server company is swapped in one statement");
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        // TakeAlone succeeds while no other copy is connected, and while it holds, a fresh
        // connection to the same file must throw EDatabaseError.
        QVERIFY(DB->TakeAlone());
        TSQLiteDB other(BackupSourceOf(*DB).sqliteFile);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, other.Connect());
        // After ShareAgain the other connection succeeds, and because it stays open, TakeAlone now
        // fails.
        DB->ShareAgain();
        QVERIFY(other.Connect());
        QVERIFY(!DB->TakeAlone());
    }

    // An entry that inflates past what may be written is refused before anything is written.
    void anEntryTooLargeToExtractIsRefused()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("bomb.zip"));
        // 8 << 20 = 8388608 zero bytes compress to far less than 1 << 20 = 1048576, so the archive
        // is small while its entry inflates past the limit passed below.
        RawZip(archive, {{QStringLiteral("main.vlm"), QByteArray(8 << 20, '\0')}});
        QVERIFY(QFileInfo(archive).size() < (1 << 20));
        const QString target = dir.filePath(QStringLiteral("main.vlm"));
        try {
            ExtractZipEntry(archive, QStringLiteral("main.vlm"), target, QString(), 1 << 20);
            QFAIL("an entry larger than the limit was extracted");
        } catch (const EFileError &e) {
            // A limit of 1 << 20 bytes must appear in the message as 1 MB.
            QVERIFY2(e.Message().contains(QStringLiteral("е по-голям от 1 MB")), qPrintable(e.Message()));
        }
        // The entry is refused before writing, so no partial target is left.
        QVERIFY(!QFile::exists(target));
        // With a 16 MiB limit the same entry extracts in full, all 8388608 bytes, so the refusal
        // above came from the limit and not from the archive.
        ExtractZipEntry(archive, QStringLiteral("main.vlm"), target, QString(), 16 << 20);
        QCOMPARE(QFileInfo(target).size(), qint64(8 << 20));
    }

    void damagedArchivesLeaveTheDatabaseAsItWas_data()
    {
        // Each row names one way the archive is spoiled; the test below builds bad.zip to match
        // it, starting from a good archive of the same company.
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("bytes changed inside") << "corrupt";
        QTest::newRow("entry is not a database") << "garbage";
        QTest::newRow("entry of another company") << "other";
        QTest::newRow("not a zip at all") << "text";
        QTest::newRow("entry lacks tables") << "tables";
    }

    void damagedArchivesLeaveTheDatabaseAsItWas()
    {
        QFETCH(QString, damage);
        OPEN_COMPANY_DATABASE(company);
        FillCompany();
        // The archive records this marker while the live data gets another, so the marker shows
        // whether anything from the archive got in.
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Преди'"));
        const TBackupSource source = BackupSourceOf(*DB);
        const QString good = MakeArchive(QStringLiteral("good.zip"));
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Жива'"));
        const QMap<QString, QStringList> before = Snapshot();
        const QString bad = BackupFolder() + QStringLiteral("bad.zip");
        QByteArray bytes = FileBytes(good);
        if (damage == QLatin1String("truncated")) {
            // "truncated" keeps the first half of the good archive's bytes, e.g. 4000 of 8000,
            // which loses the ZIP central directory at the end of the file.
            bytes.truncate(bytes.size() / 2);
        } else if (damage == QLatin1String("corrupt")) {
            // "corrupt" XORs the 64 bytes that start a third of the way in with 0x5A, e.g. bytes
            // 2666 to 2729 of an 8000-byte archive.
            for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
                bytes[i] = char(bytes[i] ^ 0x5A);
        } else if (damage == QLatin1String("text")) {
            bytes = "това не е архив";
        }
        // "garbage", "other" and "tables" are well-formed ZIPs made by RawZip: the right entry
        // name with bytes that are no database, a whole archive under another company's entry
        // name, or the right name with content lacking the company tables (a one-table dump for a
        // server company, this source file for a local one). The other kinds write the byte array
        // as it is.
        if (damage == QLatin1String("garbage"))
            RawZip(bad, {{source.entryName, QByteArray(5000, 'x')}});
        else if (damage == QLatin1String("other"))
            RawZip(bad, {{QStringLiteral("999999999.vlm"), FileBytes(good)}});
        else if (damage == QLatin1String("tables"))
            RawZip(bad, {{source.entryName, source.remote ? QByteArray("CREATE TABLE accounts (id INT);\n")
                                                          : FileBytes(QFINDTESTDATA("tst_Backup.cpp"))}});
        else {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        QString message;
        // Any EVelError is caught so its message can be checked; the message must name bad.zip.
        try {
            RestoreDataArchive(*DB, bad);
        } catch (const EVelError &e) {
            message = e.Message();
        }
        QVERIFY2(!message.isEmpty(), "a damaged archive was restored");
        QVERIFY(message.contains(QLatin1String("bad.zip")));
        QVERIFY(DB->IsOpen());
        QCOMPARE(Marker(), QStringLiteral("Жива"));
        QVERIFY(Snapshot() == before);
        QVERIFY(source.remote || !QFile::exists(source.sqliteFile + ".restore"));
        // The LIKE pattern escapes the underscore so it matches it literally. No database named
        // after the company's database plus an underscore and a suffix may remain after a refused
        // server restore.
        if (source.remote) {
            TRemoteDetails server = *source.remote;
            QCOMPARE(TDb::Value(QStringLiteral("SELECT COUNT(*) AS v FROM information_schema.schemata WHERE "
                                               "schema_name LIKE '%1\\_%%'")
                                    .arg(server.database)),
                     QStringLiteral("0"));
        }
    }

    // A server archive's dump is read as data: a statement of any other kind, anywhere in a line,
    // refuses the whole archive before anything runs, and the message says nothing was changed.
    void aServerDumpRunsNothingButOurStatements_data()
    {
        // "from" is text that a real dump contains, and "to" replaces its first occurrence. VICTIM
        // becomes a database the test creates, and MARKER a file path, so any statement that ran
        // would leave a visible trace.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("another database's table dropped after a statement")
            << "UNLOCK TABLES;" << "UNLOCK TABLES; DROP TABLE `VICTIM`.`t`;";
        QTest::newRow("a client command in the middle of a line")
            << "UNLOCK TABLES;" << "UNLOCK TABLES; \\! touch MARKER\n";
        QTest::newRow("a client command on a line of its own") << "UNLOCK TABLES;" << "UNLOCK TABLES;\nsystem touch MARKER\n";
        QTest::newRow("a versioned comment that drops") << "UNLOCK TABLES;"
                                                        << "UNLOCK TABLES;\n/*!40101 DROP TABLE `VICTIM`.`t` */;";
        QTest::newRow("a table of another database") << "UNLOCK TABLES;"
                                                     << "UNLOCK TABLES;\nINSERT INTO `VICTIM`.`t` VALUES (2);";
        QTest::newRow("a table the company does not have")
            << "UNLOCK TABLES;" << "UNLOCK TABLES;\nCREATE TABLE `extra` (`id` int(11) NOT NULL);";
        QTest::newRow("an engine that reads files") << "ENGINE=InnoDB"
                                                    << "ENGINE=CONNECT TABLE_TYPE=CSV FILE_NAME='/etc/passwd'";
        QTest::newRow("a value that is a query") << "VALUES (" << "VALUES ((SELECT COUNT(*) FROM `VICTIM`.`t`),";
    }

    void aServerDumpRunsNothingButOurStatements()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("mysql"))
            QSKIP("a local archive holds a database file, not statements");
        QFETCH(QString, from);
        QFETCH(QString, to);
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        FillCompany();
        const QString victim = UniqueTestDatabaseName(QStringLiteral("victim"));
        // A second database with one row stands for data outside the company; after the refused
        // restore it must still hold exactly that row.
        TDb::Exec(QStringLiteral("CREATE DATABASE `%1`").arg(victim));
        TDb::Exec(QStringLiteral("CREATE TABLE `%1`.`t` (v INT)").arg(victim));
        TDb::Exec(QStringLiteral("INSERT INTO `%1`.`t` VALUES (1)").arg(victim));
        const QString good = MakeArchive(QStringLiteral("good.zip"));
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Жива'"));
        const QMap<QString, QStringList> before = Snapshot();

        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("marker"));
        // The dump is taken from a genuine archive, so only the edited part differs from what the
        // program itself writes.
        ExtractZipEntry(good, kServerDumpName, dir.filePath(kServerDumpName));
        QString dump = QString::fromUtf8(FileBytes(dir.filePath(kServerDumpName)));
        QVERIFY(dump.contains(from));
        // Only the first occurrence of "from" is replaced; e.g. the first "UNLOCK TABLES;" gets a
        // DROP of the other database's table appended after it.
        dump.replace(dump.indexOf(from), from.size(),
                     QString(to).replace(QStringLiteral("VICTIM"), victim).replace(QStringLiteral("MARKER"), marker));
        const QString bad = BackupFolder() + QStringLiteral("bad.zip");
        RawZip(bad, {{kServerDumpName, dump.toUtf8()}});

        QString message;
        try {
            RestoreDataArchive(*DB, bad);
        } catch (const EVelError &e) {
            message = e.Message();
        }
        QVERIFY2(message.contains(QStringLiteral("bad.zip")) && message.contains(QStringLiteral("не е променена")),
                 qPrintable(message));
        // No marker file means no client command ran, and a count of 1 means no statement reached
        // the other database.
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(TDb::Value(QStringLiteral("SELECT COUNT(*) AS v FROM `%1`.`t`").arg(victim)), QStringLiteral("1"));
        TDb::Exec(QStringLiteral("DROP DATABASE `%1`").arg(victim));
        QCOMPARE(Marker(), QStringLiteral("Жива"));
        QVERIFY(Snapshot() == before);
        // As in the damaged-archive test, no database named after the company's database plus an
        // underscore may remain.
        QCOMPARE(TDb::Value(QStringLiteral("SELECT COUNT(*) AS v FROM information_schema.schemata WHERE "
                                           "schema_name LIKE '%1\\_%%'")
                                .arg(BackupSourceOf(*DB).remote->database)),
                 QStringLiteral("0"));
    }

    void entriesWithFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Each name points outside the extraction folder or into a subfolder, one of them through
        // a backslash.
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute") << "/tmp/velmorantis-absolute-entry";
        QTest::newRow("subfolder") << "sub/main.vlm";
        QTest::newRow("backslash") << "..\\x";
        QTest::newRow("dot dot") << "..";
    }

    void entriesWithFoldersAreRefused()
    {
        QFETCH(QString, name);
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("the names are checked before the back end is asked");
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        const TBackupSource source = BackupSourceOf(*DB);
        const QString good = MakeArchive(QStringLiteral("good.zip"));
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Жива'"));
        const QString bad = BackupFolder() + QStringLiteral("bad.zip");
        // The archive also holds a valid company entry, so the refusal must come from the extra
        // name alone.
        RawZip(bad, {{source.entryName, FileBytes(good)}, {name, QByteArray("escaped")}});
        QVERIFY_THROWS_EXCEPTION(EFileError, RestoreDataArchive(*DB, bad));
        QCOMPARE(Marker(), QStringLiteral("Жива"));
        // Nothing was written where the parent-folder and absolute names point.
        QVERIFY(!QFile::exists(BackupFolder() + QStringLiteral("../x")));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/velmorantis-absolute-entry")));
        QVERIFY(!IsSafeEntryName(name));
        // The program's own writer refuses the same names and leaves no file, which is why RawZip
        // builds these archives.
        QVERIFY_THROWS_EXCEPTION(EFileError, WriteZip(BackupFolder() + "w.zip", {{name, good}}));
        QVERIFY(!QFile::exists(BackupFolder() + "w.zip"));
    }

    void anOlderArchiveIsUpgradedOnRestore()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("the server's databases have no upgrade steps of a file's kind");
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        const QString old = QDir(company.env.Root()).filePath(QStringLiteral("old.vlm"));
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            database.setDatabaseName(old);
            QVERIFY(database.open());
            // The version-0 schema is split at semicolons and each non-blank piece is run, so the
            // empty piece after a final semicolon is skipped.
            for (const QString &statement : QString::fromUtf8(kVersion0Schema).split(QLatin1Char(';'))) {
                if (!statement.trimmed().isEmpty())
                    QVERIFY2(QSqlQuery(database).exec(statement), qPrintable(statement));
            }
            // The connection is closed inside the block so its handle is gone before
            // removeDatabase, which Qt needs to drop the connection cleanly.
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        QDir().mkpath(BackupFolder());
        const QString archive = BackupFolder() + QStringLiteral("121212123_db_backup_2008.05.04_10.00.00.zip");
        // WriteZip stores the file at the given path under the company's entry name.
        WriteZip(archive, {{BackupSourceOf(*DB).entryName, old}});

        // PrepareRestore reports the archive's database version before anything is applied;
        // ApplyRestore then brings it up to DB_VERSION.
        const TPreparedRestore prepared = PrepareRestore(BackupSourceOf(*DB), archive);
        QCOMPARE(prepared.archiveVersion, 0);
        ApplyRestore(*DB, prepared);
        QCOMPARE(TDb::Value(QStringLiteral("SELECT db_version AS v FROM options")).toInt(), DB_VERSION);
        // The marker and row counts must be those of the upgraded old file, not of the company
        // that was open.
        QCOMPARE(Marker(), QStringLiteral("Стара фирма"));
        QCOMPARE(TDb::Count(QStringLiteral("invoice_rows")), 1);
        QCOMPARE(TDb::Count(QStringLiteral("store")), 0);
    }

    // A restore killed while it upgraded the checked file leaves that file's journal behind. The
    // next restore writes a new file under the same name: the old journal must not be played
    // back into it.
    void aJournalLeftByAKilledRestoreIsNotPlayedBack()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("a server restore loads into a scratch database, not a file");
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        FillCompany();
        const QMap<QString, QStringList> before = Snapshot();
        const QString archive = MakeArchive(DataArchiveName(QStringLiteral("121212123"), QDateTime::currentDateTime()));
        const QString checked = BackupSourceOf(*DB).sqliteFile + QStringLiteral(".restore");
        {
            // A journal as a kill leaves it: synced (a small cache spills mid-transaction) and hot.
            const QString other = QDir(company.env.Root()).filePath(QStringLiteral("other.vlm"));
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            database.setDatabaseName(other);
            QVERIFY(database.open());
            QSqlQuery q(database);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (v TEXT)")));
            // 3000 rows of 500 characters each come to about 1.5 MB, so the update below changes
            // far more pages than a cache of 2 pages holds.
            QVERIFY(q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                          "INSERT INTO t SELECT printf('%0500d', i) FROM n")));
            // With a cache of 2 pages, SQLite must spill changed pages during the transaction,
            // which syncs the rollback journal to disk.
            QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size = 2")));
            QVERIFY(database.transaction());
            QVERIFY(q.exec(QStringLiteral("UPDATE t SET v = 'x'")));
            // The journal is copied while the transaction is still open, so the copy is hot, and
            // it is placed beside the ".restore" file the next restore writes.
            QVERIFY(QFile::copy(other + QStringLiteral("-journal"), checked + QStringLiteral("-journal")));
            QVERIFY(database.rollback());
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // More than 4096 bytes shows the copied journal holds page images and not only a header.
        QVERIFY(QFileInfo(checked + QStringLiteral("-journal")).size() > 4096);

        // Deleting the store rows makes the live data differ from the archive, so equality
        // afterwards shows the archive was applied and the stale journal was not played back into
        // it.
        TDb::Exec(QStringLiteral("DELETE FROM store"));
        RestoreDataArchive(*DB, archive);
        const QMap<QString, QStringList> after = Snapshot();
        for (const QString &table : CompanyTables())
            QCOMPARE(after.value(table), before.value(table));
        QVERIFY(!QFile::exists(checked + QStringLiteral("-journal")));
    }

    void theFullArchiveHoldsDataAndSettingsButNoSecrets()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("a server company's full archive holds dumps, made as the data archive's");
        OPEN_FIXTURE(TCompanyEnvironment, company, backend);
        // A byte is appended to each file so all of them exist; the secret file, the old backup
        // and the text file must stay out of the full archive.
        for (const QString &name : {SecretFilePath(), DataDir + "system_options.ini", DataDir + "logo.png",
                                    DataDir + "old_backup.zip", DataDir + "velmorantis.txt"}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write("x");
        }
        QDir().mkpath(BackupFolder());
        const QString archive = BackupFolder() + FullArchiveName(QDateTime::currentDateTime());
        MakeFullArchive(archive);
        QStringList entries = ZipEntryNames(archive);
        // Sorted so the comparison does not depend on entry order.
        entries.sort();
        QCOMPARE(entries, (QStringList{QStringLiteral("logo.png"), kMainCompanyFile,
                                       QStringLiteral("system_options.ini")}));
        const QString copy = DataDir + "copy.vlm";
        ExtractZipEntry(archive, kMainCompanyFile, copy);
        QVERIFY(QFileInfo(copy).size() > 0);
    }

    void oneAutomaticArchivePerDay()
    {
        OPEN_COMPANY_DATABASE(company);
        const QString kept = company.env.Root() + QStringLiteral("kept/");
        QDir().mkpath(kept);
        // Archives are kept in a folder of their own and no service mail is set, so each archive
        // is only kept.
        SysSettings.create_db_auto_backup = true;
        SysSettings.service_directory = kept;
        SysSettings.service_mail.clear();
        const QDate day(2025, 6, 1);
        // Check returns true when it starts an archive for that day, and Wait lets the archive
        // finish before anything is counted; a second Check on the same day returns false.
        QVERIFY(TAutoBackup::Check(*DB, day));
        TAutoBackup::Wait();
        QVERIFY(!TAutoBackup::Check(*DB, day));
        TAutoBackup::Wait();
        QCOMPARE(QDir(kept).entryList(QDir::Files).size(), 1);
        // The day is recorded both on the company and in the settings file, under a key that
        // starts with the company's number.
        QCOMPARE(Companies[0].LastAutoBackupDate, DayNumber(day));
        QCOMPARE(TIniFile(SettingsFileToWrite()).ReadInteger(kMainSection, "121212123_last_autobackup_date", 0),
                 DayNumber(day));
        QVERIFY(TAutoBackup::Check(*DB, day.addDays(1)));
        TAutoBackup::Wait();
        QStringList files = QDir(kept).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        // The next day's file ends in that day, 2025_06_02.
        QVERIFY(files.last().endsWith(QLatin1String("_2025_06_02.zip")));
        QCOMPARE(ZipEntryNames(kept + files.last()), QStringList{BackupSourceOf(*DB).entryName});
        // Nothing remains in the backup folder; the archive lives only in the kept folder.
        QVERIFY(QDir(BackupFolder()).entryList(QDir::Files).isEmpty());
        // Switched off again so later tests do not make automatic archives.
        SysSettings.create_db_auto_backup = false;
    }

    void whereTheAutomaticArchiveGoes_data()
    {
        // "keep" switches automatic archives on, "sameFolderOtherCase" names the backup folder in
        // upper case with trailing spaces, and "inBackupFolder" is how many files must remain
        // there.
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("sameFolderOtherCase");
        QTest::addColumn<int>("inBackupFolder");
        QTest::newRow("kept elsewhere is moved") << true << false << 0;
        QTest::newRow("kept in the backup folder typed otherwise stays") << true << true << 1;
        QTest::newRow("not kept and not mailed is not made") << false << false << 0;
    }

    void whereTheAutomaticArchiveGoes()
    {
        QFETCH(bool, keep);
        QFETCH(bool, sameFolderOtherCase);
        QFETCH(int, inBackupFolder);
        OPEN_COMPANY_DATABASE(company);
        SysSettings.create_db_auto_backup = keep;
        SysSettings.service_directory =
            sameFolderOtherCase ? BackupFolder().toUpper() + QStringLiteral("  ") : company.env.Root() + "kept/";
        // A server company makes automatic archives only to keep them.
        const bool due = keep || backend == QLatin1String("sqlite");
        // The expected result comes from due, which is true for a local company even when the
        // archive is not kept.
        QCOMPARE(TAutoBackup::Check(*DB, QDate(2025, 7, 1)), due);
        TAutoBackup::Wait();
        // In the second row the kept folder is the backup folder written differently, so the
        // archive stays there as its one file; in the other rows none remains.
        QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files).size(), inBackupFolder);
        // The day number of 2025-07-01 is recorded only when an archive was due; otherwise the
        // field stays 0.
        QCOMPARE(Companies[0].LastAutoBackupDate, due ? DayNumber(QDate(2025, 7, 1)) : 0);
        SysSettings.create_db_auto_backup = false;
    }

    // A local company's archive goes to the backup address through the configured server and is
    // then deleted; a server company's is only kept.
    void theAutomaticArchiveIsMailedThroughTheConfiguredServer()
    {
        OPEN_COMPANY_DATABASE(company);
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        const bool local = backend == QLatin1String("sqlite");
        const QString kept = company.env.Root() + QStringLiteral("kept/");
        QDir().mkpath(kept);
        SysSettings.smtp_server = smtp->host;
        SysSettings.smtp_port = smtp->plainPort;
        SysSettings.smtp_mail = QStringLiteral("office@example.com");
        // A unique recipient keeps this run's mail apart from other mail on the same test server.
        SysSettings.service_mail = UniqueRecipient(QStringLiteral("backup"));
        // A server company makes automatic archives only to keep them.
        SysSettings.create_db_auto_backup = !local;
        SysSettings.service_directory = kept;
        QVERIFY(TAutoBackup::Check(*DB, QDate(2025, 8, 1)));
        TAutoBackup::Wait();

        // Waits for one mail: a local company must send one, so the wait is long, while a server
        // company must send none, so a short wait suffices.
        const QList<TReceivedMail> mails = ReceivedMail(*smtp, SysSettings.service_mail, 1, local ? 10000 : 500);
        QVERIFY(QDir(BackupFolder()).entryList(QDir::Files).isEmpty());
        // Settings are reset before the checks, so a failing check does not leave the mail
        // settings to later tests.
        SysSettings = TSystemSettings();
        if (!local) {
            QVERIFY(mails.isEmpty());
            QCOMPARE(QDir(kept).entryList(QDir::Files).size(), 1);
            return;
        }
        QCOMPARE(mails.size(), 1);
        const TReceivedMail &mail = mails.first();
        QCOMPARE(mail.subject, QStringLiteral("Резервно копие на данни за ВЕЛМОРАНТИС (ЕИК:121212123) от 01.08.2025"));
        QVERIFY(mail.bodyLines.join(QLatin1Char(' ')).contains(QStringLiteral("Защита на данни")));
        QCOMPARE(mail.attachments.size(), 1);
        // The attachment name starts with the company number twice and ends with the day,
        // 2025_08_01.
        QVERIFY2(mail.attachments.first().fileName.startsWith(QStringLiteral("121212123_121212123_"))
                     && mail.attachments.first().fileName.endsWith(QStringLiteral("_2025_08_01.zip")),
                 qPrintable(mail.attachments.first().fileName));
        const QString copy = company.env.Root() + QStringLiteral("mailed.zip");
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(mail.attachments.first().data);
        file.close();
        // The mailed attachment is an archive holding the single company entry.
        QCOMPARE(ZipEntryNames(copy), QStringList{BackupSourceOf(*DB).entryName});
        // After mailing, the archive is deleted from the kept folder, as it was from the backup
        // folder.
        QVERIFY(QDir(kept).entryList(QDir::Files).isEmpty());
    }

};

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_Backup.moc"
