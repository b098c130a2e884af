/*
 * Exercises payment documents on a real company database, once for each backend row: local file
 * and server. It covers saving, reading back and updating. Previous and next search across both
 * types. The list is filtered, searched and sorted, its default period checked, and cloning
 * tested. Each test gets a fresh environment from init that cleanup releases. Documents come from
 * the shared fixture and are saved through the store; the checks then read rows back by SQL,
 * through the store or through the list.
 */
#include "CompanyDatabase.h"
#include "PaymentFixtures.h"
#include "TestEnvironment.h"

#include "domain/DocumentOperations.h"
#include "domain/Formats.h"
#include "payments/PaymentDocsList.h"
#include "payments/PaymentDocumentStore.h"

#include <QtTest>

// Payment documents stored, read, navigated, listed and cloned on a real company database, local
// file and server.
class TestPaymentStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

    // Takes the document by value so a caller can pass a temporary fixture; returns the row id the
    // store gives.
    static qint64 Save(TDB &db, TPaymentDocumentObject d)
    {
        return TPaymentDocumentStore(db).Save(d);
    }

    // Reduces a loaded list to its payee names in list order, so a sort or filter can be compared
    // at once.
    static QStringList Payees(const QList<TPaymentDocumentLiteObject> &documents)
    {
        QStringList names;
        for (const auto &d : documents)
            names << d.ClientName;
        return names;
    }

