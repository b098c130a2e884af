#include "CompanyDatabase.h"
#include "KillLoopCheck.h"
#include "KillLoopTarget.h"
#include "TestEnvironment.h"

#include "db/DB.h"
#include "domain/StoreLedger.h"
#include "interchange/BackupArchive.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

// A driver saves, edits, converts, annuls and deletes documents, enters deliveries and
// write-offs and restores an archive, and is killed at a random moment, again and again. After
// every kill the company must open, its database must be sound and every document whole.
// VELMORANTIS_KILLS sets the kills per back end (tests/reliability/kill-loop), VELMORANTIS_KILL_SEED
// repeats a run.
class TestKillLoop : public QObject
{
    Q_OBJECT

    static int Kills() { return qEnvironmentVariableIntValue("VELMORANTIS_KILLS") > 0 ? qEnvironmentVariableIntValue("VELMORANTIS_KILLS") : 24; }

    // Articles with stock, a delivery price and a sale price, and their archive.
    static void Seed(TKillLoopTarget &target, const QString &archive)
    {
        for (int i = 1; i <= 6; ++i) {
            const qint64 article = TCompanyDatabase::AddArticle(QStringLiteral("Стока %1").arg(i), 3.5 + i);
            TCompanyDatabase::Exec(QStringLiteral("UPDATE articles SET price = %1, price_retail = %1 WHERE id = %2")
                                       .arg(10 + i)
                                       .arg(article));
            TCompanyDatabase::AddManualMovement(article, 50, 3.5 + i, QStringLiteral("2026-01-05 10:00:00"));
            RecomputeCurrentQuantity(*DB, article);
        }
        MakeDataArchive(BackupSourceOf(*DB), archive);
        target.archive = archive;
    }

private slots:
    void initTestCase_data() { AddBackendRows(); }

    void survivesKills()
    {
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        TTestEnvironment env;
        TScriptedMessenger messenger;
        TCompanyDatabase company;
        company.currency = QStringLiteral("EUR");
        QVERIFY2(company.Install(backend), qPrintable(company.error));
        TKillLoopTarget target;
        target.sqliteFile = company.path;
        target.remote = company.remote;
        Seed(target, env.Root() + QStringLiteral("archive.zip"));
        DB.reset();

        const quint32 seed = qEnvironmentVariableIsSet("VELMORANTIS_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("VELMORANTIS_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), env.Root());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), env.Root());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.Root() + QStringLiteral(".config"));
        target.Export(environment);

        qint64 operations = 0;
        const int kills = Kills();
        for (int kill = 1; kill <= kills; ++kill) {
            QProcess driver;
            driver.setProcessEnvironment(environment);
            driver.start(QStringLiteral(RELIABILITY_DRIVER), {QString::number(random.generate())});
            QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
            // From the driver's own start-up to well into its work.
            const int delay = 20 + int(random.bounded(target.IsServer() ? 1500 : 900));
            const bool ended = driver.waitForFinished(delay);
            const QString err = QString::fromLocal8Bit(driver.readAllStandardError());
            QVERIFY2(!ended, qPrintable(QStringLiteral("seed %1, run %2: the driver stopped by itself: %3").arg(seed).arg(kill).arg(err)));
            driver.kill();
            driver.waitForFinished();
            const QStringList done = QString::fromUtf8(driver.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            operations += done.size();

            QStringList faults;
            try {
                const std::unique_ptr<TDB> db = target.Connect();
                faults = TKillLoopCheck(*db).Faults();
            } catch (const EVelError &e) {
                // The reason is in the log; the messenger only says that there is no connection.
                faults << QStringLiteral("the company does not open: ") + e.Message() << env.LogLines().mid(env.LogLines().size() - 3);
            }
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1, kill %2 after %3 ms, last done: %4\n%5")
                                                     .arg(seed)
                                                     .arg(kill)
                                                     .arg(delay)
                                                     .arg(done.isEmpty() ? QStringLiteral("nothing") : done.last())
                                                     .arg(faults.mid(0, 12).join(u'\n'))));
        }
        // A driver that never got to work would make every check pass.
        QVERIFY2(operations >= kills, qPrintable(QStringLiteral("only %1 operations in %2 runs").arg(operations).arg(kills)));
        qInfo("%s: %d kills survived, %lld operations done, seed %u", qPrintable(backend), kills, operations, seed);
    }
};

QTEST_GUILESS_MAIN(TestKillLoop)
#include "tst_KillLoop.moc"
