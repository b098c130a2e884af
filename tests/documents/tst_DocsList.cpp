/*
 * Exercises the documents list on each back end. Fixtures insert document headers directly, and a
 * loaded TDocsList is then checked for row order, search and period filters, footer totals, and
 * the commands that change the database: paid state, annul, delete, delete all, clone and convert.
 * TDocsModel and the TfrmDocs page are checked on top of the same data for cell text, colours,
 * print state and context-menu entries. The last tests cover how an Exec argument is quoted and
 * the file CreateDesktopLink writes. Each database test opens its own company database, and init
 * resets the global settings so that amounts format with a dot.
 */
#include "../domain/DocumentFixtures.h"
#include "../print/PrintDatabase.h"
#include "../print/PrintTestSupport.h"
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/DesktopLink.h"
#include "documents/Docs.h"
#include "documents/DocsList.h"
#include "domain/StoreLedger.h"
#include "documents/DocsModel.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The documents list on both back ends: its statement, footer, period and the commands of its
// context menu as they reach the database; and the desktop link it writes.
class TestDocsList : public QObject
{
    Q_OBJECT

    struct TDoc
    {
        // Stored unpadded. The list shows it padded to ten digits, as the expected "0000000010"
        // shows.
        qint64 number;
        // Written as text exactly as given, with or without a time of day, so the list's reading
        // of stored dates is tested too.
        QString date;
        QString client;
        QString eik;
        // All three amounts are stored as given. A credit note's amounts are positive here, and
        // only the list's totals turn them negative.
        double sumAll;
        double dds;
        double sumDDS;
        // The defaults give an ordinary document in series 0.
        int kind = 0;
        int series = 0;
    };

    static qint64 AddDoc(TDocType type, const TDoc &d)
    {
        // The fixture creates the header with its number, kind and series. One UPDATE on the
        // type's header table then overwrites the remaining columns.
        const qint64 id = TDocumentFixtures::AddDocument(type, d.number, d.kind, 0, d.series);
        TQuery &q = DB->AuxQuery;
        // The id is placed into the statement text while the values go in as parameters, so
        // Cyrillic names and date text need no quoting.
        q.SetSQL(QStringLiteral("UPDATE %1 SET doc_date = :doc_date, cl_name = :cl_name, cl_eik = :cl_eik, "
                                "sum_all = :sum_all, dds = :dds, sum_dds = :sum_dds WHERE id = %2")
                     .arg(HeaderTable(type))
                     .arg(id));
        q.SetParam(QStringLiteral("doc_date"), d.date);
        q.SetParam(QStringLiteral("cl_name"), d.client);
        q.SetParam(QStringLiteral("cl_eik"), d.eik);
        q.SetParam(QStringLiteral("sum_all"), d.sumAll);
        q.SetParam(QStringLiteral("dds"), d.dds);
        q.SetParam(QStringLiteral("sum_dds"), d.sumDDS);
        q.Execute();
        return id;
    }

    // Ids ascend in this order while the numbers do not; the last one has a time of day.
    static void AddThreeInvoices()
    {
        AddDoc(TDocType::Invoice, {3, "2026-01-05", "Борис Петров ЕТ", "555666777", 10, 2, 12});
        AddDoc(TDocType::Invoice, {10, "2026-02-10", "Алфа ООД", "204567890", 100, 20, 120, int(TDocKind::CreditNote)});
        AddDoc(TDocType::Invoice, {2, "2026-03-31 15:30:00", "Бета АД", "588899991", 0.125, 0.5, 0.625});
        // This fourth invoice is in series 1. It is expected in no list, footer or search below,
        // though its date and client would match several of them. It is still counted in the table
        // totals of deleteLast and deleteAll.
        AddDoc(TDocType::Invoice, {4, "2026-02-01", "Борисов", "111111111", 7, 1, 8, 0, 1});
    }

    static QStringList Numbers(const TDocsList &list)
    {
        QStringList numbers;
        // toLongLong drops the ten-digit padding, so the expected lists read "10" rather than
        // "0000000010".
        for (const TDocsEntry &entry : list.Entries())
            numbers << QString::number(entry.Document.Number.toLongLong());
        return numbers;
    }

