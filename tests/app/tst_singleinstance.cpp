/*
 * Tests the single-instance guard by name. A first TSingleInstance that acquires a name blocks
 * later ones with the same name, and a later one hands its arguments to the first, which emits
 * activationRequested with them. The lock is freed when the object is destroyed. Without
 * XDG_RUNTIME_DIR, a private 0700 folder under the temp directory is used. A socket that cannot
 * listen is logged while Acquire still succeeds. Each test builds a fresh UUID-based name, so no
 * two runs share one.
 */
#include "TestEnvironment.h"

#include "app/SingleInstance.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Id128 gives the UUID as 32 hex digits without braces or dashes, so the result holds only
// name-friendly characters.
QString UniqueName()
{
    return QStringLiteral("velmorantis_test_") + QUuid::createUuid().toString(QUuid::Id128);
}

// Without XDG_RUNTIME_DIR, with the temporary folder of the test.
class TNoRuntimeDir
{
public:
    // qgetenv yields a null array for an unset variable, which Restore later uses to tell "unset"
    // from "set but empty".
    TNoRuntimeDir()
        : runtime(qgetenv("XDG_RUNTIME_DIR")), tmp(qgetenv("TMPDIR"))
    {
        qunsetenv("XDG_RUNTIME_DIR");
        // dir is declared after the saved values and is built before this body runs. Pointing
        // TMPDIR at it sends QDir::tempPath() and the fallback folder into a directory that is
        // deleted with this object.
        qputenv("TMPDIR", dir.path().toUtf8());
    }
    ~TNoRuntimeDir()
    {
        Restore("XDG_RUNTIME_DIR", runtime);
        Restore("TMPDIR", tmp);
    }
    // The folder expected under the temp directory, e.g. <tmp>/velmorantis-run-1000 for user id
    // 1000.
    QString Private() const { return dir.path() + QStringLiteral("/velmorantis-run-") + QString::number(getuid()); }

private:
    static void Restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray runtime;
    QByteArray tmp;
    // As the last member it is destroyed first, after the destructor body has already restored
    // both variables.
    QTemporaryDir dir;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartWakesTheFirst()
    {
        const QString name = QStringLiteral("velmorantis_test_") + QUuid::createUuid().toString(QUuid::Id128);
        TSingleInstance first(name);
        QVERIFY(first.Acquire());
        // The spy is attached before the second start, so the one wake it causes is counted.
        QSignalSpy woken(&first, &TSingleInstance::activationRequested);

        // The second start blocks while it talks to the first, so it runs on its own thread.
        bool secondAcquired = true;
        // The lambda writes secondAcquired by reference; the test reads it, and deletes the
        // thread, only after isFinished.
        QThread *second = QThread::create([&] {
            TSingleInstance again(name);
            secondAcquired = again.Acquire({QStringLiteral("invoice"), QStringLiteral("15"), QStringLiteral("a\nb c")});
        });
        second->start();
        // QTRY_ polls with the event loop running, so the first instance on this thread can take
        // the second's connection while that one waits.
        QTRY_VERIFY_WITH_TIMEOUT(second->isFinished(), 10000);
        delete second;
        QVERIFY(!secondAcquired);
        QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 5000);
        // first() is the only emission, and its first() is the signal's string list. The
        // newline-and-space argument checks that the list arrives unsplit.
        QCOMPARE(woken.first().first().toStringList(),
                 (QStringList{QStringLiteral("invoice"), QStringLiteral("15"), QStringLiteral("a\nb c")}));
    }

    void lockIsFreedWithTheInstance()
    {
        const QString name = QStringLiteral("velmorantis_test_") + QUuid::createUuid().toString(QUuid::Id128);
        {
            TSingleInstance first(name);
            QVERIFY(first.Acquire());
        }
        // first went out of scope above, so its lock must be gone for this Acquire to succeed.
        TSingleInstance next(name);
        QVERIFY(next.Acquire());
    }

    void privateFolderWithoutRuntimeDir_data()
    {
        QTest::addColumn<int>("existingMode"); // 0: the folder is not there yet
        QTest::newRow("made") << 0;
        QTest::newRow("left open by someone") << 0755;
    }

    void privateFolderWithoutRuntimeDir()
    {
        QFETCH(int, existingMode);
        TNoRuntimeDir noRuntime;
        if (existingMode) {
            QVERIFY(QDir().mkpath(noRuntime.Private()));
            QVERIFY(chmod(QFile::encodeName(noRuntime.Private()).constData(), existingMode) == 0);
        }
        // Short: a socket's whole path must fit in about a hundred bytes.
        const QString name = QStringLiteral("vt") + UniqueName().right(8);
        TSingleInstance first(name);
        QVERIFY(first.Acquire());
        struct stat info;
        QVERIFY(stat(QFile::encodeName(noRuntime.Private()).constData(), &info) == 0);
        // Masking with 0777 drops the file-type bits. The "left open" row checks that an existing
        // 0755 folder is tightened to 0700.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        const QStringList inside = QDir(noRuntime.Private()).entryList(QDir::Files | QDir::System);
        // Exactly two entries carry the name; on failure the message lists everything found.
        QVERIFY2(inside.filter(name).size() == 2, qPrintable(inside.join(u' ')));
        // Nothing of ours is left in the shared folder itself.
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::Files | QDir::System), QStringList());

        TSingleInstance second(name);
        QVERIFY(!second.Acquire());
    }

    void failedListenIsLoggedAndTheProgramGoesOn()
    {
        TTestEnvironment env;
        // A socket path longer than the system allows.
        const QString name = UniqueName() + QString(120, QLatin1Char('x'));
        TSingleInstance first(name);
        QVERIFY(first.Acquire());
        // value() returns an empty string if nothing was logged, so the check fails instead of
        // indexing out of range.
        const QString line = env.LogLines().value(env.LogLines().size() - 1);
        QVERIFY2(line.contains(QStringLiteral("не може да бъде отворено")) && line.contains(name), qPrintable(line));
    }
};

// No widgets here, but the event loop is still needed for the socket traffic and the spy.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
