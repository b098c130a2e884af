/*
 * Tests the documents count on a company database of each back end: counts per type for a period,
 * series and optional client, then the count's title, its dialog, chart picture and print. Fixture
 * fills the database through AddDocument; TDocumentsCount::Run turns the filter into one bar per
 * chosen type. The dialog reads its starting period and client from CompanyProfile and its series
 * from SysSettings. It rebuilds the chart only when " СПРАВКА " (btnFilter) is pressed.
 */
#include "../print/PrintTestSupport.h"
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/Dates.h"
#include "store/DocumentsCount.h"
#include "store/DocumentsCountChart.h"
#include "store/ReportDocumentsCount.h"
#include "store/StockReportControls.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using TDb = TCompanyDatabase;

namespace {

using TCounts = QList<qint64>; // invoices, proformas, receipts, protocols

// The static counter gives every document a new number across all calls in the process. Values are
// placed straight into the SQL text.
void AddDocument(TDocType type, int series, qint64 client, const QString &date, bool annulled = false)
{
    static int number = 0;
    TDb::Exec(QStringLiteral("INSERT INTO %1 (numbers_id, doc_number, doc_date, cl_id, cl_name, anul) "
                             "VALUES (%2, %3, '%4', %5, 'Клиент', %6)")
                  .arg(HeaderTable(type))
                  .arg(series)
                  .arg(++number)
                  .arg(date)
                  .arg(client)
                  .arg(annulled ? 1 : 0));
}

// Two clients; documents of March 2024 in series 0 and 1, with the ends of the month at the
// edges of their days.
qint64 Fixture()
{
    // The first client is the one returned. The second lets the one-client rows tell the two
    // apart.
    const qint64 client = TDb::Insert(QStringLiteral("INSERT INTO clients (name) VALUES ('Алфа ООД')"));
    const qint64 other = TDb::Insert(QStringLiteral("INSERT INTO clients (name) VALUES ('Бета ЕООД')"));
    // Series-0 invoices sit at the edges of March: the last second of 29 Feb, midnight on 1 Mar,
    // 18:30 on 31 Mar and midnight on 1 Apr. One on 15 Mar is annulled.
    AddDocument(TDocType::Invoice, 0, client, QStringLiteral("2024-02-29 23:59:59"));
    AddDocument(TDocType::Invoice, 0, client, QStringLiteral("2024-03-01 00:00:00"));
    AddDocument(TDocType::Invoice, 0, other, QStringLiteral("2024-03-15 00:00:00"), true);
    AddDocument(TDocType::Invoice, 0, client, QStringLiteral("2024-03-31 18:30:00"));
    AddDocument(TDocType::Invoice, 0, client, QStringLiteral("2024-04-01 00:00:00"));
    AddDocument(TDocType::Invoice, 1, client, QStringLiteral("2024-03-10 00:00:00"));
    AddDocument(TDocType::Proforma, 0, other, QStringLiteral("2024-03-05 00:00:00"));
    AddDocument(TDocType::Proforma, 0, client, QStringLiteral("2024-03-06 00:00:00"));
    AddDocument(TDocType::Receipt, 0, client, QStringLiteral("2024-03-07 00:00:00"));
    // A series-0 protocol at the last second of March, to show the end day counts until midnight.
    AddDocument(TDocType::Protocol, 0, other, QStringLiteral("2024-03-31 23:59:59"));
    AddDocument(TDocType::Protocol, 1, other, QStringLiteral("2024-03-31 10:00:00"));
    return client;
}

// All four types in the order the bars come out.
const QList<TDocType> kAll = {TDocType::Invoice, TDocType::Proforma, TDocType::Receipt, TDocType::Protocol};

} // namespace

