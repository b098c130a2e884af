/*
 * Tests three things: ParseOfficesInsert turning one line of the offices file into rows of
 * (column, value) pairs, ReadOfficesArchive taking that file out of a password-protected zip, and
 * ReplaceOffices replacing the offices table's rows. Cases that open a back end run once per row
 * that AddBackendRows adds. A refused line, a refused archive or a failing insert must leave the
 * table's previous rows in place and no extracted file in the folder.
 */
#include "CompanyDatabase.h"

#include "app/Cp1251.h"
#include "app/Errors.h"
#include "db/Query.h"
#include "interchange/ZipArchive.h"
#include "online/OfficesUpdate.h"

#include <QtTest>

#include <zip.h>

// The offices file read as the inserts it holds, never run as SQL; the archive it comes in; the
// table replaced whole on both back ends.
class TestOffices : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString Path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    // An archive of entries (name, content) with the password.
    QString Archive(const QString &name, const QList<QPair<QString, QByteArray>> &entries,
                    const QString &password = QStringLiteral("a-12-chars!!"))
    {
        // WriteZip takes (entry name, source file) pairs, so each content is first written to its
        // own file: src0, src1 and so on.
        QList<TZipEntry> files;
        int n = 0;
        for (const auto &entry : entries) {
            const QString source = Path(QStringLiteral("src%1").arg(n++));
            QFile file(source);
            if (!file.open(QIODevice::WriteOnly) || file.write(entry.second) != entry.second.size())
                qFatal("fixture");
            file.close();
            files.append({entry.first, source});
        }
        // Every case reads with this default password except wrongPassword.
        WriteZip(Path(name), files, {}, password);
        return Path(name);
    }

    // Each row becomes one text with fields joined by |. A null address is written as NULL, so an
    // empty string and a null stay distinguishable.
    static QStringList Offices(TDB &db)
    {
        TQuery q(db);
        q.Open(QStringLiteral("SELECT id, bank_id, place, name, address FROM offices ORDER BY id"));
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringList{q.FieldAsString(QStringLiteral("id")), q.FieldAsString(QStringLiteral("bank_id")),
                                q.FieldAsString(QStringLiteral("place")), q.FieldAsString(QStringLiteral("name")),
                                q.FieldHasValue(QStringLiteral("address")) ? q.FieldAsString(QStringLiteral("address"))
                                                                           : QStringLiteral("NULL")}
                        .join(QLatin1Char('|'));
        return rows;
    }

    static QByteArray GoodFile()
    {
        return "INSERT INTO offices (id, bank_id, place, name, address) VALUES (1, 2, 'София', 'ЦУ', 'ул. \"Г\" 1');\r\n"
               "\r\n"
               "INSERT INTO `offices` VALUES (2, 2, 'Русе', 'O''Brien клон', NULL), (3, 5, 'Варна', 'Морска', '');\n";
    }

