#include "app/SingleInstance.h"

#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartWakesTheFirst()
    {
        const QString name = QStringLiteral("velmorantis_test_") + QUuid::createUuid().toString(QUuid::Id128);
        TSingleInstance first(name);
        QVERIFY(first.Acquire());
        QSignalSpy woken(&first, &TSingleInstance::activationRequested);

        // The second start blocks while it talks to the first, so it runs on its own thread.
        bool secondAcquired = true;
        QThread *second = QThread::create([&] {
            TSingleInstance again(name);
            secondAcquired = again.Acquire({QStringLiteral("invoice"), QStringLiteral("15"), QStringLiteral("a\nb c")});
        });
        second->start();
        QTRY_VERIFY_WITH_TIMEOUT(second->isFinished(), 10000);
        delete second;
        QVERIFY(!secondAcquired);
        QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 5000);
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
        TSingleInstance next(name);
        QVERIFY(next.Acquire());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
