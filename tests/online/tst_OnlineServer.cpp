/*
 * Runs the online commands against an HTTP test server whose folder and port come from environment
 * variables, and skips every case when they are unset. Each case makes its own folder with
 * NewCase, places the answers under its php subfolder with Serve, and points the service address
 * setting at it with UseService. Afterwards it reads the server's requests.log to check what was
 * asked. Results from the worker arrive through Wait or a QSignalSpy on TOnlineJobs, and cases
 * check that no job is left running. ClosedPort gives an address where nothing listens, and a
 * QTcpServer that never replies gives one that accepts and stays silent.
 */
#include "CompanyDatabase.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/Query.h"
#include "db/SecretStore.h"
#include "documents/NapCompanies.h"
#include "interchange/ZipArchive.h"
#include "online/NapIndex.h"
#include "online/OnlineCommands.h"
#include "online/OnlineJobs.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <zip.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The online services against the HTTP test server on 127.0.0.1: what they ask, how they read
// the answers, and what they refuse. Each case serves the files of its own folder.
class TestOnlineServer : public QObject
{
    Q_OBJECT

    QString root;
    // A port of 0 means the variable was unset, and initTestCase then skips the suite.
    int port = 0;
    int caseNumber = 0;
    QString caseDir;

    // A fresh folder on the server; the service address names it.
    QUrl NewCase()
    {
        // The process id plus a counter gives every case in a run its own folder, and keeps
        // concurrent runs sharing the server root apart.
        const QString name = QStringLiteral("case%1-%2").arg(QCoreApplication::applicationPid()).arg(++caseNumber);
        caseDir = root + QLatin1Char('/') + name;
        // mkpath creates the case folder and its php subfolder together. Serve writes there, and
        // the returned URL's path is the folder name.
        QDir().mkpath(caseDir + QStringLiteral("/php"));
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name));
    }

    // The file's bytes are the body the server returns for that script. A case that serves nothing
    // gets a 404.
    void Serve(const QString &script, const QByteArray &body)
    {
        QFile file(caseDir + QStringLiteral("/php/") + script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(body), body.size());
    }

    // An archive of entries (name, content) to serve; the names are set after writing, so they
    // may be what WriteZip would refuse.
    QByteArray Zip(const QList<QPair<QString, QByteArray>> &entries, const QString &password = QString())
    {
        // The temporary folder holds the sources and the zip only until the zip's bytes are read,
        // then removes them.
        QTemporaryDir work;
        QList<TZipEntry> files;
        for (int i = 0; i < entries.size(); ++i) {
            QFile file(work.filePath(QString::number(i)));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("fixture");
            file.write(entries[i].second);
            files.append({QStringLiteral("e%1").arg(i), file.fileName()});
        }
        const QString zip = work.filePath(QStringLiteral("a.zip"));
        WriteZip(zip, files, {}, password);
        int error = 0;
        // The names are set after writing with libzip, so entries such as ../escaped.txt can
        // appear in the archive.
        zip_t *archive = zip_open(QFile::encodeName(zip).constData(), 0, &error);
        for (int i = 0; i < entries.size(); ++i)
            zip_file_rename(archive, zip_uint64_t(i), entries[i].first.toUtf8().constData(), 0);
        zip_close(archive);
        QFile file(zip);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QStringList Requests() const
    {
        // Each request the server logs is one line. No log file means no request arrived, and the
        // list is empty.
        QFile file(caseDir + QStringLiteral("/requests.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 maps each byte to one character, so percent-encoded queries compare as written.
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static void UseService(const QUrl &url)
    {
        WriteSettingText(kMainSection, kServiceUrlKey, url.toString());
    }

    // A port of 127.0.0.1 that was free a moment ago and has nothing listening on it.
    static int ClosedPort()
    {
        // Binding port 0 lets the system pick a free port, and getsockname reads which one. After
        // close nothing listens there, so a connection is refused.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    // Starts a command and waits for its outcome; none when it did not come.
    template <typename T>
    static std::optional<T> Wait(const std::function<void(QObject *, std::function<void(const T &)>)> &start)
    {
        std::optional<T> result;
        QObject context;
        // The callback stores the outcome by reference. The context object lives only for this
        // wait.
        start(&context, [&](const T &outcome) { result = outcome; });
        // The wait is capped at 20 seconds. An empty result means the callback never ran within
        // it.
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000))
            return std::nullopt;
        return result;
    }

    static TInstallationInfo Info(const QString &version)
    {
        TInstallationInfo info;
        info.eik = QStringLiteral("121212121");
        info.name = QStringLiteral("АБВ ООД");
        info.userVersion = version;
        return info;
    }

private slots:
    void initTestCase()
    {
        qputenv("VELMORANTIS_NO_KEYRING", "1");
        root = qEnvironmentVariable("VELMORANTIS_TEST_HTTP_ROOT");
        port = qEnvironmentVariableIntValue("VELMORANTIS_TEST_HTTP_PORT");
        // QSKIP in initTestCase skips every case in the class.
        if (root.isEmpty() || port == 0)
            QSKIP("VELMORANTIS_TEST_HTTP_* not set: run ./test, or eval \"$(tests/support/test-servers start)\" first");
    }

    void versionAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<TVersionAnswer>("expected");
        QTest::addColumn<QString>("message");
        // The comma form is read as 5.13, newer than 5.12, and a trailing newline is ignored.
        // Empty or non-numeric answers are unusable and carry no message.
        QTest::newRow("5,13 is newer than 5.12") << QByteArray("5,13") << TVersionAnswer::Newer << NewVersionText("5,13");
        QTest::newRow("5.12 is current") << QByteArray("5.12\n") << TVersionAnswer::Current << kCurrentVersionText;
        QTest::newRow("empty") << QByteArray() << TVersionAnswer::Unusable << QString();
        QTest::newRow("text") << QByteArray("<html>Not here</html>") << TVersionAnswer::Unusable << QString();
    }

    void versionAnswers()
    {
        QFETCH(QByteArray, answer);
        const QUrl base = NewCase();
        Serve(QStringLiteral("get_version.php"), answer);
        const TVersionOutcome outcome = FetchVersion(base, Info(QStringLiteral("5.12")));
        QTEST(outcome.answer, "expected");
        QTEST(outcome.message, "message");
        // The query carries the EIK, the percent-encoded name bytes, empty address, mail and
        // phone, and user_version with each digit percent-encoded and the dot left literal.
        QCOMPARE(Requests(), QStringList{base.path() + QStringLiteral("/php/get_version.php?eik=121212121&name="
                                                                      "%c0%c1%c2+%ce%ce%c4&address=&mail=&phone="
                                                                      "&user_version=%35.%31%32")});
    }

    // A missing script answers 404: no message, as for any failed request.
    void failedRequestIsQuiet()
    {
        const QUrl base = NewCase();
        const TVersionOutcome outcome = FetchVersion(base, Info(QStringLiteral("5.12")));
        QCOMPARE(outcome.answer, TVersionAnswer::Unusable);
        QVERIFY(outcome.message.isEmpty());
    }

    void closedPort()
    {
        const QUrl base(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()));
        // A refused connection gives kVendorBlockedText, unlike the quiet 404 in
        // failedRequestIsQuiet.
        QCOMPARE(CheckVendor(base), TReach::Unreachable);
        QCOMPARE(FetchVersion(base, Info(QStringLiteral("1.0"))).message, kVendorBlockedText);
    }

    // The command as the menu runs it: the installation's own data in the query, on a worker.
    void checkForUpdateCommand()
    {
        TTestEnvironment env;
        QDir().mkpath(DataDir);
        Companies = {TMyCompany{}};
        Companies[0].EIK = QStringLiteral("204060801");
        CompanyProfile.name = QStringLiteral("АБВ ООД");
        CompanyProfile.company_place = QStringLiteral("Русе");
        CompanyProfile.address = QStringLiteral("ул. Б 5");
        const QUrl base = NewCase();
        // 999 counts as newer than the installation's version, so the message is the new-version
        // text built from it.
        Serve(QStringLiteral("get_version.php"), "999");
        UseService(base);
        const auto outcome = Wait<TVersionOutcome>([](QObject *c, auto done) { CheckForUpdate(c, done); });
        QVERIFY(outcome);
        QCOMPARE(outcome->message, NewVersionText(QStringLiteral("999")));
        QCOMPARE(Requests().size(), 1);
        QVERIFY2(Requests()[0].contains(QStringLiteral("?eik=204060801&name=%c0%c1%c2+%ce%ce%c4&address=%d0%f3%f1%e5+"
                                                       "%f3%eb.+%c1+%35&mail=&phone=&user_version=")),
                 qPrintable(Requests()[0]));
        // The profile is a global, so it is reset to keep these values out of later cases.
        CompanyProfile = {};
    }

    void noServiceAddress()
    {
        TTestEnvironment env;
        // No address is set here, so the command ends without a request, with a message containing
        // that phrase and no running job.
        const auto outcome = Wait<TVersionOutcome>([](QObject *c, auto done) { CheckForUpdate(c, done); });
        QVERIFY(outcome);
        QVERIFY(outcome->message.contains(QStringLiteral("не е въведен")));
        QCOMPARE(TOnlineJobs::Instance().Running(), 0);
    }

    void bankOffices_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        // Rows: local mode runs the command, then the archive variants and remote mode. The
        // message column must appear inside the outcome's message, so an empty one always matches.
        const QString updated = kOfficesUpdatedText;
        QTest::newRow("one entry") << true << QStringList{"offices.txt"} << true << updated << 1;
        QTest::newRow("two entries: nothing, silently") << true << QStringList{"offices.txt", "b.txt"} << false
                                                        << QString() << 1;
        QTest::newRow("a path in the archive") << true << QStringList{"../offices.txt"} << false
                                               << "неочакван файл \"../offices.txt\"" << 1;
        // In remote mode nothing is requested and the table keeps its row, yet the outcome is ok
        // with the updated text.
        QTest::newRow("remote mode: no request") << false << QStringList{"offices.txt"} << false << updated << 0;
    }

    void bankOffices()
    {
        QFETCH(bool, local);
        QFETCH(QStringList, entries);
        QFETCH(bool, replaced);
        QFETCH(QString, message);
        TTestEnvironment env;
        QDir().mkpath(LogDir);
        TCompanyDatabase fixture;
        // Installing the sqlite fixture sets the global DB that the command is given.
        QVERIFY2(fixture.Install(QStringLiteral("sqlite")), qPrintable(fixture.error));
        TQuery q(*DB);
        q.Execute(QStringLiteral("INSERT INTO offices (id, bank_id, name) VALUES (70, 1, 'старо')"));
        // The stored secret equals the archive password, so only the entry names decide the
        // outcome.
        QVERIFY(StoreSecret(kOfficesPasswordSecret, QStringLiteral("twelve-chars")));
        const QUrl base = NewCase();
        UseService(base);
        QList<QPair<QString, QByteArray>> files;
        for (const QString &name : entries)
            files.append({name, "INSERT INTO offices (id, bank_id, name) VALUES (1, 1, 'Ново');\r\n"});
        Serve(QStringLiteral("update_offices.php"), Zip(files, QStringLiteral("twelve-chars")));

        const auto outcome = Wait<TServiceOutcome>([&](QObject *c, auto done) {
            UpdateBankOffices(*DB, local, LogDir, c, done);
        });
        QVERIFY(outcome);
        QVERIFY2(outcome->message.contains(message), qPrintable(outcome->message));
        // ok holds when the table was replaced, or in remote mode where nothing is attempted.
        QCOMPARE(outcome->ok, replaced || !local);
        QTEST(int(Requests().size()), "requests");
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM offices")),
                 QStringList{replaced ? QStringLiteral("Ново") : QStringLiteral("старо")});
        // Whatever the outcome, neither the downloaded fresh.zip nor the extracted offices.txt
        // remain in LogDir.
        QVERIFY(!QFile::exists(LogDir + QStringLiteral("fresh.zip")));
        QVERIFY(!QFile::exists(LogDir + QStringLiteral("offices.txt")));
    }

    void bankOfficesWithoutPassword()
    {
        TTestEnvironment env;
        QDir().mkpath(LogDir);
        // No password secret is stored, so the command stops before any request, with a message
        // containing that word.
        OPEN_FIXTURE(TCompanyDatabase, fixture, QStringLiteral("sqlite"));
        UseService(NewCase());
        const auto outcome = Wait<TServiceOutcome>([&](QObject *c, auto done) {
            UpdateBankOffices(*fixture.db, true, LogDir, c, done);
        });
        QVERIFY(outcome);
        QVERIFY(outcome->message.contains(QStringLiteral("Паролата")));
        QVERIFY(Requests().isEmpty());
    }

    // Only the data file leaves the archive, whatever else it holds; its index follows.
    void napCompaniesDownload()
    {
        TTestEnvironment env;
        QDir().mkpath(DataDir);
        const QUrl base = NewCase();
        UseService(base);
        // Besides the data file, the archive holds an entry with a parent path and another file
        // name. Neither may appear in or beside DataDir.
        Serve(QStringLiteral("update_nap_companies.php"),
              Zip({{QStringLiteral("nap_companies.txt"), "121212121^Firma^Ruse^ul. 1^BG121212121\r\n"},
                   {QStringLiteral("../escaped.txt"), "x"},
                   {QStringLiteral("system_options.ini"), "[main]\n"}}));
        QSignalSpy finished(&TOnlineJobs::Instance(), &TOnlineJobs::NapFinished);
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
        // The update runs in the background, so it is already reported running right after the
        // start.
        QVERIFY(NapUpdateRunning());
        QVERIFY(finished.wait(20000));
        QVERIFY(!NapUpdateRunning());
        // NapFinished carries a success flag and a message, which is empty on success.
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(finished.at(0).at(1).toString(), QString());
        // The index is built as part of the same job.
        QVERIFY(NapIndexIsCurrent(DataDir + QStringLiteral("nap_companies.txt")));
        QCOMPARE(FindNapCompany(DataDir + QStringLiteral("nap_companies.txt"), QStringLiteral("121212121"))->Name,
                 QStringLiteral("Firma"));
        QVERIFY(!QFile::exists(DataDir + QStringLiteral("nap_companies.zip")));
        QVERIFY(!QFile::exists(DataDir + QStringLiteral("../escaped.txt")));
        QVERIFY(!QFile::exists(DataDir + QStringLiteral("escaped.txt")));
        QCOMPARE(Requests().size(), 1);
        QVERIFY(Requests()[0].contains(QStringLiteral("/php/update_nap_companies.php?eik=")));

        // With the file in place nothing is downloaded again.
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
        // With the data file present, no job starts and no second request is logged.
        QCOMPARE(TOnlineJobs::Instance().Running(), 0);
        QCOMPARE(Requests().size(), 1);
    }

    // A failed download leaves no archive and no file behind, so the next start tries again.
    void napCompaniesFailedDownload()
    {
        TTestEnvironment env;
        QDir().mkpath(DataDir);
        UseService(NewCase());
        QSignalSpy finished(&TOnlineJobs::Instance(), &TOnlineJobs::NapFinished);
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // No script is served, so the server answers 404, and the message names it.
        QVERIFY(finished.at(0).at(1).toString().contains(QStringLiteral("HTTP 404")));
        QVERIFY(!QFile::exists(DataDir + QStringLiteral("nap_companies.zip")));
        QVERIFY(!QFile::exists(DataDir + QStringLiteral("nap_companies.txt")));
        QCOMPARE(Requests().size(), 1);
    }

    // What libcurl says in English goes to the log; the user reads what happened in Bulgarian.
    void aServerThatIsNotThereIsToldInBulgarian()
    {
        TTestEnvironment env;
        QDir().mkpath(DataDir);
        UseService(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort())));
        QSignalSpy finished(&TOnlineJobs::Instance(), &TOnlineJobs::NapFinished);
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        const QString message = finished.at(0).at(1).toString();
        QVERIFY2(message.endsWith(QStringLiteral(" Няма връзка със сървъра 127.0.0.1. Проверете връзката с Интернет и "
                                                 "опитайте отново по-късно.")),
                 qPrintable(message));
        // No run of three Latin letters is allowed in the user's message. The libcurl line for
        // error 7, a failed connect, must reach the log instead.
        QVERIFY2(!message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(message));
        QVERIFY2(!env.LogLines().filter(QStringLiteral("libcurl 7:")).isEmpty(), qPrintable(env.LogLines().join('\n')));
    }

    // The user's cancel while the server takes the connection and says nothing: the request
    // ends at once, the outcome says it was cancelled, and nothing is left or changed.
    void cancelWhileTheServerIsSilent_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("version check") << "version";
        QTest::newRow("bank offices") << "offices";
        QTest::newRow("company data") << "nap";
    }

    void cancelWhileTheServerIsSilent()
    {
        QFETCH(QString, command);
        TTestEnvironment env;
        QDir().mkpath(LogDir);
        QDir().mkpath(DataDir);
        TCompanyDatabase fixture;
        QVERIFY2(fixture.Install(QStringLiteral("sqlite")), qPrintable(fixture.error));
        TQuery q(*DB);
        q.Execute(QStringLiteral("INSERT INTO offices (id, bank_id, name) VALUES (70, 1, 'старо')"));
        QVERIFY(StoreSecret(kOfficesPasswordSecret, QStringLiteral("twelve-chars")));
        QTcpServer silent;
        // The server listens on any free local port. The system accepts connections into its
        // queue, and nothing ever reads or replies.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        UseService(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort())));

        // The cancel flag is shared with the running command, which sees the write made at the
        // next line.
        const TJobCancel cancel = NewJobCancel();
        std::optional<QString> message;
        QObject context;
        QSignalSpy napFinished(&TOnlineJobs::Instance(), &TOnlineJobs::NapFinished);
        if (command == QLatin1String("version"))
            CheckForUpdate(&context, [&](const TVersionOutcome &outcome) { message = outcome.message; }, cancel);
        else if (command == QLatin1String("offices"))
            UpdateBankOffices(
                *DB, true, LogDir, &context, [&](const TServiceOutcome &outcome) { message = outcome.message; },
                cancel);
        else
            TOnlineJobs::Instance().StartNapUpdate(DataDir, true, cancel);
        // Cancelling only once a connection is pending makes sure the request is in flight.
        QVERIFY(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 20000));
        *cancel = true;
        // Well before the transfer's own minute without data would end it.
        if (command == QLatin1String("nap")) {
            // The company-data update reports through NapFinished, and a cancelled download leaves
            // neither the zip nor the data file.
            QVERIFY(napFinished.wait(20000));
            QCOMPARE(napFinished.at(0).at(0).toBool(), false);
            QVERIFY(!QFile::exists(DataDir + QStringLiteral("nap_companies.txt")));
            QVERIFY(!QFile::exists(DataDir + QStringLiteral("nap_companies.zip")));
        } else {
            QVERIFY(QTest::qWaitFor([&] { return message.has_value(); }, 20000));
            // Each command answers a cancel with its own fixed text.
            QCOMPARE(*message, command == QLatin1String("version") ? kVersionCheckCancelledText
                                                                   : kOfficesCancelledText);
        }
        QCOMPARE(TOnlineJobs::Instance().Running(), 0);
        // The offices table still holds only the old row, so a cancel changes nothing in the
        // database.
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM offices")), QStringList{"старо"});
        QVERIFY(!QFile::exists(LogDir + QStringLiteral("fresh.zip")));
    }
};

QTEST_GUILESS_MAIN(TestOnlineServer)
#include "tst_OnlineServer.moc"
