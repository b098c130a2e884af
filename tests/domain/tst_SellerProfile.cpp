/*
 * Checks SellerProfileWarning, which returns a warning text for an invoice whose seller profile
 * lacks a name or an address. The warning is given once per run, until ResetSellerProfileWarning
 * clears the flag. That flag is shared state, so init resets it before each test, and the last
 * test checks that only one caller claims it among many threads.
 */
#include "db/CompanyProfile.h"
#include "domain/DocumentTypes.h"
#include "domain/SellerProfile.h"

#include <QThread>
#include <QtTest>

#include <atomic>

// When an invoice may go out without the seller's name or address, and how often the user hears of it.
class TestSellerProfile : public QObject
{
    Q_OBJECT

    static TCompanyProfile Profile(const QString &name, const QString &address)
    {
        // Place and face are always filled, so only name and address decide whether the profile is
        // complete.
        TCompanyProfile p;
        p.name = name;
        p.address = address;
        p.company_place = QStringLiteral("София");
        p.face = QStringLiteral("Мария Георгиева");
        return p;
    }

private slots:
    void init() { ResetSellerProfileWarning(); }

    void warningForVatDocuments_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("missing"); // empty: no warning
        // Only invoices warn; proformas, goods receipts and protocols never do, even with both
        // fields empty.
        QTest::newRow("complete invoice") << TDocType::Invoice << "Алфа ООД" << "ул. Шипка 1" << "";
        QTest::newRow("invoice without name") << TDocType::Invoice << "" << "ул. Шипка 1" << "име на фирмата";
        // A name made only of spaces counts as missing, while the address is checked without
        // trimming.
        QTest::newRow("blank name") << TDocType::Invoice << "   " << "ул. Шипка 1" << "име на фирмата";
        QTest::newRow("invoice without address") << TDocType::Invoice << "Алфа ООД" << "" << "адрес";
        // When both are missing, the warning lists the name first and then the address, separated
        // by a comma.
        QTest::newRow("neither") << TDocType::Invoice << "" << "" << "име на фирмата, адрес";
        QTest::newRow("proforma") << TDocType::Proforma << "" << "" << "";
        QTest::newRow("goods receipt") << TDocType::Receipt << "" << "" << "";
        QTest::newRow("protocol") << TDocType::Protocol << "" << "" << "";
    }

    void warningForVatDocuments()
    {
        QFETCH(TDocType, type);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, missing);
        const TCompanyProfile profile = Profile(name, address);
        QCOMPARE(IsSellerProfileComplete(profile), !name.trimmed().isEmpty() && !address.isEmpty());
        const auto warning = SellerProfileWarning(type, profile);
        QCOMPARE(warning.has_value(), !missing.isEmpty());
        if (warning) {
            QVERIFY2(warning->contains(QStringLiteral("(липсва: %1)").arg(missing)), qPrintable(*warning));
            // It says where the data is filled in.
            QVERIFY(warning->contains(QStringLiteral("\"Настройки\" > \"Общи настройки\"")));
        }
    }

    void warnsOncePerRun()
    {
        const TCompanyProfile incomplete = Profile(QString(), QStringLiteral("ул. Шипка 1"));
        // Documents that need no warning do not use it up.
        QVERIFY(!SellerProfileWarning(TDocType::Invoice, Profile(QStringLiteral("Алфа ООД"), QStringLiteral("ул. Шипка 1"))));
        QVERIFY(!SellerProfileWarning(TDocType::Proforma, incomplete));
        QVERIFY(SellerProfileWarning(TDocType::Invoice, incomplete));
        // After the first warning, later incomplete invoices stay silent until the reset, even
        // with a different profile.
        QVERIFY(!SellerProfileWarning(TDocType::Invoice, incomplete));
        QVERIFY(!SellerProfileWarning(TDocType::Invoice, Profile(QString(), QString())));
        ResetSellerProfileWarning();
        QVERIFY(SellerProfileWarning(TDocType::Invoice, incomplete));
    }

    // Prints for the mail run on workers; two at once still warn once.
    void oneWarningAmongThreads()
    {
        const TCompanyProfile incomplete = Profile(QString(), QString());
        std::atomic<int> warnings = 0;
        QList<QThread *> threads;
        for (int i = 0; i < 8; ++i)
            threads.append(QThread::create([&] {
                for (int j = 0; j < 100; ++j)
                    if (SellerProfileWarning(TDocType::Invoice, incomplete))
                        ++warnings;
            }));
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            // Waits up to 10 seconds for each thread before deleting it.
            QVERIFY(t->wait(10000));
            delete t;
        }
        QCOMPARE(warnings.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSellerProfile)
#include "tst_SellerProfile.moc"
