/*
 * Checks how NextNumber picks the next document number in a series, and how document creation uses
 * it, once for each back end row. A series starts at its configured first number, or at 1. Once
 * documents exist, it runs one past the highest number stored for that type and series. A number
 * wider than ten digits is refused and nothing is written. On MySQL it also checks the named lock
 * that TNumberLock holds for each table, and checks that desks on separate connections, creating
 * documents at the same time, never get the same number.
 */
#include "CompanyEnvironment.h"
#include "DocumentFixtures.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/MySQLDB.h"
#include "db/Schema.h"
#include "domain/DocumentOperations.h"
#include "domain/Numbering.h"

#include <QThread>
#include <QtTest>

// Document numbers within a series, on both back ends.
class TestNumbering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { AddBackendRows(); }

    void nextNumberOfASeries()
    {
        OPEN_COMPANY_DATABASE(d);
        QCOMPARE(NextNumber(TDocType::Invoice, 0), QStringLiteral("1"));
        // PadDocNumber pads with zeros to ten digits, the widest number a series takes.
        QCOMPARE(PadDocNumber(NextNumber(TDocType::Invoice, 0)), QStringLiteral("0000000001"));

        // Sets series 0's first invoice number through the option and series 2's first receipt
        // number through its numbers row; LoadCompanyOptions must run before NextNumber sees
        // either one.
        SetOptionInteger(QStringLiteral("invoice_number"), 500);
        d.Exec(QStringLiteral("UPDATE numbers SET receipt_number = 40 WHERE numbers = 2"));
        LoadCompanyOptions();
        QCOMPARE(NextNumber(TDocType::Invoice, 0), QStringLiteral("500"));
        QCOMPARE(NextNumber(TDocType::Invoice, 1), QStringLiteral("1"));
        QCOMPARE(NextNumber(TDocType::Receipt, 2), QStringLiteral("40"));
        // Series 3 has no row in numbers.
        QCOMPARE(NextNumber(TDocType::Protocol, 3), QStringLiteral("1"));

        // Once documents exist, the highest stored number plus one wins: 500 and 501 give 502, and
        // series 1's 7 gives 8. Each type keeps its own count, so the proforma 9000 touches
        // neither invoices nor receipts.
        TDocumentFixtures::AddDocument(TDocType::Invoice, 500);
        TDocumentFixtures::AddDocument(TDocType::Invoice, 501);
        TDocumentFixtures::AddDocument(TDocType::Invoice, 7, 0, 1, 1);
        TDocumentFixtures::AddDocument(TDocType::Proforma, 9000);
        QCOMPARE(NextNumber(TDocType::Invoice, 0), QStringLiteral("502"));
        QCOMPARE(NextNumber(TDocType::Invoice, 1), QStringLiteral("8"));
        QCOMPARE(NextNumber(TDocType::Proforma, 0), QStringLiteral("9001"));
        QCOMPARE(NextNumber(TDocType::Receipt, 0), QStringLiteral("1"));

        // 9999999998 + 1 still fits in ten digits.
        TDocumentFixtures::AddDocument(TDocType::Invoice, 9999999998);
        QCOMPARE(NextNumber(TDocType::Invoice, 0), QStringLiteral("9999999999"));
        QVERIFY(!IsNumberTooLong(NextNumber(TDocType::Invoice, 0)));
    }

    void fullSeriesRefusesANewDocument()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 3);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, article, article);
        TDocumentFixtures::AddDocument(TDocType::Invoice, 9999999999);
        // The next number, 10000000000, has eleven digits, so series 0 can take no more invoices.
        QCOMPARE(NextNumber(TDocType::Invoice, 0), QStringLiteral("10000000000"));

        TNewDocument created;
        // Making an invoice from the proforma must fail before anything is written: only the
        // existing invoice remains, there are no rows or store movements, and created keeps ID 0.
        const TOutcome refused = CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &created);
        QVERIFY(!refused);
        QCOMPARE(refused.Message, kMaxNumberMessage);
        // The window tells the user, not the routine.
        QCOMPARE(d.messenger.messages, QStringList());
        QCOMPARE(d.Count(QStringLiteral("invoices")), 1);
        QCOMPARE(d.Count(QStringLiteral("invoice_rows")), 0);
        QCOMPARE(d.Count(QStringLiteral("store")), 0);
        QCOMPARE(created.ID, qint64(0));

        // Another series still has room.
        SysSettings.used_numbers = 1;
        // With used_numbers at 1 the same call goes to series 1, which is empty and so starts at
        // 1; the row's numbers_id confirms which series was used.
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &created));
        QCOMPARE(created.Number, QStringLiteral("1"));
        QCOMPARE(d.Value(QStringLiteral("SELECT numbers_id AS v FROM invoices WHERE id = %1").arg(created.ID)),
                 QStringLiteral("1"));
    }

    void lockNameFitsALongDatabaseName()
    {
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        if (backend != QLatin1String("mysql"))
            QSKIP("a local file takes no lock");
        TTestEnvironment env;
        // The longest name the server takes.
        TRemoteDetails details = TCompanyDatabase::ServerDetails(*MySQLTestServer());
        // Pads a unique name with x to 64 characters, the longest database name MySQL allows, so
        // the lock name built from it must still fit MySQL's 64-character limit on user lock
        // names.
        details.database = UniqueTestDatabaseName(QStringLiteral("vlm_test")).leftJustified(64, u'x');
        const QString lock = NumberLockName(details.database, QStringLiteral("proinvoices"));
        QVERIFY2(lock.size() <= 64, qPrintable(lock));
        // Changing only the last character of the database name, or only the table, must still
        // give a different lock, so the shortened name cannot make two companies or two tables
        // share one.
        QVERIFY(lock != NumberLockName(details.database.chopped(1) + u'y', QStringLiteral("proinvoices")));
        QVERIFY(lock != NumberLockName(details.database, QStringLiteral("invoices")));

        TCompanyDatabase owner; // drops the database at the end
        owner.remote = details;
        TMySQLDB desk(details);
        TMySQLDB other(details);
        // Asks from a second connection whether the lock is taken; COALESCE turns a NULL answer
        // into 0, because IS_USED_LOCK returns NULL for a free lock.
        const auto holds = [&other, &lock](const char *function) {
            other.Query.SetSQL(QStringLiteral("SELECT COALESCE(%1(:name), 0) AS v").arg(QLatin1String(function)));
            other.Query.SetParam(QStringLiteral("name"), lock);
            other.Query.Open();
            const qint64 value = other.Query.FieldAsInteger(QStringLiteral("v"));
            other.Query.Close();
            return value != 0;
        };
        try {
            CreateRemoteCompanyDatabase(details);
            desk.Open();
            other.Open();
            {
                // The lock is expected to be held while held is in scope and free once it is
                // destroyed.
                TNumberLock held(desk, TDocType::Proforma);
                QVERIFY(holds("IS_USED_LOCK"));
            }
            QVERIFY(holds("IS_FREE_LOCK"));
        } catch (const EVelError &e) {
            QFAIL(qPrintable(e.Message()));
        }
    }

    void twoDesksNeverShareANumber()
    {
        OPEN_COMPANY_DATABASE(d);
        if (DB->IsSQLite())
            QSKIP("one desk at a time on a local file");
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 3);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, article, article);

        constexpr int kDesks = 3;
        constexpr int kEach = 12;
        // Errors from the workers are gathered under errorsLock and checked on the main thread
        // after every desk has been joined.
        QStringList errors;
        QMutex errorsLock;
        QList<QThread *> desks;
        for (int i = 0; i < kDesks; ++i) {
            // Each thread opens its own TMySQLDB on the same remote database and makes 12 invoices
            // from the one proforma; a refusal is thrown as an error so that it lands in errors.
            desks.append(QThread::create([&] {
                try {
                    TMySQLDB desk(d.remote);
                    desk.Open();
                    for (int n = 0; n < kEach; ++n) {
                        if (!CreateDocumentFrom(desk, TDocType::Proforma, proforma, kMakeInvoice))
                            throw EDatabaseError(QStringLiteral("refused"));
                    }
                } catch (const EVelError &e) {
                    QMutexLocker locker(&errorsLock);
                    errors.append(e.Message());
                }
            }));
        }
        for (QThread *desk : desks)
            desk->start();
        for (QThread *desk : desks) {
            desk->wait();
            delete desk;
        }
        QCOMPARE(errors, QStringList());
        QCOMPARE(d.Count(QStringLiteral("invoices")), kDesks * kEach);
        // 36 invoices with 36 distinct numbers means no two desks shared a number, and a highest
        // number of 36 means the series ran from 1 without gaps.
        QCOMPARE(d.Count(QStringLiteral("(SELECT DISTINCT doc_number FROM invoices) AS numbers")), kDesks * kEach);
        QCOMPARE(d.Value(QStringLiteral("SELECT MAX(doc_number) AS v FROM invoices")), QString::number(kDesks * kEach));
        QCOMPARE(d.Count(QStringLiteral("invoice_rows")), 3 * kDesks * kEach);
        // The expected stock falls by 8 for each invoice made from the proforma's three rows.
        QCOMPARE(d.Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)),
                 -8.0 * kDesks * kEach);
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_Numbering.moc"
