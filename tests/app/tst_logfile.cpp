/*
 * Checks the shared Log object and the size-based log rotation. Each slot builds a
 * TTestEnvironment, which supplies the log folder, the log path and the log's lines, then drives
 * Log or RotateLogIfLarge and inspects the files. MakeFile sizes a file without writing content,
 * so rows can sit one byte either side of the threshold.
 */
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/JFCLogFile.h"
#include "app/Startup.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QtTest>

class TestLogFile : public QObject
{
    Q_OBJECT

    static void MakeFile(const QString &path, qint64 size)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.resize(size));
    }

private slots:
    void rotation_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rotated");
        // A size of -1 makes no file at all, and nothing is rotated.
        QTest::newRow("missing") << qint64(-1) << false;
        QTest::newRow("exactly 10 MiB") << kLogRotateSize << false;
        QTest::newRow("one byte more") << kLogRotateSize + 1 << true;
    }

    void rotation()
    {
        QFETCH(qint64, size);
        QFETCH(bool, rotated);
        TTestEnvironment env;
        Log.SetFileName(QString());
        QDir().mkpath(LogDir);
        const QString log = LogDir + QStringLiteral("velmorantis.txt");
        if (size >= 0)
            MakeFile(log, size);
        const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
        // An empty result means nothing moved. Otherwise the new path is the stem, an underscore,
        // the given moment as year.month.day_hour.minute.second and .log, and the file keeps its
        // size.
        const QString moved = RotateLogIfLarge(LogDir, now);
        QCOMPARE(!moved.isEmpty(), rotated);
        if (rotated) {
            QCOMPARE(moved, LogDir + QStringLiteral("velmorantis_2026.03.04_05.06.07.log"));
            QCOMPARE(QFileInfo(moved).size(), size);
            QVERIFY(!QFile::exists(log));
        } else if (size >= 0) {
            QCOMPARE(QFileInfo(log).size(), size);
        }
    }

    void startLinesAndNewLogAfterRotation()
    {
        TTestEnvironment env;
        QDir().mkpath(LogDir);
        // Start-up rotates the oversized file, so the fresh log holds only the two start lines.
        MakeFile(env.LogFilePath(), kLogRotateSize + 1);
        InitPathsAndLog(env.Root() + QStringLiteral("program"));
        const QStringList lines = env.LogLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral(" > СТАРТИРАНЕ на ВЕЛМОРАНТИС 1.0")));
        // The folder is passed without a trailing slash and logged with one.
        QVERIFY(lines[1].endsWith(QStringLiteral(" > Работна директория: ") + env.Root() + QStringLiteral("program/")));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d > ")).match(lines[0]).hasMatch());
    }

    void disabledLogWritesNothingAndDeletedFileIsRecreated()
    {
        TTestEnvironment env;
        Log.Write(QStringLiteral("one"));
        Log.SetEnabled(false);
        Log.Write(QStringLiteral("hidden"));
        // The write made while disabled does not even replace the last logged text.
        QCOMPARE(Log.LogText(), QStringLiteral("one"));
        Log.SetEnabled(true);
        // The next write recreates the deleted file, which then holds just its own line.
        QFile::remove(env.LogFilePath());
        Log.Write(QStringLiteral("two"));
        const QStringList lines = env.LogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(QStringLiteral(" > two")));
    }

    void missingFolderTwoLevelsDeepIsSilent()
    {
        TTestEnvironment env;
        Log.SetFileName(env.Root() + QStringLiteral("a/b/velmorantis.txt"));
        Log.Write(QStringLiteral("lost"));
        // Write makes no folders; the line is dropped without an exception reaching the caller.
        QVERIFY(!QFile::exists(env.Root() + QStringLiteral("a/b/velmorantis.txt")));
    }

    void linesStayWholeAcrossThreads()
    {
        TTestEnvironment env;
        const int threads = 4;
        const int perThread = 300;
        QList<QThread *> workers;
        for (int t = 0; t < threads; ++t) {
            workers.append(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    Log.Write(QStringLiteral("нишка %1 ред %2 ").arg(t).arg(i) + QString(200, QLatin1Char('x')));
            }));
            workers.back()->start();
        }
        for (QThread *w : workers) {
            w->wait();
            delete w;
        }
        const QStringList lines = env.LogLines();
        // Four threads of 300 writes give 1200 lines, and the pattern proves none was split or
        // merged with another thread's text.
        QCOMPARE(lines.size(), threads * perThread);
        const QRegularExpression whole(QStringLiteral("^\\S+ \\S+ > нишка \\d ред \\d+ x{200}$"));
        for (const QString &line : lines)
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(80)));
    }
};

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
