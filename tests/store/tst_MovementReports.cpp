/*
 * Checks the store's movement reports against a small ledger whose answers are worked out by hand:
 * profit by day, deliveries, quantities taken out and the search in movement notes. Each test
 * opens a fresh company database, fills it with Fill(), then asks a report object directly or
 * drives its page through named child widgets. TPdfOutput registers itself as the print output
 * while it lives, so a page's Print() writes a numbered PDF, and PdfText() reads that PDF back as
 * text. The global data rows from AddBackendRows() make every test run once per database backend.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "documents/DateField.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "print/PrintOutput.h"
#include "print/Report.h"
#include "store/DeliveriesReport.h"
#include "store/GainReport.h"
#include "store/MotionsReport.h"
#include "store/QuantitiesOutReport.h"
#include "store/ReportDeliveries.h"
#include "store/ReportConditions.h"
#include "store/ReportGain.h"
#include "store/ReportMotions.h"
#include "store/ReportQuantitiesOut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using TDb = TCompanyDatabase;

namespace {

// Finished prints land as PDF files in a folder.
class TPdfOutput : public TPrintOutput
{
public:
    // Registers itself as the print output on construction, so it must be created before Print()
    // is called and must live until the PDF has been checked.
    explicit TPdfOutput(const QString &folder) : folder(folder) { SetPrintOutput(this); }
    // Unregisters on destruction, so a later test never prints through an output that no longer
    // exists.
    ~TPdfOutput() override { SetPrintOutput(nullptr); }
    void PreviewOrPrint(const TReport &report, const QString &title) override
    {
        // Numbers each file after the ones already kept, so the first print becomes shown_1.pdf
        // and the second shown_2.pdf.
        const QString path = folder + QStringLiteral("/shown_%1.pdf").arg(shown.size() + 1);
        // Only a successful export is recorded, so a failed export leaves shown empty and the
        // tests' size checks fail.
        if (report.ExportPdf(path, title, QStringLiteral("test")))
            shown.append(path);
    }
    // Answers the save dialog without asking: the suggested file name is placed in the test
    // folder.
    QString AskPdfPath(const QString &suggestedName) override { return folder + QLatin1Char('/') + suggestedName; }
    void PrinterSetup() override {}

    QString folder;
    // Paths of the PDFs written so far, in print order.
    QStringList shown;
};

// Reads the text of a PDF by running pdftotext, which writes to standard output because the output
// file is given as "-".
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    // Waits up to 60 seconds. If the tool is missing or fails, the result is empty and every
    // contains() check on it fails.
    p.waitForFinished(60000);
    // simplified() collapses the layout's runs of spaces and line breaks into single spaces, which
    // is why the expected phrases use one space between columns.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Row ids returned by Fill(), so that tests can filter by group or supplier and can identify a
// single movement.
struct TFixture
{
    qint64 apples = 0, pears = 0, service = 0;
    qint64 fruit = 0;
    qint64 alpha = 0, beta = 0;
    qint64 handExit = 0;
};

// Inserts one store movement and returns its row id. The operation is 1 for a positive quantity
// (an entry) and 0 otherwise. price_base is always 0. Single quotes in the notes are doubled so
// that they stay inside the SQL string literal, for example "O'B" is stored as 'O''B'.
qint64 Movement(qint64 article, double quantity, const QString &added, qint64 docId, int docType, double number,
                double price, double discount, double gain, int unpaid, qint64 supplier = 0,
                const QString &notes = QString())
{
    return TDb::Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, "
                                      "doc_number, price_base, price, discount, gain, unpaid, supplier_id, notes) "
                                      "VALUES (%1, %2, %3, '%4', %5, %6, %7, 0, %8, %9, %10, %11, %12, '%13')")
                           .arg(article)
                           .arg(quantity > 0 ? 1 : 0)
                           .arg(quantity)
                           .arg(added)
                           .arg(docId)
                           .arg(docType)
                           .arg(number)
                           .arg(price)
                           .arg(discount)
                           .arg(gain)
                           .arg(unpaid)
                           .arg(supplier)
                           .arg(QString(notes).replace(QLatin1Char('\''), QStringLiteral("''"))));
}

// Two days of March 2025 with every kind of movement, and one sale of the year before.
//   10.03 (Monday): invoice 42 sale 3 x 10 less 10 % (27.00, gain 40); a receipt sale paid but
//   not completed (10.00, gain 4); a hand exit (8.00, gain 2); a hand entry of 100 x 6.
//   11.03: an unpaid sale (not counted); invoice 44 sales of 20.00 (gain 15) and of a service
//   30.00 (gain 30); deliveries 50 x 2 and 10 x 6.50.
TFixture Fill()
{
    TFixture f;
    // Only apples and the service get this group. The pears are left in group 0, which the reports
    // show as the common group.
    f.fruit = TDb::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Плодове')"));
    f.alpha = TDb::Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Алфа ООД')"));
    f.beta = TDb::Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Бета ЕООД')"));
    f.apples = TDb::Insert(QStringLiteral("INSERT INTO articles (code, name, barcode, measure_id, group_id, service, "
                                          "price_base, current_quantity, price, price_agg) VALUES ('A1', 'Ябълки', "
                                          "'3800001', 70, %1, 0, 6, 0, 10, 0)")
                               .arg(f.fruit));
    f.pears = TDb::Insert(QStringLiteral("INSERT INTO articles (code, name, barcode, measure_id, group_id, service, "
                                         "price_base, current_quantity, price, price_agg) VALUES ('K_2', 'Круши 50%', "
                                         "'', 70, 0, 0, 2, 0, 5, 0)"));
    f.service = TDb::Insert(QStringLiteral("INSERT INTO articles (code, name, barcode, measure_id, group_id, service, "
                                           "price_base, current_quantity, price, price_agg) VALUES ('S', 'Монтаж', "
                                           "'', 70, %1, 1, 0, 0, 30, 0)")
                                .arg(f.fruit));
    // An entry with a supplier: the deliveries report lists it as 100 x 6 = 600.00.
    Movement(f.apples, 100, QStringLiteral("2025-03-10 08:00:00"), 0, 0, 0, 6, 0, 0, 0, f.alpha);
    // Turnover 3 x 10 less 10 % = 27.00.
    Movement(f.apples, -3, QStringLiteral("2025-03-10 09:15:00"), 1, 0, 42, 10, 10, 40, 0);
    // Document type 2 is shown as a receipt. unpaid 2 is the state that the profit report still
    // counts.
    Movement(f.pears, -2, QStringLiteral("2025-03-10 18:00:00"), 2, 2, 7, 5, 0, 4, 2);
    // At 23:59:59, this checks that the last second still belongs to 10.03. Its notes also contain
    // "50", which the notes search for "50%" must not match.
    f.handExit = Movement(f.apples, -1, QStringLiteral("2025-03-10 23:59:59"), -1, 0, 0, 8, 0, 2, 0, 0,
                          QStringLiteral("брак 50 бр"));
    Movement(f.pears, -1, QStringLiteral("2025-03-11 00:00:00"), 3, 0, 44, 20, 0, 15, 0);
    Movement(f.service, -1, QStringLiteral("2025-03-11 00:00:00"), 3, 0, 44, 30, 0, 30, 0);
    // unpaid 1: left out of profit, but it still appears as a quantity taken out.
    Movement(f.apples, -4, QStringLiteral("2025-03-11 10:00:00"), 4, 0, 43, 10, 0, 16, 1);
    Movement(f.pears, 50, QStringLiteral("2025-03-11 12:00:00"), 0, 0, 0, 2, 0, 0, 0, f.beta,
             QStringLiteral("партида \"Б\" 50% off"));
    Movement(f.apples, 10, QStringLiteral("2025-03-11 13:00:00"), 0, 0, 0, 6.5, 0, 0, 0, f.alpha,
             QStringLiteral("доставка, партида 7"));
    // Falls outside 2025, so it shows only when the from date is empty. With it, all dates give 3
    // days and a turnover of 95 + 10 = 105.00.
    Movement(f.apples, -1, QStringLiteral("2024-12-31 23:59:59"), 5, 0, 40, 10, 0, 4, 0);
    return f;
}

// The 2025 period and the two filled days. 10.03.2025 is a Monday.
const QDate kFirst(2025, 1, 1), kLast(2025, 12, 31), kMonday(2025, 3, 10), kTuesday(2025, 3, 11);

// Turns days into their visible captions, so that a whole order can be compared at once.
QStringList DayCaptions(const QList<TGainReport::TDay> &days)
{
    QStringList captions;
    for (const auto &day : days)
        captions << TGainReport::DayCaption(day.Day);
    return captions;
}

// Joins each line's name and its total, formatted to two decimals, so that both the order and the
// amounts are compared, for example "Ябълки/600.00".
QStringList Names(const QList<TMovementLine> &lines)
{
    QStringList names;
    for (const TMovementLine &line : lines)
        names << line.Name + QLatin1Char('/') + FormatFixed2(line.Total);
    return names;
}

QStringList Notes(const QList<TMotionsReport::TLine> &lines)
{
    QStringList notes;
    for (const auto &line : lines)
        notes << line.Notes;
    return notes;
}

} // namespace

// The profit, deliveries, write-offs and notes reports on a small ledger with known answers,
// on a local file and on the server, and their pages.
class TestMovementReports : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the decimal separator, so that FormatFixed2 and the page labels give "45.00" on every
    // system locale.
    void initTestCase() { SetDecimalSeparator(QLatin1Char('.')); }
    // Global data rows: each test function below runs once per row.
    void initTestCase_data() { AddBackendRows(); }

    // ContainsPattern wraps the typed text in % and puts ! before %, _ and ! itself, so that LIKE
    // matches them literally. Quotes pass through unchanged.
    void containsPatternEscapesWildcards_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "ябълка" << "%ябълка%";
        QTest::newRow("percent") << "50%" << "%50!%%";
        QTest::newRow("underscore") << "K_2" << "%K!_2%";
        QTest::newRow("escape char") << "да!" << "%да!!%";
        QTest::newRow("quotes") << "\"Б\" 'В'" << "%\"Б\" 'В'%";
    }
    void containsPatternEscapesWildcards()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(ContainsPattern(typed), pattern);
    }

    // Monday: 27 + 10 + 8 = 45.00 turnover and 40 + 4 + 2 = 46.00 gain. Tuesday: 20 + 30 = 50.00
    // and 15 + 30 = 45.00. Date descending therefore lists Tuesday first, which makes days[1]
    // Monday.
    void profitByDay()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        TGainReport report(*DB);
        using O = TGainReport::TOrder;

        // A sale paid but not completed counts; the hand exit counts, the hand entry never; the
        // unpaid sale never; the last second of a day belongs to it.
        auto days = report.Days(kFirst, kLast, O::Date, true);
        QCOMPARE(DayCaptions(days), (QStringList{"11.03.2025 вторник", "10.03.2025 понеделник"}));
        QCOMPARE(FormatFixed2(days[1].Turnover), QStringLiteral("45.00"));
        QCOMPARE(FormatFixed2(days[1].Gain), QStringLiteral("46.00"));
        QCOMPARE(FormatFixed2(days[0].Turnover), QStringLiteral("50.00"));
        QCOMPARE(FormatFixed2(days[0].Gain), QStringLiteral("45.00"));
        // The totals are those of the last Days() call: 45 + 50 = 95.00 and 46 + 45 = 91.00.
        QCOMPARE(FormatFixed2(report.TotalTurnover()), QStringLiteral("95.00"));
        QCOMPARE(FormatFixed2(report.TotalGain()), QStringLiteral("91.00"));

        // Orders and period edges. By gain descending, Monday (46) comes before Tuesday (45). An
        // empty date leaves that end open, and a period with no sales gives an empty list.
        const struct
        {
            QDate from, to;
            O order;
            bool descending;
            QStringList days;
        } cases[] = {
            {kFirst, kLast, O::Gain, true, {"10.03.2025 понеделник", "11.03.2025 вторник"}},
            {kFirst, kLast, O::Gain, false, {"11.03.2025 вторник", "10.03.2025 понеделник"}},
            {kFirst, kLast, O::Day, false, {"10.03.2025 понеделник", "11.03.2025 вторник"}},
            {kFirst, kMonday, O::Date, false, {"10.03.2025 понеделник"}},
            {kTuesday, QDate(), O::Date, false, {"11.03.2025 вторник"}},
            {QDate(), kMonday, O::Date, false, {"31.12.2024 вторник", "10.03.2025 понеделник"}},
            {QDate(2025, 3, 12), kLast, O::Date, false, {}},
        };
        for (const auto &c : cases)
            QCOMPARE(DayCaptions(report.Days(c.from, c.to, c.order, c.descending)), c.days);
    }

    // Runs only on the server. It adds ONLY_FULL_GROUP_BY to the session's SQL mode, so a grouped
    // query that selects a column neither grouped nor aggregated would fail there.
    void profitGroupingUnderStrictServerMode()
    {
        OPEN_COMPANY_DATABASE(d);
        if (!DB->IsMySQL())
            QSKIP("the server's SQL modes");
        Fill();
        DB->ExecuteSQL(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',ONLY_FULL_GROUP_BY')"));
        // Confirms that the mode is really active before the grouped queries rely on it.
        QVERIFY(TDb::Value(QStringLiteral("SELECT @@sql_mode AS v")).contains(QStringLiteral("ONLY_FULL_GROUP_BY")));
        TGainReport report(*DB);
        for (auto order : {TGainReport::TOrder::Date, TGainReport::TOrder::Gain}) {
            // Both dates empty: the 2024 sale is included, giving 3 days and 105.00 for either
            // order.
            const auto days = report.Days(QDate(), QDate(), order, true);
            QCOMPARE(days.size(), 3);
            QCOMPARE(FormatFixed2(report.TotalTurnover()), QStringLiteral("105.00"));
        }
        TDeliveriesReport deliveries(*DB);
        // Three supplier-and-day groups: Alpha on 10.03, and Alpha and Beta on 11.03.
        QCOMPARE(deliveries.BySupplierAndDay({}).size(), 3);
    }

    // The detail of a day must add up to that day's line in Days(): 45.00 and 46.00 for Monday.
    void profitDetailOfADay()
    {
        OPEN_COMPANY_DATABASE(d);
        const TFixture f = Fill();
        TGainReport report(*DB);
        // The day's paid movements, as its total counts them: the receipt sale paid but not yet
        // completed too, so that the detail adds up to the day.
        const auto rows = report.Detail(kMonday);
        QCOMPARE(rows.size(), 3);
        // The expected order puts the 23:59:59 hand exit first and the 09:15 invoice last. The
        // hand exit has no document, so its caption is "-".
        QCOMPARE(rows[0].MovementID, f.handExit);
        QCOMPARE(TGainReport::DocumentCaption(rows[0]), QStringLiteral("-"));
        QCOMPARE(TGainReport::DocumentCaption(rows[1]), QStringLiteral("Разписка 0000000007"));
        // The caption is the short type name, then a space, then the number padded to ten digits.
        // "Фактура  " already ends in two spaces, so that it lines up with the other names.
        QCOMPARE(TGainReport::DocumentCaption(rows[2]), QStringLiteral("Фактура   0000000042"));
        QCOMPARE(rows[2].ArticleName, QStringLiteral("Ябълки"));
        // The quantity is shown positive, although it is stored as -3.
        QCOMPARE(rows[2].Quantity, 3.0);
        QCOMPARE(FormatFixed2(rows[2].Turnover), QStringLiteral("27.00"));
        QCOMPARE(FormatFixed2(report.TotalTurnover()), QStringLiteral("45.00"));
        QCOMPARE(FormatFixed2(report.TotalGain()), QStringLiteral("46.00"));
        const auto days = report.Days(kMonday, kMonday, TGainReport::TOrder::Date, false);
        QCOMPARE(FormatFixed2(days.first().Turnover), QStringLiteral("45.00"));
        // A day without movements gives no rows and resets the totals, as the next check shows.
        QVERIFY(report.Detail(QDate(2025, 3, 12)).isEmpty());
        QCOMPARE(report.TotalTurnover(), 0.0);

        // Type codes 0 to 5. Codes 4 and 5 share the same name.
        const QStringList names = {"Фактура  ", "Проформа", "Разписка", "Протокол", "Известие", "Известие"};
        for (int code = 0; code < names.size(); ++code)
            QCOMPARE(TGainReport::ShortTypeName(code), names[code]);
        const QStringList weekdays = {"понеделник", "вторник", "сряда", "четвъртък", "петък", "събота", "неделя"};
        // The week starts on Monday: kMonday plus 0 to 6 days.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(WeekdayName(kMonday.addDays(i)), weekdays[i]);
    }

    // Deliveries are the positive movements with a supplier: 600.00 and 65.00 of apples, and
    // 100.00 of pears. Together they make 765.00.
    void deliveries()
    {
        OPEN_COMPANY_DATABASE(d);
        const TFixture f = Fill();
        TDeliveriesReport report(*DB);
        // "later" is the second delivery of apples, 10 x 6.50 on 11.03.
        const QString apples = QStringLiteral("Ябълки/600.00"), pears = QStringLiteral("Круши 50%/100.00"),
                      later = QStringLiteral("Ябълки/65.00");
        const struct
        {
            const char *what;
            TDeliveriesFilter filter;
            QStringList lines;
        } cases[] = {
            {"period", {0, kMonday, kTuesday, {}, false}, {apples, pears, later}},
            {"descending", {0, kMonday, kTuesday, {}, true}, {later, pears, apples}},
            {"supplier", {f.alpha, kMonday, kTuesday, {}, false}, {apples, later}},
            {"only the to date", {0, QDate(), kMonday, {}, false}, {apples}},
            {"no dates", {0, QDate(), QDate(), {}, false}, {apples, pears, later}},
            {"name, any case", {0, QDate(), QDate(), QStringLiteral("КРУШ"), false}, {pears}},
            {"barcode", {0, QDate(), QDate(), QStringLiteral("800001"), false}, {apples, later}},
            {"percent is a percent", {0, QDate(), QDate(), QStringLiteral("%"), false}, {pears}},
            {"underscore is an underscore", {0, QDate(), QDate(), QStringLiteral("_"), false}, {pears}},
            {"quote", {0, QDate(), QDate(), QStringLiteral("O'Brien"), false}, {}},
        };
        // Shows that the search ignores case, matches part of the barcode, and takes % and _
        // literally (only the pears' name and code contain them). A single quote only fails to
        // match.
        for (const auto &c : cases)
            QVERIFY2(Names(report.Movements(c.filter)) == c.lines, c.what);
        // Run again without a search, so that Total() covers all three deliveries.
        report.Movements({0, kMonday, kTuesday, {}, false});
        QCOMPARE(FormatFixed2(report.Total()), QStringLiteral("765.00"));

        // Grouped: one line per supplier and day, always by date, the search not used.
        TDeliveriesFilter grouped{0, kMonday, kTuesday, QStringLiteral("КРУШ"), true};
        // The search text and the descending flag are set, yet the expected lines are all three
        // groups in date order.
        const auto lines = report.BySupplierAndDay(grouped);
        QStringList shown;
        for (const auto &line : lines)
            shown << FormatDate(line.Added.date()) + QLatin1Char(' ') + line.Owner + QLatin1Char(' ') + FormatFixed2(line.Total);
        QCOMPARE(shown, (QStringList{"10.03.2025 Алфа ООД 600.00", "11.03.2025 Алфа ООД 65.00",
                                     "11.03.2025 Бета ЕООД 100.00"}));
        QCOMPARE(FormatFixed2(report.Total()), QStringLiteral("765.00"));
    }

    // Quantities taken out are valued at quantity x price, without the discount: the invoice's
    // apples give 3 x 10 = 30.00 rather than 27.00. The unpaid sale (40.00) is counted here.
    void quantitiesOut()
    {
        OPEN_COMPANY_DATABASE(d);
        const TFixture f = Fill();
        TQuantitiesOutReport report(*DB);
        // Group -1 with no search text is refused with a message. Group 0 or a search text is
        // enough to run.
        QCOMPARE(TQuantitiesOutReport::Refusal({-1, kFirst, kLast, {}, false}),
                 std::optional<QString>(QStringLiteral("Моля въведете артикул или изберете група!")));
        QVERIFY(!TQuantitiesOutReport::Refusal({0, kFirst, kLast, {}, false}));
        QVERIFY(!TQuantitiesOutReport::Refusal({-1, kFirst, kLast, QStringLiteral("я"), false}));

        const struct
        {
            const char *what;
            TQuantitiesOutFilter filter;
            QStringList lines;
            const char *total;
        } cases[] = {
            // The service of the group never shows; quantities are shown positive.
            {"group", {f.fruit, kFirst, kLast, {}, false}, {"Ябълки/30.00", "Ябълки/8.00", "Ябълки/40.00"}, "78.00"},
            {"common group", {0, kFirst, kLast, {}, true}, {"Круши 50%/20.00", "Круши 50%/10.00"}, "30.00"},
            {"search, open from", {-1, QDate(), kFirst, QStringLiteral("a1"), false}, {"Ябълки/10.00"}, "10.00"},
            {"search in group", {f.fruit, kFirst, kLast, QStringLiteral("круш"), false}, {}, "0.00"},
        };
        // Each Movements() call resets Total(), so the last case's "0.00" shows an empty result.
        for (const auto &c : cases) {
            QVERIFY2(Names(report.Movements(c.filter)) == c.lines, c.what);
            QCOMPARE(FormatFixed2(report.Total()), QLatin1String(c.total));
        }
        // The stored quantity -3 comes back as 3.
        QCOMPARE(report.Movements({f.fruit, kFirst, kLast, {}, false}).first().Quantity, 3.0);
    }

    // Searches the notes of movements. The ordering cases check date descending, the notes
    // alphabetically, and the article name (pears before apples, then by date).
    void motionsByNotes()
    {
        OPEN_COMPANY_DATABASE(d);
        const TFixture f = Fill();
        TMotionsReport report(*DB);
        using O = TMotionsReport::TOrder;
        // An empty filter is refused before any query runs.
        QVERIFY(TMotionsReport::Refusal({}));
        const QString quoted = QStringLiteral("партида \"Б\" 50% off"), later = QStringLiteral("доставка, партида 7");
        const struct
        {
            const char *what;
            TMotionsReport::TFilter filter;
            QStringList notes;
        } cases[] = {
            {"quotes", {QStringLiteral("\"Б\""), -1, O::Added, true}, {quoted}},
            {"percent", {QStringLiteral("50%"), -1, O::Added, true}, {quoted}},
            {"single quote", {QStringLiteral("' OR 1=1 --"), -1, O::Added, true}, {}},
            {"by date", {QStringLiteral("ПАРТИДА"), -1, O::Added, true}, {later, quoted}},
            {"by notes", {QStringLiteral("партида"), -1, O::Notes, false}, {later, quoted}},
            {"by name", {QStringLiteral("а"), -1, O::ArticleName, false}, {quoted, "брак 50 бр", later}},
            {"group", {QStringLiteral("партида"), f.fruit, O::Added, true}, {later}},
            {"common group", {QStringLiteral("партида"), 0, O::Added, true}, {quoted}},
        };
        // The "single quote" case must give no rows: the typed text is only matched and does not
        // change the query.
        for (const auto &c : cases)
            QVERIFY2(Notes(report.Find(c.filter)) == c.notes, c.what);
        // Pears are in group 0, which is shown under the common group's name rather than left
        // empty.
        const auto lines = report.Find({QStringLiteral("\"Б\""), -1, O::Added, true});
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].GroupName, QStringLiteral("Обща (служебна) група"));
    }

    // Drives the profit page through its widgets. The labels show the same totals as the report
    // object: 2 days, 95.00 and 91.00.
    void gainPage()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        TfrmReportGain page(*DB);
        Control<QLineEdit>(&page, "edtDateFrom")->setText(QStringLiteral("01.01.2025"));
        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("31.12.2025"));
        QTest::mouseClick(Control<QPushButton>(&page, "btnFilter"), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(&page, "lblLines")->text(), QStringLiteral("Дни: 2"));
        QCOMPARE(Control<QLabel>(&page, "lblOborot")->text(), QStringLiteral("95.00"));
        QCOMPARE(Control<QLabel>(&page, "lblGain")->text(), QStringLiteral("91.00"));
        // No day is selected yet, so the detail stays empty until a row is chosen.
        QCOMPARE(page.DetailModel()->rowCount(), 0);

        // The default order lists Tuesday first, so row 1 is Monday with its three movements.
        page.List()->selectRow(1);
        QCOMPARE(page.DetailModel()->rowCount(), 3);
        // The cells of the invoice line: quantity, base price 0.00, price, discount, turnover
        // 27.00 and gain 40.00.
        QCOMPARE(page.DetailModel()->Row(2).cells,
                 (QStringList{"Фактура   0000000042", "Ябълки", FormatQuantity(3), "0.00", "10.00", "10 %", "27.00",
                              "40.00"}));
        QCOMPARE(Control<QLabel>(&page, "lblTurnOver")->text(), QStringLiteral("45.00"));
        QCOMPARE(Control<QLabel>(&page, "lblGainDetails")->text(), QStringLiteral("46.00"));

        // The profit column: ordered by profit, the order flipped to ascending.
        page.List()->horizontalHeader()->sectionClicked(2);
        // Clicking the profit header sets the order field and flips the direction to ascending.
        // Tuesday (45) now comes first, and the selection and detail are cleared.
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("печалба"));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderType")->currentText(), QStringLiteral("възходящо"));
        QCOMPARE(page.Model()->Row(0).cells.first(), QStringLiteral("11.03.2025 вторник"));
        QCOMPARE(page.DetailModel()->rowCount(), 0);
        QCOMPARE(Control<QLabel>(&page, "lblTurnOver")->text(), QStringLiteral("0.00"));

        // Lives until the end of the test, so that Print() below writes a PDF into the test
        // folder.
        TPdfOutput output(d.env.Root());
        page.Print();
        QCOMPARE(output.shown.size(), 1);
        const QString text = PdfText(output.shown.first());
        // The PDF carries the period heading, Tuesday's line, the footer totals and the column
        // title.
        for (const QString &part : {QStringLiteral("Оборот и печалба по дни за периода от 01.01.2025 г. до"),
                                    QStringLiteral("11.03.2025 вторник 50.00 45.00"),
                                    QStringLiteral("Дни: 2 Оборот: 95.00 лв. Печалба: 91.00 лв."), QStringLiteral("ПЕЧАЛБА")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));

        // A date that is not one stops the run with a message and leaves the list empty.
        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("31.02.2025"));
        // An impossible date stops the run: the list is emptied and the message names the bad
        // text.
        QTest::mouseClick(Control<QPushButton>(&page, "btnFilter"), Qt::LeftButton);
        QCOMPARE(page.Model()->rowCount(), 0);
        QVERIFY(d.messenger.messages.last().contains(QStringLiteral("31.02.2025")));
    }

    // The deliveries page starts from today's date. The search and the grouping are checked next.
    void deliveriesPage()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        TfrmReportDeliveries page(*DB);
        QCOMPARE(Control<QLineEdit>(&page, "edtDateFrom")->text(), TodayText());
        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("10.03.2025"));
        // Enter in the search empties the from date and lists the matches up to the to date.
        auto *search = Control<QLineEdit>(&page, "edtSearch");
        search->setText(QStringLiteral("ябъл"));
        // Enter in the search box clears the from date, so the match is listed from the earliest
        // delivery up to 10.03.2025.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(Control<QLineEdit>(&page, "edtDateFrom")->text(), QString());
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(page.Model()->Row(0).cells,
                 (QStringList{"10.03.2025 08:00:00", "Ябълки", "A1", "Алфа ООД", FormatQuantity(100), "бр.",
                              "6.00", "600.00"}));
        QCOMPARE(Control<QLabel>(&page, "lblSum")->text(), QStringLiteral("Обща сума: 600.00 лв."));

        Control<QLineEdit>(&page, "edtDateTo")->setText(QString());
        // Both dates empty and grouped by day: three lines. The columns that a group has no value
        // for show "-".
        Control<QCheckBox>(&page, "cbGroupByDay")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(&page, "btnFilter"), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(&page, "lblLines")->text(), QStringLiteral("Общо записи: 3"));
        QCOMPARE(page.Model()->Row(2).cells,
                 (QStringList{"11.03.2025", "-", "-", "Бета ЕООД", "-", "-", "-", "100.00"}));

        // The printed deliveries page uses the grouped title and the same totals as the page.
        TPdfOutput output(d.env.Root());
        page.Print();
        QCOMPARE(output.shown.size(), 1);
        const QString text = PdfText(output.shown.first());
        for (const QString &part : {QStringLiteral("Справка доставки по доставчик и ден"), QStringLiteral("Бета ЕООД"),
                                    QStringLiteral("Общо записи: 3 Обща сума: 765.00 лв.")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));
    }

    // The page's default filter is refused with the same message as Refusal(), and the list stays
    // empty.
    void quantitiesOutPageRefuses()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        TfrmReportQuantitiesOut page(*DB);
        QTest::mouseClick(Control<QPushButton>(&page, "btnFilter"), Qt::LeftButton);
        QCOMPARE(d.messenger.messages, QStringList{QStringLiteral("Моля въведете артикул или изберете група!")});
        QCOMPARE(page.Model()->rowCount(), 0);

        Control<QLineEdit>(&page, "edtDateTo")->setText(QStringLiteral("31.12.2025"));
        auto *search = Control<QLineEdit>(&page, "edtSearch");
        search->setText(QStringLiteral("круши"));
        // A search for the pears is enough to run: two lines totalling 20.00 + 10.00.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(page.Model()->rowCount(), 2);
        QCOMPARE(Control<QLabel>(&page, "lblSum")->text(), QStringLiteral("Обща сума: 30.00 лв."));
        TPdfOutput output(d.env.Root());
        page.Print();
        QCOMPARE(output.shown.size(), 1);
        // The printed title names only the to date, because the from date is empty.
        QVERIFY(PdfText(output.shown.first()).contains(QStringLiteral("Справка изписвания за периода до 31.12.2025 г.")));
    }

    // The motions page refuses an empty criterion. With "партида" it lists the two deliveries, the
    // later one first.
    void motionsPage()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        TfrmReportMotions page(*DB);
        QCOMPARE(Control<QLabel>(&page, "lblLines")->text(), QStringLiteral("Намерени записи: 0"));
        QTest::mouseClick(Control<QPushButton>(&page, "btnFilter"), Qt::LeftButton);
        QCOMPARE(d.messenger.messages, QStringList{QStringLiteral("Моля въведете критерий!")});
        auto *search = Control<QLineEdit>(&page, "edtSearchFor");
        search->setText(QStringLiteral("партида"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(Control<QLabel>(&page, "lblLines")->text(), QStringLiteral("Общо записи: 2"));
        QCOMPARE(page.Model()->Row(1).cells,
                 (QStringList{"11.03.2025 12:00:00", "Круши 50%", "Обща (служебна) група", "партида \"Б\" 50% off"}));
        // The notes column: ordered by notes, ascending.
        page.List()->horizontalHeader()->sectionClicked(3);
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("пояснения"));
        QCOMPARE(page.Model()->Row(0).cells.last(), QStringLiteral("доставка, партида 7"));
        // This page has no print button.
        QVERIFY(!Control<QPushButton>(&page, "btnPrint")->isVisibleTo(&page));
    }

    // The motions page exports what it shows, as every list and report does.
    void motionsPageExports()
    {
        OPEN_COMPANY_DATABASE(d);
        Fill();
        QList<TExportSource> opened;
        // The hook captures the local list, so it must be reset before the list goes out of scope.
        TExportSource::OpenWindow = [&opened](const TExportSource &source) { opened << source; };
        // Resets the hook when the test ends. It is declared before the page, so the page is
        // destroyed first and the hook is cleared afterwards, even if a check fails early.
        struct TForget
        {
            ~TForget() { TExportSource::OpenWindow = nullptr; }
        } forget;
        TfrmReportMotions page(*DB);
        auto *button = Control<QPushButton>(&page, "btnExport");
        // The export button is shown but disabled until a search has produced rows.
        QVERIFY(button->isVisibleTo(&page));
        QVERIFY(!button->isEnabled());
        auto *search = Control<QLineEdit>(&page, "edtSearchFor");
        search->setText(QStringLiteral("партида"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(button->isEnabled());
        // The export carries the report kind and the same cells that the page's model shows.
        button->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().kind, TExportKind::Motions);
        QCOMPARE(opened.first().rows.size(), 2);
        QCOMPARE(opened.first().rows[1].cells, page.Model()->Row(1).cells);
    }
};

// Supplies main(), which runs every slot of the test class.
QTEST_MAIN(TestMovementReports)
#include "tst_MovementReports.moc"
