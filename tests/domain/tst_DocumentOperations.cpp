/*
 * Exercises the document routines (CreateDocumentFrom, ToggleAnnul, DeleteDocument, SetPaid,
 * RemoveStoreMovements, CopyDocumentRows, ClonePaymentDocument and DeletePaymentDocument) against
 * a company database, once for each back-end row that initTestCase_data adds. Every test opens its
 * database with OPEN_COMPANY_DATABASE, seeds articles, headers and rows through TCompanyDatabase
 * and TDocumentFixtures, calls one routine, then reads the header, row and store tables back with
 * plain SQL. The helpers that use the global DB->Query directly close it before returning, since
 * every helper and test shares that one query. Global state such as SysSettings, the amount
 * currency and the installed messenger is set inside the tests that need it.
 */
#include "CompanyEnvironment.h"
#include "DocumentFixtures.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/StoreLedger.h"

#include <QtTest>

#include <optional>

// Conversions, clones, deletes, annulment and paid state of stored documents, on both back ends.
class TestDocumentOperations : public QObject
{
    Q_OBJECT

    static QString Today() { return DbDateText(QDate::currentDate()); }

    // Current stock of an article as kept in articles.current_quantity, the figure that must
    // follow every movement written or removed; tests compare it as a double such as -5.0.
    static double Stock(qint64 article)
    {
        // Every query passed to TCompanyDatabase's Float, Value and Column in this file names its
        // single result column v.
        return TCompanyDatabase::Float(
            QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article));
    }

    // One header column of a stored document, as text; HeaderTable(type) picks the table. Column
    // and table are pasted into the SQL unquoted, so only fixed column names from the tests go in.
    static QString HeaderValue(TDocType type, qint64 id, const QString &column)
    {
        return TCompanyDatabase::Value(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE id = %3").arg(column, HeaderTable(type)).arg(id));
    }

    // Reads through FieldAsDateTime and keeps only the date in DbDateText form, so a time part
    // stored with the value does not enter the comparison with Today() or a fixed day; a value
    // that gives an invalid QDateTime yields an empty string, which the tests use for a date that
    // was not set.
    static QString DateValue(TDocType type, qint64 id, const QString &column)
    {
        DB->Query.Open(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(column, HeaderTable(type)).arg(id));
        const QDateTime value = DB->Query.FieldAsDateTime(column);
        // The shared query must be closed before the next helper opens it.
        DB->Query.Close();
        return value.isValid() ? DbDateText(value.date()) : QString();
    }

    // "article:operation:quantity" of a document's movements, in the order written.
    static QStringList Movements(qint64 docId, int code)
    {
        QStringList movements;
        TQuery &q = DB->Query;
        // Filtering on doc_type as well as doc_id matters because documents of different types can
        // share an id; deleteTakesRowsAndMovements stores such a movement on purpose. ORDER BY id
        // gives the order written.
        q.Open(QStringLiteral("SELECT article_id, operation, quantity FROM store WHERE doc_id = %1 AND doc_type = %2 "
                              "ORDER BY id")
                   .arg(docId)
                   .arg(code));
        // One entry per movement: article 12, operation 0, quantity -5 gives "12:0:-5".
        for (; !q.Eof(); q.Next())
            movements.append(QStringList{q.FieldAsString("article_id"), q.FieldAsString("operation"),
                                         q.FieldAsString("quantity")}
                                 .join(QLatin1Char(':')));
        q.Close();
        return movements;
    }

    // Ids of the two articles AddArticles creates; zero until filled.
    struct TTwoArticles
    {
        qint64 first = 0;
        qint64 second = 0;
    };

    static TTwoArticles AddArticles()
    {
        // The 6 given for the first article is the delivery price that the gain check in
        // conversionModes subtracts from its row price.
        return {TCompanyDatabase::AddArticle(QStringLiteral("Лампа"), 6),
                TCompanyDatabase::AddArticle(QStringLiteral("Кабел"), 1)};
    }

private slots:
    // Global data: QtTest runs every test function once per row added here, so each check must
    // hold on each back end.
    void initTestCase_data() { AddBackendRows(); }

    // Each row names the source document, the mode given to CreateDocumentFrom, whether receipts
    // move stock, and what the new document must show. Going by targetType, mode 0 makes an
    // invoice, 1 clones into the source's own type, 2 makes a receipt, 3 a protocol and 4 a
    // proforma.
    void conversionModes_data()
    {
        QTest::addColumn<TDocType>("sourceType");
        QTest::addColumn<int>("sourceKind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("receiptMovesStock");
        QTest::addColumn<TDocType>("targetType");
        QTest::addColumn<int>("code"); // store code of the new movements, -1 for none
        // Expected paid column text: "2" only where an invoice is made from an invoice or a
        // proforma, "0" in every other row.
        QTest::addColumn<QString>("paid");
        // Whether the IBAN and payment term come across; true only between invoices and proformas,
        // and checked only when the target is one of them.
        QTest::addColumn<bool>("paymentCopied");

        QTest::newRow("proforma to invoice") << TDocType::Proforma << 0 << 0 << true << TDocType::Invoice << 0 << "2" << true;
        QTest::newRow("invoice clone") << TDocType::Invoice << 0 << 1 << true << TDocType::Invoice << 0 << "2" << true;
        QTest::newRow("credit note clone") << TDocType::Invoice << 1 << 1 << true << TDocType::Invoice << 4 << "2" << true;
        QTest::newRow("debit note clone") << TDocType::Invoice << 2 << 1 << true << TDocType::Invoice << 5 << "2" << true;
        QTest::newRow("proforma clone") << TDocType::Proforma << 0 << 1 << true << TDocType::Proforma << -1 << "0" << true;
        QTest::newRow("receipt clone") << TDocType::Receipt << 0 << 1 << true << TDocType::Receipt << 2 << "0" << false;
        // With save_receipt_store_info off, receipts get no movements, whether cloned or made from
        // a proforma.
        QTest::newRow("receipt clone, receipts move nothing") << TDocType::Receipt << 0 << 1 << false << TDocType::Receipt << -1 << "0" << false;
        QTest::newRow("protocol clone") << TDocType::Protocol << 0 << 1 << true << TDocType::Protocol << 3 << "0" << false;
        // Goods leave once along a chain: invoices turned into receipts or protocols, a protocol
        // turned into an invoice, and an invoice from a receipt that already moved stock all write
        // nothing; the invoice writes movements only when its receipt wrote none.
        QTest::newRow("invoice to receipt") << TDocType::Invoice << 0 << 2 << true << TDocType::Receipt << -1 << "0" << false;
        QTest::newRow("proforma to receipt") << TDocType::Proforma << 0 << 2 << true << TDocType::Receipt << 2 << "0" << false;
        QTest::newRow("proforma to receipt, receipts move nothing") << TDocType::Proforma << 0 << 2 << false << TDocType::Receipt << -1 << "0" << false;
        QTest::newRow("receipt to invoice") << TDocType::Receipt << 0 << 0 << true << TDocType::Invoice << -1 << "0" << false;
        QTest::newRow("receipt to invoice, receipt moved nothing") << TDocType::Receipt << 0 << 0 << false << TDocType::Invoice << 0 << "0" << false;
        QTest::newRow("proforma to protocol") << TDocType::Proforma << 0 << 3 << true << TDocType::Protocol << 3 << "0" << false;
        QTest::newRow("invoice to protocol") << TDocType::Invoice << 0 << 3 << true << TDocType::Protocol << -1 << "0" << false;
        QTest::newRow("invoice to proforma") << TDocType::Invoice << 0 << 4 << true << TDocType::Proforma << -1 << "0" << true;
        QTest::newRow("protocol to invoice") << TDocType::Protocol << 0 << 0 << true << TDocType::Invoice << -1 << "0" << false;
    }

    void conversionModes()
    {
        QFETCH(TDocType, sourceType);
        QFETCH(int, sourceKind);
        QFETCH(int, mode);
        QFETCH(bool, receiptMovesStock);
        QFETCH(TDocType, targetType);
        QFETCH(int, code);
        QFETCH(QString, paid);
        QFETCH(bool, paymentCopied);
        OPEN_COMPANY_DATABASE(d);
        // The setting is global and set on each row, so no row inherits the previous row's choice.
        SysSettings.save_receipt_store_info = receiptMovesStock;
        const TTwoArticles articles = AddArticles();
        // The source is numbered 41 and takes the row's kind, so an invoice row can be a credit or
        // debit note.
        const qint64 source = TDocumentFixtures::AddDocument(sourceType, 41, sourceKind, 2);
        // The three rows "Първи", "Транспорт" and "Втори" checked below give only two movements,
        // one for each article.
        TDocumentFixtures::AddThreeRows(sourceType, source, articles.first, articles.second);
        // A document of the target type numbered 60 makes the expected number 61: for clones the
        // source's 41 is of the same type, and the new number still comes after 60, not after 41.
        TDocumentFixtures::AddDocument(targetType, 60);

        TNewDocument created;
        QVERIFY(CreateDocumentFrom(*DB, sourceType, source, mode, &created));
        QCOMPARE(created.Type, targetType);
        const QString number = QStringLiteral("61");
        QCOMPARE(created.Number, number);
        QVERIFY(created.ID > 0);
        QCOMPARE(HeaderValue(targetType, created.ID, "doc_number"), number);
        QCOMPARE(HeaderValue(targetType, created.ID, "numbers_id"), QStringLiteral("0"));
        // The new document is dated today whatever the source's date, and starts not annulled.
        QCOMPARE(DateValue(targetType, created.ID, "doc_date"), Today());
        QCOMPARE(HeaderValue(targetType, created.ID, "anul"), QStringLiteral("0"));
        QCOMPARE(HeaderValue(targetType, created.ID, "paid"), paid);
        QVERIFY(!HeaderValue(targetType, created.ID, "added").isEmpty());
        // These columns must come across unchanged; comparing with the source's own value keeps
        // the check independent of what the fixture stores.
        for (const char *column : {"cl_name", "cl_eik", "sum_dds", "creator", "receiver", "group_ids", "null_value",
                                   "payment_note", "currency_fixing_eur", "reason", "face", "place"})
            QCOMPARE(HeaderValue(targetType, created.ID, column), HeaderValue(sourceType, source, column));
        // The retail sums are left unset on the new header and read back as empty text.
        for (const char *column : {"retail_sum_all", "retail_dds", "retail_sum_dds"})
            QCOMPARE(HeaderValue(targetType, created.ID, column), QString());
        // Checked for invoice and proforma targets only: event_date becomes today, while the IBAN
        // and payment term are copied only where paymentCopied says so.
        if (targetType == TDocType::Invoice || targetType == TDocType::Proforma) {
            QCOMPARE(DateValue(targetType, created.ID, "event_date"), Today());
            QCOMPARE(HeaderValue(targetType, created.ID, "iban"),
                     paymentCopied ? QStringLiteral("BG80BNBG96611020345678") : QString());
            QCOMPARE(HeaderValue(targetType, created.ID, "pay_until_str"),
                     paymentCopied ? QStringLiteral("5 дни") : QString());
        }
        // doc_kind carries the source's kind, so a credit note clone stays a credit note and keeps
        // that kind's store code.
        if (targetType == TDocType::Invoice)
            QCOMPARE(HeaderValue(targetType, created.ID, "doc_kind"), QString::number(sourceKind));

        // The rows in the source's row order, numbered from 0.
        QCOMPARE(d.Column(QStringLiteral("SELECT article_name AS v FROM %1 WHERE doc_id = %2 ORDER BY row_index")
                              .arg(RowTable(targetType))
                              .arg(created.ID)),
                 (QStringList{"Първи", "Транспорт", "Втори"}));
        QCOMPARE(d.Column(QStringLiteral("SELECT row_index AS v FROM %1 WHERE doc_id = %2 ORDER BY row_index")
                              .arg(RowTable(targetType))
                              .arg(created.ID)),
                 (QStringList{"0", "1", "2"}));
        // The third row's discount of 10 comes across with it.
        QCOMPARE(d.Value(QStringLiteral("SELECT discount AS v FROM %1 WHERE doc_id = %2 AND row_index = 2")
                             .arg(RowTable(targetType))
                             .arg(created.ID)),
                 QStringLiteral("10"));

        // No movement at all, and the first article's stock stays 0.
        if (code < 0) {
            QCOMPARE(d.Count(QStringLiteral("store")), 0);
            QCOMPARE(Stock(articles.first), 0.0);
        } else if (code == kStoreCreditNote) {
            QCOMPARE(Movements(created.ID, code),
                     (QStringList{QStringLiteral("%1:1:5").arg(articles.first), QStringLiteral("%1:1:3").arg(articles.second)}));
            QCOMPARE(Stock(articles.first), 5.0);
            QCOMPARE(Stock(articles.second), 3.0);
        } else {
            QCOMPARE(Movements(created.ID, code),
                     (QStringList{QStringLiteral("%1:0:-5").arg(articles.first), QStringLiteral("%1:0:-3").arg(articles.second)}));
            QCOMPARE(Stock(articles.first), -5.0);
            QCOMPARE(Stock(articles.second), -3.0);
            // Gain against the article's delivery price: 5 × (10 − 6).
            QCOMPARE(d.Float(QStringLiteral("SELECT gain AS v FROM store WHERE article_id = %1").arg(articles.first)), 20.0);
            // Each movement also carries the new document's number, "61" here.
            QCOMPARE(d.Value(QStringLiteral("SELECT doc_number AS v FROM store WHERE article_id = %1").arg(articles.first)),
                     number);
        }
        // Neither the source nor the document numbered 60 has a movement, so every store row
        // counted above belongs to the new document.
        QCOMPARE(d.Count(QStringLiteral("store WHERE doc_id <> %1").arg(created.ID)), 0);
    }

    // The new header and its movements carry one reading of the program's clock, also when the
    // server keeps another time zone.
    void conversionStampsHeaderAndMovementsAlike()
    {
        OPEN_COMPANY_DATABASE(d);
        // On MySQL the session time zone is moved off the local offset: +05:00, or +01:00 when the
        // local offset is itself five hours, so a server-side clock reading would differ from the
        // program's by hours. The other back end runs without it.
        if (DB->IsMySQL())
            d.Exec(QStringLiteral("SET time_zone = '%1'")
                       .arg(QDateTime::currentDateTime().offsetFromUtc() == 5 * 3600 ? QStringLiteral("+01:00")
                                                                                        : QStringLiteral("+05:00")));
        const TTwoArticles articles = AddArticles();
        const qint64 source = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, source, articles.first, articles.second);
        // A one-second margin on each side of the call keeps stamps truncated to the second inside
        // the window.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        TNewDocument created;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, source, kMakeInvoice, &created));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        TQuery &q = DB->Query;
        q.Open(QStringLiteral("SELECT added FROM invoices WHERE id = %1").arg(created.ID));
        const QDateTime header = q.FieldAsDateTime(QStringLiteral("added"));
        q.Close();
        QVERIFY2(header >= before && header <= after, qPrintable(DbDateTimeText(header)));
        QStringList movements;
        q.Open(QStringLiteral("SELECT added FROM store WHERE doc_id = %1 ORDER BY id").arg(created.ID));
        for (; !q.Eof(); q.Next())
            movements.append(DbDateTimeText(q.FieldAsDateTime(QStringLiteral("added"))));
        q.Close();
        // Both movements must show exactly the header's stamp, not merely one inside the window.
        QCOMPARE(movements, (QStringList{DbDateTimeText(header), DbDateTimeText(header)}));
    }

    // A euro company converting or cloning: the new document is in euro; a leva source gives it
    // its rows converted to the cent and the sums made again from them, and stays as it was.
    void newDocumentTakesTheCompanysCurrency_data()
    {
        QTest::addColumn<QString>("sourceCurrency");
        QTest::addColumn<TDocType>("sourceType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("prices");
        // The euro row's 100.00|20.00|120.00 cannot come from its rows (2 × 10 plus 3.33 less 10
        // %), which shows its stored sums are kept rather than made again.
        QTest::addColumn<QString>("sums"); // sum_all|dds|sum_dds, then retail_sum_all|retail_dds|retail_sum_dds
        QTest::addColumn<QString>("movedAt"); // the first article's movement price, empty for none
        // 2 x 10 lv. -> 2 x 5.11; 3.33 lv. -10 % -> 1.70 -> 1.53; base 11.75, VAT 2.35.
        QTest::newRow("leva invoice cloned") << "BGN" << TDocType::Invoice << int(kCloneDocument)
                                             << QStringList{"5.11", "1.7"} << "11.75|2.35|14.10|11.75|2.35|14.10" << "5.11";
        // Making an invoice from a leva proforma gives the same converted rows and sums as cloning
        // a leva invoice.
        QTest::newRow("leva proforma to invoice") << "BGN" << TDocType::Proforma << int(kMakeInvoice)
                                                  << QStringList{"5.11", "1.7"} << "11.75|2.35|14.10|11.75|2.35|14.10"
                                                  << "5.11";
        // A proforma writes no movements, so movedAt is empty.
        QTest::newRow("leva invoice to proforma") << "BGN" << TDocType::Invoice << int(kMakeProforma)
                                                  << QStringList{"5.11", "1.7"} << "11.75|2.35|14.10|11.75|2.35|14.10"
                                                  << "";
        // Nothing to convert: the stored sums stay, and they are the euro figures.
        QTest::newRow("euro invoice cloned") << "EUR" << TDocType::Invoice << int(kCloneDocument)
                                             << QStringList{"10", "3.33"} << "100.00|20.00|120.00|100.00|20.00|120.00" << "10";
    }

    void newDocumentTakesTheCompanysCurrency()
    {
        QFETCH(QString, sourceCurrency);
        QFETCH(TDocType, sourceType);
        QFETCH(int, mode);
        QFETCH(QStringList, prices);
        QFETCH(QString, sums);
        QFETCH(QString, movedAt);
        OPEN_COMPANY_DATABASE(d);
        // The company is switched to euro both in its options row and in the in-process amount
        // currency, before any document is added.
        d.Exec(QStringLiteral("UPDATE options SET currency = 'EUR'"));
        SetAmountCurrency(TCurrency::EUR);
        const TTwoArticles articles = AddArticles();
        const qint64 source = TDocumentFixtures::AddDocument(sourceType, 41);
        // No WHERE: every header in that table gets the currency, and the source is the only one
        // there.
        d.Exec(QStringLiteral("UPDATE %1 SET currency = '%2'").arg(HeaderTable(sourceType), sourceCurrency));
        TDocumentFixtures::AddRow(sourceType, source, 0, articles.first, QStringLiteral("Първи"), 2, 10);
        TDocumentFixtures::AddRow(sourceType, source, 1, articles.second, QStringLiteral("Втори"), 1, 3.33, 10);
        // Reads a header as its currency followed by the six sums, each formatted to two decimals
        // and joined by '|' as in the data's sums column.
        const auto header = [](TDocType type, qint64 id) {
            QStringList sums;
            for (const char *column : {"sum_all", "dds", "sum_dds", "retail_sum_all", "retail_dds", "retail_sum_dds"})
                sums.append(FormatFixed2(TCompanyDatabase::Float(
                    QStringLiteral("SELECT %1 AS v FROM %2 WHERE id = %3").arg(column, HeaderTable(type)).arg(id))));
            return QStringList{TCompanyDatabase::Value(QStringLiteral("SELECT currency AS v FROM %1 WHERE id = %2")
                                                           .arg(HeaderTable(type))
                                                           .arg(id)),
                               sums.join(QLatin1Char('|'))};
        };
        const auto rowPrices = [](TDocType type, qint64 id) {
            return TCompanyDatabase::Column(QStringLiteral("SELECT price AS v FROM %1 WHERE doc_id = %2 ORDER BY row_index")
                                                .arg(RowTable(type))
                                                .arg(id));
        };
        // Snapshot of the source's currency, sums and row prices, taken before the call.
        const QStringList sourceBefore = header(sourceType, source) + rowPrices(sourceType, source);

        TNewDocument created;
        QVERIFY(CreateDocumentFrom(*DB, sourceType, source, mode, &created));
        QCOMPARE(header(created.Type, created.ID), (QStringList{QStringLiteral("EUR"), sums}));
        QCOMPARE(rowPrices(created.Type, created.ID), prices);
        // The first article's movement is priced at the converted row price, or absent when the
        // target writes no movements.
        QCOMPARE(d.Column(QStringLiteral("SELECT price AS v FROM store WHERE doc_id = %1 AND article_id = %2")
                              .arg(created.ID)
                              .arg(articles.first)),
                 movedAt.isEmpty() ? QStringList() : QStringList{movedAt});
        // The source keeps its own currency, sums and prices; only the new document is converted.
        QCOMPARE(header(sourceType, source) + rowPrices(sourceType, source), sourceBefore);
        // Confirms the snapshot really started from the row's currency, so the unchanged check
        // above is about a leva source where the row says so.
        QCOMPARE(sourceBefore.first(), sourceCurrency);
    }

    void invoiceRemembersTheNoteItComesFrom()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TNewDocument fromProforma;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &fromProforma));
        // An invoice made from a proforma records the proforma's number, 41, and its date.
        QCOMPARE(HeaderValue(TDocType::Invoice, fromProforma.ID, "proinvoice_number"), QStringLiteral("41"));
        QCOMPARE(DateValue(TDocType::Invoice, fromProforma.ID, "proinvoice_date"), QStringLiteral("2026-02-10"));

        const qint64 credit = TDocumentFixtures::AddDocument(TDocType::Invoice, 50, int(TDocKind::CreditNote));
        TNewDocument clone;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Invoice, credit, kCloneDocument, &clone));
        // A clone of a credit note keeps the reference the note itself stores, 77, not the note's
        // own number 50.
        QCOMPARE(HeaderValue(TDocType::Invoice, clone.ID, "proinvoice_number"), QStringLiteral("77"));
        QCOMPARE(DateValue(TDocType::Invoice, clone.ID, "proinvoice_date"), QStringLiteral("2026-01-20"));

        const qint64 plain = TDocumentFixtures::AddDocument(TDocType::Invoice, 52);
        // The same clone object is reused; its fields are overwritten by this call.
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Invoice, plain, kCloneDocument, &clone));
        // A plain invoice refers to nothing, so its clone leaves both columns empty.
        QCOMPARE(HeaderValue(TDocType::Invoice, clone.ID, "proinvoice_number"), QString());
        QCOMPARE(DateValue(TDocType::Invoice, clone.ID, "proinvoice_date"), QString());
        // None of the three conversions produces a message.
        QCOMPARE(d.messenger.messages, QStringList());
    }

    void failureInTheMiddleLeavesNothing()
    {
        OPEN_COMPANY_DATABASE(d);
        const TTwoArticles articles = AddArticles();
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, articles.first, articles.second);
        // A manual +100 entry for the first article, made effective by recomputing its quantity,
        // gives a stock to compare against once the failed call is undone.
        d.AddManualMovement(articles.first, 100, 2, QStringLiteral("2026-01-05 10:00:00"));
        RecomputeCurrentQuantity(articles.first);
        // The second row cannot be written: the header, the movements and the recomputed
        // quantities are all written before it.
        if (DB->IsMySQL())
            d.Exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON invoice_rows FOR EACH ROW BEGIN "
                                  "IF NEW.row_index = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; "
                                  "END IF; END"));
        else
            d.Exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON invoice_rows WHEN NEW.row_index = 1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

        // The trigger's error must reach the caller as EDatabaseError.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice));
        // Afterwards only the manual entry is left, the stock is back at 100, and no transaction
        // stays open.
        QCOMPARE(d.Count(QStringLiteral("invoices")), 0);
        QCOMPARE(d.Count(QStringLiteral("invoice_rows")), 0);
        QCOMPARE(d.Count(QStringLiteral("store")), 1);
        QCOMPARE(Stock(articles.first), 100.0);
        QCOMPARE(Stock(articles.second), 0.0);
        QVERIFY(!DB->InTransaction());

        d.Exec(QStringLiteral("DROP TRIGGER refuse_row"));
        TNewDocument created;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &created));
        // The retry gets number 1: the undone invoice left no number behind.
        QCOMPARE(created.Number, QStringLiteral("1"));
        // 100 from the manual entry less the 5 the invoice sells.
        QCOMPARE(Stock(articles.first), 95.0);
    }

    void annulAndRestoreTwice()
    {
        OPEN_COMPANY_DATABASE(d);
        const TTwoArticles articles = AddArticles();
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, articles.first, articles.second);
        TNewDocument invoice;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &invoice));

        TDocumentLiteObject document;
        document.ID = invoice.ID;
        document.DocType = TDocType::Invoice;
        // The lite object carries the number padded by PadDocNumber, not the plain "1" of
        // created.Number.
        document.Number = PadDocNumber(invoice.Number);
        QCOMPARE(d.Count(QStringLiteral("store")), 2);

        // Two rounds show that annulling removes the movements and restoring writes the same two
        // again, as often as it is repeated.
        for (int round = 0; round < 2; ++round) {
            // ToggleAnnul updates document.Annulled along with the anul column.
            QVERIFY(ToggleAnnul(*DB, document));
            QVERIFY(document.Annulled);
            QCOMPARE(HeaderValue(TDocType::Invoice, invoice.ID, "anul"), QStringLiteral("1"));
            QCOMPARE(d.Count(QStringLiteral("store")), 0);
            QCOMPARE(Stock(articles.first), 0.0);

            QVERIFY(ToggleAnnul(*DB, document));
            QVERIFY(!document.Annulled);
            QCOMPARE(HeaderValue(TDocType::Invoice, invoice.ID, "anul"), QStringLiteral("0"));
            QCOMPARE(Movements(invoice.ID, 0),
                     (QStringList{QStringLiteral("%1:0:-5").arg(articles.first), QStringLiteral("%1:0:-3").arg(articles.second)}));
            QCOMPARE(Stock(articles.first), -5.0);
            QCOMPARE(Stock(articles.second), -3.0);
        }
        // No round asked the user anything.
        QVERIFY(d.messenger.questions.isEmpty());

        // A list line that still shows the document annulled must not make the goods leave twice.
        document.Annulled = true;
        // With the flag out of step with the stored anul of 0, the call still succeeds, and the
        // store keeps exactly the two movements with stock at −5.
        QVERIFY(ToggleAnnul(*DB, document));
        QCOMPARE(d.Count(QStringLiteral("store")), 2);
        QCOMPARE(Stock(articles.first), -5.0);
    }

    void deleteTakesRowsAndMovements()
    {
        OPEN_COMPANY_DATABASE(d);
        const TTwoArticles articles = AddArticles();
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, articles.first, articles.second);
        TNewDocument credit;
        const qint64 creditSource = TDocumentFixtures::AddDocument(TDocType::Invoice, 5, int(TDocKind::CreditNote));
        TDocumentFixtures::AddThreeRows(TDocType::Invoice, creditSource, articles.first, articles.second);
        // Cloning the credit note gives the clone its own movements, +5 and +3 with operation 1.
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Invoice, creditSource, kCloneDocument, &credit));
        // Two manual movements on the first article, +10 and −1, which the delete must leave.
        d.AddManualMovement(articles.first, 10, 2, QStringLiteral("2026-01-05 10:00:00"));
        d.AddManualMovement(articles.first, -1, 2, QStringLiteral("2026-01-06 10:00:00"));
        // A movement of another document type that happens to have the same id.
        d.Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, unpaid) "
                              "VALUES (%1, 0, -2, '2026-01-07 10:00:00', %2, 3, 0)")
                   .arg(articles.second)
                   .arg(credit.ID));
        RecomputeCurrentQuantity(articles.first);
        RecomputeCurrentQuantity(articles.second);
        QCOMPARE(Stock(articles.first), 5.0 + 9.0);

        QCOMPARE(d.Count(QStringLiteral("invoices WHERE id = %1").arg(credit.ID)), 1);
        QCOMPARE(d.Count(QStringLiteral("invoice_rows WHERE doc_id = %1").arg(credit.ID)), 3);
        // Two credit-note movements, two manual ones and the one of the other document type.
        QCOMPARE(d.Count(QStringLiteral("store")), 5);

        QVERIFY(DeleteDocument(*DB, credit.ID, TDocType::Invoice, TDocKind::CreditNote));
        QCOMPARE(d.Count(QStringLiteral("invoices WHERE id = %1").arg(credit.ID)), 0);
        QCOMPARE(d.Count(QStringLiteral("invoice_rows WHERE doc_id = %1").arg(credit.ID)), 0);
        // The note it was cloned from keeps its three rows.
        QCOMPARE(d.Count(QStringLiteral("invoice_rows WHERE doc_id = %1").arg(creditSource)), 3);
        // Only the clone's two movements go; the other type's row with the same doc_id stays,
        // which is why the second article ends at −2.
        QCOMPARE(d.Count(QStringLiteral("store")), 3);
        QCOMPARE(Stock(articles.first), 9.0);
        QCOMPARE(Stock(articles.second), -2.0);
    }

    // The user is asked by the window or answers by a command-line flag; a console default of
    // "no" must never decide. The routines go ahead whatever messenger is installed.
    void changesAskNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("invoices");  // left in the table
        QTest::addColumn<int>("movements"); // of the invoice
        QTest::addColumn<QString>("anul");
        // Delete leaves no invoice and no header to read, hence the empty anul; annul keeps the
        // invoice with anul 1 and no movements; restore, after an annul done in the test, brings
        // both movements back.
        QTest::newRow("delete") << "delete" << 0 << 0 << "";
        QTest::newRow("annul") << "annul" << 1 << 0 << "1";
        QTest::newRow("restore") << "restore" << 1 << 2 << "0";
        QTest::newRow("delete, console messenger") << "delete console" << 0 << 0 << "";
        QTest::newRow("annul, console messenger") << "annul console" << 1 << 0 << "1";
    }

    void changesAskNothing()
    {
        QFETCH(QString, operation);
        QFETCH(int, invoices);
        QFETCH(int, movements);
        QFETCH(QString, anul);
        OPEN_COMPANY_DATABASE(d);
        const TTwoArticles articles = AddArticles();
        const qint64 proforma = TDocumentFixtures::AddDocument(TDocType::Proforma, 41);
        TDocumentFixtures::AddThreeRows(TDocType::Proforma, proforma, articles.first, articles.second);
        TNewDocument invoice;
        QVERIFY(CreateDocumentFrom(*DB, TDocType::Proforma, proforma, kMakeInvoice, &invoice));
        TDocumentLiteObject document;
        document.ID = invoice.ID;
        document.DocType = TDocType::Invoice;
        document.Number = PadDocNumber(invoice.Number);
        // For "restore" the invoice is first annulled here, so the call below restores it.
        if (operation == QLatin1String("restore")) {
            QVERIFY(ToggleAnnul(*DB, document));
            QCOMPARE(d.Count(QStringLiteral("store")), 0);
        }

        // For every row but the console ones a TFailingMessenger exists across the call; emplace
        // constructs it and reset destroys it.
        std::optional<TFailingMessenger> failing;
        if (operation.endsWith(QLatin1String(" console")))
            SetMessenger(nullptr); // the console's answer to every question is "no"
        else
            failing.emplace();
        // Delete rows call DeleteDocument, the others ToggleAnnul on the lite object.
        const TOutcome outcome = operation.startsWith(QLatin1String("delete"))
                                     ? DeleteDocument(*DB, invoice.ID, TDocType::Invoice, TDocKind::Invoice)
                                     : ToggleAnnul(*DB, document);
        // The temporary messenger is destroyed and d.messenger put back before the checks, so the
        // final question count is read from d.messenger.
        failing.reset();
        SetMessenger(&d.messenger);
        QVERIFY(outcome.Ok);
        QVERIFY(outcome.Message.isEmpty());
        QCOMPARE(d.Count(QStringLiteral("invoices")), invoices);
        // Each remaining invoice keeps its three rows.
        QCOMPARE(d.Count(QStringLiteral("invoice_rows")), invoices * 3);
        QCOMPARE(d.Count(QStringLiteral("store WHERE doc_id = %1").arg(invoice.ID)), movements);
        // −5 when the invoice's movements stand, 0 when none do.
        QCOMPARE(Stock(articles.first), movements ? -5.0 : 0.0);
        if (invoices)
            QCOMPARE(HeaderValue(TDocType::Invoice, invoice.ID, "anul"), anul);
        // For delete rows anul is empty, so Annulled must be false.
        QCOMPARE(document.Annulled, anul == QLatin1String("1"));
        QVERIFY(d.messenger.questions.isEmpty());
    }

    void idsOfZeroOrLessAreRefused_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("0, manual entries") << qint64(0);
        QTest::newRow("-1, manual exits") << qint64(-1);
    }

    void idsOfZeroOrLessAreRefused()
    {
        QFETCH(qint64, id);
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        // Two manual movements that must still be there after every refused call.
        d.AddManualMovement(article, 10, 2, QStringLiteral("2026-01-05 10:00:00"));
        d.AddManualMovement(article, -4, 2, QStringLiteral("2026-01-06 10:00:00"));

        // Each routine must throw EDatabaseError for an id of 0 or less; the count of 2 below
        // shows that none of them removed a store row.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, RemoveStoreMovements(*DB, id, TDocType::Invoice, TDocKind::Invoice));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DeleteDocument(*DB, id, TDocType::Invoice, TDocKind::Invoice));
        TDocumentLiteObject document;
        document.ID = id;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ToggleAnnul(*DB, document));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SetPaid(*DB, id, TPaidState::Paid, TDocType::Invoice));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CreateDocumentFrom(*DB, TDocType::Invoice, id, kCloneDocument));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DeletePaymentDocument(*DB, id));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                 CopyDocumentRows(*DB, TDocType::Invoice, TDocKind::Invoice, 5, kCloneDocument, false, QStringLiteral("1"), TDocType::Invoice, id));
        QCOMPARE(d.Count(QStringLiteral("store")), 2);
        // No refused call asked the user anything.
        QCOMPARE(d.messenger.questions, QStringList());
    }

    void paidState()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 receipt = TDocumentFixtures::AddDocument(TDocType::Receipt, 3);
        const qint64 other = TDocumentFixtures::AddDocument(TDocType::Receipt, 4);
        // Each state is written and read back as its integer value.
        for (TPaidState value : {TPaidState::NotPaid, TPaidState::PartlyPaid, TPaidState::Paid}) {
            SetPaid(*DB, receipt, value, TDocType::Receipt);
            QCOMPARE(HeaderValue(TDocType::Receipt, receipt, "paid"), QString::number(int(value)));
        }
        // Setting another receipt leaves this one's Paid, stored as 1, untouched.
        SetPaid(*DB, other, TPaidState::NotPaid, TDocType::Receipt);
        QCOMPARE(HeaderValue(TDocType::Receipt, receipt, "paid"), QStringLiteral("1"));
        // TPaidState(3), outside the three named states, is refused with EDatabaseError and leaves
        // the stored 1.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SetPaid(*DB, receipt, TPaidState(3), TDocType::Receipt));
        QCOMPARE(HeaderValue(TDocType::Receipt, receipt, "paid"), QStringLiteral("1"));
    }

    void clonePaymentDocuments_data()
    {
        // 0 and 1 are the two payment-document types used here; each row lists the columns the
        // clone copies and those it leaves empty.
        QTest::addColumn<int>("documentType");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QStringList>("empty");
        // A cash deposit note clone drops client_eik, company_iban, notes and bank_tax, which a
        // payment order clone keeps; the three period dates are empty in both.
        QTest::newRow("cash deposit note")
            << 0 << QStringList{"bank", "office", "address", "client_name", "client_iban", "company_name", "company_eik",
                                "document_currency", "reason", "company_phone"}
            << QStringList{"date_from", "date_to", "date_start", "client_eik", "company_iban", "notes", "bank_tax"};
        QTest::newRow("payment order")
            << 1 << QStringList{"bank", "office", "address", "client_name", "client_iban", "client_foreigner",
                                "client_eik", "client_payment", "company_name", "company_foreigner", "company_eik",
                                "company_iban", "company_phone", "company_payment", "document_currency", "reason",
                                "notes", "bank_tax", "payment_system"}
            << QStringList{"date_from", "date_to", "date_start"};
    }

    void clonePaymentDocuments()
    {
        QFETCH(int, documentType);
        QFETCH(QStringList, copied);
        QFETCH(QStringList, empty);
        OPEN_COMPANY_DATABASE(d);
        // One fully filled source row; document_sum 1.125 and date_send are checked separately on
        // the clone.
        const qint64 source = d.Insert(QStringLiteral(
            "INSERT INTO payment_documents (document_type, bank, office, address, date_send, date_from, date_to, "
            "date_start, client_name, client_iban, client_foreigner, client_eik, client_payment, company_name, "
            "company_foreigner, company_eik, company_iban, company_phone, company_payment, document_sum, "
            "document_currency, reason, notes, bank_tax, payment_system) VALUES (%1, 'УниКредит', 'Център', "
            "'ул. Първа', '2026-01-02', '2026-01-01', '2026-01-31', '2026-01-03', 'Получател', "
            "'BG34UNCR70001519562303', 1, '131313131', 'SEPA', 'Наредител', 0, '121212123', "
            "'BG80BNBG96611020345678', '02 555', 'RINGS', 1.125, 1, 'наем', 'януари', 1, 2)")
                                              .arg(documentType));

        TPaymentDocumentLiteObject wrongType;
        wrongType.ID = source;
        // 1 - documentType gives the other of the two types; a lite object whose type does not
        // match the stored row is refused.
        wrongType.DocumentType = 1 - documentType;
        QVERIFY(!ClonePaymentDocument(*DB, wrongType));

        TPaymentDocumentLiteObject document;
        document.ID = source;
        document.DocumentType = documentType;
        qint64 clone = 0;
        QVERIFY(ClonePaymentDocument(*DB, document, &clone));
        // The clone is a new row with a larger id.
        QVERIFY(clone > source);
        QCOMPARE(d.Count(QStringLiteral("payment_documents")), 2);
        const auto value = [&](qint64 id, const QString &column) {
            return d.Value(QStringLiteral("SELECT %1 AS v FROM payment_documents WHERE id = %2").arg(column).arg(id));
        };
        QCOMPARE(value(clone, "document_type"), QString::number(documentType));
        for (const QString &column : copied)
            QCOMPARE(value(clone, column), value(source, column));
        for (const QString &column : empty)
            QCOMPARE(value(clone, column), QString());
        // 1.125 comes back as 1.13, rounded to two decimals.
        QCOMPARE(value(clone, "document_sum"), QStringLiteral("1.13"));
        // date_send becomes today; left(10) drops any time part.
        QCOMPARE(value(clone, "date_send").left(10), Today());
        // The clone must write this log line.
        QVERIFY(d.env.LogLines().join('\n').contains(QStringLiteral("Клониране на платежен документ!")));

        // Deleting the clone leaves the source row in place.
        QVERIFY(DeletePaymentDocument(*DB, clone));
        QCOMPARE(d.Count(QStringLiteral("payment_documents")), 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, and the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDocumentOperations)
#include "tst_DocumentOperations.moc"
