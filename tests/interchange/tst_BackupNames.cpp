/*
 * Checks the helpers behind archive handling: the byte-size text, the three archive-name builders,
 * the computer id read from a machine-id file, the listing of a backup folder, and the rule that
 * decides when an automatic archive is due. Data-driven slots pair a _data table with a body that
 * fetches its columns by name and compares the result of one call with the expected value. The
 * folder listing runs against real files in a temporary directory, with sizes and modification
 * times set so that order and size can be checked.
 */
#include "domain/Formats.h"
#include "interchange/BackupList.h"
#include "interchange/BackupNames.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The archives' names, the computer id, the size texts, which archives the list shows, and
// when an automatic archive is due.
class TestBackupNames : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so expected texts with a dot, such as 1.5 KB, hold
    // whatever separator the locale or an earlier test left behind.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    // The unit changes only once the size is strictly above the unit below it: 1024 bytes stays in
    // bytes and 1025 becomes KB. Fractions show at most two places with trailing zeros dropped.
    // For example, 1024 + 1019 = 2043 bytes is 1.995 KB, which rounds to 2 KB, and 1048576 +
    // 349526 = 1398102 bytes is about 1.3333 MB, shown as 1.33 MB.
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one byte") << qint64(1) << "1 bytes";
        QTest::newRow("1024 bytes") << qint64(1024) << "1024 bytes";
        QTest::newRow("1025 bytes") << qint64(1025) << "1 KB";
        QTest::newRow("a KB and a half") << qint64(1536) << "1.5 KB";
        QTest::newRow("rounded up") << qint64(1024 + 1019) << "2 KB";
        QTest::newRow("a MB is still KB") << qint64(1048576) << "1024 KB";
        QTest::newRow("a byte more is MB") << qint64(1048577) << "1 MB";
        QTest::newRow("a third") << qint64(1048576 + 349526) << "1.33 MB";
        QTest::newRow("a GB is still MB") << qint64(1073741824) << "1024 MB";
        QTest::newRow("GB") << qint64(1610612736) << "1.5 GB";
    }

    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(SizeText(bytes), text);
    }

    // The archive names carry the timestamp with dots between the date parts and between the time
    // parts. The automatic name joins its three parts and the date with underscores.
    void namesAndTheComputerId()
    {
        const QDateTime when(QDate(2025, 3, 4), QTime(9, 5, 7));
        QCOMPARE(DataArchiveName(QStringLiteral("121212123"), when),
                 QStringLiteral("121212123_db_backup_2025.03.04_09.05.07.zip"));
        QCOMPARE(FullArchiveName(when), QStringLiteral("velmorantis_full_backup_2025.03.04_09.05.07.zip"));
        QCOMPARE(AutoArchiveName(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("X"), when.date()),
                 QStringLiteral("2_1_X_2025_03_04.zip"));
        // A file holding an id yields a fixed derived text. A path with no file falls back to "X",
        // the same value passed as the third part of the automatic name above.
        QTemporaryDir dir;
        const QString id = dir.filePath(QStringLiteral("machine-id"));
        QFile file(id);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0123abcd00000000ffffffffffffffff\n");
        file.close();
        QCOMPARE(ComputerId(id), QStringLiteral("29143981"));
        QCOMPARE(ComputerId(dir.filePath(QStringLiteral("none"))), QStringLiteral("X"));
    }

    // Six files with growing sizes (100 to 600 bytes) and modification times one day apart. Only
    // the full archive and the two data archives prefixed with the given company id are expected,
    // newest first. The full archive is reported as kind 0 and the data archives as kind 1.
    void theListShowsFullArchivesAndThisCompanysDataArchives()
    {
        QTemporaryDir dir;
        const QDateTime base(QDate(2025, 1, 1), QTime(12, 0));
        const QStringList names = {QStringLiteral("velmorantis_full_backup_2025.01.01_12.00.00.zip"),
                                   QStringLiteral("121212123_db_backup_2025.01.02_12.00.00.zip"),
                                   QStringLiteral("999999999_db_backup_2025.01.03_12.00.00.zip"),
                                   QStringLiteral("121212123_db_backup_2025.01.04_12.00.00.zip"),
                                   QStringLiteral("notes.zip"), QStringLiteral("121212123_db_backup.txt")};
        for (int i = 0; i < names.size(); ++i) {
            QFile file(dir.filePath(names[i]));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100 * (i + 1), 'z'));
            file.close();
            // The file is reopened because setting its modification time needs an open file; the
            // bytes were already written on the first open.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(base.addDays(i), QFileDevice::FileModificationTime));
        }
        const QList<TBackupObject> list = ListBackups(dir.path() + "/", QStringLiteral("121212123"));
        QStringList shown;
        for (const TBackupObject &backup : list)
            shown << backup.FileName + QLatin1Char(':') + QString::number(backup.Kind);
        // Left out: the other company's data archive, a zip whose name matches neither pattern,
        // and a file with the data prefix but no zip extension.
        QCOMPARE(shown, (QStringList{names[3] + ":1", names[1] + ":1", names[0] + ":0"}));
        // The first entry is the newest one, the fourth file, so its date text and its 400-byte
        // size come from that file.
        QCOMPARE(list.first().DateText, QStringLiteral("04.01.2025"));
        QCOMPARE(list.first().Size, qint64(400));
    }

    // Day numbers come from DayNumber, and a last day of 0 stands for no automatic archive yet. A
    // local company is due unless its last archive is from today. A server company is not due
    // while keep is false; with keep true it follows the same daily rule.
    void aServerCompanyBacksUpDailyOnlyWhenArchivesAreKept_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<bool>("due");
        const int today = int(DayNumber(QDate(2025, 7, 1)));
        QTest::newRow("local, never") << false << false << 0 << true;
        QTest::newRow("local, today already") << false << true << today << false;
        QTest::newRow("local, yesterday") << false << false << today - 1 << true;
        QTest::newRow("server, not kept") << true << false << 0 << false;
        QTest::newRow("server, kept") << true << true << today - 1 << true;
    }

    void aServerCompanyBacksUpDailyOnlyWhenArchivesAreKept()
    {
        QFETCH(bool, server);
        QFETCH(bool, keep);
        QFETCH(int, lastDay);
        QFETCH(bool, due);
        QCOMPARE(AutoBackupDue(server, keep, lastDay, QDate(2025, 7, 1)), due);
    }
};

QTEST_GUILESS_MAIN(TestBackupNames)
#include "tst_BackupNames.moc"