private slots:
    // This data function makes every test function run once per back-end row.
    void initTestCase_data() { AddBackendRows(); }

    void readsInserts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("rows"); // -1: refused
        QTest::newRow("columns named") << "INSERT INTO offices (bank_id, name) VALUES (3, 'Клон')" << 1;
        QTest::newRow("all columns, several rows, a semicolon")
            << "insert into offices values (1,2,'a','b','c'),(2,2,'d','e',NULL);" << 2;
        // The doubled quote keeps the semicolon and the rest inside the string, so this is one row
        // whose name holds that text.
        QTest::newRow("quote doubled") << "INSERT INTO offices (name) VALUES ('a''; DROP TABLE banks; --')" << 1;
        QTest::newRow("second statement") << "INSERT INTO offices (name) VALUES ('a'); DELETE FROM banks" << -1;
        // Here the final doubled quote is a literal quote, so the string never closes before the
        // line ends.
        QTest::newRow("quote closes early") << "INSERT INTO offices (name) VALUES ('a'');" << -1;
        QTest::newRow("comment after") << "INSERT INTO offices (name) VALUES ('a') -- x" << -1;
        QTest::newRow("another table") << "INSERT INTO banks (name) VALUES ('a')" << -1;
        QTest::newRow("unknown column") << "INSERT INTO offices (name, owner) VALUES ('a', 'b')" << -1;
        // Only literal values are accepted: a call or a subquery in a value position refuses the
        // line.
        QTest::newRow("a function as value") << "INSERT INTO offices (name) VALUES (lower('A'))" << -1;
        QTest::newRow("a subquery") << "INSERT INTO offices (name) VALUES ((SELECT name FROM banks))" << -1;
        QTest::newRow("too few values") << "INSERT INTO offices (id, name) VALUES (1)" << -1;
        QTest::newRow("too many values") << "INSERT INTO offices (id) VALUES (1, 2)" << -1;
        QTest::newRow("other statement") << "DELETE FROM offices" << -1;
        QTest::newRow("insert from select") << "INSERT INTO offices SELECT * FROM banks" << -1;
        QTest::newRow("column twice") << "INSERT INTO offices (name, name) VALUES ('a', 'b')" << -1;
    }

    void readsInserts()
    {
        QFETCH(QString, line);
        QFETCH(int, rows);
        const auto parsed = ParseOfficesInsert(line);
        // A refused line comes back empty and is compared as -1; otherwise the row count is
        // compared.
        QCOMPARE(parsed ? int(parsed->size()) : -1, rows);
    }

    void valuesAsWritten()
    {
        const auto rows = ParseOfficesInsert(QStringLiteral("INSERT INTO offices (id, place, address) "
                                                            "VALUES (-4, 'O''Neil ''^''', NULL)"));
        QVERIFY(rows);
        // Integers come back as qint64, signs included. Doubled quotes collapse to one, a caret
        // inside a string is kept, and NULL gives a null QVariant.
        QCOMPARE(rows->at(0).at(0).second, QVariant(qint64(-4)));
        QCOMPARE(rows->at(0).at(1).second, QVariant(QStringLiteral("O'Neil '^'")));
        QVERIFY(rows->at(0).at(2).second.isNull());
    }

    // A refused line anywhere refuses the file, and the table keeps its rows.
    void archiveReplacesTheTableWhole()
    {
        OPEN_BACKEND(fixture);
        TQuery q(db);
        // Row 9 is the prior content. It must survive the refused archive and be gone after the
        // good one.
        q.Execute(QStringLiteral("INSERT INTO offices (id, bank_id, place, name, address) VALUES (9, 1, 'x', 'старо', 'y')"));

        const QString bad = Archive(QStringLiteral("bad.zip"),
                                    {{QStringLiteral("offices.txt"),
                                      GoodFile() + "INSERT INTO offices (name) VALUES ('a'); DELETE FROM banks\n"}});
        const TOfficesArchive refused = ReadOfficesArchive(bad, QStringLiteral("a-12-chars!!"), dir.path() + QLatin1Char('/'));
        QVERIFY(!refused.usable);
        QVERIFY2(refused.message.contains(QStringLiteral("ред 4")), qPrintable(refused.message));
        // A refused archive leaves no extracted offices.txt in the folder.
        QVERIFY(!QFile::exists(Path(QStringLiteral("offices.txt"))));

        const QString good = Archive(QStringLiteral("good.zip"), {{QStringLiteral("offices.txt"), GoodFile()}});
        const TOfficesArchive read = ReadOfficesArchive(good, QStringLiteral("a-12-chars!!"), dir.path() + QLatin1Char('/'));
        QVERIFY2(read.usable, qPrintable(read.message));
        // The good file's three rows replace row 9 entirely, as the expected list without id 9
        // shows.
        ReplaceOffices(db, read.rows);
        QCOMPARE(Offices(db), (QStringList{QStringLiteral("1|2|София|ЦУ|ул. \"Г\" 1"),
                                           QStringLiteral("2|2|Русе|O'Brien клон|NULL"),
                                           QStringLiteral("3|5|Варна|Морска|")}));
    }

    // A row the table refuses (a duplicate id) leaves the old rows in place.
    void failedInsertRollsBack()
    {
        OPEN_BACKEND(fixture);
        TQuery q(db);
        q.Execute(QStringLiteral("INSERT INTO offices (id, bank_id, place, name, address) VALUES (9, 1, 'x', 'старо', 'y')"));
        // Both rows parse but share id 1, so the table refuses the second insert. Row 9 surviving
        // shows the delete and the inserts are undone together.
        const auto rows = ParseOfficesInsert(QStringLiteral("INSERT INTO offices VALUES (1, 1, 'a', 'b', 'c'), (1, 1, 'd', 'e', 'f')"));
        QVERIFY(rows);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ReplaceOffices(db, *rows));
        QCOMPARE(Offices(db), QStringList{QStringLiteral("9|1|x|старо|y")});
    }

    void archivesRefused_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("silent");
        // Two entries are refused with an empty message. A single entry with the wrong name gets a
        // message.
        QTest::newRow("two entries") << QStringList{"offices.txt", "more.txt"} << true;
        QTest::newRow("a folder in the name") << QStringList{"../offices.txt"} << false;
        QTest::newRow("another file") << QStringList{"system_options.ini"} << false;
    }

    void archivesRefused()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, silent);
        QList<QPair<QString, QByteArray>> entries;
        // Placeholder names e0, e1 and so on are used because WriteZip accepts them. The real
        // names are then set by index, which follows the order written.
        for (int i = 0; i < names.size(); ++i)
            entries.append({QStringLiteral("e%1").arg(i), GoodFile()});
        const QString zip = Archive(QStringLiteral("refused.zip"), entries);
        // WriteZip takes bare names only: the names are set afterwards, as a hostile server would.
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(zip).constData(), 0, &error);
        QVERIFY(archive);
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(zip_file_rename(archive, zip_uint64_t(i), names[i].toUtf8().constData(), 0) == 0);
        QVERIFY(zip_close(archive) == 0);

        const TOfficesArchive read = ReadOfficesArchive(zip, QStringLiteral("a-12-chars!!"), dir.path() + QLatin1Char('/'));
        QVERIFY(!read.usable);
        // The message is empty exactly for the two-entry row.
        QCOMPARE(read.message.isEmpty(), silent);
        QVERIFY(!QFile::exists(Path(QStringLiteral("offices.txt"))));
    }

    void wrongPassword()
    {
        const QString zip = Archive(QStringLiteral("locked.zip"), {{QStringLiteral("offices.txt"), GoodFile()}});
        // A wrong password throws EFileError instead of returning an unusable result. No file is
        // extracted either way.
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadOfficesArchive(zip, QStringLiteral("wrong"), dir.path() + QLatin1Char('/')));
        QVERIFY(!QFile::exists(Path(QStringLiteral("offices.txt"))));
    }

    // A file in Windows-1251 reads as well as one in UTF-8.
    void windows1251File()
    {
        const QString zip = Archive(QStringLiteral("cp.zip"),
                                    {{QStringLiteral("offices.txt"),
                                      ToCp1251(QStringLiteral("INSERT INTO offices (name) VALUES ('Клон Юг')"))}});
        const TOfficesArchive read = ReadOfficesArchive(zip, QStringLiteral("a-12-chars!!"), dir.path() + QLatin1Char('/'));
        QVERIFY(read.usable);
        // The Cyrillic name must come back as the same text, whether the bytes are Windows-1251 or
        // UTF-8.
        QCOMPARE(read.rows.at(0).at(0).second.toString(), QStringLiteral("Клон Юг"));
    }
};

QTEST_GUILESS_MAIN(TestOffices)
#include "tst_Offices.moc"