// The documents count on a real company of each back end, its chart, its print and its picture.
class TestDocumentsCount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { AddBackendRows(); }

    void counts_data()
    {
        QTest::addColumn<QList<TDocType>>("types");
        QTest::addColumn<int>("series");
        QTest::addColumn<bool>("oneClient");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<TCounts>("counts");
        // Both days belong to the period, the last one until its midnight; annulled ones count.
        QTest::newRow("March, every client") << kAll << 0 << false << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                             << TCounts{3, 2, 1, 1};
        QTest::newRow("March, one client") << kAll << 0 << true << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                           << TCounts{2, 1, 1, 0};
        QTest::newRow("the other series") << kAll << 1 << false << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                          << TCounts{1, 0, 0, 1};
        // With no dates every series-0 document counts, giving all five invoices.
        QTest::newRow("open ends") << kAll << 0 << false << QDate() << QDate() << TCounts{5, 2, 1, 1};
        // On 31 March only the 18:30 invoice and the 23:59:59 protocol fall inside.
        QTest::newRow("one day") << kAll << 0 << false << QDate(2024, 3, 31) << QDate(2024, 3, 31)
                                 << TCounts{1, 0, 0, 1};
        // Bars come in the fixed type order, invoices before protocols, whatever the order of the
        // list: 3 invoices, then 1 protocol.
        QTest::newRow("protocols and invoices, in the bars' order")
            << QList<TDocType>{TDocType::Protocol, TDocType::Invoice} << 0 << false << QDate(2024, 3, 1)
            << QDate(2024, 3, 31) << TCounts{3, 1};
        QTest::newRow("no types") << QList<TDocType>{} << 0 << false << QDate() << QDate() << TCounts{};
    }

    void counts()
    {
        QFETCH(QList<TDocType>, types);
        QFETCH(int, series);
        QFETCH(bool, oneClient);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(TCounts, counts);
        OPEN_COMPANY_DATABASE(d);
        const qint64 client = Fixture();
        TDocumentsCount count;
        count.Types = types;
        count.Series = series;
        // A client id of 0 counts every client.
        count.ClientId = oneClient ? client : 0;
        count.From = from;
        count.To = to;
        TCounts got;
        for (const TDocumentsCountBar &bar : count.Run(*DB))
            got << bar.count;
        QCOMPARE(got, counts);
    }

    void titles_data()
    {
        QTest::addColumn<QList<TDocType>>("types");
        QTest::addColumn<QString>("title");
        // With no type the title is a fixed heading without client or period. One type names it,
        // and two or more say "documents".
        QTest::newRow("none") << QList<TDocType>{} << "БРОЙ ИЗДАДЕНИ ДОКУМЕНТИ";
        QTest::newRow("protocols") << QList<TDocType>{TDocType::Protocol}
                                   << "Издадени Протоколи от Алфа за периода от 01.03.2024 до 31.03.2024";
        QTest::newRow("proformas") << QList<TDocType>{TDocType::Proforma}
                                   << "Издадени Проформа-фактури от Алфа за периода от 01.03.2024 до 31.03.2024";
        QTest::newRow("two") << QList<TDocType>{TDocType::Invoice, TDocType::Receipt}
                             << "Издадени документи от Алфа за периода от 01.03.2024 до 31.03.2024";
    }

    void titles()
    {
        QFETCH(QList<TDocType>, types);
        QFETCH(QString, title);
        QCOMPARE(TDocumentsCount::Title(types, QStringLiteral("Алфа"), QStringLiteral("01.03.2024"),
                                        QStringLiteral("31.03.2024")),
                 title);
    }

    // The dialog opens on the stored period and client with its chart built; a box changes
    // nothing until " СПРАВКА "; wrong dates are refused before anything is counted.
    void dialog()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 client = Fixture();
        SysSettings.used_numbers = 0;
        // rep_period 0 leaves both dates empty, so the first chart counts every date.
        CompanyProfile.rep_period = 0; // no dates: every document
        CompanyProfile.rep_client_id = client;
        TfrmReportDocumentsCount dialog(*DB);
        QCOMPARE(Control<QLineEdit>(&dialog, "edtClientName")->text(), QStringLiteral("Алфа ООД"));
        QCOMPARE(Control<QLineEdit>(&dialog, "edtDateFrom")->text(), QString());
        for (const char *box : {"chkInvoices", "chkProInvoices", "chkReceipts", "chkProtocols"})
            QVERIFY2(Control<QCheckBox>(&dialog, box)->isChecked(), box);
        TDocumentsCountChart *chart = dialog.Chart();
        QCOMPARE(chart->Bars().size(), 4);
        // The first client has four series-0 invoices over all dates.
        QCOMPARE(chart->Bars().first().count, 4);
        QCOMPARE(chart->Bars().first().label, QStringLiteral("Фактури"));
        QCOMPARE(chart->Bars().first().color, QColor(255, 0, 0));
        QCOMPARE(chart->Bars().last().color, QColor(166, 202, 240));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (const char *box : {"chkInvoices", "chkProInvoices", "chkReceipts"})
            Control<QCheckBox>(&dialog, box)->setChecked(false);
        // Unticking boxes leaves the chart as it was until the filter button is pressed.
        QCOMPARE(chart->Bars().size(), 4);
        Control<QToolButton>(&dialog, "btnClientClear")->click();
        QCOMPARE(Control<QLineEdit>(&dialog, "edtClientName")->text(), QStringLiteral("ВСИЧКИ КЛИЕНТИ ..."));
        QLineEdit *from = Control<QLineEdit>(&dialog, "edtDateFrom");
        QLineEdit *to = Control<QLineEdit>(&dialog, "edtDateTo");
        from->setText(QStringLiteral("01.03.2024"));
        to->setText(QStringLiteral("31.03.2024"));
        Control<QPushButton>(&dialog, "btnFilter")->click();
        // Only protocols stay ticked; March, all clients, series 0 give one.
        QCOMPARE(chart->Bars().size(), 1);
        QCOMPARE(chart->Bars().first().label, QStringLiteral("Протоколи"));
        QCOMPARE(chart->Bars().first().count, 1);
        QCOMPARE(chart->Title(),
                 QStringLiteral("Издадени Протоколи от ВСИЧКИ КЛИЕНТИ за периода от 01.03.2024 до 31.03.2024"));

        dialog.SetClient(client);
        Control<QCheckBox>(&dialog, "chkInvoices")->setChecked(true);
        to->setText(QStringLiteral("31.02.2024"));
        // Focus is put on the button first, so to->hasFocus() below shows the dialog moved it to
        // the bad field.
        Control<QPushButton>(&dialog, "btnFilter")->setFocus();
        Control<QPushButton>(&dialog, "btnFilter")->click();
        // "31.02.2024" is refused with a single message and the chart keeps its one bar.
        QCOMPARE(d.messenger.messages, QStringList{kDateRequired});
        QVERIFY(to->hasFocus());
        QCOMPARE(chart->Bars().size(), 1);
        to->setText(QStringLiteral("31.03.2024"));
        Control<QPushButton>(&dialog, "btnFilter")->click();
        QCOMPARE(chart->Title(),
                 QStringLiteral("Издадени документи от Алфа ООД за периода от 01.03.2024 до 31.03.2024"));
        QCOMPARE(chart->Bars().size(), 2);
        // For the first client in March: 2 invoices and 0 protocols.
        QCOMPARE(chart->Bars()[0].count, 2);
        QCOMPARE(chart->Bars()[1].count, 0);

        // The reset sets this year; the period presets fill both fields.
        Control<QToolButton>(&dialog, "btnPeriodReset")->click();
        // The reset sets 1 January of the current year through today.
        QCOMPARE(from->text(), QStringLiteral("01.01.%1").arg(QDate::currentDate().year()));
        QCOMPARE(to->text(), TodayText());
    }

    // The picture holds the bars in their colours, on the light yellow wall; the print holds
    // the title and the labels as text.
    void pictureAndPrint()
    {
        OPEN_COMPANY_DATABASE(d);
        Fixture();
        SysSettings.used_numbers = 0;
        CompanyProfile.rep_period = 0;
        CompanyProfile.rep_client_id = 0;
        TfrmReportDocumentsCount dialog(*DB);
        const QString png = d.env.Root() + QStringLiteral("chart.png");
        QVERIFY(dialog.Chart()->SavePng(png));
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 600);
        QSet<QRgb> colours;
        // Every second pixel each way is sampled, and alpha is masked off so only the RGB value is
        // kept.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y) & 0xffffff);
        // Each of the four bar colours and the background must show somewhere in the picture.
        for (const QColor &c : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0), QColor(166, 202, 240),
                                kLightYellow})
            QVERIFY2(colours.contains(c.rgb() & 0xffffff), qPrintable(c.name()));
        // Saving into a folder that does not exist must report failure.
        QVERIFY(!dialog.Chart()->SavePng(d.env.Root() + QStringLiteral("no/such/folder/chart.png")));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = d.env.Root() + QStringLiteral("chart.pdf");
        printer.setOutputFileName(pdf);
        dialog.Chart()->PrintTo(printer);
        const QString text = PdfText(pdf);
        // With all clients, series 0 and no dates, the invoice bar reads 5.
        for (const QString &piece : {QStringLiteral("Издадени документи от ВСИЧКИ КЛИЕНТИ"), QStringLiteral("Фактури"),
                                     QStringLiteral("Пр. фактури"), QStringLiteral("Сток. разписки"),
                                     QStringLiteral("Протоколи"), QStringLiteral("5")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in:\n") + text));
    }
};

QTEST_MAIN(TestDocumentsCount)
#include "tst_DocumentsCount.moc"
