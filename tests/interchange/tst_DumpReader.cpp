/*
 * Tests the reader that walks a server SQL dump and hands back each table and each row as plain
 * data. A fixed dump, cut to one table, is written to a temporary file. One test checks the tables
 * and values reported through Walk's callbacks. Another test makes one textual change per data row
 * to that dump and expects Walk to throw EDatabaseError: a trailing statement, a client command,
 * an executable versioned comment, a foreign table, a different engine, a generated column, a
 * subquery value, a wrong row width or a missing semicolon.
 */
#include "interchange/DumpReader.h"

#include "app/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A dump as the server's tool writes it for the company, cut down to two tables.
const QString kDump = QStringLiteral(
    "/*M!999999\\- enable the sandbox mode */ \n"
    "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
    "/*!40101 SET NAMES utf8mb4 */;\n"
    "/*!40103 SET TIME_ZONE='+00:00' */;\n"
    "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n"
    "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
    "DROP TABLE IF EXISTS `clients`;\n"
    "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n"
    "/*!40101 SET character_set_client = utf8mb4 */;\n"
    "CREATE TABLE `clients` (\n"
    "  `id` int(11) NOT NULL AUTO_INCREMENT,\n"
    "  `name` varchar(80) DEFAULT NULL,\n"
    "  `group_id` double DEFAULT NULL,\n"
    "  `currency` varchar(3) NOT NULL DEFAULT 'BGN',\n"
    "  `einvoice` smallint(6) DEFAULT 0,\n"
    "  PRIMARY KEY (`id`),\n"
    "  KEY `clients_name` (`name`(20))\n"
    ") ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n"
    "/*!40101 SET character_set_client = @saved_cs_client */;\n"
    "\n"
    "LOCK TABLES `clients` WRITE;\n"
    "/*!40000 ALTER TABLE `clients` DISABLE KEYS */;\n"
    "INSERT INTO `clients` VALUES (1,'A \\'q\\' \\\\ b\\nc; DROP TABLE x; -- /*!1 */',NULL,'EUR',0);\n"
    "INSERT INTO `clients` VALUES (2,'Име с „кавички“',2.5e1,'',-1);\n"
    "/*!40000 ALTER TABLE `clients` ENABLE KEYS */;\n"
    "UNLOCK TABLES;\n"
    "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n");

// Writes the text as UTF-8 to export.sql in the given directory and returns that path; the fixed
// name and Truncate mean a second call in the same directory replaces the first file.
QString Write(const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("export.sql"));
    QFile file(path);
    // A dump that cannot be written would make every later check meaningless, so the test process
    // stops here instead of failing an assertion.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
    return path;
}

} // namespace

