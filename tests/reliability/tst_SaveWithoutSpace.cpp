/*
 * Checks that a document save refused by the disk leaves both the editor and the company file as
 * they were. Each data row places a company either on a 3 MiB tmpfs that is later filled, or in a
 * directory later reached through a read-only bind mount. One invoice is saved while writing still
 * works, then a second is typed in the real editor window and saved with a click. The recording
 * messenger must get exactly one error report, the typed fields and the number must stay, and a
 * separate connection must find the file sound with only the first invoice. Mounts are recorded in
 * mounted and undone by cleanup after each row, skipped ones included.
 */
#include "CompanyDatabase.h"
#include "Controls.h"
#include "TestEnvironment.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/SQLiteDB.h"
#include "documents/ArticleRow.h"
#include "documents/Document.h"
#include "domain/Formats.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs mount or umount; the output when it failed, empty when it worked.
QString Mount(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return program + QStringLiteral(" did not run");
    // Success means a normal exit with code 0; otherwise the trimmed stderr is returned.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
}

// Writes to the file until the file system has no room left.
void FillDisk(const QString &path)
{
    // O_TRUNC makes a rerun start from an empty filler.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    const QByteArray chunk(4096, 'x');
    // Writes 4096-byte chunks until write returns 0 or -1. errno is read before close can change
    // it, and it must be ENOSPC, or the disk was not really filled.
    while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
    }
    const int error = errno;
    ::close(fd);
    QCOMPARE(error, ENOSPC);
}

} // namespace

