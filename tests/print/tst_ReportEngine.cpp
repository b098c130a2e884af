/*
 * Drives the report engine through whole templates and small inline XML fixtures. Each test loads
 * a template or fixture into a TReport, changes object texts or flags through FindObject, calls
 * Prepare, and then inspects the positioned objects in PreparedPages. The rects of those objects
 * are in page millimetres with the margin included. The checks cover lookup by name, refusal of
 * malformed XML while the earlier template is kept, and how growing, collapsing and fitted memos
 * move what lies beneath them. They also cover page breaks with footers and repeated headings,
 * copies sharing a sheet, and the text, metadata and fonts of exported PDFs.
 */
#include "PrintTestSupport.h"

#include "print/Report.h"
#include "print/ReportPainter.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wraps band XML in a report root and, unless a page element is passed, an A4 page with 10 mm on
// every side. That leaves 277 mm of height for bands and shifts every band object 10 mm right and
// down in the prepared rects, so an object at 0 5.5 lands at 10 15.5.
QByteArray Fixture(const QString &bands, const QString &page = QStringLiteral(
                                              R"(<page paper="A4" margins="10 10 10 10"/>)"))
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><report name="FIXTURE" size="9">)") + page
            + bands + QStringLiteral("</report>"))
        .toUtf8();
}

// Returns copies of every prepared object with that name, in page order. A repeated band yields
// one entry per printed instance, and an absent name yields an empty list.
QList<TReportObject> ObjectsNamed(const TPreparedPage &page, const QString &name)
{
    QList<TReportObject> out;
    for (const TReportObject &o : page.objects)
        if (o.name == name)
            out.append(o);
    return out;
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void findsObjectsAndBandsByName();
    void rejectsBrokenTemplates_data();
    void rejectsBrokenTemplates();
    void missingTemplateIsReported();
    void growingMemoPushesObjectsBelowAndStretchesRules();
    void collapsedObjectGivesUpItsRoom();
    void ruleUnderAGrowingMemoMovesWithIt();
    void fittedMemoKeepsItsBox_data();
    void fittedMemoKeepsItsBox();
    void footerKeepsTheLastRow_data();
    void footerKeepsTheLastRow();
    void longDocumentRepeatsHeadingsAndPrintsTotalsOnce();
    void twoShortCopiesShareOneSheet();
    void pdfHoldsFilledValuesInReadingOrder();
};

// Lookups are exact by name: an empty name and unknown names give null rather than some default,
// and BandOf reports the band that holds an object.
void TestReportEngine::findsObjectsAndBandsByName()
{
    TReport report;
    QVERIFY(report.LoadTemplate(QStringLiteral("REP_DOCUMENT_2")));
    QCOMPARE(report.Name(), QStringLiteral("REP_DOCUMENT_2"));
    QVERIFY(report.FindObject(QStringLiteral("memAName")));
    QCOMPARE(report.BandOf(QStringLiteral("memAName"))->name, QStringLiteral("bndMaster"));
    QVERIFY(report.FindObject(QStringLiteral("memInvoiceTitle")) == nullptr); // T2 has none
    QVERIFY(report.FindObject(QString()) == nullptr);
    QVERIFY(report.FindBand(QStringLiteral("bndNothing")) == nullptr);
    // A template object keeps its own visible flag after loading; this one starts hidden.
    QVERIFY(!report.FindObject(QStringLiteral("memProinvoice"))->visible);
}