// The server dump of a restore, read as data: what our dump writes comes out as tables and
// literal values; anything else is refused by name, wherever it stands in a line.
class TestDumpReader : public QObject
{
    Q_OBJECT

private slots:
    void readsTablesAndRowsAsData()
    {
        // The directory is declared before the reader, so it is destroyed after it and the file
        // stays on disk for as long as the reader can open it.
        QTemporaryDir dir;
        const TDumpReader reader(Write(dir, kDump));
        QList<TDumpTable> tables;
        QList<QVariantList> rows;
        // The first callback collects each table, the second each row with its table; the row
        // lambda ignores the table because only one table is defined.
        reader.Walk([&](const TDumpTable &table) { tables << table; },
                    [&](const TDumpTable &, const QVariantList &values) { rows << values; });
        QCOMPARE(tables.size(), 1);
        // Only the backticked column definitions count; the PRIMARY KEY and KEY lines add no
        // columns.
        QCOMPARE(tables[0].columns, (QStringList{"id", "name", "group_id", "currency", "einvoice"}));
        QVERIFY(tables[0].createSql.startsWith(QStringLiteral("CREATE TABLE `clients` (\n  `id` int(11) NOT NULL")));
        // The AUTO_INCREMENT=3 option inside the table options comes back moved to the end of the
        // stored statement.
        QVERIFY(tables[0].createSql.endsWith(
            QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci AUTO_INCREMENT=3")));
        QCOMPARE(rows.size(), 2);
        // Backslash escapes are decoded, NULL becomes a null QVariant, and numbers stay text
        // exactly as written, so 2.5e1 is not turned into 25. The SQL-like words inside the quoted
        // string stay data.
        QCOMPARE(rows[0], (QVariantList{"1", "A 'q' \\ b\nc; DROP TABLE x; -- /*!1 */", QVariant(), "EUR", "0"}));
        QCOMPARE(rows[1], (QVariantList{"2", "Име с „кавички“", "2.5e1", "", "-1"}));
        // An empty text stays a text: a null one would be stored as NULL.
        QVERIFY(!rows[1][3].isNull() && !rows[1][3].toString().isNull());
    }

    void refusesWhatOurDumpDoesNotWrite_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QString unlock = QStringLiteral("UNLOCK TABLES;");
        // Each row replaces the text `from`, which must occur in kDump, with `to`. Most rows
        // anchor on the single UNLOCK TABLES line and put the refused text right after it.
        QTest::newRow("a statement after another on its line") << unlock << "UNLOCK TABLES; DROP TABLE other.x;";
        QTest::newRow("a client command mid-line") << unlock << "UNLOCK TABLES; \\! rm -rf ~\n";
        QTest::newRow("a client command of its own") << unlock << "UNLOCK TABLES;\nsource /etc/passwd;";
        QTest::newRow("a versioned comment that runs") << unlock << "UNLOCK TABLES;\n/*!40101 DROP DATABASE x */;";
        QTest::newRow("a setting hiding a statement")
            << unlock << "UNLOCK TABLES;\n/*!40101 SET NAMES utf8mb4; DROP DATABASE x */;";
        QTest::newRow("a grant") << unlock << "UNLOCK TABLES;\nGRANT ALL ON *.* TO 'x'@'%';";
        QTest::newRow("a table of another database") << unlock << "UNLOCK TABLES;\nINSERT INTO other.`clients` VALUES (1);";
        QTest::newRow("a table the company has not") << unlock << "UNLOCK TABLES;\nDROP TABLE IF EXISTS `mysql`;";
        QTest::newRow("a second definition of a table")
            << unlock << "UNLOCK TABLES;\nCREATE TABLE `clients` (`id` int(11));";
        // Putting an INSERT where the DROP line was makes rows appear before the CREATE TABLE of
        // their table.
        QTest::newRow("rows before their table") << "DROP TABLE IF EXISTS `clients`;"
                                                 << "INSERT INTO `clients` VALUES (1,'a',NULL,'BGN',0);";
        QTest::newRow("an engine of another kind") << "ENGINE=InnoDB"
                                                   << "ENGINE=CONNECT TABLE_TYPE=CSV FILE_NAME='/etc/passwd'";
        QTest::newRow("a generated column") << "`einvoice` smallint(6) DEFAULT 0"
                                            << "`einvoice` smallint(6) AS (LOAD_FILE('/etc/passwd'))";
        QTest::newRow("a value that is a query") << "VALUES (2," << "VALUES ((SELECT 1),";
        QTest::newRow("a row of another width") << "(2,'Име с „кавички“',2.5e1,'',-1)" << "(2,'x')";
        // The anchor takes in the start of the next line so that only the semicolon is removed and
        // the next statement runs on as part of this one.
        QTest::newRow("a statement without its end") << "UNLOCK TABLES;\n/*!40103" << "UNLOCK TABLES\n/*!40103";
    }

    void refusesWhatOurDumpDoesNotWrite()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Guards the data row: if `from` went missing from kDump, indexOf would return -1 and the
        // replacement would no longer put `to` where the row means it to go.
        QVERIFY(kDump.contains(from));
        QTemporaryDir dir;
        // Only the first occurrence is replaced: the copy is changed while the index and length
        // come from the original dump.
        const TDumpReader reader(Write(dir, QString(kDump).replace(kDump.indexOf(from), from.size(), to)));
        // Walk is called with no callbacks here, so the refusal has to come from the reader's own
        // parsing, not from anything the test does with the data.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, reader.Walk());
    }
};

QTEST_GUILESS_MAIN(TestDumpReader)
#include "tst_DumpReader.moc"
