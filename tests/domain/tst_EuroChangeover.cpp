/*
 * Exercises ChangeOverToEuro on a small leva company, once for each back end that
 * initTestCase_data adds. Each test opens a fresh company, fills it through AddCompany and takes
 * Dump snapshots before and after the changeover. Money covers the tables that get converted and
 * Documents the tables that must stay as they were. The tests check the converted figures, the
 * currency switch in options and in AmountCurrency, and the backup the run leaves behind. They
 * also check that a refused or failed run leaves every table, the currency and the folder
 * unchanged. Now supplies the fixed time that backup names are built from.
 */
#include "CompanyEnvironment.h"
#include "DocumentFixtures.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "db/CompanyProfile.h"
#include "domain/Currency.h"
#include "domain/EuroChangeover.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDir>
#include <QtTest>

// A leva company's changeover to the euro, on both back ends.
class TestEuroChangeover : public QObject
{
    Q_OBJECT

    static const QDateTime &Now()
    {
        // The fixed time makes the backup name predictable: two tests spell out the suffix it
        // yields, and later runs shift it by seconds to get a name of their own.
        static const QDateTime now(QDate(2026, 12, 13), QTime(15, 30, 0));
        return now;
    }

    // A small company: two articles, a delivery, a sale with its gain, and a leva invoice.
    static void AddCompany()
    {
        // Article 1's price of 10 leva becomes 5.11 euro (10 / 1.95583 = 5.1129), and its
        // price_base of 1.95583 becomes exactly 1.0.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, service, "
                                              "price, price_base, price_agg, price_retail, current_quantity) VALUES "
                                              "('A1', 'Лампа', 70, 0, 0, 10, 1.95583, 2.675, 5.15, 7)"));
        // Article 2 carries a zero price_base and a NULL price_agg, so the conversion must give
        // zero and keep the NULL.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, service, "
                                              "price, price_base, price_agg, price_retail, current_quantity) VALUES "
                                              "('A2', 'Стол', 70, 0, 0, 0.5, 0, NULL, 0.26, 0)"));
        // Store row 1 is the delivery; row 2 is the sale of 3 pieces, whose price_base of 6
        // becomes 3.07 (6 / 1.95583 = 3.0678).
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, "
                                              "doc_type, doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                              "(1, 1, 10, '2025-03-01 10:00:00', 0, 0, 0, 0, 2.675, 0, 0, 0)"));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, "
                                              "doc_type, doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                              "(1, 0, -3, '2025-03-02 10:00:00', 1, 0, 1, 6, 10, 12, 50, 0)"));
        // The invoice and its row sit in the tables that Documents dumps, so the tests can show
        // that documents stay in leva.
        const qint64 invoice = TDocumentFixtures::AddDocument(TDocType::Invoice, 1);
        TDocumentFixtures::AddRow(TDocType::Invoice, invoice, 0, 1, QStringLiteral("Лампа"), 3, 10, 50);
    }

    // Every row of the tables, every column as the database gives it ("" for NULL).
    static QStringList Dump(const QStringList &tables)
    {
        QStringList dump;
        for (const QString &table : tables) {
            QSqlQuery q(DB->Database());
            // Row tables sort by document and row position, and the others by id. A fixed order
            // lets two dumps taken at different moments compare equal line by line.
            const QString order = table.endsWith(QLatin1String("_rows")) ? QStringLiteral("doc_id, row_index") : QStringLiteral("id");
            // A failing query stops the whole run with the table's name, instead of giving a
            // shorter dump that could still compare equal.
            if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order)))
                qFatal("%s", qPrintable(table));
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                // Each row becomes "table:value|value|…", so one QStringList comparison covers
                // every value of every listed table.
                dump << table + QLatin1Char(':') + row.join(QLatin1Char('|'));
            }
        }
        return dump;
    }

    static QStringList Documents()
    {
        // These are the document tables, which the changeover must leave as they are.
        return Dump({"invoices", "invoice_rows", "proinvoices", "receipts", "protocols"});
    }

    // These are the tables the changeover converts.
    static QStringList Money() { return Dump({"articles", "store"}); }

    static QString Sql(const QString &backend, const QString &sqlite, const QString &mysql)
    {
        // Picks the statement by back-end name: the first text for "sqlite", the second for any
        // other back end.
        return backend == QLatin1String("sqlite") ? sqlite : mysql;
    }

