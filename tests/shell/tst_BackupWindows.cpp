/*
 * Drives the backup windows against a SQLite company that the fixture opens in each slot. The
 * create window is clicked and waited on through its accepted signal. The list page is filled with
 * archives from MakeDataArchive and with files made by hand. The restore window is tried with no
 * file, a broken zip, a second open connection and finally a sound archive. Marker reads the
 * options name, which the tests change before and after archiving, so its value shows which
 * database state is live. Questions are answered from the messenger's answers list, one entry per
 * question in order.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"
#include "DataArchive.h"

#include "db/SQLiteDB.h"
#include "interchange/BackupArchive.h"
#include "interchange/BackupNames.h"
#include "interchange/RestoreArchive.h"
#include "shell/Backup.h"
#include "shell/BackupRestore.h"
#include "shell/Backups.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using TDb = TCompanyDatabase;

// The backup windows on a real local company: creating an archive in the background, the list's
// filter and actions, and a restore that succeeds or leaves the database as it was.
class TestBackupWindows : public QObject
{
    Q_OBJECT

    static QString Marker() { return TDb::Value(QStringLiteral("SELECT name AS v FROM options")); }

private slots:
    void theCreateWindowWritesTheArchiveItIsAskedFor()
    {
        // The count of two files at the end relies on the backup folder holding nothing else under
        // this fixture.
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        {
            TfrmBackup window(true, false);
            auto *button = Control<QPushButton>(&window, "btnBackup");
            QVERIFY(button->isEnabled());
            // The button follows the two boxes: clearing the data box alone disables it, and
            // ticking the full box enables it again.
            Control<QCheckBox>(&window, "cbDataBackup")->setChecked(false);
            QVERIFY(!button->isEnabled());
            Control<QCheckBox>(&window, "cbFullBackup")->setChecked(true);
            QVERIFY(button->isEnabled());
            window.show();
            // QSignalSpy::wait processes events until accepted arrives or 60 seconds pass, so the
            // backup's work can finish meanwhile.
            QSignalSpy accepted(&window, &QDialog::accepted);
            button->click();
            QVERIFY(accepted.wait(60000));
            // Only the fixed prefix and the start of the full archive's name are checked, since
            // the name goes on with a date and time.
            QVERIFY(window.Sentence().startsWith(QStringLiteral("Вашият архив velmorantis_full_backup_")));
        }
        // A second archive, of data only, is made after the full one, and the two are the files
        // counted below.
        const QString data = MakeDataArchive();
        QVERIFY(data.contains(QLatin1String("121212123_db_backup_")));
        QVERIFY(QFile::exists(data));
        QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files).size(), 2);
        QVERIFY(company.messenger.errorReports.isEmpty());
    }

    void theListRestoresDataArchivesAndDeletes()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QString data = MakeDataArchive();
        QVERIFY(!data.isEmpty());
        // A zero-byte full archive is written by hand beside the real data archive.
        QFile full(BackupFolder() + QStringLiteral("velmorantis_full_backup_2020.01.01_00.00.00.zip"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        full.close();
        // The file is opened again because setFileTime needs an open file; the first open only
        // created it.
        QVERIFY(full.open(QIODevice::ReadWrite));
        QVERIFY(full.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        full.close();
        // A data archive with another number is added, yet the list below has two rows, so this
        // file is not listed.
        QFile other(BackupFolder() + QStringLiteral("999999999_db_backup_2020.01.01_00.00.00.zip"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        TfrmBackups page;
        auto *table = Control<QTableWidget>(&page, "lvBackups");
        QCOMPARE(table->rowCount(), 2);
        // Row 0 holds the fresh data archive and row 1 the back-dated full one; column 4 shows the
        // empty file's size as "0 bytes".
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("базов"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("цялостен"));
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("0 bytes"));

        QSignalSpy restore(&page, &TfrmBackups::restoreArchive);
        // A full archive is refused with a message and restoreArchive is not emitted.
        page.SelectRow(1);
        page.RestoreSelected();
        QCOMPARE(restore.size(), 0);
        QCOMPARE(company.messenger.messages.value(0),
                 QStringLiteral("Този архив е цялостен и е предназначен за лесно пренасяне на програмата!"));
        page.SelectRow(0);
        // Return on the table restores the selected data row like RestoreSelected, and the signal
        // carries the archive's full path.
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(restore.size(), 1);
        QCOMPARE(restore.first().first().toString(), data);

        // The first question, from DeleteSelected, gets false and the file stays; the second, from
        // the Delete key, gets true and the file and its row go.
        company.messenger.answers = {false, true};
        page.DeleteSelected();
        QVERIFY(QFile::exists(data));
        QTest::keyClick(table, Qt::Key_Delete);
        QVERIFY(!QFile::exists(data));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(company.messenger.questions.size(), 2);
    }

    void theRestoreWindowReplacesTheDatabaseOnlyWithASoundArchive()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // The name is set before archiving and changed after it, so Marker tells whether the
        // archived state or the later one is in the database.
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'Архивирана'"));
        const QString data = MakeDataArchive();
        TDb::Exec(QStringLiteral("UPDATE options SET name = 'След архива'"));
        QFile broken(BackupFolder() + QStringLiteral("broken.zip"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The bytes start with a zip local-header signature but are not an archive, so the failure
        // comes only once the file is read.
        broken.write("PK\x03\x04 не е архив");
        broken.close();

        TfrmBackupRestore window;
        window.show();
        QSignalSpy accepted(&window, &QDialog::accepted);
        Control<QPushButton>(&window, "btnRestore")->click();
        QCOMPARE(company.messenger.messages.takeLast(), QStringLiteral("Моля изберете съществуващ файл!"));

        Control<QLineEdit>(&window, "edtFile")->setText(broken.fileName());
        // The single true answers the confirmation asked before the restore starts.
        company.messenger.answers = {true};
        Control<QPushButton>(&window, "btnRestore")->click();
        // The restore of the broken file runs in the background: the test waits for IsWorking to
        // fall, then for the one message, which must name the file.
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsWorking(), 60000);
        QTRY_COMPARE(company.messenger.messages.size(), 1);
        QVERIFY2(company.messenger.messages.last().contains(QLatin1String("broken.zip")),
                 qPrintable(company.messenger.messages.last()));
        // The later name is still there and the dialog was not accepted, so the failed restore
        // left the database as it was.
        QCOMPARE(Marker(), QStringLiteral("След архива"));
        QCOMPARE(accepted.size(), 0);

        // Another running copy with the company open keeps the restore out, before any work.
        Control<QLineEdit>(&window, "edtFile")->setText(data);
        {
            // BackupSourceOf(*DB).sqliteFile is the company's database file, and this second
            // connection to it lives only inside this block so that the last restore can go ahead.
            TSQLiteDB other(BackupSourceOf(*DB).sqliteFile);
            QVERIFY(other.Connect());
            company.messenger.answers = {true};
            Control<QPushButton>(&window, "btnRestore")->click();
            // IsWorking is already false right after the click, so the in-use check runs before
            // any background work.
            QVERIFY(!window.IsWorking());
            QCOMPARE(company.messenger.messages.last(), CompanyInUseMessage());
            QCOMPARE(Marker(), QStringLiteral("След архива"));
        }

        // A "no" to the confirmation stops the restore with nothing started.
        company.messenger.answers = {false};
        Control<QPushButton>(&window, "btnRestore")->click();
        QVERIFY(!window.IsWorking());
        company.messenger.answers = {true};
        Control<QPushButton>(&window, "btnRestore")->click();
        // With the other connection closed and a yes, the restore finishes, accepts the dialog and
        // brings back the archived name.
        QVERIFY(accepted.wait(60000));
        QCOMPARE(Marker(), QStringLiteral("Архивирана"));
        QVERIFY(company.messenger.messages.last().startsWith(
            QStringLiteral("Процесът по възстановяване на предварително архивирана база данни завърши успешно!")));
    }
};

QTEST_MAIN(TestBackupWindows)
#include "tst_BackupWindows.moc"
