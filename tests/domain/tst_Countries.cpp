/*
 * Tests the rules for choosing a country code and naming it. The typed country is trimmed and
 * upper-cased. Without one, the VAT number's leading letters are used, with EL read as GR and XI
 * as GB. Digits alone or unknown letters give BG. CountryName gives Bulgarian names for codes in
 * either case.
 */
#include "domain/Countries.h"

#include <QTest>

// A client's country: kept as typed, else read from the VAT number, else Bulgaria.
class TestCountries : public QObject
{
    Q_OBJECT

private slots:
    void countryOfClient_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing known") << "" << "" << "BG";
        QTest::newRow("bare Bulgarian number") << "" << "131313139" << "BG";
        QTest::newRow("Austrian prefix") << "" << "ATU12345678" << "AT";
        // A country made only of blanks counts as none.
        QTest::newRow("prefix in small letters, with blanks") << " " << " de 123 456 789" << "DE";
        QTest::newRow("Greece writes EL") << "" << "EL094259216" << "GR";
        QTest::newRow("Northern Ireland writes XI") << "" << "XI123456789" << "GB";
        QTest::newRow("letters that name no country") << "" << "QQ123" << "BG";
        QTest::newRow("the kept country wins") << "us" << "ATU12345678" << "US";
    }

    void countryOfClient()
    {
        QFETCH(QString, country);
        QFETCH(QString, vat);
        // QTEST compares against the expected column without a separate fetch.
        QTEST(CountryOrDefault(country, vat), "expected");
    }

    void names()
    {
        QCOMPARE(CountryName(QStringLiteral("AT")), QStringLiteral("Австрия"));
        QCOMPARE(CountryName(QStringLiteral("de")), QStringLiteral("Германия"));
        QCOMPARE(CountryName(QStringLiteral("BG")), QStringLiteral("България"));
        // EL, which appears only in VAT numbers, has no name.
        QVERIFY(CountryName(QStringLiteral("EL")).isEmpty());
        QVERIFY(IsCountryCode(QStringLiteral("US")));
        QVERIFY(!IsCountryCode(QStringLiteral("XX")));
    }
};

QTEST_GUILESS_MAIN(TestCountries)
#include "tst_Countries.moc"
