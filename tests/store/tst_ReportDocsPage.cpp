/*
 * Drives the documents report page TfrmReportDocs in its report, search and overdue modes and the
 * home summary THomeSummary on a SQLite company. Invoice inserts invoice rows directly, and Cell
 * reads a model cell's display text. Controls are found by object name through Control, and the
 * fixture's messenger collects the messages the page shows. Each test opens its own fixture, so
 * rows never leak between tests.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DateField.h"
#include "store/HomeSummary.h"
#include "store/ReportDocs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// The documents report page's wiring: defaults, checks, totals, colours, header clicks, opening a
// document, the search and overdue modes, and the home page summary that leads to them.
class TestReportDocsPage : public QObject
{
    Q_OBJECT

    static qint64 Invoice(qint64 number, int kind, const QString &date, const QString &name, double sumAll,
                          const QString &currency, int paid = 1, const QString &term = QString())
    {
        // Derives the VAT columns from sumAll: dds is a fifth of it and sum_dds 1.2 times it, so
        // 100 gives 20 and 120. The row is never annulled and is unpaid only when paid is 0; the
        // new row id is returned.
        return TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_kind, doc_date, cl_id, cl_name, cl_phone, "
                           "sum_all, dds, sum_dds, anul, paid, payment_method_id, creator, currency, pay_until_str, "
                           "pay_until) VALUES (0, %1, %2, '%3', 0, '%4', '0888', %5, %6, %7, 0, %8, 0, 'Георги', "
                           "'%9', '%10', 0)")
                .arg(number)
                .arg(kind)
                .arg(date, name)
                .arg(sumAll)
                .arg(sumAll / 5)
                .arg(sumAll * 1.2)
                .arg(paid)
                .arg(currency, term));
    }

    // Reads the display text, the same string the list shows.
    static QString Cell(const TfrmReportDocs &page, int row, int column)
    {
        return page.Model()->index(row, column).data().toString();
    }

private slots:
    void reportRunsChecksSortsAndOpens()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        Invoice(1, 0, "2025-05-02 10:00:00", "Алфа", 100, "BGN");
        const qint64 credit = Invoice(2, 1, "2025-05-01 10:00:00", "Бета", 10, "EUR");
        CompanyProfile.rep_period = 0; // empty fields: every date
        TfrmReportDocs page(*DB, TDocsReportMode::Report);
        // The defaults put the all-clients text in the client field and check invoices but not
        // protocols.
        page.SetDefaults();
        QCOMPARE(Control<QLineEdit>(&page, "edtClientName")->text(), QStringLiteral("ВСИЧКИ КЛИЕНТИ ..."));
        QVERIFY(Control<QCheckBox>(&page, "chkInvoices")->isChecked());
        QVERIFY(!Control<QCheckBox>(&page, "chkProtocols")->isChecked());
        auto *run = Control<QPushButton>(&page, "btnFilter");

        // Refused runs say why and list nothing.
        Control<QLineEdit>(&page, "edtDateFrom")->setText(QStringLiteral("32.01.2025"));
        // An impossible date, 32 January, stops the run with the date message.
        run->click();
        QCOMPARE(company.messenger.messages.takeLast(),
                 QStringLiteral("Моля въведете коректна дата или я изберете от календара!"));
        Control<QLineEdit>(&page, "edtDateFrom")->setText(QString());
        for (const char *name : {"chkInvoices", "chkInvoicesCredit", "chkInvoicesDebit"})
            Control<QCheckBox>(&page, name)->setChecked(false);
        // With the three invoice boxes cleared and protocols unchecked by default, no document
        // kind is chosen: the run is refused and lists nothing.
        run->click();
        QCOMPARE(company.messenger.messages.takeLast(),
                 QStringLiteral("Моля изберете за кои документи желаете да направите справка!"));
        QCOMPARE(page.Model()->rowCount(), 0);

        for (const char *name : {"chkInvoices", "chkInvoicesCredit", "chkInvoicesDebit"})
            Control<QCheckBox>(&page, name)->setChecked(true);
        run->click();
        QVERIFY(company.messenger.messages.isEmpty());
        // Row 0 is the credit note, number 2, padded to ten digits; sums carry their currency
        // sign, and only the credit note's kind is drawn in the (48, 155, 193) colour.
        QCOMPARE(page.Model()->rowCount(), 2);
        QCOMPARE(Cell(page, 0, 0), QStringLiteral("0000000002"));
        QCOMPARE(Cell(page, 0, 3), QStringLiteral("10.00 €"));
        QCOMPARE(Cell(page, 1, 3), QStringLiteral("100.00 лв."));
        QCOMPARE(Cell(page, 0, 7), QStringLiteral("Кредитно известие"));
        QCOMPARE(page.Model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(48, 155, 193));
        QVERIFY(page.Model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>() != QColor(48, 155, 193));
        QCOMPARE(Control<QLabel>(&page, "lblLines")->text(), QStringLiteral("Общо документи: 2"));
        // The credit note takes its 10 € off the 51.13 € of the leva invoice.
        QCOMPARE(Control<QLabel>(&page, "lblTotalSumAll")->text(), QStringLiteral("41.13 €"));
        QVERIFY(Control<QPushButton>(&page, "btnPrint")->isEnabled());

        // A click on "Дата" sorts by date and flips the order: descending becomes ascending.
        page.List()->horizontalHeader()->sectionClicked(1);
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("дата"));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderType")->currentText(), QStringLiteral("възходящо"));
        QCOMPARE(Cell(page, 0, 2), QStringLiteral("Бета"));
        // A second click on the same column flips back to descending, so the later invoice, Алфа,
        // comes first.
        page.List()->horizontalHeader()->sectionClicked(1);
        QCOMPARE(Cell(page, 0, 2), QStringLiteral("Алфа"));

        // After the two clicks row 1 is the credit note; a double click asks to open it as an
        // invoice, with its id.
        QSignalSpy opened(&page, &TfrmReportDocs::openDocument);
        page.List()->doubleClicked(page.Model()->index(1, 2));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).value<TDocType>(), TDocType::Invoice);
        QCOMPARE(opened.first().at(1).toLongLong(), credit);

        // Coming back from a document runs the same report again.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE invoices SET anul = 1 WHERE id = %1").arg(credit));
        page.Refresh();
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(Control<QLabel>(&page, "lblTotalSumAll")->text(), QStringLiteral("51.13 €"));
    }

    // In search mode the filter button is hidden and Search returns whether anything matched. The
    // "%" in "50%" matches literally: "Гама 500" is not found. Column 8 shows the client's phone.
    void searchReportsWhetherItFound()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        Invoice(7, 0, "2025-05-02 10:00:00", "Гама 50%", 100, "BGN");
        Invoice(8, 0, "2025-05-02 10:00:00", "Гама 500", 100, "BGN");
        TfrmReportDocs page(*DB, TDocsReportMode::Search);
        QVERIFY(!Control<QPushButton>(&page, "btnFilter")->isVisible());
        QVERIFY(page.Search(QStringLiteral("50%"), 0));
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(Cell(page, 0, 8), QStringLiteral("0888"));
        QVERIFY(company.messenger.messages.isEmpty());
        // A search with no match returns false and shows the no-results message once.
        QVERIFY(!page.Search(QStringLiteral("Делта"), 0));
        QCOMPARE(company.messenger.messages, QStringList{QStringLiteral("Няма резултати отговарящи на вашите критерии!")});
    }

    // The summary's month figure is the sum_all of this month's invoice, 100.00 €; the overdue
    // line counts the unpaid invoice from two months ago whose one-day term has passed, and its
    // 61.36 € is that invoice's 120 лв. of sum_dds.
    void homeSummaryLoadsAndLeadsToOverdue()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QDate today = QDate::currentDate();
        const QString thisMonth = today.toString(QStringLiteral("yyyy-MM-01 08:00:00"));
        const QString old = today.addMonths(-2).toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
        Invoice(1, 0, thisMonth, "Алфа", 100, "EUR");
        const qint64 overdue = Invoice(2, 0, old, "Бета", 100, "BGN", 0, "1 ден");

        THomeSummary summary;
        QSignalSpy finished(&summary, &THomeSummary::loadFinished);
        // Reload loads in the background, so the test waits up to 30 seconds for loadFinished.
        summary.Reload(DB.get(), today);
        QVERIFY(finished.wait(30000));
        QCOMPARE(Control<QLabel>(&summary, "lblThisMonth")->text(), QStringLiteral("100.00 €"));
        const QString overdueText = Control<QLabel>(&summary, "lblOverdue")->text();
        QVERIFY2(overdueText.contains(QStringLiteral("Просрочени неплатени фактури: 1 за 61.36 €")),
                 qPrintable(overdueText));
        int clicks = 0;
        // Activating the "overdue" link calls the OpenOverdue callback once.
        summary.OpenOverdue = [&clicks] { ++clicks; };
        Control<QLabel>(&summary, "lblOverdue")->linkActivated(QStringLiteral("overdue"));
        QCOMPARE(clicks, 1);

        // The overdue mode with the same day as today lists only the overdue invoice.
        TfrmReportDocs page(*DB, TDocsReportMode::Overdue);
        page.SetToday(today);
        page.Run();
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(page.Model()->Row(0).id, overdue);

        // Reloading without a database hides the summary.
        summary.Reload(nullptr);
        QVERIFY(summary.isHidden());
    }
};

// The pages are widgets, so a full GUI application is needed.
QTEST_MAIN(TestReportDocsPage)
#include "tst_ReportDocsPage.moc"