// Each row is a template LoadFromXml must refuse: malformed XML, a wrong root, an unknown band
// kind, an object outside any band, numbers that fail to parse or are infinite or NaN, rects and
// lines short of coordinates, a bad colour, and row counts that are not a whole non-negative int.
void TestReportEngine::rejectsBrokenTemplates_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not xml") << QByteArray("<report name=\"X\"><band");
    QTest::newRow("no report") << QByteArray("<other/>");
    QTest::newRow("unknown band kind") << Fixture(QStringLiteral(R"(<band name="b" kind="sidebar" height="5"/>)"));
    QTest::newRow("object outside a band") << Fixture(QStringLiteral(R"(<memo name="m" rect="0 0 1 1"/>)"));
    QTest::newRow("bad number") << Fixture(
        QStringLiteral(R"(<band name="b" kind="title" height="5"><memo name="m" rect="0 0 x 1"/></band>)"));
    QTest::newRow("short rect") << Fixture(
        QStringLiteral(R"(<band name="b" kind="title" height="5"><memo name="m" rect="0 0 1"/></band>)"));
    QTest::newRow("line without end") << Fixture(
        QStringLiteral(R"(<band name="b" kind="title" height="5"><line name="l" from="0 0"/></band>)"));
    QTest::newRow("bad colour") << Fixture(
        QStringLiteral(R"(<band name="b" kind="title" height="5"><memo name="m" rect="0 0 1 1" color="#zz"/></band>)"));
    // Numbers that read but measure nothing, and counts an int cannot hold.
    QTest::newRow("infinite height") << Fixture(QStringLiteral(R"(<band name="b" kind="title" height="inf"/>)"));
    QTest::newRow("nan in a rect") << Fixture(
        QStringLiteral(R"(<band name="b" kind="title" height="5"><memo name="m" rect="0 nan 1 1"/></band>)"));
    QTest::newRow("rows too many") << Fixture(QStringLiteral(R"(<band name="b" kind="masterdata" height="5" rows="1e10"/>)"));
    QTest::newRow("rows not whole") << Fixture(QStringLiteral(R"(<band name="b" kind="masterdata" height="5" rows="1.5"/>)"));
    QTest::newRow("rows negative") << Fixture(QStringLiteral(R"(<band name="b" kind="masterdata" height="5" rows="-2"/>)"));
}

// A real template is loaded first so the test can show that a refused load changes only LastError,
// leaving the earlier name and objects in place.
void TestReportEngine::rejectsBrokenTemplates()
{
    QFETCH(QByteArray, xml);
    TReport report;
    QVERIFY(report.LoadTemplate(QStringLiteral("REP_ACCOUNTS")));
    QVERIFY(!report.LoadFromXml(xml));
    QVERIFY(!report.LastError().isEmpty());
    // The loaded template stays usable after a failed load.
    QCOMPARE(report.Name(), QStringLiteral("REP_ACCOUNTS"));
    QVERIFY(report.FindObject(QStringLiteral("memIBAN")));
}

// TemplateExists and LoadTemplate agree that the name is absent, and the failed load sets
// LastError; the last check proves TemplateExists does not answer false for every name.
void TestReportEngine::missingTemplateIsReported()
{
    TReport report;
    QVERIFY(!TReport::TemplateExists(QStringLiteral("REP_DOCUMENT_4")));
    QVERIFY(!report.LoadTemplate(QStringLiteral("REP_DOCUMENT_4")));
    QVERIFY(!report.LastError().isEmpty());
    QVERIFY(TReport::TemplateExists(QStringLiteral("REP_DOCUMENT_EN_3")));
}

// memText starts 5 mm tall; once its long text wraps past 10 mm, memBelow, 0.5 mm under it in the
// same column, must move down to keep that gap. memBeside at x 40 does not overlap it horizontally
// and so stays at 10 + 5.5. The cell and the rule marked stretch-to-band must end where the
// summary band begins, which is the grown band's bottom.
void TestReportEngine::growingMemoPushesObjectsBelowAndStretchesRules()
{
    TReport report;
    QVERIFY(report.LoadFromXml(Fixture(QStringLiteral(R"(
        <band name="bndMaster" kind="masterdata" height="6" rows="1">
          <memo name="memText" rect="0 0 30 5" stretch="1"/>
          <memo name="memBelow" rect="0 5.5 30 4"/>
          <memo name="memBeside" rect="40 5.5 30 4">beside</memo>
          <memo name="memCell" rect="80 0 20 6" frame="all" stretch-to-band="1"/>
          <line name="lnRule" from="100 0" to="100 6" stretch-to-band="1"/>
        </band>
        <band name="bndSummary" kind="summary" height="5"><memo name="memAfter" rect="0 0 50 5">after</memo></band>)"))));
    report.FindObject(QStringLiteral("memText"))->text =
        QStringLiteral("Дълъг текст, който не се събира на един ред в тясна клетка и трябва да се пренесе");
    report.FindObject(QStringLiteral("memBelow"))->text = QStringLiteral("below");
    report.Prepare();
    QCOMPARE(report.PreparedPages().size(), 1);
    const TPreparedPage &page = report.PreparedPages().first();
    const TReportObject text = ObjectsNamed(page, QStringLiteral("memText")).first();
    const TReportObject below = ObjectsNamed(page, QStringLiteral("memBelow")).first();
    const TReportObject beside = ObjectsNamed(page, QStringLiteral("memBeside")).first();
    const TReportObject cell = ObjectsNamed(page, QStringLiteral("memCell")).first();
    const TReportObject rule = ObjectsNamed(page, QStringLiteral("lnRule")).first();
    const TReportObject after = ObjectsNamed(page, QStringLiteral("memAfter")).first();
    // More than 10 mm shows the text wrapped onto several lines; the height is printed if the
    // check fails.
    QVERIFY2(text.rect.height() > 10, qPrintable(QString::number(text.rect.height())));
    QCOMPARE(below.rect.top() - text.rect.bottom(), 0.5); // the gap between them is kept
    QCOMPARE(beside.rect.top(), 10 + 5.5); // not under the growing memo: stays
    // The summary band is laid right after the master band, so its top measures where the grown
    // band ends.
    const double bandBottom = after.rect.top();
    QVERIFY(qAbs(cell.rect.bottom() - bandBottom) < 0.01);
    QVERIFY(qAbs(rule.rect.bottom() - bandBottom) < 0.01);
    QVERIFY(bandBottom >= below.rect.bottom());
}

// A collapsing memo gives back its height when it is hidden or has no text. With memReason hidden
// and memNote empty, both 5 mm slots vanish, so memLast moves from offset 10 to offset 0, which is
// 10 on the page. The 15 mm band shrinks to 5 mm, so the summary starts at 15.
void TestReportEngine::collapsedObjectGivesUpItsRoom()
{
    const QByteArray xml = Fixture(QStringLiteral(R"(
        <band name="bndFooter" kind="title" height="15">
          <memo name="memReason" rect="0 0 50 5" collapse="1" visible="0">reason</memo>
          <memo name="memNote" rect="0 5 50 5" collapse="1"/>
          <memo name="memLast" rect="0 10 50 5">last</memo>
        </band>
        <band name="bndSummary" kind="summary" height="5"><memo name="memAfter" rect="0 0 50 5">after</memo></band>)"));
    TReport report;
    QVERIFY(report.LoadFromXml(xml));
    report.Prepare();
    const TPreparedPage &page = report.PreparedPages().first();
    QVERIFY(ObjectsNamed(page, QStringLiteral("memReason")).isEmpty());
    QCOMPARE(ObjectsNamed(page, QStringLiteral("memLast")).first().rect.top(), 10.0);
    QCOMPARE(ObjectsNamed(page, QStringLiteral("memAfter")).first().rect.top(), 15.0);

    // Showing memReason and giving memNote text restores both slots, so memLast returns to its 10
    // mm offset plus the margin, 20.
    report.FindObject(QStringLiteral("memReason"))->visible = true;
    report.FindObject(QStringLiteral("memNote"))->text = QStringLiteral("note");
    report.Prepare();
    QCOMPARE(ObjectsNamed(report.PreparedPages().first(), QStringLiteral("memLast")).first().rect.top(), 20.0);
}

// The horizontal rule under a growing title must move down with it and keep its 1 mm gap (title
// bottom at 5, rule at 6). It also carries along whatever lies below it across its whole 0 to 100
// span, even memUnderTheRule at x 60, which the 0 to 40 title never overlaps.
void TestReportEngine::ruleUnderAGrowingMemoMovesWithIt()
{
    TReport report;
    QVERIFY(report.LoadFromXml(Fixture(QStringLiteral(R"(
        <band name="bndTitle" kind="title" height="12">
          <memo name="memTitle" rect="0 0 40 5" size="14" stretch="1"/>
          <line name="lnUnder" from="0 6" to="100 6"/>
          <line name="lnSide" from="120 0" to="120 12"/>
          <memo name="memBelow" rect="0 7 40 5">below</memo>
          <memo name="memUnderTheRule" rect="60 7 40 5">under the rule only</memo>
        </band>)"))));
    report.FindObject(QStringLiteral("memTitle"))->text =
        QStringLiteral("Търговско дружество Иван Петров и синове Консултантски услуги ЕООД");
    report.Prepare();
    const TPreparedPage &page = report.PreparedPages().first();
    const TReportObject title = ObjectsNamed(page, QStringLiteral("memTitle")).first();
    const TReportObject under = ObjectsNamed(page, QStringLiteral("lnUnder")).first();
    const TReportObject side = ObjectsNamed(page, QStringLiteral("lnSide")).first();
    const TReportObject below = ObjectsNamed(page, QStringLiteral("memBelow")).first();
    QVERIFY2(title.rect.height() > 10, qPrintable(QString::number(title.rect.height())));
    QVERIFY(qAbs(under.rect.top() - title.rect.bottom() - 1) < 0.01);
    QCOMPARE(under.rect.height(), 0.0); // still level
    QVERIFY(qAbs(below.rect.top() - under.rect.top() - 1) < 0.01);
    // What lies under the rule keeps its place below it, though nothing above it grew.
    QCOMPARE(ObjectsNamed(page, QStringLiteral("memUnderTheRule")).first().rect.top(), below.rect.top());
    // lnSide runs from 120 0 to 120 12, outside the moving rule's span, so with the margins it
    // stays at 130, 10 with its full 12 mm length.
    QCOMPARE(side.rect, QRectF(130, 10, 0, 12)); // a rule beside it keeps its place
}

// Each row pairs a text with the word-wrap setting and says whether the memo's 9 pt font must
// shrink to fit its 60 by 5.5 mm box.
void TestReportEngine::fittedMemoKeepsItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("short text keeps its size") << QStringLiteral("Банка ДСК") << true << false;
    QTest::newRow("long text shrinks")
        << QStringLiteral("Обединена българска банка АД, клон Пловдив Център, офис Марица, гише 3") << true << true;
    QTest::newRow("long line that must not wrap shrinks")
        << QStringLiteral("Обединена българска банка АД, клон Пловдив Център, офис Марица, гише 3") << false << true;
}

// A memo with fit set must keep its box exactly, at 10 10 60 5.5 on the page, and must never push
// memBelow off 6 + 10 = 16; only its font may shrink, and never below 5. The text must then fit.
// When wrapping was allowed and the font shrank, a font a quarter point larger must overflow,
// which shows the chosen size is within a quarter point of the largest that fits.
void TestReportEngine::fittedMemoKeepsItsBox()
{
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(bool, shrinks);
    TReport report;
    QVERIFY(report.LoadFromXml(Fixture(QStringLiteral(R"(
        <band name="bndMaster" kind="masterdata" height="12" rows="1">
          <memo name="memBank" rect="0 0 60 5.5" size="9" valign="center" fit="1"/>
          <memo name="memBelow" rect="0 6 60 5.5">below</memo>
        </band>)"))));
    TReportObject *bank = report.FindObject(QStringLiteral("memBank"));
    bank->text = text;
    bank->wordWrap = wrap;
    report.Prepare();
    const TPreparedPage &page = report.PreparedPages().first();
    const TReportObject fitted = ObjectsNamed(page, QStringLiteral("memBank")).first();
    QCOMPARE(fitted.rect, QRectF(10, 10, 60, 5.5));
    QCOMPARE(ObjectsNamed(page, QStringLiteral("memBelow")).first().rect.top(), 16.0);
    QCOMPARE(fitted.fontSize < 9, shrinks);
    QVERIFY(fitted.fontSize >= 5);
    TReportObject wrapped = fitted;
    wrapped.wordWrap = true;
    QVERIFY2(MemoContentHeight(wrapped) <= 5.5, qPrintable(QString::number(fitted.fontSize)));
    if (shrinks && wrap) { // no smaller than it must be
        TReportObject larger = fitted;
        larger.fontSize += 0.25;
        QVERIFY(MemoContentHeight(larger) > 5.5);
    }
}

// keep-with-data decides whether the last data row follows the footer onto the new page.
void TestReportEngine::footerKeepsTheLastRow_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("rowsOnFirstPage");
    QTest::newRow("kept with the footer") << true << 1;
    QTest::newRow("footer alone on the next page") << false << 2;
}

void TestReportEngine::footerKeepsTheLastRow()
{
    QFETCH(bool, keep);
    QFETCH(int, rowsOnFirstPage);
    // 277 mm of room: the title leaves exactly two rows, then the footer does not fit.
    TReport report;
    QVERIFY(report.LoadFromXml(Fixture(QStringLiteral(R"(
        <band name="bndTitle" kind="title" height="257"/>
        <band name="bndMaster" kind="masterdata" height="10" rows="2"><memo name="memRow" rect="0 0 20 10">[Line#]</memo></band>
        <band name="bndFooter" kind="footer" height="15" keep-with-data="%1"><memo name="memTotal" rect="0 0 20 5">total</memo></band>)")
                                           .arg(keep ? 1 : 0))));
    // With keep set, row 2 moves to page 2 beside the footer, leaving 1 row on page 1. Without it,
    // both rows fill the 20 mm left on page 1 and the footer starts page 2 alone.
    report.Prepare();
    const QList<TPreparedPage> &pages = report.PreparedPages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(ObjectsNamed(pages[0], QStringLiteral("memRow")).size(), rowsOnFirstPage);
    QCOMPARE(ObjectsNamed(pages[1], QStringLiteral("memRow")).size(), 2 - rowsOnFirstPage);
    QCOMPARE(ObjectsNamed(pages[1], QStringLiteral("memTotal")).size(), 1);
    // [Line#] becomes a running number that continues across the page break, so the rows read 1
    // then 2 whichever page holds them.
    QStringList rows;
    for (const TPreparedPage &page : pages)
        for (const TReportObject &o : ObjectsNamed(page, QStringLiteral("memRow")))
            rows.append(o.text);
    QCOMPARE(rows, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

// With 120 sample rows, the invoice template runs to at least four pages. Every page must repeat
// the column heading once with all rows below it, and no object may cross the sheet bottom. The
// totals memo must print once, on the last page, with at least one row beside it, and line numbers
// must run 1 to 120 with no gap or repeat. The exported PDF must then have the same page count and
// show the heading text once per page.
void TestReportEngine::longDocumentRepeatsHeadingsAndPrintsTotalsOnce()
{
    TReport report;
    QVERIFY(report.LoadTemplate(QStringLiteral("REP_DOCUMENT_2")));
    FillDocument(report, SampleRows(120), false);
    report.Prepare();
    const QList<TPreparedPage> &pages = report.PreparedPages();
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    int totals = 0;
    QStringList lineNumbers;
    for (const TPreparedPage &page : pages) {
        const QList<TReportObject> headings = ObjectsNamed(page, QStringLiteral("memArticleName"));
        QCOMPARE(headings.size(), 1);
        // Rows start below the repeated headings, never under them.
        for (const TReportObject &o : ObjectsNamed(page, QStringLiteral("memLine")))
            QVERIFY(o.rect.top() >= headings.first().rect.bottom() - 0.01);
        totals += ObjectsNamed(page, QStringLiteral("memAll")).size();
        for (const TReportObject &o : ObjectsNamed(page, QStringLiteral("memLine")))
            lineNumbers.append(o.text);
        for (const TReportObject &o : page.objects)
            QVERIFY2(o.rect.bottom() <= page.sizeMm.height() + 0.01, qPrintable(o.name));
    }
    QCOMPARE(totals, 1);
    QVERIFY(!ObjectsNamed(pages.last(), QStringLiteral("memAll")).isEmpty());
    QVERIFY(!ObjectsNamed(pages.last(), QStringLiteral("memLine")).isEmpty()); // last row beside the totals
    QCOMPARE(lineNumbers.size(), 120);
    for (int i = 0; i < 120; ++i)
        QCOMPARE(lineNumbers[i], QString::number(i + 1));

    // QTemporaryDir removes the exported file and its directory when it goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(report.ExportPdf(pdf, QStringLiteral("Фактура № 123"), QStringLiteral("ВЕЛМОРАНТИС")));
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Pages")).toInt(), pages.size());
    const QString text = PdfText(pdf);
    QCOMPARE(text.count(QStringLiteral("НАИМЕНОВАНИЕ НА СТОКИТЕ / УСЛУГИТЕ")), pages.size());
    QCOMPARE(text.count(QStringLiteral("СУМА ЗА ПЛАЩАНЕ:")), 1);
}

// A one-row document ends above the middle of the sheet, so SameSheet can lay a second copy below
// the first on the same page. NewSheet puts the copy on a page of its own, and a plain Prepare
// starts again with a single page. The template is reloaded and refilled before each Prepare.
void TestReportEngine::twoShortCopiesShareOneSheet()
{
    TReport report;
    auto build = [&report] {
        QVERIFY(report.LoadTemplate(QStringLiteral("REP_DOCUMENT_3")));
        FillDocument(report, SampleRows(1), false);
    };
    build();
    report.Prepare();
    const double sheetHeight = report.PreparedPages().first().sizeMm.height();
    QVERIFY2(report.CurrentY() < (sheetHeight - 12) / 2, qPrintable(QString::number(report.CurrentY())));
    // firstEnd is where the first copy stopped; the second copy's number memo must start at or
    // below it, and the copy must end within the sheet.
    const double firstEnd = report.CurrentY();
    build();
    report.Prepare(TPrepareMode::SameSheet);
    QCOMPARE(report.PreparedPages().size(), 1);
    const QList<TReportObject> numbers =
        ObjectsNamed(report.PreparedPages().first(), QStringLiteral("memInvoiceNumber"));
    QCOMPARE(numbers.size(), 2);
    QVERIFY(numbers[1].rect.top() >= firstEnd);
    QVERIFY(report.CurrentY() <= sheetHeight);

    build();
    report.Prepare(TPrepareMode::NewSheet);
    QCOMPARE(report.PreparedPages().size(), 2);
    build();
    report.Prepare();
    QCOMPARE(report.PreparedPages().size(), 1);
}

// Exports a three-row invoice and checks that the PDF's title, author and subject fields hold the
// passed texts, that every font is embedded, and that the extracted text holds the filled values
// in reading order.
void TestReportEngine::pdfHoldsFilledValuesInReadingOrder()
{
    TReport report;
    QVERIFY(report.LoadTemplate(QStringLiteral("REP_DOCUMENT")));
    FillDocument(report, SampleRows(3), false);
    report.Prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice_123_original.pdf"));
    QVERIFY(report.ExportPdf(pdf, QStringLiteral("Фактура № 123 от Примерна Търговия ЕООД"),
                             QStringLiteral("ВЕЛМОРАНТИС"), QStringLiteral("PDF Фактура за Иван Петров Консулт ООД")));
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Фактура № 123 от Примерна Търговия ЕООД"));
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Author")), QStringLiteral("ВЕЛМОРАНТИС"));
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Subject")), QStringLiteral("PDF Фактура за Иван Петров Консулт ООД"));

    const QString fonts = Poppler(QStringLiteral("pdffonts"), {pdf});
    // pdffonts prints a header line and a dashed line before its one line per font, hence mid(2).
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString &line : fontLines) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Counting from the end copes with font names and types that contain spaces. The last two
        // tokens are the object number and generation, then uni and sub, so the fifth from the end
        // is the emb column, which must read yes.
        QVERIFY2(cols.size() >= 5 && cols[cols.size() - 5] == QLatin1String("yes"), qPrintable(line));
    }

    // simplified folds line breaks and runs of spaces into single spaces, so each piece can match
    // across the layout's line breaks.
    const QString text = PdfText(pdf, true).simplified();
    // The amounts agree with each other: 540.00 + 2755.00 + 832.20 = 4127.20 is the tax base, 20%
    // of it is 825.44, and the two together make 4952.64.
    const QStringList inOrder = {
        QStringLiteral("Примерна Търговия ЕООД"), QStringLiteral("0000000123"),
        QStringLiteral("НАИМЕНОВАНИЕ НА СТОКИТЕ / УСЛУГИТЕ КОЛ-ВО МЯРКА ЕД. ЦЕНА СТОЙНОСТ"),
        QStringLiteral("1 Консултантски услуги по внедряване на складова 12 ч. 45.00 лв. 540.00 лв."),
        QStringLiteral("2 Лаптоп 15.6\""), QStringLiteral("2 бр. 1450.00 лв. 2755.00 лв."),
        QStringLiteral("3 Подова настилка – ламинат 38 m2 21.90 лв. 832.20 лв."),
        QStringLiteral("Данъчна основа: 4127.20 лв."), QStringLiteral("ДДС (20%): 825.44 лв."),
        QStringLiteral("СУМА ЗА ПЛАЩАНЕ: 4952.64 лв."),
        QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ"), QStringLiteral("Иван Петров"),
    };
    // Each search starts just after the previous match, so a piece found only earlier in the text
    // fails the order check; on failure the whole text is printed.
    qsizetype at = 0;
    for (const QString &piece : inOrder) {
        const qsizetype found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" | ") + text));
        at = found + piece.size();
    }
    // The superscript renders as a raised 2, not as its tag.
    QVERIFY(!text.contains(QLatin1String("<sup>")));
}

QTEST_MAIN(TestReportEngine)
#include "tst_ReportEngine.moc"