    static QString HeaderValue(TDocType type, qint64 id, const QString &column)
    {
        // Reads one header column as text, for example "1" for an annulled document.
        return TCompanyDatabase::Value(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE id = %3").arg(column, HeaderTable(type)).arg(id));
    }

    static TDocsList LoadedList(TDocType type)
    {
        TDocsList list(*DB);
        list.SetListType(type);
        // Clearing both bounds removes the period filter, which SetListType fills with a default
        // range.
        list.DateFrom.clear();
        list.DateTo.clear();
        list.Load();
        return list;
    }

    static int RowOf(const TDocsList &list, qint64 id)
    {
        // Returns -1 when the id is not in the list.
        for (int row = 0; row < list.Count(); ++row) {
            if (list.Entries()[row].Document.ID == id)
                return row;
        }
        return -1;
    }

private slots:
    // Every test runs once for each back-end row added here.
    void initTestCase_data() { AddBackendRows(); }

    void init()
    {
        // Globals are reset before each test so that one test cannot change another's formatting.
        // The dot separator is what expected strings such as "10.00" assume.
        SysSettings = TSystemSettings();
        SetDecimalSeparator(QLatin1Char('.'));
    }

    void listQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("sortField");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("numbers");

        // Ids ascend for numbers 3, 10, 2 in that order. Sorting by number follows the id, so
        // descending gives 2, 10, 3 even though 10 is the largest number.
        QTest::newRow("number sorts by id, descending") << "" << "" << "" << int(TDocsList::kByNumber) << true
                                                        << QStringList{"2", "10", "3"};
        QTest::newRow("number sorts by id, ascending") << "" << "" << "" << int(TDocsList::kByNumber) << false
                                                       << QStringList{"3", "10", "2"};
        // Алфа, then Бета, then Борис, because Бе sorts before Бо.
        QTest::newRow("client, Cyrillic order") << "" << "" << "" << int(TDocsList::kByClient) << false
                                                << QStringList{"10", "2", "3"};
        // Sorted on the stored gross amounts 120, 12 and 0.625. The credit note's positive 120
        // puts it first.
        QTest::newRow("total") << "" << "" << "" << int(TDocsList::kBySumDDS) << true << QStringList{"10", "3", "2"};
        QTest::newRow("name, lower case finds capital") << "борис" << "" << "" << int(TDocsList::kByNumber) << true
                                                        << QStringList{"3"};
        QTest::newRow("name, upper case finds mixed") << "АЛФА" << "" << "" << int(TDocsList::kByNumber) << true
                                                      << QStringList{"10"};
        QTest::newRow("part of an EIK") << "4567" << "" << "" << int(TDocsList::kByNumber) << true << QStringList{"10"};
        // Unpadded, only number 10 and its EIK contain a 0. Matching the padded number would bring
        // in every row.
        QTest::newRow("digit of a number only") << "0" << "" << "" << int(TDocsList::kByNumber) << true
                                                << QStringList{"10"};
        // The upper bound 31.03.2026 includes invoice 2, dated 15:30 that day. The lower bound
        // 01.02.2026 drops invoice 3 of 5 January.
        QTest::newRow("last day counts whatever its time") << "" << "01.02.2026" << "31.03.2026"
                                                           << int(TDocsList::kByNumber) << false
                                                           << QStringList{"10", "2"};
        // Ending on 30.03.2026 leaves out invoice 2 of the 31st, while an empty lower bound keeps
        // invoice 3.
        QTest::newRow("day before the last") << "" << "" << "30.03.2026" << int(TDocsList::kByNumber) << false
                                             << QStringList{"3", "10"};
        QTest::newRow("from only") << "" << "01.03.2026" << "" << int(TDocsList::kByNumber) << false
                                   << QStringList{"2"};
        // "б" matches Борис and Бета in any case. The period up to February then leaves only
        // invoice 3.
        QTest::newRow("search within the period") << "б" << "01.01.2026" << "28.02.2026" << int(TDocsList::kByNumber)
                                                  << false << QStringList{"3"};
    }