private slots:
    // Adds one global row per backend, so every test here runs for each of them.
    void initTestCase_data() { AddBackendRows(); }
    void init()
    {
        // A new environment per test keeps one test's rows from reaching the next.
        env = std::make_unique<TTestEnvironment>();
        SetDecimalSeparator(QLatin1Char('.'));
    }
    void cleanup() { env.reset(); }

    // A note writes only its own columns, whatever the record carries; an order keeps them all.
    void aNoteLeavesTheOrderColumnsEmpty()
    {
        OPEN_BACKEND(company);
        const qint64 note = Save(db, FilledDocument(TPaymentType::Note));
        const qint64 order = Save(db, FilledDocument(TPaymentType::Order));
        // Ids grow with each save; the order saved second has the larger id.
        QVERIFY(note > 0 && order > note);
        // These are the columns only an order writes: each must be null for the note and set for
        // the order.
        for (const char *column : {"date_from", "date_to", "date_start", "client_eik", "client_payment",
                                   "company_iban", "company_payment", "notes", "client_foreigner",
                                   "company_foreigner", "bank_tax", "payment_system"}) {
            TQuery q(db);
            q.Open(QStringLiteral("SELECT %1 FROM payment_documents WHERE id = %2").arg(QLatin1String(column)).arg(note));
            QVERIFY2(!q.FieldHasValue(QLatin1String(column)), column);
            q.Open(QStringLiteral("SELECT %1 FROM payment_documents WHERE id = %2").arg(QLatin1String(column)).arg(order));
            QVERIFY2(q.FieldHasValue(QLatin1String(column)), column);
        }
        TPaymentDocumentObject read;
        QVERIFY(TPaymentDocumentStore(db).Load(TPaymentType::Order, order, read));
        // The fixture plus the new id must match what is read back, field for field.
        TPaymentDocumentObject expected = FilledDocument(TPaymentType::Order);
        expected.ID = order;
        QVERIFY(SamePaymentDocument(read, expected));
        // The stored sum is read back with two decimals.
        QCOMPARE(read.DocumentSum, QStringLiteral("1234.50"));
        // The id and the type together name a document.
        QVERIFY(!TPaymentDocumentStore(db).Load(TPaymentType::Note, order, read));
    }

    void datesAndAmountAsStored_data()
    {
        QTest::addColumn<QString>("dateSend");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("storedSend");
        QTest::addColumn<QString>("readFrom");
        QTest::addColumn<QString>("readSum");
        const QString today = FormatDate(QDate::currentDate());
        // An empty submission date is stored as today, and an empty period start stays empty. An
        // amount of "5" reads back as "5.00".
        QTest::newRow("empty submission date is today") << QString() << QString() << QStringLiteral("5")
                                                       << today << QString() << QStringLiteral("5.00");
        // One-digit days and months come back padded, and 0.125 comes back rounded to two decimals
        // as 0.13.
        QTest::newRow("one-digit day and month") << QStringLiteral("1.2.2025") << QStringLiteral("3.1.2025")
                                                 << QStringLiteral("0.125") << QStringLiteral("01.02.2025")
                                                 << QStringLiteral("03.01.2025") << QStringLiteral("0.13");
    }

    void datesAndAmountAsStored()
    {
        QFETCH(QString, dateSend);
        QFETCH(QString, dateFrom);
        QFETCH(QString, sum);
        QFETCH(QString, storedSend);
        QFETCH(QString, readFrom);
        QFETCH(QString, readSum);
        OPEN_BACKEND(company);
        TPaymentDocumentObject d = FilledDocument(TPaymentType::Order, QStringLiteral("А"), sum);
        d.DateSend = dateSend;
        d.DateFrom = dateFrom;
        const qint64 id = Save(db, d);
        TPaymentDocumentObject read;
        QVERIFY(TPaymentDocumentStore(db).Load(TPaymentType::Order, id, read));
        QCOMPARE(read.DateSend, storedSend);
        QCOMPARE(read.DateFrom, readFrom);
        QCOMPARE(read.DocumentSum, readSum);
        // An update changes the row in place.
        read.Reason = QStringLiteral("Друго основание");
        // Saving a loaded document returns its own id, and the count below shows no second row.
        QCOMPARE(Save(db, read), id);
        TQuery count(db);
        count.Open(QStringLiteral("SELECT COUNT(*) AS n FROM payment_documents"));
        QCOMPARE(count.FieldAsInteger(QStringLiteral("n")), 1);
    }

    // Previous and next look across both types and bring each document's own type.
    void navigationAcrossBothTypes()
    {
        OPEN_BACKEND(company);
        TPaymentDocumentStore store(db);
        // On an empty table even id 0 has nothing after it.
        QVERIFY(!store.HasAfter(0));
        QVERIFY(!store.Neighbour(0, false).has_value());
        const qint64 note = Save(db, FilledDocument(TPaymentType::Note));
        // Once a row exists, the row is found after id 0, the id of a new document.
        QVERIFY(store.HasAfter(0));
        // A single document has neither a previous nor a next document.
        QVERIFY(!store.HasBefore(note) && !store.HasAfter(note));
        const qint64 order = Save(db, FilledDocument(TPaymentType::Order));
        const qint64 last = Save(db, FilledDocument(TPaymentType::Note));

        auto next = store.Neighbour(note, true);
        QVERIFY(next.has_value());
        QCOMPARE(next->ID, order);
        QCOMPARE(next->Type, TPaymentType::Order);
        QCOMPARE(store.Neighbour(order, false)->ID, note);
        // Going back from id 0 reaches the last saved document, whatever its type.
        QCOMPARE(store.Neighbour(0, false)->ID, last);
        QVERIFY(!store.Neighbour(last, true).has_value());
        store.Delete(order);
        // After the order is deleted, next from the first note skips straight to the last one.
        QCOMPARE(store.Neighbour(note, true)->ID, last);
    }

    void listSearchAndOrder_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("sortField");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("payees");
        // The first three payees share the amount 100, so id breaks the tie. Descending gives
        // Вера, Борис, Антон, then Галя with 99.99 last.
        QTest::newRow("by amount descending, ties by id descending")
            << QString() << 4 << true << QStringList{"Вера", "Борис", "Антон", "Галя"};
        QTest::newRow("by amount ascending, ties by id ascending")
            << QString() << 4 << false << QStringList{"Галя", "Антон", "Борис", "Вера"};
        QTest::newRow("by payee, any case") << QString() << 1 << false << QStringList{"Антон", "Борис", "Вера", "Галя"};
        QTest::newRow("part of the name") << QStringLiteral("ори") << 0 << true << QStringList{"Борис"};
        // A lower-case part of an IBAN still finds the document, so the IBAN search ignores case.
        QTest::newRow("part of the IBAN") << QStringLiteral("ubbs8002") << 0 << true << QStringList{"Галя"};
        // Type code 5 sorts notes (Антон, Вера) before orders (Борис, Галя), each by id.
        QTest::newRow("by type then id") << QString() << 5 << false << QStringList{"Антон", "Вера", "Борис", "Галя"};
    }

    void listSearchAndOrder()
    {
        QFETCH(QString, search);
        QFETCH(int, sortField);
        QFETCH(bool, descending);
        QFETCH(QStringList, payees);
        // The bank column looks the bank up in the program's database.
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        TCompanyDatabase company;
        QVERIFY2(company.Install(backend), qPrintable(company.error));
        TDB &db = *DB;
        Save(db, FilledDocument(TPaymentType::Note, QStringLiteral("Антон"), QStringLiteral("100")));
        Save(db, FilledDocument(TPaymentType::Order, QStringLiteral("Борис"), QStringLiteral("100")));
        Save(db, FilledDocument(TPaymentType::Note, QStringLiteral("Вера"), QStringLiteral("100")));
        TPaymentDocumentObject other = FilledDocument(TPaymentType::Order, QStringLiteral("галя"), QStringLiteral("99.99"));
        // This payee's IBAN points to a different bank than the fixture's Bank field names.
        other.ClientIBAN = kUbbIban;
        other.ClientName = QStringLiteral("Галя");
        Save(db, other);
        TPaymentDocsFilter filter;
        filter.Search = search;
        filter.SortField = sortField;
        filter.Descending = descending;
        const auto documents = TPaymentDocsList(db).Load(filter);
        QCOMPARE(Payees(documents), payees);
        if (search.isEmpty()) {
            const auto galya = std::find_if(documents.begin(), documents.end(),
                                            [](const auto &d) { return d.ClientName == QStringLiteral("Галя"); });
            QVERIFY(galya != documents.end());
            // The bank cell shows the bank of the payee's IBAN, not the fixture's Bank field. The
            // other cells are the date, payee, currency, sum and type name.
            QCOMPARE(TPaymentDocsList::Cells(*galya),
                     (QStringList{"25.12.2024", "Галя", "Обединена българска банка АД", "EUR", "99.99",
                                  "Платежно нареждане"}));
        }
    }

    // The period takes in its last day whole, and the default period follows the last document.
    void periodAndDefaultPeriod()
    {
        OPEN_BACKEND(company);
        TPaymentDocsList list(db);
        // A fixed today keeps the expected period dates stable.
        const QDate today(2026, 4, 10);
        // With no documents, the period runs from 1 January of today's year to today.
        TDefaultPeriod empty = list.DefaultPeriod(today);
        QCOMPARE(empty.From(), QStringLiteral("01.01.2026"));
        QCOMPARE(empty.LastDate, QStringLiteral("10.04.2026"));

        TPaymentDocumentObject d = FilledDocument(TPaymentType::Note, QStringLiteral("Март"));
        d.DateSend = QStringLiteral("15.03.2025");
        Save(db, d);
        d.ClientName = QStringLiteral("Февруари");
        d.DateSend = QStringLiteral("28.02.2025");
        Save(db, d);
        // A time of day stored by another program does not drop the last day.
        db.ExecuteSQL(QStringLiteral("UPDATE payment_documents SET date_send = '2025-03-15 14:30:00' "
                                     "WHERE client_name = 'Март'"));
        // With documents, the period starts on 1 January of the last document's year and ends on
        // that document's date.
        const TDefaultPeriod period = list.DefaultPeriod(today);
        QCOMPARE(period.From(), QStringLiteral("01.01.2025"));
        QCOMPARE(period.LastDate, QStringLiteral("15.03.2025"));
        TPaymentDocsFilter filter;
        filter.DateFrom = QStringLiteral("01.03.2025");
        filter.DateTo = QStringLiteral("15.03.2025");
        // The row stored with a time of 14:30 on 15.03 is still inside a period ending on 15.03.
        QCOMPARE(Payees(list.Load(filter)), QStringList{"Март"});
        filter.DateFrom.clear();
        filter.DateTo = QStringLiteral("14.03.2025");
        // With no start date, an end of 14.03 keeps only the February document.
        QCOMPARE(Payees(list.Load(filter)), QStringList{"Февруари"});
    }

    // A clone is dated today; an order's clone has no period and no execution date.
    void cloneDates_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("note") << 0;
        QTest::newRow("order") << 1;
    }

    void cloneDates()
    {
        QFETCH(int, type);
        OPEN_BACKEND(company);
        TPaymentDocumentObject d = FilledDocument(PaymentTypeFromCode(type));
        // The source is dated a month back so that a clone dated today is distinguishable from it.
        d.DateSend = FormatDate(QDate::currentDate().addMonths(-1));
        const qint64 id = Save(db, d);
        TPaymentDocumentLiteObject source;
        source.ID = id;
        // The clone needs only the source's id and type code.
        source.DocumentType = type;
        qint64 cloneId = 0;
        QVERIFY(ClonePaymentDocument(db, source, &cloneId));
        TPaymentDocumentObject clone;
        QVERIFY(TPaymentDocumentStore(db).Load(PaymentTypeFromCode(type), cloneId, clone));
        QCOMPARE(clone.DateSend, FormatDate(QDate::currentDate()));
        QCOMPARE(clone.DateFrom, QString());
        QCOMPARE(clone.DateTo, QString());
        QCOMPARE(clone.DateStart, QString());
        QCOMPARE(clone.ClientName, d.ClientName);
        QCOMPARE(clone.DocumentSum, d.DocumentSum);
        // Only an order stores a company IBAN, so a note's clone has none.
        QCOMPARE(clone.CompanyIBAN, type == 1 ? kUbbIban : QString());
        // The list's default period now reaches today, so the clone is listed.
        TPaymentDocsList list(db);
        const TDefaultPeriod period = list.DefaultPeriod(QDate::currentDate());
        TPaymentDocsFilter filter;
        filter.DateFrom = period.From();
        filter.DateTo = period.LastDate;
        // The clone is the first row of the list for the default period.
        QCOMPARE(list.Load(filter).first().ID, cloneId);
    }
};

QTEST_GUILESS_MAIN(TestPaymentStore)
#include "tst_PaymentStore.moc"
