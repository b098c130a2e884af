/*
 * Tests for remote mode. They cover how a company's server details are kept: settings keys
 * prefixed with the company's EIK, and the password in a separate secret file. They also check how
 * the main company's configuration picks local or remote mode, which companies then stay listed,
 * and how TLS and connection failures behave against a MySQL test server. Tests that need that
 * server skip themselves when MySQLTestServer() returns nothing. init() copies the main company's
 * name and EIK into SysSettings and creates a TScriptedMessenger, whose messages list records what
 * the user would be told.
 */
#include "CompanyDatabase.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DatabaseStartup.h"
#include "db/MySQLDB.h"
#include "db/RemoteConfig.h"
#include "db/Schema.h"
#include "db/SecretStore.h"

#include <QTcpServer>
#include <QtTest>

// Remote mode: where each company's server database is, and where its password is not.
class TestRemoteConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    std::unique_ptr<TScriptedMessenger> messenger;

    static QString FileText(const QString &path)
    {
        QFile file(path);
        // Latin-1 is enough here because the checked keys, values and password are plain ASCII.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        // No desktop keyring here: the secrets go to the fallback file.
        qputenv("VELMORANTIS_NO_KEYRING", "1");
    }

    void init()
    {
        env = std::make_unique<TTestEnvironment>();
        SysSettings.main_company_name = Companies[0].Name;
        SysSettings.main_company_eik = Companies[0].EIK;
        messenger = std::make_unique<TScriptedMessenger>();
    }

    void cleanup()
    {
        DestroyDB();
        messenger.reset();
        env.reset();
    }

    void passwordStaysOutOfSettingsAndLog()
    {
        const QString password = QStringLiteral("Tajna-Parola-42");
        TRemoteDetails details{QStringLiteral("db.example.bg"), 3307, QStringLiteral("firma1"), QStringLiteral("ivan"),
                               password, QStringLiteral("/etc/velmorantis/ca.pem")};
        // The details are saved under the main company, whose EIK 121212123 prefixes every
        // settings key checked below.
        SaveRemoteDetails(Companies[0], details);

        const QString ini = FileText(DataDir + kSettingsFileName);
        QVERIFY2(ini.contains(QStringLiteral("121212123_mysql_database=firma1")), qPrintable(ini));
        QVERIFY(ini.contains(QStringLiteral("121212123_mysql_server=db.example.bg")));
        QVERIFY(ini.contains(QStringLiteral("121212123_mysql_ssl_ca=/etc/velmorantis/ca.pem")));
        QVERIFY(!ini.contains(password));
        QVERIFY(!env->LogLines().join(QLatin1Char('\n')).contains(password));
        QVERIFY(FileText(SecretFilePath()).contains(password));
        // After the User bits are masked out, the remaining permissions must be exactly owner read
        // and write, with nothing for group or others.
        QCOMPARE(QFile::permissions(SecretFilePath()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // Reading back returns every saved field, including the password from the secret file.
        // Certificate checking stays on because this server is not in mysql_unverified_servers.
        const auto read = RemoteDetailsFor(Companies[0]);
        QVERIFY(read.has_value());
        QCOMPARE(read->server, QStringLiteral("db.example.bg"));
        QCOMPARE(read->port, 3307);
        QCOMPARE(read->user, QStringLiteral("ivan"));
        QCOMPARE(read->password, password);
        QCOMPARE(read->caFile, QStringLiteral("/etc/velmorantis/ca.pem"));
        QVERIFY(read->verifyCertificate);
    }

    void serverAndPortDefaultToTheInstallationKeys()
    {
        SysSettings.mysql_host = QStringLiteral("sql.local");
        SysSettings.mysql_port = 3310;
        // Only the database key is written, so server and port fall back to SysSettings.mysql_host
        // and mysql_port, and the password is empty.
        WriteSettingText(kMainSection, QStringLiteral("121212123_mysql_database"), QStringLiteral("firma"));
        // The list is comma-separated; "sql.local" is in it, so certificate checking is off for
        // that server.
        WriteSettingText(kMainSection, QStringLiteral("mysql_unverified_servers"), QStringLiteral("other,sql.local"));
        const auto read = RemoteDetailsFor(Companies[0]);
        QVERIFY(read.has_value());
        QCOMPARE(read->server, QStringLiteral("sql.local"));
        QCOMPARE(read->port, 3310);
        QCOMPARE(read->password, QString());
        QVERIFY(!read->verifyCertificate);
    }

    void modeFollowsTheMainCompany()
    {
        WriteSettingText(kCompaniesSection, QStringLiteral("222222222"), QStringLiteral("Отдалечена"));
        WriteSettingText(kCompaniesSection, QStringLiteral("333333333"), QStringLiteral("Само местна"));
        // Only the second company has a database key, not the main one, so the mode stays local
        // and only the main company remains listed.
        WriteSettingText(kMainSection, QStringLiteral("222222222_mysql_database"), QStringLiteral("firma2"));
        ConfigureDatabaseMode();
        QVERIFY(LocalDatabase);
        QCOMPARE(Companies.size(), 1);

        // Once the main company has a database key the mode turns remote. The company with its own
        // database key is listed, while the one without any is left out.
        WriteSettingText(kMainSection, QStringLiteral("121212123_mysql_database"), QStringLiteral("firma1"));
        ConfigureDatabaseMode();
        QVERIFY(!LocalDatabase);
        QCOMPARE(Companies.size(), 2);
        QCOMPARE(Companies[1].EIK, QStringLiteral("222222222"));
        QCOMPARE(Companies[1].Name, QStringLiteral("Отдалечена"));
        // ConfigureDatabaseMode set the global to remote; it is put back for the later tests,
        // since init() does not reset it.
        LocalDatabase = true;
    }

    void tlsIsUsedWhenOfferedAndChecked_data()
    {
        QTest::addColumn<bool>("tlsServer");
        QTest::addColumn<bool>("ownCa");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("encrypted");
        // Columns: tlsServer picks the server's TLS port, ownCa sets the test CA file, and verify
        // turns certificate checking on or off. connects and encrypted are the expected results.
        // For example, the third row uses the TLS port with no CA file and checking on, so Open
        // must throw.
        QTest::newRow("server without TLS") << false << false << true << true << false;
        QTest::newRow("certificate from the configured CA") << true << true << true << true << true;
        QTest::newRow("certificate no system CA signed") << true << false << true << false << false;
        QTest::newRow("check turned off for the server") << true << false << false << true << true;
    }

    void tlsIsUsedWhenOfferedAndChecked()
    {
        QFETCH(bool, tlsServer);
        QFETCH(bool, ownCa);
        QFETCH(bool, verify);
        QFETCH(bool, connects);
        QFETCH(bool, encrypted);
        const auto server = MySQLTestServer();
        if (!server)
            QSKIP(qPrintable(kNoMySQLTestServer));
        QVERIFY2(server->tlsPort > 0 && QFile::exists(server->tlsCaFile), "the TLS test server is missing");
        TRemoteDetails details = TCompanyDatabase::ServerDetails(*server);
        if (tlsServer)
            details.port = server->tlsPort;
        if (ownCa)
            details.caFile = server->tlsCaFile;
        details.verifyCertificate = verify;
        TMySQLDB db(details);
        if (!connects) {
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Open());
            return;
        }
        db.Open();
        db.Query.Open(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"), true);
        // Ssl_cipher is empty for an unencrypted session, so a non-empty value means the
        // connection uses TLS.
        QCOMPARE(!db.Query.FieldAsString(QStringLiteral("Value")).isEmpty(), encrypted);
    }

    void serverFailuresSayWhatHappened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login refused") << QStringLiteral("login") << QStringLiteral("отказа достъп на потребителя");
        QTest::newRow("server not answering") << QStringLiteral("closed") << QStringLiteral("не отговаря");
        QTest::newRow("name not found") << QStringLiteral("host") << QStringLiteral("не е намерен");
        QTest::newRow("certificate not trusted") << QStringLiteral("ca") << QStringLiteral("не е доверен");
    }

    // The client library's English goes to the log; the message says in Bulgarian what happened.
    void serverFailuresSayWhatHappened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const auto server = MySQLTestServer();
        if (!server)
            QSKIP(qPrintable(kNoMySQLTestServer));
        TRemoteDetails details = TCompanyDatabase::ServerDetails(*server);
        // Each kind breaks one detail: "login" a wrong password, "closed" the port of a local
        // QTcpServer, "host" a name under the .invalid domain, which never resolves. The remaining
        // "ca" kind uses the TLS port with no CA file.
        if (kind == QLatin1String("login")) {
            details.password += QLatin1Char('x');
        } else if (kind == QLatin1String("closed")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            details.port = probe.serverPort();
        } else if (kind == QLatin1String("host")) {
            details.server = QStringLiteral("no-such-host.invalid");
        } else {
            details.port = server->tlsPort;
        }
        QString message;
        try {
            TMySQLDB db(details);
            db.Open();
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
        QVERIFY2(message.contains(expected), qPrintable(message));
        QString words = message;
        words.remove(details.server);
        words.remove(details.user);
        // With the server name and user removed, no run of three or more Latin letters may remain,
        // so none of the client library's English text reaches the message.
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(message));
        QVERIFY(!message.contains(details.password));
        const QStringList logged = env->LogLines().filter(QStringLiteral("Връзка със сървъра"));
        // The latest log line about the server connection must carry that English text instead.
        QVERIFY2(!logged.isEmpty() && logged.last().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))),
                 qPrintable(env->LogLines().join(QLatin1Char('\n'))));
    }

    void unreachableServerEndsConnectCleanly()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        // Closing the listener right after it picked a port leaves a port on which nothing
        // answers.
        probe.close();
        SaveRemoteDetails(Companies[0], {QStringLiteral("127.0.0.1"), port, QStringLiteral("firma"),
                                         QStringLiteral("u"), QStringLiteral("p")});
        ConfigureDatabaseMode();
        QVERIFY(!LocalDatabase);
        // A failed connection returns false instead of throwing, and the user gets exactly one
        // message.
        QVERIFY(!CreateAndConnectDB());
        LocalDatabase = true;
        QCOMPARE(messenger->messages,
                 QStringList{QStringLiteral("В момента нямате връзка със сървъра! Моля опитайте по-късно!")});
        const QString log = env->LogLines().join(QLatin1Char('\n'));
        QVERIFY(log.contains(QStringLiteral("Свързване с отдалечена база данни.")));
        // The log records the attempt together with the server address.
        QVERIFY2(log.contains(QStringLiteral("127.0.0.1")), qPrintable(log));
    }

    void connectsWithTheConfiguredDetails()
    {
        const auto server = MySQLTestServer();
        if (!server)
            QSKIP(qPrintable(kNoMySQLTestServer));
        TCompanyDatabase made;
        made.remote = TCompanyDatabase::ServerDetails(*server);
        // A uniquely named database is created for this run, so it does not clash with other runs
        // on the same server.
        made.remote.database = UniqueTestDatabaseName(QStringLiteral("vlm_config"));
        CreateRemoteCompanyDatabase(made.remote);

        SaveRemoteDetails(Companies[0], made.remote);
        ConfigureDatabaseMode();
        QVERIFY(!LocalDatabase);
        QVERIFY2(CreateAndConnectDB(), qPrintable(env->LogLines().join(QLatin1Char('\n'))));
        LocalDatabase = true;
        QVERIFY(DB->IsMySQL());
        QCOMPARE(CompanyProfile.measure_id, kDefaultMeasureId);
        // The count of 31 banks comes from the freshly created remote database.
        QCOMPARE(DB->Banks().size(), 31);
        QVERIFY(messenger->messages.isEmpty());

        TRemoteDetails wrong = made.remote;
        wrong.password += QStringLiteral("x");
        SaveRemoteDetails(Companies[0], wrong);
        // Creating the database with a wrong password throws, and the same wrong details are now
        // saved for the company.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CreateRemoteCompanyDatabase(wrong));
        DestroyDB();
        // The global was reset to local above, so it is set back to remote by hand for this second
        // connect.
        LocalDatabase = false;
        QVERIFY(!CreateAndConnectDB());
        LocalDatabase = true;
        // The failed connect adds exactly one message to the user.
        QCOMPARE(messenger->messages.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRemoteConfig)
#include "tst_RemoteConfig.moc"
