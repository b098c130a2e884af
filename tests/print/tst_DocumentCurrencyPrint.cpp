/*
 * Checks how printed documents show their currency. Leva documents from before the euro must keep
 * printing line for line as their masked golden texts. Euro documents must print their own euro
 * sums, their amount in words with euro grammar, and an optional leva equivalent at the fixed
 * rate. Each test opens a print database and adjusts global print settings (template index, print
 * currency, leva line). It then inserts a variant of the shared two-row invoice and prints it
 * through the document print functions or the headless PDF entry point. The PDF is read back as
 * text and searched for phrases that must or must not appear.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/SystemSettings.h"
#include "print/DocumentPrints.h"
#include "print/HeadlessPdf.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The printed text of leva documents as issued is kept in tests/print/golden; with
// VELMORANTIS_UPDATE_GOLDEN set the test writes them instead of comparing.
QString GoldenDir()
{
    // The fixtures directory comes from VELMORANTIS_FIXTURES and the golden folder sits beside it.
    // The trailing slash lets callers append a file name directly.
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("VELMORANTIS_FIXTURES")) + QStringLiteral("/../print/golden"))
        + QLatin1Char('/');
}

bool UpdatingGolden()
{
    // Any non-empty value switches the test to writing, even a value such as 0.
    return !qgetenv("VELMORANTIS_UPDATE_GOLDEN").isEmpty();
}

// The document code carries the time of the print and the program's version.
QString Masked(QString text)
{
    // Every run of digits after KRINV up to a dash becomes one fixed mask. Two prints made at
    // different moments therefore give the same golden line.
    text.replace(QRegularExpression(QStringLiteral("KRINV\\d+-")), QStringLiteral("KRINV######-"));
    // The word boundary stops OP from matching inside a longer word. The whole digit-and-dash run
    // after it collapses to a single token.
    text.replace(QRegularExpression(QStringLiteral("\\bOP[0-9-]+")), QStringLiteral("OP#"));
    return text;
}

// Writes the document to the given PDF path and returns its masked text. When writing fails it
// returns an empty string, which the caller's emptiness check catches.
QString DocumentText(TDocType type, qint64 id, int language, const QString &pdf)
{
    if (!WriteDocumentPdf(type, id, true, TPrintLanguage(language), pdf))
        return QString();
    return Masked(PdfText(pdf));
}

// A leva invoice of 2025 with a discounted row.
TDocumentData LevaInvoice2025()
{
    // Starts from the shared two-row invoice (base 120.00) and adds 3 × 2.50 less 10%: 7.50 − 0.75
    // = 6.75. That gives base 126.75, VAT at 20% 25.35 and due 152.10.
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.date = QStringLiteral("2025-06-30");
    d.rows.append({QStringLiteral("Кабел"), 3, 2.5, 1.28, 10});
    d.sumAll = 126.75;
    d.dds = 25.35;
    d.sumDds = 152.1;
    return d;
}

// A euro invoice of 2026: 2 × 50.00 and 1 × 20.00, base 120.00, VAT 24.00, due 144.00; its
// euro figures are its own sums.
TDocumentData EuroInvoice()
{
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.date = QStringLiteral("2026-02-10");
    d.currency = QStringLiteral("EUR");
    // Copying the sums into the retail fields makes the stored euro figures equal the document's
    // own, so no conversion can change what prints.
    d.retailSumAll = d.sumAll;
    d.retailDds = d.dds;
    d.retailSumDds = d.sumDds;
    return d;
}

// pdftotext writes the "fi" and "fl" of the English words as ligatures.
QString PlainLetters(QString text)
{
    // U+FB01 and U+FB02 are the Unicode fi and fl ligatures. Replacing them lets English phrases
    // be matched as typed.
    return text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
}

QString PrintedText(const TPrintDatabase &db)
{
    // Takes the most recent PDF the output recorded. With nothing shown it returns an empty
    // string, so the phrase checks fail instead of last() running on an empty list.
    return db.output->shown.isEmpty() ? QString() : PlainLetters(PdfText(db.output->shown.last()));
}

} // namespace

// Groups the currency print checks; each slot with a _data partner runs once for every row that
// partner adds.
class TestDocumentCurrencyPrint : public QObject
{
    Q_OBJECT

private slots:
    void levaDocumentsPrintAsIssued_data();
    void levaDocumentsPrintAsIssued();
    void euroInvoice_data();
    void euroInvoice();
    void euroAmountInWords_data();
    void euroAmountInWords();
    void levaEquivalentOfEuroDocument_data();
    void levaEquivalentOfEuroDocument();
    void levaEquivalentBesideZeroVatReason();
    void headlessEuroInvoice();
};

// Columns: golden file name, document type, kind (1 is a credit note), language (0 Bulgarian, 1
// English), template index, the company's print currency, and whether euro totals are stored with
// the leva document.
void TestDocumentCurrencyPrint::levaDocumentsPrintAsIssued_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<int>("printCurrency");
    QTest::addColumn<bool>("storedEuro");

    // Each template 1 to 3 gets its own Bulgarian golden file, so a layout change in one template
    // shows as a single failing row.
    for (int t = 1; t <= 3; ++t)
        QTest::newRow(qPrintable(QStringLiteral("Bulgarian invoice, template %1").arg(t)))
            << QStringLiteral("invoice_bg_%1").arg(t) << TDocType::Invoice << 0 << 0 << t << 0 << false;
    QTest::newRow("Bulgarian invoice, print currency 1")
        << QStringLiteral("invoice_bg_2_print_currency") << TDocType::Invoice << 0 << 0 << 2 << 1 << true;
    for (int t = 1; t <= 3; ++t)
        QTest::newRow(qPrintable(QStringLiteral("English invoice in leva, template %1").arg(t)))
            << QStringLiteral("invoice_en_%1_bgn").arg(t) << TDocType::Invoice << 0 << 1 << t << 0 << true;
    for (int t = 1; t <= 3; ++t)
        QTest::newRow(qPrintable(QStringLiteral("English invoice in euro, template %1").arg(t)))
            << QStringLiteral("invoice_en_%1_eur").arg(t) << TDocType::Invoice << 0 << 1 << t << 1 << true;
    // Without stored euro totals the English euro print must divide the leva figures by the rate,
    // which this golden file fixes.
    QTest::newRow("English invoice in euro converted at its rate")
        << QStringLiteral("invoice_en_2_eur_converted") << TDocType::Invoice << 0 << 1 << 2 << 1 << false;
    QTest::newRow("credit note") << QStringLiteral("credit_note_bg_2") << TDocType::Invoice << 1 << 0 << 2 << 0 << false;
    QTest::newRow("English credit note") << QStringLiteral("credit_note_en_3_eur") << TDocType::Invoice << 1 << 1 << 3 << 1
                                         << false;
    QTest::newRow("proforma") << QStringLiteral("proforma_bg_2") << TDocType::Proforma << 0 << 0 << 2 << 0 << false;
    QTest::newRow("proforma, template 3") << QStringLiteral("proforma_bg_3") << TDocType::Proforma << 0 << 0 << 3 << 0
                                          << false;
}

void TestDocumentCurrencyPrint::levaDocumentsPrintAsIssued()
{
    QFETCH(QString, golden);
    QFETCH(TDocType, type);
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(int, templateIndex);
    QFETCH(int, printCurrency);
    QFETCH(bool, storedEuro);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SysSettings.print_template_index = templateIndex;
    CompanyProfile.print_currency = printCurrency;

    TDocumentData d = LevaInvoice2025();
    d.type = type;
    d.kind = kind;
    if (kind == int(TDocKind::CreditNote)) {
        d.referredNumber = QStringLiteral("100");
        d.reason = QStringLiteral("върната стока");
    }
    // Stored euro totals give the euro rows figures to print as they are, instead of leva sums
    // converted by the rate.
    if (storedEuro) {
        d.retailSumAll = 64.81;
        d.retailDds = 12.96;
        d.retailSumDds = 77.77;
    }
    const qint64 id = TPrintDatabase::Insert(d);
    const QString text = DocumentText(type, id, language, db.env.Root() + QStringLiteral("leva.pdf"));
    QVERIFY(!text.isEmpty());

    QFile file(GoldenDir() + golden + QStringLiteral(".txt"));
    // In update mode the fresh text becomes the golden file and the test ends here. For that run
    // the later check under euro settings is skipped.
    if (UpdatingGolden()) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // Comparing lists of lines makes a failure point at the first differing line rather than at
    // one long string.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(text.split(QLatin1Char('\n')), expected);

    // A company that has gone over to the euro and prints leva figures on its euro documents
    // still prints its old leva documents as they were issued.
    SetAmountCurrency(TCurrency::EUR);
    CompanyProfile.print_leva = true;
    // The same stored document, printed again under the euro settings, must give exactly the
    // golden lines.
    const QString later = DocumentText(type, id, language, db.env.Root() + QStringLiteral("later.pdf"));
    QCOMPARE(later.split(QLatin1Char('\n')), expected);
}

void TestDocumentCurrencyPrint::euroInvoice_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<int>("printCurrency");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Bulgarian prints use the € sign and must carry no leva unit, no stotinki abbreviation, no
    // EUR code and no equivalent line. The total in words ends with 10 ц. from 152.10.
    const QStringList bg = {QStringLiteral("50.00 €"), QStringLiteral("100.00 €"), QStringLiteral("20.00 €"),
                            QStringLiteral("2.50 € 10%"), QStringLiteral("6.75 €"), QStringLiteral("126.75 €"),
                            QStringLiteral("25.35 €"), QStringLiteral("152.10 €"),
                            QStringLiteral("сто петдесет и две евро и 10 ц.")};
    const QStringList bgAbsent = {QStringLiteral("лв."), QStringLiteral("ст."), QStringLiteral("EUR"),
                                  QStringLiteral("Равностойност")};
    // English prints use the EUR code throughout; any BGN, leva, stotinki, € or equivalent text
    // fails the row.
    const QStringList en = {QStringLiteral("50.00 EUR"), QStringLiteral("100.00 EUR"), QStringLiteral("2.50 EUR 10%"),
                            QStringLiteral("6.75 EUR"), QStringLiteral("126.75 EUR"), QStringLiteral("25.35 EUR"),
                            QStringLiteral("152.10 EUR"), QStringLiteral("one hundred and fifty two EUR and 10 cents")};
    const QStringList enAbsent = {QStringLiteral("BGN"), QStringLiteral("leva"), QStringLiteral("stotinki"),
                                  QStringLiteral("лв."), QStringLiteral("€"), QStringLiteral("Equivalent")};
    for (int t = 1; t <= 3; ++t) {
        QTest::newRow(qPrintable(QStringLiteral("Bulgarian, template %1").arg(t))) << 0 << t << 0 << bg << bgAbsent;
        // The English euro print of leva documents divides by the rate: a euro document is
        // already in euro and prints its own figures whatever that setting says.
        for (int printCurrency : {0, 1})
            QTest::newRow(qPrintable(QStringLiteral("English, template %1, print currency %2").arg(t).arg(printCurrency)))
                << 1 << t << printCurrency << en << enAbsent;
    }
}

// A euro invoice typed and saved in 2026 prints its own euro amounts in both languages, with no
// leva unit anywhere, even in a company that still keeps leva for its new documents.
void TestDocumentCurrencyPrint::euroInvoice()
{
    QFETCH(int, language);
    QFETCH(int, templateIndex);
    QFETCH(int, printCurrency);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SysSettings.print_template_index = templateIndex;
    CompanyProfile.print_currency = printCurrency;

    TDocumentData d = EuroInvoice();
    // The third row repeats the leva invoice's 3 × 2.50 with a 10% discount, so the expected
    // figures match that invoice.
    d.rows.append({QStringLiteral("Кабел"), 3, 2.5, 0, 10});
    // Sums as in the leva invoice of 2025: base 126.75, VAT 25.35, due 152.10.
    d.sumAll = 126.75;
    d.dds = 25.35;
    d.sumDds = 152.1;
    // Stored euro figures that are not the document's own would show if the print took them.
    d.retailSumAll = 1;
    d.retailDds = 2;
    d.retailSumDds = 3;
    const qint64 id = TPrintDatabase::Insert(d);
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage(language));
    VerifyText(PrintedText(db), present, absent);
    // Printing a euro document must raise no message at all.
    QVERIFY(db.messenger.messages.isEmpty());
}

void TestDocumentCurrencyPrint::euroAmountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("bulgarian");
    QTest::addColumn<QString>("english");
    // The euro is neuter in Bulgarian: "едно", "две", never "един", "два".
    QTest::newRow("1.00") << 1.0 << QStringLiteral("1.00") << QStringLiteral("едно евро и 0 ц.")
                          << QStringLiteral("one EUR and 0 cents");
    QTest::newRow("2.00") << 2.0 << QStringLiteral("2.00") << QStringLiteral("две евро и 0 ц.")
                          << QStringLiteral("two EUR and 0 cents");
    QTest::newRow("21.00") << 21.0 << QStringLiteral("21.00") << QStringLiteral("двадесет и едно евро и 0 ц.")
                           << QStringLiteral("twenty one EUR and 0 cents");
    // 1.01 checks that a single cent still reads "1 ц." and "1 cents", with no singular form.
    QTest::newRow("1.01") << 1.01 << QStringLiteral("1.01") << QStringLiteral("едно евро и 1 ц.")
                          << QStringLiteral("one EUR and 1 cents");
    QTest::newRow("234.56") << 234.56 << QStringLiteral("234.56")
                            << QStringLiteral("двеста тридесет и четири евро и 56 ц.")
                            << QStringLiteral("two hundred and thirty four EUR and 56 cents");
}

void TestDocumentCurrencyPrint::euroAmountInWords()
{
    QFETCH(double, amount);
    QFETCH(QString, due);
    QFETCH(QString, bulgarian);
    QFETCH(QString, english);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    TDocumentData d = EuroInvoice();
    // A single row at zero VAT makes the due amount equal the row price. Both the due figure and
    // the words therefore come from amount.
    d.rows = {{QStringLiteral("Услуга"), 1, amount}};
    d.ddsPercent = 0;
    d.sumAll = amount;
    d.dds = 0;
    d.sumDds = amount;
    const qint64 id = TPrintDatabase::Insert(d);

    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage::Bulgarian);
    // The masculine forms are checked as absent, so a wrong gender fails even if the right phrase
    // also appears elsewhere.
    VerifyText(PrintedText(db), {bulgarian, due + QStringLiteral(" €")},
               {QStringLiteral("лв."), QStringLiteral("един евро"), QStringLiteral("два евро")});
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage::English);
    VerifyText(PrintedText(db), {english, due + QStringLiteral(" EUR")}, {QStringLiteral("BGN"), QStringLiteral("leva")});
}

void TestDocumentCurrencyPrint::levaEquivalentOfEuroDocument_data()
{
    QTest::addColumn<bool>("printLeva");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<bool>("withPrices");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // 144.00 € × 1.95583 = 281.63952 лв.
    const QString bg = QStringLiteral("Равностойност: 281.64 лв. по фиксиран курс 1.95583 лв. за 1 €");
    const QString en = QStringLiteral("Equivalent: 281.64 BGN at the fixed rate of 1.95583 BGN per EUR");
    for (int t = 1; t <= 3; ++t) {
        QTest::newRow(qPrintable(QStringLiteral("on, template %1").arg(t)))
            << true << 0 << t << TDocType::Invoice << true << QStringList{QStringLiteral("144.00 €"), bg}
            << QStringList{QStringLiteral("BGN")};
        QTest::newRow(qPrintable(QStringLiteral("on, English, template %1").arg(t)))
            << true << 1 << t << TDocType::Invoice << true << QStringList{QStringLiteral("144.00 EUR"), en}
            << QStringList{QStringLiteral("лв.")};
        // With the leva line off, neither the label nor the converted figure nor any leva unit may
        // print.
        QTest::newRow(qPrintable(QStringLiteral("off, template %1").arg(t)))
            << false << 0 << t << TDocType::Invoice << true << QStringList{QStringLiteral("144.00 €")}
            << QStringList{QStringLiteral("Равностойност"), QStringLiteral("281.64"), QStringLiteral("лв.")};
    }
    QTest::newRow("off, English") << false << 1 << 2 << TDocType::Invoice << true << QStringList{QStringLiteral("144.00 EUR")}
                                  << QStringList{QStringLiteral("Equivalent"), QStringLiteral("281.64"), QStringLiteral("BGN")};
    // A proforma also carries the equivalent; nothing is listed as absent for it.
    QTest::newRow("on, proforma") << true << 0 << 2 << TDocType::Proforma << true << QStringList{bg} << QStringList{};
    // Without prices no amount prints, and neither does its leva equivalent; the row name proves
    // the protocol did print.
    QTest::newRow("on, protocol without prices")
        << true << 0 << 3 << TDocType::Protocol << false << QStringList{QStringLiteral("Консултантски услуги")}
        << QStringList{QStringLiteral("Равностойност"), QStringLiteral("281.64"), QStringLiteral("144.00")};
}

void TestDocumentCurrencyPrint::levaEquivalentOfEuroDocument()
{
    QFETCH(bool, printLeva);
    QFETCH(int, language);
    QFETCH(int, templateIndex);
    QFETCH(TDocType, type);
    QFETCH(bool, withPrices);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // The company's amount currency is euro here, so print_leva alone varies between rows.
    SetAmountCurrency(TCurrency::EUR);
    CompanyProfile.print_leva = printLeva;
    SysSettings.print_template_index = templateIndex;
    TDocumentData d = EuroInvoice();
    d.type = type;
    const qint64 id = TPrintDatabase::Insert(d);
    // withPrices comes from the row, letting the protocol print drop its amounts.
    PrintDocument(type, id, true, withPrices, TPrintLanguage(language));
    VerifyText(PrintedText(db), present, absent);
}

// The leva line shares its place with the reason of a zero VAT rate: both print.
void TestDocumentCurrencyPrint::levaEquivalentBesideZeroVatReason()
{
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // Only print_leva is set; the amount currency is left as the fixture opened it.
    CompanyProfile.print_leva = true;
    TDocumentData d = EuroInvoice();
    d.ddsPercent = 0;
    d.dds = 0;
    // With zero VAT the due equals the 120.00 base, which the equivalent then converts.
    d.sumDds = 120;
    d.nullValue = QStringLiteral("Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС");
    const qint64 id = TPrintDatabase::Insert(d);
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage::Bulgarian);
    // 120.00 € × 1.95583 = 234.6996 лв.
    VerifyText(PrintedText(db),
               {QStringLiteral("Основание за нулева ставка или неначисляване на ДДС: Неначислен ДДС съгласно чл.113 ал.9 "
                               "от ЗДДС Равностойност: 234.70 лв. по фиксиран курс 1.95583 лв. за 1 €")},
               {});
}

void TestDocumentCurrencyPrint::headlessEuroInvoice()
{
    OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
    // The options are written into the company's stored settings, with print_leva as the integer
    // 1, for the headless run to read.
    SetOptions({QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("print_leva")},
               {QStringLiteral("Примерна Търговия ЕООД"), QStringLiteral("бул. Витоша 5"), 1},
               {TFieldType::ftString, TFieldType::ftString, TFieldType::ftInteger});
    const qint64 id = TPrintDatabase::Insert(EuroInvoice());
    // Releases the test's connection before the headless run opens the database for itself.
    DB.reset();
    const QString pdf = company.env.Root() + QStringLiteral("euro.pdf");
    // Exit code 0 means the PDF was written; the Bulgarian run expects the original title and the
    // leva equivalent.
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("invoice"), QString::number(id), pdf}), 0);
    VerifyText(PdfText(pdf),
               {QStringLiteral("ФАКТУРА - ОРИГИНАЛ"), QStringLiteral("144.00 €"),
                QStringLiteral("сто четиридесет и четири евро и 0 ц."), QStringLiteral("Равностойност: 281.64 лв.")},
               {QStringLiteral("144.00 лв.")});
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("invoice"), QString::number(id), pdf,
                             QStringLiteral("--en")}),
             0);
    // Only the English text passes through PlainLetters, since "fixed" in its equivalent line may
    // come out as a ligature.
    VerifyText(PlainLetters(PdfText(pdf)),
               {QStringLiteral("144.00 EUR"), QStringLiteral("one hundred and forty four EUR and 0 cents"),
                QStringLiteral("Equivalent: 281.64 BGN at the fixed rate of 1.95583 BGN per EUR")},
               {QStringLiteral("144.00 BGN"), QStringLiteral("лв.")});
}

// QTEST_MAIN supplies main, which runs every private slot in declaration order.
QTEST_MAIN(TestDocumentCurrencyPrint)
#include "tst_DocumentCurrencyPrint.moc"