    void listQuery()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(QString, search);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, sortField);
        QFETCH(bool, descending);
        QFETCH(QStringList, numbers);
        AddThreeInvoices();

        TDocsList list(*DB);
        list.SetListType(TDocType::Invoice);
        list.SearchText = search;
        list.DateFrom = from;
        list.DateTo = to;
        list.SortField = sortField;
        list.Descending = descending;
        list.Load();
        QCOMPARE(Numbers(list), numbers);
    }

    void entriesAndFooter()
    {
        OPEN_COMPANY_DATABASE(db);
        AddThreeInvoices();
        TDocsList list = LoadedList(TDocType::Invoice);

        // Only the three series-0 invoices are counted.
        QCOMPARE(list.FooterCount(), QStringLiteral("Общо документи: 3"));
        // The credit note takes its amounts away, though typed positive; -89.875 and -107.375
        // are exact binary ties: halves go away from zero.
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо: -89.88   -17.50   -107.38"));

        // The default order puts the highest id first: row 0 is invoice 2, row 1 is credit note 10
        // and row 2 is invoice 3.
        const TDocsEntry &note = list.Entries()[1];
        QCOMPARE(note.Document.Number, QStringLiteral("0000000010"));
        // The stored year-month-day text is shown as day.month.year. In row 0 the time of day is
        // dropped as well.
        QCOMPARE(note.Document.Date, QStringLiteral("10.02.2026"));
        QCOMPARE(note.Document.DocKind, TDocKind::CreditNote);
        QCOMPARE(note.ClientName, QStringLiteral("Алфа ООД"));
        QCOMPARE(list.Entries()[0].Document.Date, QStringLiteral("31.03.2026"));

        // The series' last document is the only one that may be deleted.
        QCOMPARE(list.LastID(), list.Entries()[0].Document.ID);
        QVERIFY(list.CanDelete(0));
        QVERIFY(!list.CanDelete(1));
        QVERIFY(!list.CanDelete(2));

        // An annulled document stays in the list and out of its totals.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE invoices SET anul = 1 WHERE doc_number = 10"));
        // Reload so that the list reflects the column just changed directly in the database.
        list.Load();
        QCOMPARE(list.FooterCount(), QStringLiteral("Общо документи: 3"));
        // Without the credit note the totals are 10 + 0.125 = 10.125 → 10.13, then 2 + 0.5 = 2.5,
        // then 12 + 0.625 = 12.625 → 12.63.
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо: 10.13   2.50   12.63"));
    }

    void modelRows()
    {
        OPEN_COMPANY_DATABASE(db);
        AddThreeInvoices();
        // Invoice 3, row 2 in the default order, becomes annulled and has paid set to 2.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE invoices SET anul = 1, paid = 2 WHERE doc_number = 3"));
        TDocsList list = LoadedList(TDocType::Invoice);
        TDocsModel model(list);
        QCOMPARE(model.rowCount(), 3);

        auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };
        // A paid value of 2 is shown as "Частично", and invoice 10 in row 1 shows a dash.
        QCOMPARE(cell(2, TDocsModel::colPaid).toString(), QStringLiteral("Частично"));
        QCOMPARE(cell(1, TDocsModel::colPaid).toString(), QStringLiteral("-"));
        QCOMPARE(cell(2, TDocsModel::colSumAll).toString(), QStringLiteral("10.00"));
        // Colour is expected on the annulled row's number and on the credit note's client. An
        // ordinary row has no foreground role at all.
        QCOMPARE(cell(2, TDocsModel::colNumber, Qt::ForegroundRole).value<QColor>(), TDocsModel::AnnulledColor());
        QCOMPARE(cell(1, TDocsModel::colClient, Qt::ForegroundRole).value<QColor>(), TDocsModel::NoteColor());
        QVERIFY(!cell(0, TDocsModel::colClient, Qt::ForegroundRole).isValid());
    }

    // A leva document of 2025 and a euro one of 2026: the rows keep their own currencies, the
    // totals count the leva document at its euro value, and the print shows what the list shows.
    void totalsInEuroOverLevaAndEuro()
    {
        OPEN_COMPANY_DATABASE(db);
        AddDoc(TDocType::Invoice, {1, "2025-12-20", "Лев ООД", "111", 100, 20, 120});
        AddDoc(TDocType::Invoice, {2, "2026-01-10", "Евро ООД", "222", 50, 10, 60});
        // Only the 2026 invoice is switched to euro. The 2025 one keeps the default, leva.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE invoices SET currency = 'EUR' WHERE doc_number = 2"));

        TDocsList list(*DB);
        list.SetListType(TDocType::Invoice);
        // Starting in 2025 brings both documents into the period.
        list.DateFrom = QStringLiteral("01.01.2025");
        list.SortField = TDocsList::kByNumber;
        list.Descending = false;
        list.Load();
        QCOMPARE(list.Entries()[0].Document.Currency, TCurrency::BGN);
        QCOMPARE(list.Entries()[1].Document.Currency, TCurrency::EUR);
        QVERIFY(list.HasEuroDocuments());
        // 100, 20 and 120 leva are 51.13, 10.23 and 61.36 euro.
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо (в евро): 101.13   20.23   121.36"));

        TDocsModel model(list);
        auto cell = [&](int row, int column) { return model.index(row, column).data().toString(); };
        QCOMPARE(cell(0, TDocsModel::colSumAll), QStringLiteral("100.00 лв."));
        QCOMPARE(cell(0, TDocsModel::colSumDDS), QStringLiteral("120.00 лв."));
        QCOMPARE(cell(1, TDocsModel::colDDS), QStringLiteral("10.00 €"));
        QCOMPARE(cell(1, TDocsModel::colSumDDS), QStringLiteral("60.00 €"));

        // Without the euro document the list is in leva alone and sums as it always did.
        list.RemoveEntry(1);
        QVERIFY(!list.HasEuroDocuments());
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо: 100.00   20.00   120.00"));
        // Once the list is leva only, the cells also drop their currency suffix.
        QCOMPARE(cell(0, TDocsModel::colSumDDS), QStringLiteral("120.00"));

        // The page builds its own list from its controls, so the period is set through edtFrom, as
        // a user would set it.
        TfrmDocs page;
        page.SetListType(TDocType::Invoice);
        Control<QLineEdit>(&page, "edtFrom")->setText(QStringLiteral("01.01.2025"));
        page.LoadDocumentsList();
        QCOMPARE(Control<QLabel>(&page, "lblSums")->text(), QStringLiteral("Общо (в евро): 101.13   20.23   121.36"));
        // PDF output is captured in the test root. The print button must then produce exactly one
        // shown file, and its text must carry both currencies.
        TPdfPrintOutput output(db.env.Root());
        QTest::mouseClick(Control<QPushButton>(&page, "btnPrint"), Qt::LeftButton);
        QCOMPARE(output.shown.size(), 1);
        VerifyText(PdfText(output.shown.first()), {QStringLiteral("120.00 лв."), QStringLiteral("60.00 €")}, {});
    }

    void defaultPeriod()
    {
        OPEN_COMPANY_DATABASE(db);
        TDocsList list(*DB);
        list.SetListType(TDocType::Proforma);
        // With no proformas the period runs from 1 January of this year to today.
        QCOMPARE(list.DateFrom, QStringLiteral("01.01.%1").arg(QDate::currentDate().year()));
        QCOMPARE(list.DateTo, FormatDate(QDate::currentDate()));

        AddDoc(TDocType::Proforma, {5, "2025-11-20 10:00:00", "Гама", "1", 1, 0, 1});
        AddDoc(TDocType::Proforma, {6, "2025-12-30", "Гама", "1", 1, 0, 1});
        // Calling SetListType again recomputes the period. It now covers the newest document's
        // year up to that document's day.
        list.SetListType(TDocType::Proforma);
        QCOMPARE(list.DateFrom, QStringLiteral("01.01.2025"));
        QCOMPARE(list.DateTo, QStringLiteral("30.12.2025"));
    }

    void setPaid()
    {
        OPEN_COMPANY_DATABASE(db);
        AddThreeInvoices();
        TDocsList list = LoadedList(TDocType::Invoice);
        const qint64 id = list.Entries()[1].Document.ID;
        // Each state is written to the paid column as its enum value and mirrored in the loaded
        // entry, without a reload.
        for (TPaidState value : {TPaidState::PartlyPaid, TPaidState::Paid, TPaidState::NotPaid}) {
            QVERIFY(list.SetPaid(1, value));
            QCOMPARE(HeaderValue(TDocType::Invoice, id, "paid"), QString::number(int(value)));
            QCOMPARE(list.Entries()[1].Document.Paid, value);
        }
    }

    void annulAndRestore()
    {
        OPEN_COMPANY_DATABASE(db);
        const qint64 article = TCompanyDatabase::AddArticle(QStringLiteral("Лампа"));
        const qint64 id = AddDoc(TDocType::Invoice, {1, "2026-02-10", "Клиент", "1", 10, 2, 12});
        // One row of 4 at 2.5. Its store movement, doc_type 0 with quantity -4, is inserted by
        // hand below.
        TDocumentFixtures::AddRow(TDocType::Invoice, id, 0, article, QStringLiteral("Лампа"), 4, 2.5);
        // The movement the editor's save writes.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, "
                                              "doc_type, doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                              "(%1, 0, -4, '2026-02-10 10:00:00', %2, 0, 1, 0, 2.5, 10, 0, 0)")
                                   .arg(article)
                                   .arg(id));
        const QString movements = QStringLiteral("store WHERE doc_id = %1 AND doc_type = 0").arg(id);
        TDocsList list = LoadedList(TDocType::Invoice);

        // The scripted messenger declines the first question, so nothing may change.
        db.messenger.answers = {false};
        QVERIFY(!list.ToggleAnnul(0));
        QCOMPARE(HeaderValue(TDocType::Invoice, id, "anul"), QStringLiteral("0"));
        QCOMPARE(TCompanyDatabase::Count(movements), 1);

        db.messenger.answers = {true};
        QVERIFY(list.ToggleAnnul(0));
        QVERIFY(list.Entries()[0].Document.Annulled);
        QCOMPARE(HeaderValue(TDocType::Invoice, id, "anul"), QStringLiteral("1"));
        // Annulling removes the document's store movement.
        QCOMPARE(TCompanyDatabase::Count(movements), 0);

        db.messenger.answers = {true};
        QVERIFY(list.ToggleAnnul(0));
        QVERIFY(!list.Entries()[0].Document.Annulled);
        QCOMPARE(HeaderValue(TDocType::Invoice, id, "anul"), QStringLiteral("0"));
        // Restoring writes the movement again from the document's row, with quantity -4 as before.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT quantity AS v FROM ") + movements), QStringLiteral("-4"));
        // Each question names the document and what will happen to it.
        QCOMPARE(db.messenger.questions.size(), 3);
        // questions[0] is the declined annul, so the accepted one sits at index 1.
        QCOMPARE(db.messenger.questions[1], QStringLiteral("Анулиране на фактура № 0000000001?"));
        QVERIFY2(db.messenger.questions[2].startsWith(QStringLiteral("Отмяна на анулирането на фактура № 0000000001?")),
                 qPrintable(db.messenger.questions[2]));
    }

    void deleteLast()
    {
        OPEN_COMPANY_DATABASE(db);
        AddThreeInvoices();
        TDocsList list = LoadedList(TDocType::Invoice);
        const qint64 last = list.Entries()[0].Document.ID;
        const qint64 previous = list.Entries()[1].Document.ID;
        // A row on the last invoice, so that deleting it must remove its rows too.
        TDocumentFixtures::AddRow(TDocType::Invoice, last, 0, 0, QStringLiteral("Услуга"), 1, 0.125);

        // Not the last one: nothing is asked and nothing goes.
        QVERIFY(!list.Delete(1));
        QVERIFY(db.messenger.questions.isEmpty());
        QCOMPARE(TCompanyDatabase::Count("invoices"), 4);

        db.messenger.answers = {false};
        QVERIFY(!list.Delete(0));
        QCOMPARE(TCompanyDatabase::Count("invoices"), 4);
        // The question names the document by its padded number.
        QVERIFY2(db.messenger.questions.last().startsWith(
                     QStringLiteral("Изтриване на фактура № ") + list.Entries()[0].Document.Number + QLatin1Char('?')),
                 qPrintable(db.messenger.questions.last()));

        db.messenger.answers = {true};
        QVERIFY(list.Delete(0));
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("invoices WHERE id = %1").arg(last)), 0);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("invoice_rows WHERE doc_id = %1").arg(last)), 0);
        // Invoice 3 and the credit note remain. The series-1 invoice is still in the table but not
        // in the list.
        QCOMPARE(list.Count(), 2);
        // 10 sold, 100 credited.
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо: -90.00   -18.00   -108.00"));
        // The previous entry becomes the last, and so it becomes the only one that may be deleted.
        QCOMPARE(list.LastID(), previous);
        QVERIFY(list.CanDelete(RowOf(list, previous)));
    }

    void deleteAll()
    {
        OPEN_COMPANY_DATABASE(db);
        AddThreeInvoices();
        const qint64 proforma = AddDoc(TDocType::Proforma, {1, "2026-02-10", "Клиент", "1", 10, 2, 12});
        TDocumentFixtures::AddRow(TDocType::Invoice, 1, 0, 0, QStringLiteral("Ред"), 1, 1);
        // One row on an invoice and one on the proforma, to show that only invoice rows are
        // removed.
        TDocumentFixtures::AddRow(TDocType::Proforma, proforma, 0, 0, QStringLiteral("Ред"), 1, 1);
        // A delivery of 10 by hand, a sale of 4 and a credit note returning 1: 7 in stock.
        const qint64 article = TCompanyDatabase::AddArticle(QStringLiteral("Лампа"));
        TCompanyDatabase::AddManualMovement(article, 10, 2, QStringLiteral("2026-01-05 09:00:00"));
        // Each movement is tied to doc_id 1 with code as its doc_type. The operation column is 1
        // for the positive return and 0 for the sale.
        for (const auto &[code, quantity] : {QPair<int, int>{0, -4}, QPair<int, int>{4, 1}})
            TCompanyDatabase::Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, "
                                                  "doc_type, doc_number, price_base, price, gain, discount, unpaid) "
                                                  "VALUES (%1, %2, %3, '2026-02-10 10:00:00', 1, %4, 1, 0, 2.5, 0, 0, 0)")
                                       .arg(article)
                                       .arg(quantity > 0 ? 1 : 0)
                                       .arg(quantity)
                                       .arg(code));
        // The stored quantity is recomputed from the movements: 10 − 4 + 1 = 7.
        RecomputeCurrentQuantity(*DB, article);
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)), 7.0);
        TDocsList list = LoadedList(TDocType::Invoice);
        TDocsModel model(list);

        db.messenger.answers = {true};
        QVERIFY(model.DeleteAll());
        // The count of 4 includes the series-1 invoice, which the list does not show.
        QVERIFY2(db.messenger.questions.value(0).startsWith(
                     QStringLiteral("Изтриване на всички фактури и известия на фирмата (4 бр.)?")),
                 qPrintable(db.messenger.questions.value(0)));
        // The invoices' movements go with them; the delivery entered by hand stays.
        QCOMPARE(TCompanyDatabase::Count("store"), 1);
        // Only the manual delivery remains, so the quantity goes back to 10.
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)), 10.0);
        QCOMPARE(TCompanyDatabase::Count("invoices"), 0);
        QCOMPARE(TCompanyDatabase::Count("invoice_rows"), 0);
        // Proformas and their rows are left untouched.
        QCOMPARE(TCompanyDatabase::Count("proinvoices"), 1);
        QCOMPARE(TCompanyDatabase::Count("proinvoice_rows"), 1);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(list.FooterCount(), QStringLiteral("Общо документи: 0"));
        QCOMPARE(list.FooterSums(), QStringLiteral("Общо: 0.00   0.00   0.00"));
    }

    void cloneAndConvert_data()
    {
        QTest::addColumn<TDocType>("sourceType");
        QTest::addColumn<int>("targetType"); // -1 clones
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("newTable");

        // A clone keeps the type and takes the next number, 8. A conversion starts the target type
        // at number 1.
        QTest::newRow("clone") << TDocType::Invoice << -1
                               << "Документ № 0000000007 е клониран и записан успешно като № 0000000008!"
                               << "invoices";
        QTest::newRow("proforma to invoice")
            << TDocType::Proforma << int(TDocType::Invoice)
            << "Фактура № 0000000001 базирана на проформа-фактура № 0000000007 е създадена успешно!" << "invoices";
        QTest::newRow("invoice to protocol")
            << TDocType::Invoice << int(TDocType::Protocol)
            << "Протокол № 0000000001 базиран на фактура № 0000000007 е създадена успешно!" << "protocols";
        QTest::newRow("receipt to proforma")
            << TDocType::Receipt << int(TDocType::Proforma)
            << "Проформа-фактура № 0000000001 базирана на стокова разписка № 0000000007 е създадена успешно!"
            << "proinvoices";
    }

    void cloneAndConvert()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(TDocType, sourceType);
        QFETCH(int, targetType);
        QFETCH(QString, message);
        QFETCH(QString, newTable);
        const qint64 source = AddDoc(sourceType, {7, "2026-02-10", "Клиент", "1", 10, 2, 12});
        TDocumentFixtures::AddRow(sourceType, source, 0, 0, QStringLiteral("Услуга"), 2, 5);
        TDocsList list = LoadedList(sourceType);

        QString text;
        // Clone and Convert report through text, and that text is checked word for word.
        QVERIFY(targetType < 0 ? list.Clone(0, text) : list.Convert(0, TDocType(targetType), text));
        QCOMPARE(text, message);
        const TDocType newType = targetType < 0 ? sourceType : TDocType(targetType);
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT MAX(doc_number) AS v FROM ") + newTable),
                 targetType < 0 ? QStringLiteral("8") : QStringLiteral("1"));
        // After a clone the row table holds the source row and the copy. After a conversion it
        // holds only the new document's row.
        QCOMPARE(TCompanyDatabase::Count(RowTable(newType)), targetType < 0 ? 2 : 1);
        // Only a proforma turned into an invoice records the source number, 7, on the new invoice.
        if (targetType == int(TDocType::Invoice) && sourceType == TDocType::Proforma)
            QCOMPARE(TCompanyDatabase::Value("SELECT proinvoice_number AS v FROM invoices"), QStringLiteral("7"));
    }

    void contextMenu_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("copies");

        QTest::newRow("invoice, the last one")
            << TDocType::Invoice << 0 << QStringList{"miEdit", "miPaid", "miDelete", "miAnnul", "miPrintCopy", "miPdfCopy",
                                                 "miClone", "miConvert", "miDesktopLink", "miSortBy", "miNewDocument"}
            << QStringList{"miDeleteAll"} << true;
        QTest::newRow("invoice, an older one") << TDocType::Invoice << 1 << QStringList{"miEdit", "miAnnul"}
                                               << QStringList{"miDelete"} << true;
        QTest::newRow("nothing selected") << TDocType::Invoice << -1 << QStringList{"miSortBy", "miNewDocument"}
                                          << QStringList{"miEdit", "miPaid", "miDelete", "miPrint", "miClone"} << false;
        QTest::newRow("proforma prints no copies") << TDocType::Proforma << 0 << QStringList{"miPrintOriginal", "miPdfOriginal"}
                                                   << QStringList{"miPrintCopy", "miPdfCopy"} << false;
    }

    void contextMenu()
    {
        OPEN_COMPANY_DATABASE(db);
        QFETCH(TDocType, type);
        QFETCH(int, row);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, copies);
        AddDoc(type, {1, "2026-02-10", "Първи", "1", 10, 2, 12});
        AddDoc(type, {2, "2026-02-11", "Втори", "1", 10, 2, 12});

        TfrmDocs page;
        // The spy is attached before loading, so the state sent when a row is selected is
        // captured.
        QSignalSpy printState(&page, &TfrmDocs::printActionsState);
        page.SetListType(type);
        page.LoadDocumentsList();
        page.SelectRow(row);
        QVERIFY(!printState.isEmpty());
        // The first argument says whether a document is selected. The second says whether copies
        // may be printed, which here is true only for a selected invoice.
        QCOMPARE(printState.last().at(0).toBool(), row >= 0);
        QCOMPARE(printState.last().at(1).toBool(), copies);

        // The menu is built fresh on each call and owned here.
        std::unique_ptr<QMenu> menu(page.BuildContextMenu());
        QStringList names;
        // findChildren searches recursively, so nested entries are counted too.
        for (QObject *child : menu->findChildren<QObject *>())
            names << child->objectName();
        for (const QString &name : present)
            QVERIFY2(names.contains(name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!names.contains(name), qPrintable(name));
        if (row >= 0) {
            auto *annul = menu->findChild<QAction *>(QStringLiteral("miAnnul"));
            // Neither document is annulled, so the action offers to annul rather than to restore.
            QCOMPARE(annul->text(), QStringLiteral("Анулиране"));
        }
    }

    void desktopEntry_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("exec");

        // The argument is always wrapped in double quotes.
        QTest::newRow("plain") << "/opt/velmorantis/velmorantis" << "\"/opt/velmorantis/velmorantis\"";
        QTest::newRow("blank") << "/home/a b/velmorantis" << "\"/home/a b/velmorantis\"";
        // Inside the quotes, each of ", $ and ` gets a backslash, and that backslash is then
        // doubled, which leaves two before each character.
        QTest::newRow("quote, dollar, backquote") << "/x/\"$`y" << "\"/x/\\\\\"\\\\$\\\\`y\"";
        // A backslash becomes two and is then doubled again, so the file holds four.
        QTest::newRow("backslash") << "/x\\y" << "\"/x\\\\\\\\y\"";
        // A percent is doubled so that it is not read as a field code.
        QTest::newRow("percent") << "/x/100%" << "\"/x/100%%\"";
    }

    void desktopEntry()
    {
        QFETCH(QString, argument);
        QFETCH(QString, exec);
        QCOMPARE(DesktopExecArgument(argument), exec);
    }

    void desktopLinkFile()
    {
        TTestEnvironment env;
        QTemporaryDir dir;
        // The folder does not exist beforehand, so the link call has to create it.
        const QString folder = dir.path() + QStringLiteral("/Работен плот");
        // CompanyProfile is global. It is set here and reset at the end so that later tests see
        // type 0.
        CompanyProfile.protocol_type = 0;
        const QString path = CreateDesktopLink(folder, TDocType::Invoice, 57, QStringLiteral("0000000012"),
                                               QStringLiteral("/opt/vel morantis/velmorantis"),
                                               QStringLiteral("/opt/vel morantis/"));
        // The file is named after the document's title and padded number.
        QCOMPARE(path, folder + QStringLiteral("/Фактура № 0000000012.desktop"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Exec runs the program with the type keyword and the document id, each quoted. Path keeps
        // the given folder unquoted even though it contains a blank.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("[Desktop Entry]\n"
                                "Type=Application\n"
                                "Version=1.0\n"
                                "Name=Фактура № 0000000012\n"
                                "Exec=\"/opt/vel morantis/velmorantis\" \"invoice\" \"57\"\n"
                                "Path=/opt/vel morantis/\n"
                                "Icon=velmorantis\n"
                                "Terminal=false\n"));
        // The owner must be able to execute the file.
        QVERIFY(QFileInfo(path).permissions() & QFile::ExeOwner);

        // The protocol's title follows the company's protocol type.
        CompanyProfile.protocol_type = 10;
        QVERIFY(!CreateDesktopLink(folder, TDocType::Protocol, 9, QStringLiteral("0000000003"), QStringLiteral("/p"),
                                   QStringLiteral("/"))
                     .isEmpty());
        // Type 10 gives the protocol a different title, and that title also becomes the file name.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Приемо-пр. протокол № 0000000003.desktop")));
        CompanyProfile.protocol_type = 0;
    }
};

QTEST_MAIN(TestDocsList)
#include "tst_DocsList.moc"