private slots:
    // Every test runs once for each row that AddBackendRows adds.
    void initTestCase_data() { AddBackendRows(); }

    void convertsPricesAndLedgerOnce()
    {
        OPEN_COMPANY_DATABASE(d);
        AddCompany();
        const QStringList documents = Documents();
        QCOMPARE(AmountCurrency(), TCurrency::BGN);

        // done receives the run's counts and its backup path.
        TEuroChangeover done;
        const TOutcome outcome = ChangeOverToEuro(*DB, &done, Now());
        QVERIFY2(outcome, qPrintable(outcome.Message));
        // The counts match the two articles and two store rows that AddCompany inserts.
        QCOMPARE(done.Articles, 2);
        QCOMPARE(done.Movements, 2);

        // 2.675 leva is 1.3677 euro; 12 leva of gain 6.1355; 0.5 leva 0.2556; NULL stays NULL.
        auto price = [](const QString &column, qint64 id, const QString &table = QStringLiteral("articles")) {
            return TCompanyDatabase::Float(QStringLiteral("SELECT %1 AS v FROM %2 WHERE id = %3").arg(column, table).arg(id));
        };
        QCOMPARE(price("price", 1), 5.11);
        QCOMPARE(price("price_base", 1), 1.0);
        QCOMPARE(price("price_agg", 1), 1.37);
        // price_retail comes back unchanged on both articles: 5.15 and 0.26.
        QCOMPARE(price("price_retail", 1), 5.15);
        QCOMPARE(price("price", 2), 0.26);
        QCOMPARE(price("price_retail", 2), 0.26);
        QCOMPARE(d.Count(QStringLiteral("articles WHERE id = 2 AND price_agg IS NULL")), 1);
        QCOMPARE(price("price", 1, "store"), 1.37);
        QCOMPARE(price("price_base", 2, "store"), 3.07);
        QCOMPARE(price("price", 2, "store"), 5.11);
        QCOMPARE(price("gain", 2, "store"), 6.14);
        // discount, quantity and current_quantity keep their values; only amounts change.
        QCOMPARE(price("discount", 2, "store"), 50.0);
        QCOMPARE(price("quantity", 2, "store"), -3.0);
        QCOMPARE(price("current_quantity", 1), 7.0);

        // The documents must match, row for row, the dump taken before the run.
        QCOMPARE(Documents(), documents);
        QCOMPARE(d.Value(QStringLiteral("SELECT currency AS v FROM options")), QStringLiteral("EUR"));
        QCOMPARE(AmountCurrency(), TCurrency::EUR);
        QVERIFY(QFileInfo(done.BackupPath).isFile());
        // The backup name carries the time from Now() in the form the changeover builds.
        QVERIFY2(done.BackupPath.contains(QStringLiteral("_преди_евро_2026.12.13_15.30.00")), qPrintable(done.BackupPath));

        const QStringList euro = Money();
        // This run is a minute later, so no name it builds can match the first run's backup, and
        // the refusal can only come from the company already working in euro.
        const TOutcome again = ChangeOverToEuro(*DB, nullptr, Now().addSecs(60));
        QVERIFY(!again);
        QVERIFY2(again.Message.contains(QStringLiteral("вече работи в евро")), qPrintable(again.Message));
        // The refused run converts nothing a second time.
        QCOMPARE(Money(), euro);
    }

    // The copy holds the leva company as it was: a file that opens as a company file, or on a
    // server a script that puts the leva prices back.
    void theBackupGivesTheLevaCompanyBack()
    {
        OPEN_COMPANY_DATABASE(d);
        AddCompany();
        const QStringList leva = Money();
        TEuroChangeover done;
        QVERIFY(ChangeOverToEuro(*DB, &done, Now()));
        QVERIFY(Money() != leva);

        // On SQLite the copy is a company file placed next to the original, and it is read back on
        // its own connection.
        if (backend == QLatin1String("sqlite")) {
            QVERIFY(done.BackupPath.endsWith(QStringLiteral(".vlm")));
            QCOMPARE(QFileInfo(done.BackupPath).absolutePath(), QFileInfo(d.path).absolutePath());
            {
                // The connection and query live in an inner scope, so both are destroyed before
                // removeDatabase, as Qt requires for a connection being removed.
                QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup"));
                copy.setDatabaseName(done.BackupPath);
                QVERIFY(copy.open());
                QSqlQuery q(copy);
                QVERIFY(q.exec(QStringLiteral("SELECT price, price_base FROM articles WHERE id = 1")));
                QVERIFY(q.next());
                QCOMPARE(q.value(0).toDouble(), 10.0);
                QCOMPARE(q.value(1).toDouble(), 1.95583);
                QVERIFY(q.exec(QStringLiteral("SELECT currency FROM options")));
                QVERIFY(q.next());
                QCOMPARE(q.value(0).toString(), QStringLiteral("BGN"));
                QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM invoice_rows")));
                QVERIFY(q.next());
                // The copy also holds the invoice row.
                QCOMPARE(q.value(0).toInt(), 1);
            }
            QSqlDatabase::removeDatabase(QStringLiteral("backup"));
        } else {
            // On a server the copy is an SQL script in DataDir.
            QVERIFY(done.BackupPath.startsWith(DataDir));
            QFile script(done.BackupPath);
            QVERIFY(script.open(QIODevice::ReadOnly));
            const QStringList statements = SplitSqlScript(QString::fromUtf8(script.readAll()));
            // Five statements, in line with the two articles, the two store rows and the options
            // currency.
            QCOMPARE(statements.size(), 2 + 2 + 1);
            for (const QString &statement : statements)
                DB->ExecuteSQL(statement);
            QCOMPARE(Money(), leva);
            QCOMPARE(d.Value(QStringLiteral("SELECT currency AS v FROM options")), QStringLiteral("BGN"));
        }
    }

    void aFailedCopyChangesNothing()
    {
        OPEN_COMPANY_DATABASE(d);
        AddCompany();
        const QStringList leva = Money();
        // The copy's name is taken already: the copy cannot be made.
        const QString taken = backend == QLatin1String("sqlite")
                                  ? QFileInfo(d.path).absolutePath() + QLatin1Char('/') + QFileInfo(d.path).completeBaseName()
                                        + QStringLiteral("_преди_евро_2026.12.13_15.30.00.vlm")
                                  : DataDir + DB->Database().databaseName() + QStringLiteral("_преди_евро_2026.12.13_15.30.00.sql");
        // A directory at the exact path the copy would take makes writing the copy fail; the
        // suffix matches the one Now() yields.
        QVERIFY(QDir().mkpath(taken));
        const TOutcome outcome = ChangeOverToEuro(*DB, nullptr, Now());
        QVERIFY(!outcome);
        // The message must name the backup copy and say that nothing was changed; the checks that
        // follow confirm it.
        QVERIFY2(outcome.Message.contains(QStringLiteral("резервно копие")), qPrintable(outcome.Message));
        QVERIFY2(outcome.Message.contains(QStringLiteral("Нищо не е променено")), qPrintable(outcome.Message));
        QCOMPARE(Money(), leva);
        QCOMPARE(d.Value(QStringLiteral("SELECT currency AS v FROM options")), QStringLiteral("BGN"));
        QCOMPARE(AmountCurrency(), TCurrency::BGN);
    }

    // The store refuses its update half-way: the articles already converted go back too.
    void aFailureHalfWayLeavesEverythingAsBefore()
    {
        OPEN_COMPANY_DATABASE(d);
        AddCompany();
        // The trigger refuses only the update of store row 2, so the run fails while the store is
        // being updated.
        d.Exec(Sql(backend,
                   QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON store WHEN NEW.id = 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'движението е заключено'); END"),
                   QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON store FOR EACH ROW "
                                  "BEGIN IF NEW.id = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'locked'; "
                                  "END IF; END")));
        const QStringList leva = Money();
        const QStringList documents = Documents();
        // The database error comes out as an exception rather than a failed TOutcome, and still
        // every table and the currency stay in leva.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ChangeOverToEuro(*DB, nullptr, Now()));
        QCOMPARE(Money(), leva);
        QCOMPARE(Documents(), documents);
        QCOMPARE(d.Value(QStringLiteral("SELECT currency AS v FROM options")), QStringLiteral("BGN"));
        QCOMPARE(AmountCurrency(), TCurrency::BGN);

        d.Exec(QStringLiteral("DROP TRIGGER refuse_store"));
        // One second later gives the retry its own backup name, since a taken name stops the
        // changeover. With the trigger gone the run completes, and row 2's gain of 12 becomes
        // 6.14.
        QVERIFY(ChangeOverToEuro(*DB, nullptr, Now().addSecs(1)));
        QCOMPARE(d.Float(QStringLiteral("SELECT gain AS v FROM store WHERE id = 2")), 6.14);
    }

    void aEuroCompanyIsRefused()
    {
        // Unlike the other tests, this one builds its own environment so it can set the currency
        // to EUR before opening.
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        TCompanyEnvironment d;
        d.currency = QStringLiteral("EUR");
        QVERIFY2(d.Open(backend), qPrintable(d.error));
        d.AddArticle(QStringLiteral("Лампа"), 6);
        const TOutcome outcome = ChangeOverToEuro(*DB, nullptr, Now());
        QVERIFY(!outcome);
        // The refused run leaves the price at 6 and writes no backup file where a copy would go.
        QCOMPARE(d.Float(QStringLiteral("SELECT price_base AS v FROM articles")), 6.0);
        const QString folder = backend == QLatin1String("sqlite") ? QFileInfo(d.path).absolutePath() : DataDir;
        QVERIFY(QDir(folder).entryList({QStringLiteral("*преди_евро*")}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEuroChangeover)
#include "tst_EuroChangeover.moc"