// Saving a document on a full disk or on a read-only company file: the user is told what
// happened and what to do, the editor keeps what was typed, and the file stays whole with what
// it held before. Needs mount (root); skipped where mounting is not permitted.
class TestSaveWithoutSpace : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // Each point is recorded once, newest first, so the read-only remount of a bind point does not
    // add a second entry.
    QStringList mounted; // unmounted in reverse order by cleanup

    // Returns the mount failure text, empty when the mount worked; only a successful mount records
    // its point.
    QString MountOrSkipReason(const QStringList &arguments, const QString &point)
    {
        const QString failure = Mount(QStringLiteral("mount"), arguments);
        if (failure.isEmpty() && !mounted.contains(point))
            mounted.prepend(point);
        return failure;
    }

    // EIK and price are typed with keyClicks, as a user would; the other fields are set directly.
    static void TypeDocument(TfrmDocument &editor, const QString &client)
    {
        Control<QLineEdit>(&editor, "edtName")->setText(client);
        Control<QLineEdit>(&editor, "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(&editor, "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        QTest::keyClicks(Control<QLineEdit>(&editor, "edtEIK"), QStringLiteral("121212121"));
        Control<QLineEdit>(&editor, "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(&editor, "rbCash")->setChecked(true);
        TfrmArticleRow *row = editor.Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        // selectAll makes the typed "10" replace the field's current text instead of adding to it.
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("10"));
    }

    // The company as the editor needs it; the profile comes with the connection.
    static void Connect(const QString &file)
    {
        DB = std::make_unique<TSQLiteDB>(file);
        QVERIFY(DB->Connect());
        CompanyProfile.dds_percent = 20;
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        CompanyProfile.name = QStringLiteral("Алфа ООД");
        CompanyProfile.address = QStringLiteral("ул. Шипка 1");
    }

    // integrity_check and the documents' names, read with a connection of its own.
    static QStringList Stored(const QString &file)
    {
        try {
            return StoredOrThrow(file);
        } catch (const EVelError &e) {
            return {e.Message()};
        }
    }

    static QStringList StoredOrThrow(const QString &file)
    {
        TSQLiteDB check(file);
        check.Open();
        check.Query.Open(QStringLiteral("PRAGMA integrity_check"));
        // Only the first row of integrity_check is read; a sound file gives "ok".
        QStringList found{check.Query.FieldAsString(QStringLiteral("integrity_check"))};
        check.Query.Close();
        // The LEFT JOIN keeps invoices without rows, which show as "x0".
        check.Query.Open(QStringLiteral("SELECT i.cl_name AS name, COUNT(r.doc_id) AS n FROM invoices i LEFT JOIN invoice_rows r "
                                        "ON r.doc_id = i.id GROUP BY i.id, i.cl_name ORDER BY i.id"));
        for (; !check.Query.Eof(); check.Query.Next())
            found << QStringLiteral("%1 x%2").arg(check.Query.FieldAsString(QStringLiteral("name")))
                         .arg(check.Query.FieldAsInteger(QStringLiteral("n")));
        check.Query.Close();
        // Closing here releases the file before the test goes on or cleanup unmounts.
        check.Close();
        return found;
    }

private slots:
    void cleanup()
    {
        // The global connection is dropped before unmounting so the company file is no longer
        // held. umount -l detaches the point even if something still uses it.
        DB.reset();
        for (const QString &point : std::as_const(mounted))
            Mount(QStringLiteral("umount"), {QStringLiteral("-l"), point});
        mounted.clear();
    }

    void saveIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("told"); // the start of the message
        QTest::newRow("full disk") << QStringLiteral("full")
                                   << QStringLiteral("Няма свободно място на диска, на който е базата с данни.");
        QTest::newRow("read-only file") << QStringLiteral("read-only")
                                        << QStringLiteral("Базата с данни main.vlm може само да се чете");
    }

    void saveIsRefusedWhole()
    {
        QFETCH(QString, condition);
        QFETCH(QString, told);
        TTestEnvironment env;
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        // Each condition gets its own directories, so the rows do not share mounts.
        const bool full = condition == QLatin1String("full");
        const QString disk = root.path() + QLatin1Char('/') + condition;
        const QString writable = disk + QStringLiteral("-rw");
        QVERIFY(QDir().mkpath(disk));
        QVERIFY(QDir().mkpath(writable));
        if (full) {
            const QString failure = MountOrSkipReason({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                       QStringLiteral("size=3m"), QStringLiteral("tmpfs"), disk}, disk);
            if (!failure.isEmpty())
                QSKIP(qPrintable(QStringLiteral("A small tmpfs cannot be mounted here (mount -t tmpfs): ") + failure));
        }
        // On a full disk the company lives on the tmpfs itself. For read-only it is created in the
        // writable directory and reached later through the read-only mount.
        const QString file = (full ? disk : writable) + QStringLiteral("/company.vlm");
        {
            TCompanyDatabase company;
            company.path = file;
            QVERIFY2(company.Install(QStringLiteral("sqlite")), qPrintable(company.error));
        }
        TScriptedMessenger messenger;

        // The document that was there before.
        QString live = file;
        {
            // The first invoice is saved while writing still works, and no message may appear. DB
            // is reset so the file is closed before the condition is applied.
            Connect(file);
            TfrmDocument editor(*DB);
            editor.OpenDocument(TDocType::Invoice, 0);
            TypeDocument(editor, QStringLiteral("Стар клиент ООД"));
            QTest::mouseClick(Control<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
            QVERIFY2(messenger.errorReports.isEmpty() && messenger.messages.isEmpty(),
                     qPrintable((messenger.errorReports + messenger.messages).join(u'\n')));
            DB.reset();
        }
        if (full) {
            // Filling comes after the first save, so the company file exists whole but has no room
            // to grow.
            FillDisk(disk + QStringLiteral("/filler"));
        } else {
            // Root writes through file permissions: the file is reached through a read-only mount.
            QString failure = MountOrSkipReason({QStringLiteral("--bind"), writable, disk}, disk);
            if (failure.isEmpty())
                failure = MountOrSkipReason({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), disk}, disk);
            if (!failure.isEmpty())
                QSKIP(qPrintable(QStringLiteral("A read-only bind mount cannot be made here (mount --bind): ") + failure));
            live = disk + QStringLiteral("/company.vlm");
        }
        const QStringList before = Stored(live);
        // Both the full and the read-only cases start from a sound file holding the first invoice
        // with its one row.
        QCOMPARE(before, (QStringList{QStringLiteral("ok"), QStringLiteral("Стар клиент ООД x1")}));

        Connect(live);
        TfrmDocument editor(*DB);
        editor.show();
        editor.OpenDocument(TDocType::Invoice, 0);
        // The number shown before saving must still be shown after the refusal.
        const QString number = Control<QLabel>(&editor, "lblDocNumber")->text();
        TypeDocument(editor, QStringLiteral("Нов клиент ООД"));
        QTest::mouseClick(Control<QPushButton>(&editor, "btnSave"), Qt::LeftButton);

        // Exactly one error report: the refusal must neither be repeated nor reported as a plain
        // message.
        QCOMPARE(messenger.errorReports.size(), 1);
        QVERIFY2(messenger.errorReports.first().startsWith(told), qPrintable(messenger.errorReports.first()));
        QVERIFY(messenger.errorReports.first().contains(QStringLiteral("опитайте отново")));
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        QCOMPARE(Control<QLineEdit>(&editor, "edtName")->text(), QStringLiteral("Нов клиент ООД"));
        QCOMPARE(Control<QLineEdit>(&editor, "edtEIK")->text(), QStringLiteral("121212121"));
        QCOMPARE(Control<QLabel>(&editor, "lblDocNumber")->text(), number);
        QCOMPARE(Control<QPlainTextEdit>(editor.Rows().first(), "memName")->toPlainText(), QStringLiteral("Услуга"));
        QCOMPARE(Control<QLineEdit>(editor.Rows().first(), "edtPrice")->text(), QStringLiteral("10"));
        // The model is still new, so the next click tries a fresh save instead of an update.
        QVERIFY(editor.Model().IsNew());
        // The refused save must leave the file exactly as before, integrity result included.
        QCOMPARE(Stored(live), before);

        // Only the full disk can be cured from within the test; the read-only mount stays until
        // cleanup.
        if (full) {
            // Room made, the same click saves what was typed.
            QVERIFY(QFile::remove(disk + QStringLiteral("/filler")));
            messenger.errorReports.clear();
            QTest::mouseClick(Control<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
            QVERIFY2(messenger.errorReports.isEmpty(), qPrintable(messenger.errorReports.join(u'\n')));
            QVERIFY(!editor.Model().IsNew());
            // The second invoice is added after the first, with its one row.
            QCOMPARE(Stored(live), before + QStringList{QStringLiteral("Нов клиент ООД x1")});
        }
    }
};

QTEST_MAIN(TestSaveWithoutSpace)
#include "tst_SaveWithoutSpace.moc"
