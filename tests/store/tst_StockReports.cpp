/*
 * Checks the three stock reports against a small ledger whose answers are known: the report
 * objects run on their own, the pages run them from their controls, and the prints are read back
 * as PDF text. StockFixture builds the ledger from the helpers Group and Good, and
 * RecomputeAllCurrentQuantities brings the stored stock in line with the raw movements. The
 * set-based report figures are also compared with the per-article QuantityAt and QuantityInPeriod.
 * Each test opens a fresh company database and runs once per back end.
 */
#include "../print/PrintDatabase.h"
#include "../print/PrintTestSupport.h"
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "db/CompanyProfile.h"
#include "documents/DateField.h"
#include "domain/Dates.h"
#include "domain/StoreLedger.h"
#include "store/QuantitiesExtendedReport.h"
#include "store/QuantitiesReport.h"
#include "store/ReportQuantities.h"
#include "store/ReportQuantitiesExtended.h"
#include "store/ReportStoreCondition.h"
#include "store/StockReportControls.h"
#include "store/StoreConditionReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using TDb = TCompanyDatabase;

namespace {

// Holds the ids of the five articles so tests can add movements to a given one; each comment lists
// that article's movements.
struct TStockFixture
{
    qint64 apples = 0; // "Плодове", +10 and -3 in March, +5 on 1 April, -2 not completed in April
    qint64 pears = 0;  // no group, -2 in March
    qint64 plums = 0;  // "Плодове", no movements, critical quantity under its stock
    qint64 melons = 0; // "Бакалия", +4 and -4 in March
    qint64 fitting = 0; // a service with movements: never listed
};

// The table name is quoted with backticks because GROUP is an SQL keyword; the new group's id is
// returned.
qint64 Group(const QString &name)
{
    return TDb::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('%1')").arg(name));
}

// AddArticle sets the name and delivery price; the rest is set by one update. A group of 0 means
// no group, and critical -1 keeps an article with zero stock out of the critical filter.
qint64 Good(const QString &name, const QString &code, qint64 group, double priceBase, double price, double critical,
            bool service = false)
{
    const qint64 id = TDb::AddArticle(name, priceBase);
    TDb::Exec(QStringLiteral("UPDATE articles SET code = '%1', group_id = %2, price = %3, critical_quantity = %4, "
                             "service = %5 WHERE id = %6")
                  .arg(code)
                  .arg(group)
                  .arg(price)
                  .arg(critical)
                  .arg(service ? 1 : 0)
                  .arg(id));
    return id;
}

// RecomputeAllCurrentQuantities runs last because the movements are raw rows: apples end at 10 − 3
// + 5 = 12 with the unfinished −2 left out, pears at −2, plums and melons at 0.
TStockFixture StockFixture()
{
    const qint64 fruit = Group(QStringLiteral("Плодове"));
    const qint64 grocery = Group(QStringLiteral("Бакалия"));
    TStockFixture f;
    f.apples = Good(QStringLiteral("Ябълки"), QStringLiteral("A1"), fruit, 2, 3, 15);
    f.pears = Good(QStringLiteral("Круши"), QStringLiteral("B2"), 0, 1.5, 2, 0);
    f.plums = Good(QStringLiteral("Сливи"), QStringLiteral("C3"), fruit, 4, 5, -1);
    f.melons = Good(QStringLiteral("Дини"), QStringLiteral("D4"), grocery, 1, 2, 0);
    f.fitting = Good(QStringLiteral("Монтаж"), QStringLiteral("E5"), 0, 10, 20, 0, true);
    TDb::AddManualMovement(f.apples, 10, 2, QStringLiteral("2024-03-01 10:00:00"));
    TDb::AddManualMovement(f.apples, -3, 3, QStringLiteral("2024-03-15 12:00:00"));
    TDb::AddManualMovement(f.apples, 5, 2, QStringLiteral("2024-04-01 00:00:00"));
    // The last argument 2 marks the movement as not completed.
    TDb::AddManualMovement(f.apples, -2, 3, QStringLiteral("2024-04-10 09:00:00"), 2);
    TDb::AddManualMovement(f.pears, -2, 2, QStringLiteral("2024-03-20 23:59:59"));
    TDb::AddManualMovement(f.melons, 4, 1, QStringLiteral("2024-03-01 08:00:00"));
    TDb::AddManualMovement(f.melons, -4, 2, QStringLiteral("2024-03-31 23:59:59"));
    // The service's movement is there so that a report listing services would show it.
    TDb::AddManualMovement(f.fitting, -1, 20, QStringLiteral("2024-03-05 10:00:00"));
    RecomputeAllCurrentQuantities();
    return f;
}

QStringList Names(const QList<TStockArticle> &articles)
{
    QStringList names;
    for (const TStockArticle &a : articles)
        names << a.name;
    return names;
}

template <typename Line>
QStringList LineNames(const QList<Line> &lines)
{
    QStringList names;
    for (const Line &line : lines)
        names << line.article.name;
    return names;
}

// Reads one column of every model row; a missing cell gives an empty string.
QStringList Column(const TReportListPage &page, int column)
{
    QStringList cells;
    for (const TCatalogRow &row : page.Model()->Rows())
        cells << row.cells.value(column);
    return cells;
}

QString LabelText(const QWidget *page, const char *name)
{
    return Control<QLabel>(page, name)->text();
}

} // namespace

