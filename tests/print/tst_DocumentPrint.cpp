/*
 * Checks document printing end to end. It covers Cyrillic-to-Latin transliteration, the text of
 * each document type on both database back ends, row and zero-VAT details and template choice. It
 * also covers euro figures on English prints, copies per sheet, PDF naming and properties, list
 * prints and the headless command line. Most tests open a print database fixture, insert a variant
 * of the shared two-row invoice, print it and read the shown PDF back as text for phrases that
 * must or must not appear. Some build the report directly through TDocumentPrint to inspect single
 * report objects before writing a PDF. The fixture's output and messenger record every shown PDF
 * and every message.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/SQLiteDB.h"
#include "print/DocumentPrint.h"
#include "print/DocumentPrints.h"
#include "print/HeadlessPdf.h"
#include "print/ListPrint.h"
#include "print/PrintPlan.h"
#include "print/ToLatin.h"

#include <QFileInfo>
#include <QThread>
#include <QtTest>

// Groups the document print checks; slots with a _data partner run once per data row.
class TestDocumentPrint : public QObject
{
    Q_OBJECT

private slots:
    void toLatin_data();
    void toLatin();
    void documentText_data();
    void documentText();
    void rowOfQuantityZeroPrintsItsDiscountedPrice();
    void zeroVat_data();
    void zeroVat();
    void backgroundJobHasItsOwnReport();
    void templateChoice_data();
    void templateChoice();
    void englishEuroAmounts_data();
    void englishEuroAmounts();
    void copiesShareASheetWhenTheyFit_data();
    void copiesShareASheetWhenTheyFit();
    void pdfFileNamesAndPrivateFolder();
    void pdfIsA4WithEmbeddedFonts();
    void listPrintsCountTheirRows_data();
    void listPrintsCountTheirRows();
    void headlessCommandLine();
};

void TestDocumentPrint::toLatin_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");
    QTest::newRow("name") << QStringLiteral("Иван Петров") << QStringLiteral("Ivan Petrov");
    // A capital Ц becomes a single C, while the small letter becomes ts, as the next row shows.
    QTest::newRow("capital ц") << QStringLiteral("Цветан") << QStringLiteral("Cvetan");
    // щ gives sht and ъ gives a; ц inside a word gives ts.
    QTest::newRow("small ц, щ, ъ") << QStringLiteral("улица Щастливеца ъгъл") << QStringLiteral("ulitsa Shtastlivetsa agal");
    QTest::newRow("ж ч ш ю я ь й") << QStringLiteral("Жеравна Чучулига Шишков Юлия Ямбол Тьол Йордан")
                                   << QStringLiteral("Zheravna Chuchuliga Shishkov Yuliya Yambol Tyol Yordan");
    // Latin letters, digits, punctuation and Ё pass unchanged; Ё is not in the Bulgarian alphabet.
    QTest::newRow("others unchanged") << QStringLiteral("ООД \"Ал-Фа\" 12/3, Ё") << QStringLiteral("OOD \"Al-Fa\" 12/3, Ё");
}

void TestDocumentPrint::toLatin()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    QCOMPARE(ToLatin(cyrillic), latin);
}

void TestDocumentPrint::documentText_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("original");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("withPrices");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Phrases every Bulgarian original invoice must contain: the number padded to ten digits, both
    // parties, the rows, leva totals, the amount in words, the payment method, the IBAN and the
    // payment term.
    const QStringList bgInvoice = {
        QStringLiteral("ФАКТУРА - ОРИГИНАЛ"), QStringLiteral("0000000123"), QStringLiteral("Дата на издаване: 25.12.2024 г."),
        QStringLiteral("Иван Петров ЕООД"), QStringLiteral("Пловдив, бул. Цар Борис III 12"), QStringLiteral("МОЛ: Цветан Иванов"),
        QStringLiteral("ИН по ДДС: BG123456789"), QStringLiteral("Примерна Търговия ЕООД"), QStringLiteral("ЕИК: 121212123"),
        QStringLiteral("София, бул. Витоша 5"), QStringLiteral("Консултантски услуги"), QStringLiteral("Цветен тонер"),
        QStringLiteral("50.00 лв."), QStringLiteral("100.00 лв."), QStringLiteral("20.00 лв."), QStringLiteral("бр."),
        QStringLiteral("120.00 лв."), QStringLiteral("ДДС (20%):"), QStringLiteral("24.00 лв."), QStringLiteral("144.00 лв."),
        QStringLiteral("сто четиридесет и четири лв."), QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ"),
        QStringLiteral("BG80 UBBS 8002 1012 3456 78"), QStringLiteral("1 седмица")};
    // The main invoice runs on both back ends; every other row uses SQLite only.
    for (const QString &backend : {QStringLiteral("sqlite"), QStringLiteral("mysql")})
        QTest::newRow(qPrintable(backend + QStringLiteral(": Bulgarian invoice")))
            << backend << TDocType::Invoice << 0 << true << 0 << true << bgInvoice
            << QStringList{QStringLiteral("КОПИЕ"), QStringLiteral("към док.")};
    QTest::newRow("copy") << QStringLiteral("sqlite") << TDocType::Invoice << 0 << false << 0 << true
                          << QStringList{QStringLiteral("ФАКТУРА - КОПИЕ"), QStringLiteral("144.00 лв.")}
                          << QStringList{QStringLiteral("ОРИГИНАЛ")};
    // English prints transliterate names and addresses, so neither the Cyrillic name nor the лв.
    // unit may appear.
    QTest::newRow("English") << QStringLiteral("sqlite") << TDocType::Invoice << 0 << true << 1 << true
                             << QStringList{QStringLiteral("INVOICE - ORIGINAL"), QStringLiteral("Ivan Petrov EOOD"),
                                            QStringLiteral("Contact Name: Cvetan Ivanov"), QStringLiteral("Konsultantski uslugi"),
                                            QStringLiteral("Plovdiv, bul. Car Boris III 12"), QStringLiteral("pcs"),
                                            QStringLiteral("50.00 BGN"), QStringLiteral("144.00 BGN"), QStringLiteral("VAT (20%):"),
                                            QStringLiteral("one hundred"), QStringLiteral("leva (BGN)"), QStringLiteral("BANK WIRE"),
                                            QStringLiteral("1 week"), QStringLiteral("Primerna Targoviya EOOD")}
                             << QStringList{QStringLiteral("лв."), QStringLiteral("Иван")};
    // The referred number 100 prints padded to ten digits, like the document's own number.
    QTest::newRow("credit note") << QStringLiteral("sqlite") << TDocType::Invoice << 1 << true << 0 << true
                                 << QStringList{QStringLiteral("КРЕДИТНО ИЗВЕСТИЕ - ОРИГИНАЛ"),
                                                QStringLiteral("към док. № 0000000100 от 01.12.2024 г."),
                                                QStringLiteral("Основание за изменение при известие: върната стока")}
                                 << QStringList{QStringLiteral("ФАКТУРА")};
    // A proforma has no original/copy suffix and no tax event date.
    QTest::newRow("proforma") << QStringLiteral("sqlite") << TDocType::Proforma << 0 << true << 0 << true
                              << QStringList{QStringLiteral("ПРОФОРМА ФАКТУРА"), QStringLiteral("144.00 лв."),
                                             QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ")}
                              << QStringList{QStringLiteral("ОРИГИНАЛ"), QStringLiteral("Дата на данъчното събитие")};
    // Without prices, the amounts, the words line and the payment method all disappear, and a
    // protocol carries no ОРИГИНАЛ suffix.
    QTest::newRow("protocol without prices")
        << QStringLiteral("sqlite") << TDocType::Protocol << 0 << true << 0 << false
        << QStringList{QStringLiteral("ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"), QStringLiteral("Консултантски услуги"),
                       QStringLiteral("бр.")}
        << QStringList{QStringLiteral("50.00"), QStringLiteral("144.00"), QStringLiteral("словом"),
                       QStringLiteral("Начин на плащане"), QStringLiteral("ОРИГИНАЛ")};
    // A goods receipt printed as a copy keeps its leva total but has no payment method.
    QTest::newRow("goods receipt") << QStringLiteral("sqlite") << TDocType::Receipt << 0 << false << 0 << true
                                   << QStringList{QStringLiteral("СТОКОВА РАЗПИСКА - КОПИЕ"), QStringLiteral("144.00 лв.")}
                                   << QStringList{QStringLiteral("Начин на плащане")};
}

void TestDocumentPrint::documentText()
{
    QFETCH(QString, backend);
    QFETCH(TDocType, type);
    QFETCH(int, kind);
    QFETCH(bool, original);
    QFETCH(int, language);
    QFETCH(bool, withPrices);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, backend);

    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.type = type;
    d.kind = kind;
    // A credit note needs a referred document and a reason, both of which its expected text
    // includes.
    if (kind == int(TDocKind::CreditNote)) {
        d.referredNumber = QStringLiteral("100");
        d.reason = QStringLiteral("върната стока");
    }
    const qint64 id = TPrintDatabase::Insert(d);
    PrintDocument(type, id, original, withPrices, TPrintLanguage(language));
    // Exactly one PDF must be shown for one print call.
    QCOMPARE(db.output->shown.size(), 1);
    VerifyText(PdfText(db.output->shown.first()), present, absent);
    QVERIFY(db.messenger.messages.isEmpty());
    // Takes the first log line with the print marker. value(0) yields an empty string when there
    // is none, which then fails the suffix check with the line shown.
    const QString logLine = db.env.LogLines().filter(QStringLiteral("Печат (")).value(0);
    // The log entry names original or copy, then the type's name and the document number 123.
    QVERIFY2(logLine.endsWith((original ? QStringLiteral("Печат (оригинал) на ") : QStringLiteral("Печат (копие) на "))
                              + DocTypeName(type, false) + QStringLiteral(" 123")),
             qPrintable(logLine));
}

void TestDocumentPrint::rowOfQuantityZeroPrintsItsDiscountedPrice()
{
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    // The first row has quantity 0, price 30 and a 10% discount; the second is 3 × 2.50 with 10%.
    d.rows = {{QStringLiteral("Абонамент за поддръжка"), 0, 30, 15.34, 10},
              {QStringLiteral("Кабел"), 3, 2.5, 1.28, 10}};
    const qint64 id = TPrintDatabase::Insert(d);
    TDocumentPrint print(*DB);
    QVERIFY(print.BuildDocumentReport(TDocType::Invoice, id));

    struct TCells
    {
        QString quantity, measure, price, sum, name;
    };
    // FillDocumentRow writes the given row into the report's row objects, so the cells are read
    // right after each call, before the next call overwrites them.
    auto cells = [&print](int row) {
        print.FillDocumentRow(row);
        TReport &r = print.Report();
        return TCells{r.FindObject(QStringLiteral("memAQuantity"))->text, r.FindObject(QStringLiteral("memAMeasure"))->text,
                      r.FindObject(QStringLiteral("memAPrice"))->text, r.FindObject(QStringLiteral("memASum"))->text,
                      r.FindObject(QStringLiteral("memAName"))->text};
    };
    // A zero-quantity row keeps only its name, with its discounted price as the sum: 30.00 − 10% =
    // 27.00.
    const TCells free = cells(0);
    QCOMPARE(free.name, QStringLiteral("Абонамент за поддръжка"));
    QCOMPARE(free.quantity, QString());
    QCOMPARE(free.measure, QString());
    QCOMPARE(free.price, QString());
    QCOMPARE(free.sum, QStringLiteral("27.00 лв."));
    const TCells counted = cells(1);
    QCOMPARE(counted.quantity, QStringLiteral("3"));
    QCOMPARE(counted.measure, QStringLiteral("бр."));
    // The price cell carries the discount on a second line after the unit price.
    QCOMPARE(counted.price, QStringLiteral("2.50 лв.\n-10% "));
    // 3 × 2.50 = 7.50, less 10% gives 6.75.
    QCOMPARE(counted.sum, QStringLiteral("6.75 лв."));

    // The written PDF must show 27.00 and never the undiscounted 30.00.
    const QString pdf = db.env.Root() + QStringLiteral("zero.pdf");
    QVERIFY(print.WritePdf(pdf));
    VerifyText(PdfText(pdf), {QStringLiteral("Абонамент за поддръжка"), QStringLiteral("27.00 лв."), QStringLiteral("6.75 лв.")},
               {QStringLiteral("30.00")});
}

void TestDocumentPrint::zeroVat_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("hideZeroSum");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("Bulgarian")
        << 0 << false
        << QStringList{QStringLiteral("ДДС (0%):"), QStringLiteral("0.00 лв."),
                       QStringLiteral("Основание за нулева ставка или неначисляване на ДДС: Неначислен ДДС съгласно "
                                      "чл.113 ал.9 от ЗДДС")}
        << QStringList{};
    // In English the stored Bulgarian reason gives way to a fixed English text, so ЗДДС must not
    // appear.
    QTest::newRow("English default reason")
        << 1 << false
        << QStringList{QStringLiteral("Reason for zero-rate or non-taxation: VAT not included according to article 113, "
                                      "paragraph 9 from the LVAT.")}
        << QStringList{QStringLiteral("ЗДДС")};
    // Hiding the zero sum keeps the 0% label and the 120.00 base in the text.
    QTest::newRow("zero sum hidden") << 0 << true << QStringList{QStringLiteral("ДДС (0%):"), QStringLiteral("120.00 лв.")}
                                     << QStringList{};
}

void TestDocumentPrint::zeroVat()
{
    QFETCH(int, language);
    QFETCH(bool, hideZeroSum);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SysSettings.hide_dds_zero_sum = hideZeroSum;
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.ddsPercent = 0;
    d.dds = 0;
    d.sumDds = 120;
    d.nullValue = QStringLiteral("Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС");
    const qint64 id = TPrintDatabase::Insert(d);
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage(language));
    QCOMPARE(db.output->shown.size(), 1);
    VerifyText(PdfText(db.output->shown.first()), present, absent);
    // A report built separately in the same language shows that the VAT amount object is hidden
    // exactly when hide_dds_zero_sum is set.
    TDocumentPrint print(*DB);
    print.language = TPrintLanguage(language);
    QVERIFY(print.BuildDocumentReport(TDocType::Invoice, id));
    QCOMPARE(print.Report().FindObject(QStringLiteral("memDDS"))->visible, !hideZeroSum);
}

// The mail sending makes its PDF on a thread of its own, with its own connection, while the
// screen prints: neither may see the other's values.
void TestDocumentPrint::backgroundJobHasItsOwnReport()
{
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    TDocumentData first = TPrintDatabase::TwoRowInvoice();
    const qint64 screenId = TPrintDatabase::Insert(first);
    TDocumentData second = TPrintDatabase::TwoRowInvoice();
    // The second invoice differs in number, client and row, so any value leaking between the two
    // prints shows in the text.
    second.number = QStringLiteral("124");
    second.clientName = QStringLiteral("Друг Клиент АД");
    second.rows = {{QStringLiteral("Пощенска услуга"), 1, 7}};
    const qint64 mailId = TPrintDatabase::Insert(second);

    QStringList mailed;
    // The worker opens its own SQLite connection to the main company file and passes it to each
    // mail PDF. The main thread keeps printing through the shared connection.
    QThread *worker = QThread::create([&] {
        TSQLiteDB own(DbDir + kMainCompanyFile);
        own.Connect();
        // Three rounds on each side make it likelier that the two prints overlap.
        for (int i = 0; i < 3; ++i)
            mailed << MakeDocumentPdf(TDocType::Invoice, mailId, true, TPrintLanguage::Bulgarian, &own);
    });
    worker->start();
    for (int i = 0; i < 3; ++i)
        PrintDocument(TDocType::Invoice, screenId, true, true, TPrintLanguage::Bulgarian);
    // Waits up to two minutes. mailed is written only by the worker, so it is read only after the
    // join.
    QVERIFY(worker->wait(120000));
    delete worker;

    QCOMPARE(mailed.size(), 3);
    const QString mailText = PdfText(mailed.last());
    VerifyText(mailText, {QStringLiteral("0000000124"), QStringLiteral("Друг Клиент АД"), QStringLiteral("Пощенска услуга")},
               {QStringLiteral("Иван Петров ЕООД"), QStringLiteral("Консултантски услуги")});
    // Every screen print must still show only the first invoice.
    QCOMPARE(db.output->shown.size(), 3);
    for (const QString &pdf : db.output->shown)
        VerifyText(PdfText(pdf), {QStringLiteral("0000000123"), QStringLiteral("Консултантски услуги")},
                   {QStringLiteral("Друг Клиент АД"), QStringLiteral("Пощенска услуга")});
}

void TestDocumentPrint::templateChoice_data()
{
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Template 1 prints the invoice title without a suffix and labels the words line "Словом:".
    QTest::newRow("1: invoice, no suffix")
        << 1 << TDocType::Invoice << QStringList{QStringLiteral("ФАКТУРА"), QStringLiteral("Словом:")}
        << QStringList{QStringLiteral("ФАКТУРА - ОРИГИНАЛ")};
    QTest::newRow("2: invoice with suffix") << 2 << TDocType::Invoice << QStringList{QStringLiteral("ФАКТУРА - ОРИГИНАЛ")}
                                            << QStringList{};
    // Template 3 prints the place of the deal and "Сумата словом:", and no KRINV code.
    QTest::newRow("3: invoice, place caption")
        << 3 << TDocType::Invoice
        << QStringList{QStringLiteral("ФАКТУРА - ОРИГИНАЛ"), QStringLiteral("Място на сделката: София"),
                       QStringLiteral("Сумата словом: сто четиридесет и четири лв.")}
        << QStringList{QStringLiteral("KRINV")};
    // Receipts get the suffix with template 2 but not with template 3.
    QTest::newRow("2: receipt with suffix") << 2 << TDocType::Receipt << QStringList{QStringLiteral("СТОКОВА РАЗПИСКА - ОРИГИНАЛ")}
                                            << QStringList{};
    QTest::newRow("3: receipt without suffix") << 3 << TDocType::Receipt << QStringList{QStringLiteral("СТОКОВА РАЗПИСКА")}
                                               << QStringList{QStringLiteral("ОРИГИНАЛ")};
}

void TestDocumentPrint::templateChoice()
{
    QFETCH(int, templateIndex);
    QFETCH(TDocType, type);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SysSettings.print_template_index = templateIndex;
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.type = type;
    const qint64 id = TPrintDatabase::Insert(d);

    TDocumentPrint print(*DB);
    QVERIFY(print.BuildDocumentReport(type, id));
    // The report's name must be the Bulgarian template name for this index.
    QCOMPARE(print.Report().Name(), DocumentTemplateName(TPrintLanguage::Bulgarian, templateIndex));
    // The first template's invoice carries the word of the original as its background.
    QCOMPARE(print.Report().Page().background,
             templateIndex == 1 && type == TDocType::Invoice ? QStringLiteral("INV_ORIG") : QString());
    const QString pdf = db.env.Root() + QStringLiteral("t.pdf");
    QVERIFY(print.WritePdf(pdf));
    VerifyText(PdfText(pdf), present, absent);

    // Index 4 has no template: printing raises the missing-resource message and shows nothing.
    SysSettings.print_template_index = 4;
    PrintDocument(type, id, true, true, TPrintLanguage::Bulgarian);
    QCOMPARE(db.messenger.messages, QStringList{kResourceMissing});
    QVERIFY(db.output->shown.isEmpty());
}

void TestDocumentPrint::englishEuroAmounts_data()
{
    QTest::addColumn<double>("storedEuroDue");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Stored euro prices are printed as they are; without stored euro totals the leva figures
    // are divided by the document's rate (50 / 1.95583 = 25.564...).
    QTest::newRow("stored euro") << 73.63
                                 << QStringList{QStringLiteral("25.56 EUR"), QStringLiteral("51.12 EUR"),
                                                QStringLiteral("73.63 EUR"), QStringLiteral("61.36 EUR"), QStringLiteral("cents")}
                                 << QStringList{QStringLiteral("BGN")};
    // Converted case: 100 / 1.95583 = 51.129 → 51.13, 20 / 1.95583 = 10.226 → 10.23, 144 / 1.95583
    // = 73.626 → 73.63 and 120 / 1.95583 = 61.355 → 61.36.
    QTest::newRow("converted") << 0.0
                               << QStringList{QStringLiteral("25.56 EUR"), QStringLiteral("51.13 EUR"),
                                              QStringLiteral("10.23 EUR"), QStringLiteral("73.63 EUR"),
                                              QStringLiteral("61.36 EUR")}
                               << QStringList{QStringLiteral("BGN")};
}

void TestDocumentPrint::englishEuroAmounts()
{
    QFETCH(double, storedEuroDue);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // print_currency 1 makes the English print of a leva document show euro.
    CompanyProfile.print_currency = 1;
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    // Zero stands for "no stored euro totals", so only the stored row fills the retail fields.
    if (storedEuroDue != 0) {
        d.retailSumAll = 61.36;
        d.retailDds = 12.27;
        d.retailSumDds = storedEuroDue;
    }
    const qint64 id = TPrintDatabase::Insert(d);
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage::English);
    QCOMPARE(db.output->shown.size(), 1);
    VerifyText(PdfText(db.output->shown.first()), present, absent);
}

void TestDocumentPrint::copiesShareASheetWhenTheyFit_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Columns: copies requested, invoice rows and expected PDF pages. Two one-row copies share a
    // sheet, a third needs a second sheet, and fourteen rows take a sheet per copy.
    QTest::newRow("2 short copies, one sheet") << 2 << 1 << 1;
    QTest::newRow("3 short copies, two sheets") << 3 << 1 << 2;
    QTest::newRow("2 long copies, a sheet each") << 2 << 14 << 2;
}

void TestDocumentPrint::copiesShareASheetWhenTheyFit()
{
    QFETCH(int, copies);
    QFETCH(int, rows);
    QFETCH(int, pages);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SysSettings.print_copies = copies;
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    // Payment and due date are cleared and the rows rebuilt, so only the row count varies between
    // data rows.
    d.payment = 0;
    d.payUntil.clear();
    d.rows.clear();
    for (int i = 0; i < rows; ++i)
        d.rows.append({QStringLiteral("Услуга %1").arg(i + 1), 1, 10, 5.11});
    const qint64 id = TPrintDatabase::Insert(d);

    // Copies are printed with original set to false.
    PrintDocument(TDocType::Invoice, id, false, true, TPrintLanguage::Bulgarian);
    QCOMPARE(db.output->shown.size(), 1);
    const QString pdf = db.output->shown.first();
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Pages")).toInt(), pages);
    // The copy title is counted in the squeezed text, once per copy printed.
    QCOMPARE(Squeezed(PdfText(pdf)).count(QStringLiteral("ФАКТУРА КОПИЕ")), copies);

    // An original is printed once, whatever the number of copies.
    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage::Bulgarian);
    QCOMPARE(Squeezed(PdfText(db.output->shown.last())).count(QStringLiteral("ФАКТУРА ОРИГИНАЛ")), 1);
}

void TestDocumentPrint::pdfFileNamesAndPrivateFolder()
{
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    const qint64 invoice = TPrintDatabase::Insert(d);
    d.type = TDocType::Proforma;
    d.number = QStringLiteral("45");
    const qint64 proforma = TPrintDatabase::Insert(d);

    // Invoices are named by number with original or copy; proformas carry no such suffix. Exported
    // files land in the environment root.
    QCOMPARE(ExportDocumentPdf(TDocType::Invoice, invoice, true, TPrintLanguage::Bulgarian), db.env.Root() + QStringLiteral("invoice_123_original.pdf"));
    QCOMPARE(ExportDocumentPdf(TDocType::Invoice, invoice, false, TPrintLanguage::Bulgarian), db.env.Root() + QStringLiteral("invoice_123_copy.pdf"));
    QCOMPARE(ExportDocumentPdf(TDocType::Proforma, proforma, true, TPrintLanguage::Bulgarian), db.env.Root() + QStringLiteral("proforma_45.pdf"));
    // The Subject reads PDF, then the type name and the client.
    QCOMPARE(PdfInfoField(db.env.Root() + QStringLiteral("invoice_123_original.pdf"), QStringLiteral("Subject")),
             QStringLiteral("PDF Фактура за Иван Петров ЕООД"));

    // MakeDocumentPdf writes into the private temporary folder, not the system one. That folder
    // must grant no group read and no other read or write permission.
    const QString made = MakeDocumentPdf(TDocType::Invoice, invoice, true, TPrintLanguage::Bulgarian);
    QVERIFY(!made.isEmpty());
    const QFileInfo info(made);
    QCOMPARE(info.fileName(), QStringLiteral("invoice_123_original.pdf"));
    QCOMPARE(info.absolutePath() + QLatin1Char('/'), PrivateTempDir());
    QVERIFY(info.absolutePath() != QDir::tempPath());
    const QFileInfo folder(info.absolutePath());
    QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(PdfInfoField(made, QStringLiteral("Title")), QStringLiteral("Фактура за Иван Петров ЕООД от 25.12.2024 г."));
    // A second mail of the same document replaces the file.
    QCOMPARE(MakeDocumentPdf(TDocType::Invoice, invoice, true, TPrintLanguage::Bulgarian), made);

    // An id with no document gives an empty path and exactly one message.
    QVERIFY(MakeDocumentPdf(TDocType::Invoice, invoice + 100, true, TPrintLanguage::Bulgarian).isEmpty());
    QCOMPARE(db.messenger.messages.size(), 1);
}

void TestDocumentPrint::pdfIsA4WithEmbeddedFonts()
{
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    const qint64 id = TPrintDatabase::Insert(TPrintDatabase::TwoRowInvoice());
    const QString pdf = db.env.Root() + QStringLiteral("a4.pdf");
    QVERIFY(WriteDocumentPdf(TDocType::Invoice, id, true, TPrintLanguage::Bulgarian, pdf));
    QVERIFY2(PdfInfoField(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")),
             qPrintable(PdfInfoField(pdf, QStringLiteral("Page size"))));
    // pdffonts prints two header lines before one line per font, hence mid(2).
    const QStringList fonts = Poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // An empty list would let the loop pass without checking, so at least one font must be listed.
    QVERIFY(!fonts.isEmpty());
    for (const QString &line : fonts) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name type [type2] encoding emb sub uni object ID: "emb" is the fifth column from the end.
        QVERIFY2(cols.size() >= 7 && cols[cols.size() - 5] == QLatin1String("yes"), qPrintable(line));
    }
}

void TestDocumentPrint::listPrintsCountTheirRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("present");
    // The documents list gets two rows sorted by number ascending, and its footer must count both.
    QTest::newRow("documents") << QStringLiteral("documents")
                               << QStringList{QStringLiteral("Списък с издадени документи"),
                                              QStringLiteral("Общ брой документи в справката: 2"),
                                              QStringLiteral("Подреждане по Номер (възходящо)"),
                                              QStringLiteral("0000000123"), QStringLiteral("Иван Петров ЕООД"),
                                              QStringLiteral("0000000124"), QStringLiteral("Цветан Иванов"),
                                              QStringLiteral("144.00")};
    // Each period row carries a name, two empty fields, four numeric fields and a unit; the header
    // shows both dates.
    QTest::newRow("quantities for a period")
        << QStringLiteral("period")
        << QStringList{QStringLiteral("Количествена справка за периода от 01.12.2024 г. до 31.12.2024 г."),
                       QStringLiteral("Общ брой стоки в справката: 2"), QStringLiteral("Цветен тонер")};
    QTest::newRow("documents report totals")
        << QStringLiteral("report")
        << QStringList{QStringLiteral("Общ брой документи в справката: 2"), QStringLiteral("240.00"),
                       QStringLiteral("48.00"), QStringLiteral("288.00"), QStringLiteral("Фактура")};
}

void TestDocumentPrint::listPrintsCountTheirRows()
{
    QFETCH(QString, list);
    QFETCH(QStringList, present);
    // No database is opened: the environment, messenger and PDF output are created locally, and
    // the output records the one PDF the list print shows.
    TTestEnvironment env;
    TScriptedMessenger messenger;
    TPdfPrintOutput output(env.Root());
    if (list == QLatin1String("documents")) {
        PrintDocumentsList({{QStringLiteral("0000000123"), QStringLiteral("25.12.2024"), QStringLiteral("Иван Петров ЕООД"),
                             QStringLiteral("120.00"), QStringLiteral("24.00"), QStringLiteral("144.00")},
                            {QStringLiteral("0000000124"), QStringLiteral("26.12.2024"), QStringLiteral("Цветан Иванов"),
                             QStringLiteral("120.00"), QStringLiteral("24.00"), QStringLiteral("144.00")}},
                           QStringLiteral("Номер"), QStringLiteral("възходящо"));
    } else if (list == QLatin1String("period")) {
        PrintQuantitiesExtendedReport({{QStringLiteral("Консултантски услуги"), QString(), QString(), QStringLiteral("5"),
                                        QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("бр.")},
                                       {QStringLiteral("Цветен тонер"), QString(), QString(), QStringLiteral("1"),
                                        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("бр.")}},
                                      QStringLiteral("Име"), QStringLiteral("възходящо"), QStringLiteral("01.12.2024"),
                                      QStringLiteral("31.12.2024"));
    } else {
        // The same row twice gives a count of 2. The totals 240.00, 48.00 and 288.00 are passed as
        // text and are double each row's sums.
        const QStringList row = {QStringLiteral("0000000123"), QStringLiteral("25.12.2024"), QStringLiteral("Иван Петров ЕООД"),
                                 QStringLiteral("120.00"), QStringLiteral("24.00"), QStringLiteral("144.00"), QString(),
                                 QStringLiteral("Фактура")};
        PrintDocumentsReport({row, row}, QStringLiteral("Номер"), QStringLiteral("възходящо"), QStringLiteral("240.00"),
                             QStringLiteral("48.00"), QStringLiteral("288.00"));
    }
    QCOMPARE(output.shown.size(), 1);
    VerifyText(PdfText(output.shown.first()), present, {});
    QVERIFY(messenger.messages.isEmpty());
}

void TestDocumentPrint::headlessCommandLine()
{
    OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
    SetOptions({QStringLiteral("name"), QStringLiteral("address")},
               {QStringLiteral("Примерна Търговия ЕООД"), QStringLiteral("бул. Витоша 5")},
               {TFieldType::ftString, TFieldType::ftString});
    const qint64 id = TPrintDatabase::Insert(TPrintDatabase::TwoRowInvoice());
    DB.reset();
    // The database file now lies where start-up looks for the main company.
    const QString pdf = company.env.Root() + QStringLiteral("out.pdf");
    // --copy prints a copy; exit code 0 means the file was written.
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("invoice"), QString::number(id), pdf,
                             QStringLiteral("--copy")}),
             0);
    VerifyText(PdfText(pdf), {QStringLiteral("ФАКТУРА - КОПИЕ"), QStringLiteral("144.00 лв.")}, {});

    // A missing document gives exit code 1 and one message containing "не е открит".
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("invoice"), QString::number(id + 1), pdf}), 1);
    QCOMPARE(company.messenger.messages.size(), 1);
    QVERIFY(company.messenger.messages.first().contains(QStringLiteral("не е открит")));
    // An unknown document type or a non-numeric id gives exit code 2; only the exit code is
    // checked for these.
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("letter"), QStringLiteral("1"), pdf}), 2);
    QCOMPARE(RunHeadlessPdf({QStringLiteral("--pdf"), QStringLiteral("invoice"), QStringLiteral("x"), pdf}), 2);
}

// QTEST_MAIN supplies main, which runs every private slot in declaration order.
QTEST_MAIN(TestDocumentPrint)
#include "tst_DocumentPrint.moc"
