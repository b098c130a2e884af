/*
 * Exercises the main window's search field and the documents report page. Invoice inserts one
 * invoice row with a given number, client name, date, paid flag and payment term. The tests then
 * search, open the report from its menu and open the overdue list from the home summary. The
 * widget shown in pnlMain tells whether a search produced results, and each report page's Mode
 * tells which path built it.
 */
#include "CompanyEnvironment.h"

#include "db/DB.h"
#include "shell/Main.h"
#include "store/HomeSummary.h"
#include "store/ReportDocs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

// The toolbar search runs the documents report in search mode and shows it only with results;
// the report opens from its menu and the home page summary opens the overdue invoices.
class TestDocsSearch : public QObject
{
    Q_OBJECT

    static qint64 Invoice(qint64 number, const QString &name, const QString &date, int paid, const QString &term)
    {
        // The other columns get fixed values: 10 net, 12 with tax, currency EUR, not annulled. In
        // .arg(date, name) one call fills %2 with the date and %3 with the name.
        return TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_kind, doc_date, cl_id, cl_name, sum_all, "
                           "dds, sum_dds, anul, paid, payment_method_id, currency, pay_until_str, pay_until) VALUES "
                           "(0, %1, 0, '%2', 0, '%3', 10, 2, 12, 0, %4, 0, 'EUR', '%5', 0)")
                .arg(number)
                .arg(date, name)
                .arg(paid)
                .arg(term));
    }

private slots:
    void searchShowsThePageOnlyWithResults()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        Invoice(1, QStringLiteral("Делта ООД"), QStringLiteral("2025-01-10 10:00:00"), 1, QString());
        TfrmMain main;
        QVERIFY(main.edtSearch->isEnabled());
        auto *search = main.findChild<QToolButton *>(QStringLiteral("btnSearch"));
        QVERIFY(search);

        main.edtSearch->setText(QStringLiteral("Омега"));
        search->click();
        // A name with no match leaves pnlHome on show and gives exactly one message.
        QCOMPARE(main.pnlMain->currentWidget(), main.pnlHome);
        QCOMPARE(company.messenger.messages.size(), 1);

        main.edtSearch->setText(QStringLiteral("делта"));
        // Lower-case "делта" finds "Делта ООД", so the match ignores case, and Return in the field
        // works like the button.
        QTest::keyClick(main.edtSearch, Qt::Key_Return);
        auto *page = qobject_cast<TfrmReportDocs *>(main.CurrentPage());
        QVERIFY(page);
        QVERIFY(main.IsShown(page));
        QCOMPARE(page->Mode(), TDocsReportMode::Search);
        QCOMPARE(page->Model()->rowCount(), 1);
        QVERIFY(search->isEnabled());

        // cbSearchIn chooses what the text is matched against, and index 1 is a different choice
        // from the one that found the invoice.
        main.cbSearchIn->setCurrentIndex(1);
        search->click();
        QCOMPARE(main.CurrentPage(), page); // no rows hold "делта": the old page stays
    }

    void reportAndOverdueOpenFromTheMainWindow()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // Dated three months back, unpaid and with a one-day term, the invoice is overdue on
        // whatever day the test runs.
        Invoice(1, QStringLiteral("Делта ООД"), QDate::currentDate().addMonths(-3).toString(QStringLiteral("yyyy-MM-dd 10:00:00")),
                0, QStringLiteral("1 ден"));
        TfrmMain main;
        main.Action(QStringLiteral("miReportDocs"))->trigger();
        auto *report = qobject_cast<TfrmReportDocs *>(main.CurrentPage());
        QVERIFY(report);
        QCOMPARE(report->Mode(), TDocsReportMode::Report);

        main.ShowHome();
        auto *summary = main.findChild<THomeSummary *>();
        QVERIFY(summary);
        // The summary may still be loading its figures, so IsLoading is polled for up to 30
        // seconds before overdueIds is read.
        QTRY_VERIFY_WITH_TIMEOUT(!summary->IsLoading(), 30000);
        QCOMPARE(summary->Figures().overdueIds.size(), 1);
        summary->OpenOverdue();
        auto *overdue = qobject_cast<TfrmReportDocs *>(main.CurrentPage());
        QVERIFY(overdue);
        QCOMPARE(overdue->Mode(), TDocsReportMode::Overdue);
        QCOMPARE(overdue->Model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestDocsSearch)
#include "tst_DocsSearch.moc"
