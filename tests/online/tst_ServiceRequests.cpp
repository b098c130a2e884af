/*
 * Checks how requests to the update service are built and how its answers are read. UrlEncode
 * escapes one field, and ServiceQuery joins the fields of TInstallationInfo into one script's path
 * and query. ServiceBaseUrl accepts or refuses a configured address, ServiceRequestUrl puts a
 * script request on top of an accepted one, and CompareVersion ranks a version answer against the
 * program's own. Each _data slot fills a table that the slot of the same name reads row by row
 * through QFETCH and QTEST. The expected strings depend on the values in Info.
 */
#include "online/ServiceRequest.h"
#include "online/UrlEncode.h"
#include "online/VersionCheck.h"

#include <QtTest>

// The query strings sent to the vendor's service, its address as a setting and the reading of
// its version answers.
class TestServiceRequests : public QObject
{
    Q_OBJECT

    static TInstallationInfo Info()
    {
        // These values appear escaped, letter by letter, in the expected queries below, so
        // changing one means changing those strings too.
        TInstallationInfo info;
        info.eik = QStringLiteral("121212121");
        info.name = QStringLiteral("АБВ ООД");
        info.address = QStringLiteral("София ул. 5");
        info.mail = QStringLiteral("a.b@c.bg");
        info.phone = QStringLiteral("+359 2");
        info.userVersion = QStringLiteral("1.0");
        return info;
    }

private slots:
    void urlEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // Each Cyrillic letter becomes a single escape (А gives %c0), not two as UTF-8 would give,
        // and a blank becomes '+'.
        QTest::newRow("cyrillic capitals and a blank") << "АБВ ООД" << "%c0%c1%c2+%ce%ce%c4";
        QTest::newRow("kept characters") << "Az*-.@_" << "Az*-.@_";
        // Digits are escaped although letters are kept, which is why the phone and version below
        // read %3x.
        QTest::newRow("digits are encoded") << "5" << "%35";
        // The characters that shape a query, and '%' itself, are escaped, with lowercase hex.
        QTest::newRow("query characters") << "a&b=c?d/%" << "a%26b%3dc%3fd%2f%25";
        QTest::newRow("small cyrillic letters") << "я" << "%ff";
        QTest::newRow("empty") << "" << "";
    }

    void urlEncode()
    {
        QFETCH(QString, text);
        // QTEST compares the result with the "encoded" cell of the current row.
        QTEST(UrlEncode(text), "encoded");
    }

    void keysInTheScriptsOrder_data()
    {
        QTest::addColumn<TServiceScript>("script");
        QTest::addColumn<QString>("query");
        // Every query ends with the phone and then the user version: '+' becomes %2b, the blank
        // becomes '+', and the point stays.
        const QString tail = QStringLiteral("&phone=%2b%33%35%39+%32&user_version=%31.%30");
        QTest::newRow("version") << TServiceScript::Version
                                 << "php/get_version.php?eik=121212121&name=%c0%c1%c2+%ce%ce%c4"
                                    "&address=%d1%ee%f4%e8%ff+%f3%eb.+%35&mail=a.b@c.bg" + tail;
        // Only this script sends mail before address. The whole query is compared as one string,
        // so the key order counts.
        QTest::newRow("offices: mail before address")
            << TServiceScript::Offices
            << "php/update_offices.php?eik=121212121&name=%c0%c1%c2+%ce%ce%c4&mail=a.b@c.bg"
               "&address=%d1%ee%f4%e8%ff+%f3%eb.+%35" + tail;
        QTest::newRow("company data") << TServiceScript::NapCompanies
                                      << "php/update_nap_companies.php?eik=121212121&name=%c0%c1%c2+%ce%ce%c4"
                                         "&address=%d1%ee%f4%e8%ff+%f3%eb.+%35&mail=a.b@c.bg" + tail;
    }

    void keysInTheScriptsOrder()
    {
        QFETCH(TServiceScript, script);
        // The result is the script path and query relative to the service address, with no host.
        QTEST(ServiceQuery(script, Info()), "query");
    }

    // The EIK goes as typed, but nothing in it can add a key of its own.
    void eikCannotAddKeys()
    {
        TInstallationInfo info = Info();
        info.eik = QStringLiteral("1&user_version=9");
        // Here the value goes through encoding: '1' becomes %31 and '&' becomes %26. The '&'
        // therefore can't start a user_version key.
        QVERIFY(ServiceQuery(TServiceScript::Version, info).startsWith(QStringLiteral("php/get_version.php?eik=%31%26")));
    }

    void serviceAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("request"); // empty: refused
        QTest::newRow("https") << "https://service.example.bg" << "https://service.example.bg/php/get_version.php";
        // Surrounding blanks are trimmed, and after the trailing slash of the path the script path
        // follows with no doubled slash.
        QTest::newRow("https with a path and port") << " https://example.bg:8443/upd/ "
                                                    << "https://example.bg:8443/upd/php/get_version.php";
        // Plain http passes for this loopback address, while the next row refuses it for another
        // host.
        QTest::newRow("plain http on this computer") << "http://127.0.0.1:8080/t"
                                                     << "http://127.0.0.1:8080/t/php/get_version.php";
        QTest::newRow("plain http elsewhere") << "http://service.example.bg" << "";
        QTest::newRow("another scheme") << "ftp://service.example.bg" << "";
        QTest::newRow("empty") << "" << "";
        // An address carrying its own query or user credentials is refused, as is one without a
        // host.
        QTest::newRow("a query of its own") << "https://example.bg/?x=1" << "";
        QTest::newRow("a user and password") << "https://u:p@example.bg" << "";
        QTest::newRow("no host") << "https://" << "";
    }

    void serviceAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, request);
        QString message;
        // On refusal no URL is returned, and message must then hold an explanation.
        const std::optional<QUrl> url = ServiceBaseUrl(text, &message);
        QCOMPARE(url.has_value(), !request.isEmpty());
        if (!url) {
            QVERIFY(!message.isEmpty());
            return;
        }
        const QString full = ServiceRequestUrl(*url, TServiceScript::Version, Info());
        // Only the part before '?' is compared, because keysInTheScriptsOrder already covers the
        // query.
        QCOMPARE(full.left(full.indexOf(QLatin1Char('?'))), request);
    }

    void versionAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("program");
        QTest::addColumn<TVersionAnswer>("expected");
        // A comma is taken as the separator: 5,13 ranks above 5.12.
        QTest::newRow("comma, newer") << "5,13" << "5.12" << TVersionAnswer::Newer;
        QTest::newRow("same") << "5.12" << "5.12" << TVersionAnswer::Current;
        // Parts compare as whole numbers, so 10 beats 9, although 5.10 < 5.9 as decimals.
        QTest::newRow("5.10 is newer than 5.9") << "5.10" << "5.9" << TVersionAnswer::Newer;
        // Current also covers an answer older than the program, so only a strictly greater answer
        // is Newer.
        QTest::newRow("5.9 is older than 5.12") << "5.9" << "5.12" << TVersionAnswer::Current;
        // 09 is read as 9, which is below 10.
        QTest::newRow("leading zero") << "5.09" << "5.10" << TVersionAnswer::Current;
        QTest::newRow("a third part") << "5.12.1" << "5.12" << TVersionAnswer::Newer;
        // A missing part counts as zero, so 5.12.0 equals 5.12.
        QTest::newRow("a zero third part") << "5.12.0" << "5.12" << TVersionAnswer::Current;
        // The second parts differ only in their last digit and exceed 64 bits, yet they still rank
        // correctly.
        QTest::newRow("longer than a machine number") << "5.123456789012345678901" << "5.123456789012345678900"
                                                       << TVersionAnswer::Newer;
        QTest::newRow("whole number") << "3" << "2.9" << TVersionAnswer::Newer;
        // A trailing CR LF from the server is ignored.
        QTest::newRow("with a line end") << "5.13\r\n" << "5.12" << TVersionAnswer::Newer;
        QTest::newRow("empty") << "" << "5.12" << TVersionAnswer::Unusable;
        QTest::newRow("text") << "<html>" << "5.12" << TVersionAnswer::Unusable;
        // Empty parts, a trailing point, an exponent or a sign each make the answer Unusable.
        QTest::newRow("an empty part") << "5..3" << "5.12" << TVersionAnswer::Unusable;
        QTest::newRow("a point at the end") << "5." << "5.12" << TVersionAnswer::Unusable;
        QTest::newRow("exponent") << "1e9" << "5.12" << TVersionAnswer::Unusable;
        QTest::newRow("sign") << "-7" << "5.12" << TVersionAnswer::Unusable;
    }

    void versionAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, program);
        QTEST(CompareVersion(answer, program), "expected");
    }
};

QTEST_GUILESS_MAIN(TestServiceRequests)
#include "tst_ServiceRequests.moc"