// The stock reports on a real company of each back end: the figures of a small ledger with
// known answers, the filters and orders, the pages' controls and their prints.
class TestStockReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { AddBackendRows(); }

    // At 31 March: melons 4 − 4 = 0, pears −2, plums 0, apples 10 − 3 = 7, as April's movements
    // come later. The sum is quantity times delivery price: 7 × 2 + (−2) × 1.5 = 11. Group -1
    // means every group and 0 the common one, where only pears give −3.
    void quantitiesAtADay_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<qint64>("group");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<double>("sum");
        QTest::newRow("every good, services left out")
            << int(TQuantityFilter::All) << qint64(-1) << QStringList{"Дини", "Круши", "Сливи", "Ябълки"}
            << QList<double>{0, -2, 0, 7} << 11.0;
        // Negative stock is stock; what sums to nothing is not.
        QTest::newRow("without zero quantities")
            << int(TQuantityFilter::NonZero) << qint64(-1) << QStringList{"Круши", "Ябълки"} << QList<double>{-2, 7}
            << 11.0;
        // Chosen by the stored quantity (apples 12, critical 15), shown with the day's stock.
        QTest::newRow("critical by the current quantity")
            << int(TQuantityFilter::Critical) << qint64(-1) << QStringList{"Дини", "Круши", "Ябълки"}
            << QList<double>{0, -2, 7} << 11.0;
        // Group 0 is the common group, which only pears belong to.
        QTest::newRow("the common group") << int(TQuantityFilter::All) << qint64(0) << QStringList{"Круши"}
                                          << QList<double>{-2} << -3.0;
    }

    void quantitiesAtADay()
    {
        QFETCH(int, filter);
        QFETCH(qint64, group);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, quantities);
        QFETCH(double, sum);
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        TQuantitiesReport report;
        report.Filter = TQuantityFilter(filter);
        report.GroupId = group;
        report.Day = QDate(2024, 3, 31);
        report.Run(*DB);
        QCOMPARE(LineNames(report.Lines), names);
        QList<double> got;
        for (const TQuantitiesLine &line : report.Lines) {
            got << line.quantity;
            // Each line's value is exactly quantity times the article's delivery price.
            QCOMPARE(line.value, line.quantity * line.article.priceBase);
        }
        QCOMPARE(got, quantities);
        QCOMPARE(report.Sum, sum);
    }

    // Field indexes follow SortFields: 0 name, 1 code, 2 group, 3 current quantity, 5 delivery
    // price. By delivery price: melons 1, pears 1.5, apples 2, plums 4. By quantity descending:
    // apples 12 first and pears −2 last.
    void ordersOfTheStockReports_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name, descending") << 0 << true << QStringList{"Ябълки", "Сливи", "Круши", "Дини"};
        QTest::newRow("code") << 1 << false << QStringList{"Ябълки", "Круши", "Сливи", "Дини"};
        // Goods without a group come first: their group name is empty.
        QTest::newRow("group, then id") << 2 << false << QStringList{"Круши", "Дини", "Ябълки", "Сливи"};
        QTest::newRow("current quantity, descending") << 3 << true << QStringList{"Ябълки", "Дини", "Сливи", "Круши"};
        QTest::newRow("delivery price") << 5 << false << QStringList{"Дини", "Круши", "Ябълки", "Сливи"};
    }

    void ordersOfTheStockReports()
    {
        QFETCH(int, field);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        // Group -1 and an empty second filter load every good; services are left out here too.
        QCOMPARE(Names(LoadStockArticles(*DB, -1, {}, TQuantitiesReport::SortFields()[field], descending)), names);
    }

    // A delivery on the first day of the period is entered in it, not already in the opening
    // stock; a movement that is not completed counts nowhere.
    void periodColumnsAddUp_data()
    {
        // For March apples open at 0, take in 10 and lose 3, closing at 7. In April they open at 7
        // and take in the 5 of 1 April 00:00, while the unfinished −2 counts nowhere, closing at
        // 12. On 31 March alone melons open at 4 and lose 4 at 23:59:59.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<QList<double>>>("figures"); // Дини, Круши, Сливи, Ябълки
        QTest::newRow("March") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                               << QList<QList<double>>{{0, 4, -4, 0}, {0, 0, -2, -2}, {0, 0, 0, 0}, {0, 10, -3, 7}};
        QTest::newRow("April") << QDate(2024, 4, 1) << QDate(2024, 4, 30)
                               << QList<QList<double>>{{0, 0, 0, 0}, {-2, 0, 0, -2}, {0, 0, 0, 0}, {7, 5, 0, 12}};
        QTest::newRow("one day, the last of March")
            << QDate(2024, 3, 31) << QDate(2024, 3, 31)
            << QList<QList<double>>{{4, 0, -4, 0}, {-2, 0, 0, -2}, {0, 0, 0, 0}, {7, 0, 0, 7}};
    }

    void periodColumnsAddUp()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<QList<double>>, figures);
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        TQuantitiesExtendedReport report;
        report.From = from;
        report.To = to;
        report.Run(*DB);
        // Every good is listed even without movements, as plums are; the service is not.
        QCOMPARE(LineNames(report.Lines), (QStringList{"Дини", "Круши", "Сливи", "Ябълки"}));
        for (int i = 0; i < report.Lines.size(); ++i) {
            const TQuantitiesExtendedLine &l = report.Lines[i];
            QCOMPARE((QList<double>{l.opening, l.entered, l.writtenOff, l.closing}), figures[i]);
        }
    }

    // The reports read the ledger for all goods at once; the per-article forms must give the same.
    void setBasedFiguresAgreeWithPerArticle()
    {
        OPEN_COMPANY_DATABASE(d);
        const TStockFixture f = StockFixture();
        // Plums get movements on the leap day's last second, at the first instant of March and at
        // noon on 31 March, with different last arguments, so both forms must agree on boundary
        // instants and on which movements count.
        TDb::AddManualMovement(f.plums, 1.25, 4, QStringLiteral("2024-02-29 23:59:59"));
        TDb::AddManualMovement(f.plums, -0.5, 5, QStringLiteral("2024-03-01 00:00:00"), 1);
        TDb::AddManualMovement(f.plums, 3, 4, QStringLiteral("2024-03-31 12:00:00"), 3);
        const QList<QDate> days = {QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2024, 3, 20),
                                   QDate(2024, 3, 31), QDate(2024, 4, 1), QDate(2024, 12, 31)};
        // The days lie before, on and after the movement dates, including the end of February and
        // a day far after.
        for (const QDate &day : days) {
            TQuantitiesReport now;
            now.Day = day;
            now.Run(*DB);
            QCOMPARE(now.Lines.size(), 4);
            for (const TQuantitiesLine &line : now.Lines)
                QVERIFY2(line.quantity == QuantityAt(*DB, line.article.id, day),
                         qPrintable(line.article.name + QLatin1Char(' ') + FormatDate(day)));
            // Every pair with from not after to is tried, including a single day.
            for (const QDate &to : days) {
                if (to < day)
                    continue;
                TQuantitiesExtendedReport period;
                period.From = day;
                period.To = to;
                period.Run(*DB);
                for (const TQuantitiesExtendedLine &l : period.Lines) {
                    const qint64 id = l.article.id;
                    const QString what = l.article.name + QLatin1Char(' ') + FormatDate(day) + QLatin1Char('-') + FormatDate(to);
                    // The opening stock is the stock at the end of the day before the period.
                    QVERIFY2(l.opening == QuantityAt(*DB, id, day.addDays(-1)), qPrintable(what));
                    QVERIFY2(l.entered == QuantityInPeriod(*DB, id, true, day, to), qPrintable(what));
                    QVERIFY2(l.writtenOff == QuantityInPeriod(*DB, id, false, day, to), qPrintable(what));
                    QVERIFY2(l.closing == QuantityAt(*DB, id, to), qPrintable(what));
                    // Written-off quantities are negative, so opening plus entered plus written
                    // off gives the closing; adding 1 to both sides lets qFuzzyCompare work when
                    // the figures are zero.
                    QVERIFY2(qFuzzyCompare(1 + l.opening + l.entered + l.writtenOff, 1 + l.closing), qPrintable(what));
                }
            }
        }
    }

    // The lamp has delivery price 10, sale price 15 and 2 in stock; 20 % VAT gives 12 and 18,
    // investment 2 × 12 = 24, return 36, profit 12. Each screw rounds to 0.33 without VAT and 0.40
    // with it, so the totals add 0.99 or 1.20.
    void storeConditionFigures_data()
    {
        QTest::addColumn<bool>("withVat");
        QTest::addColumn<QList<double>>("lamp"); // prices, investment, return, profit
        QTest::addColumn<QList<double>>("totals");
        QTest::newRow("with 20 % VAT") << true << QList<double>{12, 18, 24, 36, 12} << QList<double>{25.2, 37.2, 12};
        QTest::newRow("without VAT") << false << QList<double>{10, 15, 20, 30, 10} << QList<double>{20.99, 30.99, 10};
    }

    // Totals add the rounded amounts of the rows: three rows of 0.333 give 0.99.
    void storeConditionFigures()
    {
        QFETCH(bool, withVat);
        QFETCH(QList<double>, lamp);
        QFETCH(QList<double>, totals);
        OPEN_COMPANY_DATABASE(d);
        const qint64 id = Good(QStringLiteral("Лампа"), QStringLiteral("L"), 0, 10, 15, 0);
        TDb::AddManualMovement(id, 2, 10, QStringLiteral("2024-01-10 10:00:00"));
        for (const QString &name : {QStringLiteral("Винт 1"), QStringLiteral("Винт 2"), QStringLiteral("Винт 3")}) {
            const qint64 screw = Good(name, QString(), 0, 0.333, 0.333, 0);
            TDb::AddManualMovement(screw, 1, 0.333, QStringLiteral("2024-01-10 10:00:00"));
        }
        RecomputeAllCurrentQuantities();
        TStoreConditionReport report;
        report.WithVat = withVat;
        report.VatPercent = 20;
        report.Run(*DB);
        // Lines are ordered by name, so the screws come before the lamp.
        QCOMPARE(LineNames(report.Lines), (QStringList{"Винт 1", "Винт 2", "Винт 3", "Лампа"}));
        const TStoreConditionLine &l = report.Lines.last();
        QCOMPARE((QList<double>{l.priceBase, l.price, l.investment, l.yield, l.profit}), lamp);
        QCOMPARE((QList<double>{report.TotalInvestment, report.TotalYield, report.TotalProfit}), totals);
    }

    // Defaults, a run, a header click and the labels of the current quantities page.
    void quantitiesPage()
    {
        // Before any run the page shows today's date, ascending order by name, all quantities,
        // zero totals and a disabled print button; the group list has 4 entries for the fixture's
        // two groups.
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        TfrmReportQuantities page(*DB);
        QCOMPARE(Control<QLineEdit>(&page, "edtDateTo")->text(), TodayText());
        QCOMPARE(Control<QComboBox>(&page, "cbOrderType")->currentText(), QStringLiteral("възходящо"));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("име"));
        QCOMPARE(Control<QComboBox>(&page, "cbQuantities")->currentText(), QStringLiteral("всички к-ва"));
        QCOMPARE(Control<QComboBox>(&page, "cbGroups")->count(), 4);
        QCOMPARE(LabelText(&page, "lblLines"), QStringLiteral("Общо стоки: 0"));
        QCOMPARE(LabelText(&page, "lblSum"), QStringLiteral("Обща сума: 0.00"));
        QVERIFY(!Control<QPushButton>(&page, "btnPrint")->isEnabled());
        QCOMPARE(page.Model()->rowCount(), 0);

        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("31.03.2024"));
        Control<QPushButton>(&page, "btnFilter")->click();
        // Row 1 is pears: code, the common group's name, −2.00 in stock, its unit, delivery price
        // 1.50, value −3.00 and an empty last cell.
        QCOMPARE(page.Model()->Row(1).cells,
                 (QStringList{"Круши", "B2", "Обща (служебна) група", "-2.00", "бр.", "1.50", "-3.00", ""}));
        QCOMPARE(LabelText(&page, "lblLines"), QStringLiteral("Общо стоки: 4"));
        QCOMPARE(LabelText(&page, "lblSum"), QStringLiteral("Обща сума: 11.00"));
        QVERIFY(Control<QPushButton>(&page, "btnPrint")->isEnabled());

        // Clicking the code header switches the order field to code and flips ascending to
        // descending.
        page.List()->horizontalHeader()->sectionClicked(1);
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("код"));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderType")->currentText(), QStringLiteral("низходящо"));
        QCOMPARE(Column(page, 1), (QStringList{"D4", "C3", "B2", "A1"}));
        // A column without an order of its own turns the order only.
        page.List()->horizontalHeader()->sectionClicked(6);
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("код"));
        QCOMPARE(Column(page, 1), (QStringList{"A1", "B2", "C3", "D4"}));
        QVERIFY(d.messenger.messages.isEmpty());
    }

    // A wrong or empty date stops the run with the message, the field focused and the list empty.
    void wrongDatesAreRefused_data()
    {
        // Page 0 is the current quantities page and 1 the period page; the texts are empty, an
        // impossible day, an impossible month and a word.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("day of the stock, empty") << 0 << "edtDateTo" << "";
        QTest::newRow("day of the stock, 31 April") << 0 << "edtDateTo" << "31.04.2024";
        QTest::newRow("first day of the period") << 1 << "edtDateFrom" << "1.13.2024";
        QTest::newRow("last day of the period") << 1 << "edtDateTo" << "вчера";
    }

    void wrongDatesAreRefused()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        std::unique_ptr<TReportListPage> p;
        if (page == 0)
            p = std::make_unique<TfrmReportQuantities>(*DB);
        else
            p = std::make_unique<TfrmReportQuantitiesExtended>(*DB);
        // The page is shown and active so that the focus check at the end means something.
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        // A first good run fills the list, so the test proves that the refused run empties it.
        Control<QPushButton>(p.get(), "btnFilter")->click();
        QVERIFY(p->Model()->rowCount() > 0);
        QLineEdit *edit = Control<QLineEdit>(p.get(), field.toLatin1().constData());
        edit->setText(text);
        // Focus goes to the button first, so the edit having focus at the end shows the page moved
        // it back.
        Control<QPushButton>(p.get(), "btnFilter")->setFocus();
        Control<QPushButton>(p.get(), "btnFilter")->click();
        QCOMPARE(d.messenger.messages, QStringList{kDateRequired});
        QCOMPARE(p->Model()->rowCount(), 0);
        QVERIFY(edit->hasFocus());
        QVERIFY(!Control<QPushButton>(p.get(), "btnPrint")->isEnabled());
    }

    // The period starts by default on the first of the current month and ends today; its order
    // list has 3 fields.
    void periodPage()
    {
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        TfrmReportQuantitiesExtended page(*DB);
        const QDate today = QDate::currentDate();
        QCOMPARE(Control<QLineEdit>(&page, "edtDateFrom")->text(),
                 QStringLiteral("01.%1.%2").arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.year()));
        QCOMPARE(Control<QLineEdit>(&page, "edtDateTo")->text(), TodayText());
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->count(), 3);
        Control<QLineEdit>(&page, "edtDateFrom")->setText(QStringLiteral("01.04.2024"));
        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("30.04.2024"));
        // Index 3 is then "Плодове", which holds apples and plums; in April apples open at 7, take
        // in 5 and close at 12.
        Control<QComboBox>(&page, "cbGroups")->setCurrentIndex(2); // "Бакалия" sorts before "Плодове"
        QCOMPARE(Control<QComboBox>(&page, "cbGroups")->currentText(), QStringLiteral("Бакалия"));
        Control<QComboBox>(&page, "cbGroups")->setCurrentIndex(3);
        Control<QPushButton>(&page, "btnFilter")->click();
        QCOMPARE(page.Model()->rowCount(), 2);
        QCOMPARE(page.Model()->Row(1).cells,
                 (QStringList{"Ябълки", "A1", "Плодове", "7.00", "5.00", "0.00", "12.00", "бр."}));
        QCOMPARE(LabelText(&page, "lblLines"), QStringLiteral("Общо стоки: 2"));
        // The list starts ascending by name, plums then apples; the name header flips it.
        page.List()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(Column(page, 0), (QStringList{"Ябълки", "Сливи"}));
    }

    // The VAT box shows the company's percent and starts checked while it is above zero; after
    // UpdateVatPercent with 0 it is cleared and the profit drops to 15 − 10 per unit, 10.00 for
    // the 2 lamps.
    void storeConditionPage()
    {
        OPEN_COMPANY_DATABASE(d);
        CompanyProfile.dds_percent = 20;
        const qint64 lamp = Good(QStringLiteral("Лампа"), QStringLiteral("L"), 0, 10, 15, 0);
        TDb::AddManualMovement(lamp, 2, 10, QStringLiteral("2024-01-10 10:00:00"));
        RecomputeAllCurrentQuantities();
        TfrmReportStoreCondition page(*DB);
        QCheckBox *vat = Control<QCheckBox>(&page, "cbDDS");
        QCOMPARE(vat->text(), QStringLiteral("Показване на цени с 20 % ДДС"));
        QVERIFY(vat->isChecked());
        for (const char *label : {"lblSumBase", "lblSum", "lblSumTotal"})
            QCOMPARE(LabelText(&page, label), QStringLiteral("0.00"));
        Control<QPushButton>(&page, "btnFilter")->click();
        // The cells are name, quantity, delivery and sale price with VAT, investment 24, return
        // 36, profit 12 and an empty last cell.
        QCOMPARE(page.Model()->Row(0).cells,
                 (QStringList{"Лампа", "2.00", "12.00", "18.00", "24.00", "36.00", "12.00", ""}));
        QCOMPARE(LabelText(&page, "lblSumBase"), QStringLiteral("24.00"));
        QCOMPARE(LabelText(&page, "lblSum"), QStringLiteral("36.00"));
        QCOMPARE(LabelText(&page, "lblSumTotal"), QStringLiteral("12.00"));
        // "Продажна цена" orders by the sale price.
        page.List()->horizontalHeader()->sectionClicked(3);
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("прод. цена"));

        CompanyProfile.dds_percent = 0;
        page.UpdateVatPercent();
        QVERIFY(!vat->isChecked());
        Control<QPushButton>(&page, "btnFilter")->click();
        QCOMPARE(LabelText(&page, "lblSumTotal"), QStringLiteral("10.00"));
    }

    // On a screen of 1366 points every header reads whole and a long name widens its column; the
    // store condition's totals end where their columns' figures end, also after a resize.
    void storeConditionColumnsAndTotals()
    {
        // A long name and 2000 units make wide figures, so the column widths and the alignment of
        // the totals are tested at realistic sizes.
        OPEN_COMPANY_DATABASE(d);
        const QString name = QStringLiteral("Настолна лампа с абажур от ленен плат, бяла, 60 W");
        const qint64 lamp = Good(name, QStringLiteral("L"), 0, 10, 15, 0);
        TDb::AddManualMovement(lamp, 2000, 10, QStringLiteral("2024-01-10 10:00:00"));
        RecomputeAllCurrentQuantities();
        TfrmReportStoreCondition page(*DB);
        page.resize(1366, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Control<QPushButton>(&page, "btnFilter")->click();
        QTableView *list = page.List();
        QHeaderView *header = list->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(QString::number(column)));
        QVERIFY(header->sectionSize(0) >= list->fontMetrics().horizontalAdvance(name));

        // Gives the right edge of a column in global coordinates, so it can be compared with a
        // label's right edge.
        const auto columnEnd = [list](int column) {
            return list->viewport()->mapToGlobal(QPoint(list->columnViewportPosition(column) + list->columnWidth(column), 0)).x();
        };
        const auto verifyTotals = [&] {
            // Processing events lets the page move its total labels after a resize before they are
            // measured.
            QCoreApplication::processEvents();
            // The three totals sit under columns 4, 5 and 6: investment, return and profit.
            int column = 4;
            for (const char *name : {"lblSumBase", "lblSum", "lblSumTotal"}) {
                auto *label = Control<QLabel>(&page, name);
                QVERIFY(label->isVisible());
                QCOMPARE(label->mapToGlobal(QPoint(label->width(), 0)).x(), columnEnd(column++));
            }
        };
        verifyTotals();
        // Widening column 1 moves the later columns, and the totals must follow them.
        header->resizeSection(1, header->sectionSize(1) + 40);
        verifyTotals();
    }

    // A company without goods: the message, nothing to print.
    void noGoodsFound_data()
    {
        // The company has only a service, which no stock page lists, so each page finds no goods.
        QTest::addColumn<int>("page");
        QTest::newRow("current quantities") << 0;
        QTest::newRow("quantities for a period") << 1;
        QTest::newRow("store condition") << 2;
    }

    void noGoodsFound()
    {
        QFETCH(int, page);
        OPEN_COMPANY_DATABASE(d);
        Good(QStringLiteral("Монтаж"), QStringLiteral("M"), 0, 1, 2, 0, true);
        std::unique_ptr<TReportListPage> p;
        if (page == 0)
            p = std::make_unique<TfrmReportQuantities>(*DB);
        else if (page == 1)
            p = std::make_unique<TfrmReportQuantitiesExtended>(*DB);
        else
            p = std::make_unique<TfrmReportStoreCondition>(*DB);
        Control<QPushButton>(p.get(), "btnFilter")->click();
        QCOMPARE(d.messenger.messages, QStringList{QStringLiteral("Няма намерени стоки!")});
        QCOMPARE(p->Model()->rowCount(), 0);
        QVERIFY(!Control<QPushButton>(p.get(), "btnPrint")->isEnabled());
        QCOMPARE(LabelText(p.get(), "lblLines"), QStringLiteral("Общо стоки: 0"));
    }

    // Each page prints its rows, its order and its own header values through its template.
    void pagesPrint_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("expected");
        // At 31 March the apples line shows 7.00 and 14.00. The period page shows March's 10.00 in
        // and −3.00 out. Without VAT the store condition shows apples' 24.00 and 36.00 and the
        // totals 21.00, 32.00 and 11.00, as pears add −3, −4 and −1.
        QTest::newRow("current quantities")
            << 0 << QStringList{"Ябълки", "7.00", "14.00", "Подреждане по име (възходящо)", "от дата 31.03.2024",
                                "Общ брой стоки в справката: 4"};
        QTest::newRow("quantities for a period")
            << 1 << QStringList{"Ябълки", "10.00", "-3.00", "от 01.03.2024 г. до 31.03.2024 г.",
                                "Общ брой стоки в справката: 4"};
        QTest::newRow("store condition") << 2 << QStringList{"Ябълки", "24.00", "36.00", "21.00", "32.00", "11.00"};
    }

    void pagesPrint()
    {
        QFETCH(int, page);
        QFETCH(QStringList, expected);
        OPEN_COMPANY_DATABASE(d);
        StockFixture();
        // Zero VAT makes the store condition print prices without VAT.
        CompanyProfile.dds_percent = 0;
        std::unique_ptr<TReportListPage> p;
        if (page == 0) {
            p = std::make_unique<TfrmReportQuantities>(*DB);
            Control<QLineEdit>(p.get(), "edtDateTo")->setText(QStringLiteral("31.03.2024"));
        } else if (page == 1) {
            p = std::make_unique<TfrmReportQuantitiesExtended>(*DB);
            Control<QLineEdit>(p.get(), "edtDateFrom")->setText(QStringLiteral("01.03.2024"));
            Control<QLineEdit>(p.get(), "edtDateTo")->setText(QStringLiteral("31.03.2024"));
        } else {
            p = std::make_unique<TfrmReportStoreCondition>(*DB);
        }
        Control<QPushButton>(p.get(), "btnFilter")->click();
        // Catches the PDF the print would show under the test root; exactly one must be shown, and
        // its text must contain each piece.
        TPdfPrintOutput output(d.env.Root());
        Control<QPushButton>(p.get(), "btnPrint")->click();
        QCOMPARE(output.shown.size(), 1);
        const QString text = PdfText(output.shown.first());
        for (const QString &piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in:\n") + text));
    }
};

// The pages are widgets, so a full GUI application is needed.
QTEST_MAIN(TestStockReports)
#include "tst_StockReports.moc"
