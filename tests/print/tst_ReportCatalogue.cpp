/*
 * Loads each report template from resources and checks what it holds: named objects and bands that
 * must be present or absent, which of them start hidden, which value fields start empty, and the
 * English subtotal caption. Other slots check the raw gzip form of the template resources, the
 * two-of-five bar patterns drawn by the digit strips, and that each picture resource parses as
 * SVG. The last slot fills each template with sample data through the Set, Append and Show
 * helpers, calls Prepare and exports a PDF into a samples directory, then checks its page size and
 * text. The row tags of the data tables are template names, which the tests read back through
 * QTest::currentDataTag.
 */
#include "PrintTestSupport.h"

#include "print/Report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Objects and bands that every document template carries. The document rows add their own extras
// to this list.
const QStringList kDocumentCommon = {
    QStringLiteral("bndTitle"), QStringLiteral("Header1"), QStringLiteral("bndMaster"), QStringLiteral("bndSummary"),
    QStringLiteral("memInvoiceType"), QStringLiteral("memInvoiceN"), QStringLiteral("memInvoiceNumber"),
    QStringLiteral("memInvoiceDate"), QStringLiteral("memEventDate"), QStringLiteral("memProinvoice"),
    QStringLiteral("memPlace"), QStringLiteral("memClientName"), QStringLiteral("memClientAddress"),
    QStringLiteral("memClientEIK"), QStringLiteral("memClientDDS"), QStringLiteral("memClientFace"),
    QStringLiteral("memClientPhone"), QStringLiteral("memCompanyName"), QStringLiteral("memCompanyAddress"),
    QStringLiteral("memCompanyEIK"), QStringLiteral("memCompanyDDS"), QStringLiteral("memCompanyFace"),
    QStringLiteral("memCompanyPhone"), QStringLiteral("memArticleN"), QStringLiteral("memArticleName"),
    QStringLiteral("memArticleQuantity"), QStringLiteral("memArticleMeasure"), QStringLiteral("memArticlePrice"),
    QStringLiteral("memArticleSum"), QStringLiteral("memLine"), QStringLiteral("memAName"),
    QStringLiteral("memAQuantity"), QStringLiteral("memAPrice"), QStringLiteral("memASum"),
    QStringLiteral("memAMeasure"), QStringLiteral("memSum"), QStringLiteral("memDDS"), QStringLiteral("memAll"),
    QStringLiteral("memDDSPercent"), QStringLiteral("memNullValue"), QStringLiteral("memReason"),
    QStringLiteral("memPaymentNote"), QStringLiteral("memPayment"), QStringLiteral("memPaymentMethod"),
    QStringLiteral("memBank"), QStringLiteral("memIBAN"), QStringLiteral("memBIC"), QStringLiteral("memPayUntil"),
    QStringLiteral("memReceiverTitle"), QStringLiteral("memReceiver"), QStringLiteral("memReceiverSignTitle"),
    QStringLiteral("memReceiverSign"), QStringLiteral("memReceiverSignBottom"), QStringLiteral("memCreatorTitle"),
    QStringLiteral("memCreator"), QStringLiteral("memCreatorSignTitle"), QStringLiteral("memCreatorSign"),
    QStringLiteral("memCreatorSignBottom"), QStringLiteral("memProvider"),
};

// Splits a space-separated list of names and skips empty parts, so doubled or trailing spaces left
// where literals are joined add no empty name. For example, "a  b " gives two names.
QStringList Names(const char *spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Bands and counters shared by every list template.
const QStringList kListFrame = Names("bndTitle bndPageHeader bndMaster bndSummary bndPageFooter memCount memOrder");

// A name counts as present if it is either an object or a band, so the present and absent lists
// may mix both kinds.
bool Has(TReport &report, const QString &name)
{
    return report.FindObject(name) || report.FindBand(name);
}

QString SamplesDir()
{
    // The path is relative to the current working directory, so samples land wherever the test
    // runs. mkpath also succeeds when the directory already exists.
    const QString dir = QDir::current().filePath(QStringLiteral("samples"));
    QDir().mkpath(dir);
    return dir;
}

// Fills any list template with a dozen rows of its own column names.
void FillList(TReport &report)
{
    Set(report, QStringLiteral("memDate"), QStringLiteral("от дата 25.12.2024 г."));
    Set(report, QStringLiteral("memTitle"),
        QStringLiteral("Количествена справка за периода от 01.12.2024 г. до 25.12.2024 г."));
    Set(report, QStringLiteral("memOrder"), QStringLiteral("Подреждане по име (възходящо)"));
    Set(report, QStringLiteral("memCount"), QStringLiteral("Общ брой записи в справката: 40"));
    for (const char *total : {"memPriceBaseSum", "memDDSSum", "memSumSum", "memTotalSumPriceBase",
                              "memTotalSumPrice", "memTotalGain"})
        Set(report, QString::fromLatin1(total), QStringLiteral("123456.78"));
    // Every list template has bndMaster, as the kListFrame rows check. The 40 rows match the total
    // written into memCount above.
    TReportBand *band = report.FindBand(QStringLiteral("bndMaster"));
    band->rowCount = 40;
    // The column names are copied out here so the callback can refill every object of the master
    // band by name on each row.
    QStringList names;
    for (const TReportObject &o : band->objects)
        names.append(o.name);
    // The callback holds report by reference and names by value, so report must outlive the
    // Prepare call in the calling test. Any name not matched below gets a number: row 2, for
    // example, gives 1000 + 2 * 37 = 1074, written as 1074.50.
    report.SetBeforePrintRow([&report, names](int row) {
        for (const QString &name : names) {
            QString value;
            // Every third row, starting at row 1, gets the long name and the rest get a short
            // numbered one. So row 0 shows 1 and row 2 shows 3.
            if (name == QLatin1String("memName") || name == QLatin1String("memClient") || name == QLatin1String("memBank"))
                value = row % 3 == 1 ? QStringLiteral("\"Строителна компания Родопи – Смолян\" ЕООД, клон Пампорово")
                                     : QStringLiteral("Фирма Пример %1 ООД").arg(row + 1);
            else if (name == QLatin1String("memIBAN"))
                value = QStringLiteral("BG80 UBBS 8002 1012 3456 %1").arg(10 + row);
            else if (name == QLatin1String("memDocDate"))
                value = QStringLiteral("25.12.2024");
            else if (name == QLatin1String("memNotes") || name == QLatin1String("memDocument"))
                value = row % 2 ? QStringLiteral("фактура") : QStringLiteral("стокова разписка");
            else if (name == QLatin1String("memMeasure"))
                value = QStringLiteral("бр.");
            else
                value = QString::number(1000 + row * 37) + QStringLiteral(".50");
            Set(report, name, value);
        }
    });
}

// Fills the client card. The pictures that start hidden in REP_CLIENT (imgBank and the notes
// caption picture) are shown explicitly, and imgBank first gets the BANK_10 picture name.
void FillClientCard(TReport &report)
{
    Set(report, QStringLiteral("memTitle"), QStringLiteral("Иван Петров Консулт ООД"));
    Append(report, QStringLiteral("memName"), QStringLiteral("Иван Петров Консулт ООД"));
    Append(report, QStringLiteral("memEIK"), QStringLiteral("123456789"));
    Append(report, QStringLiteral("memDDS"), QStringLiteral("BG123456789"));
    Append(report, QStringLiteral("memFace"), QStringLiteral("Иван Петров"));
    Append(report, QStringLiteral("memReceiver"), QStringLiteral("Стоян Стоянов"));
    Append(report, QStringLiteral("memPlace"), QStringLiteral("Пловдив"));
    Append(report, QStringLiteral("memAddress"), QStringLiteral("бул. Цар Борис III 12, ет. 3"));
    Append(report, QStringLiteral("memAddressMail"), QStringLiteral("п.к. 12, Пловдив"));
    Append(report, QStringLiteral("memPhone"), QStringLiteral("032 123 456"));
    Append(report, QStringLiteral("memMail"), QStringLiteral("office@example.bg"));
    Set(report, QStringLiteral("memIBAN"), QStringLiteral("IBAN: BG80 UBBS 8002 1012 3456 78"));
    Set(report, QStringLiteral("memBank"), QStringLiteral("\"Обединена българска банка\" АД"));
    Set(report, QStringLiteral("memBIC"), QStringLiteral("BIC / SWIFT: UBBSBGSF"));
    Set(report, QStringLiteral("memSite"), QStringLiteral("www.ubb.bg"));
    // FindObject is dereferenced directly, which relies on REP_CLIENT holding imgBank;
    // templateHoldsItsObjects checks that it does. BANK_10 is one of the bank pictures that
    // everyPictureResourceIsDrawable requires to parse.
    report.FindObject(QStringLiteral("imgBank"))->picture = QStringLiteral("BANK_10");
    Show(report, QStringLiteral("imgBank"));
    Set(report, QStringLiteral("memNotes"), QStringLiteral("Плаща до 10-о число на месеца. Доставка само в делнични дни."));
    Show(report, QStringLiteral("imgNotesCaption"));
    Show(report, QStringLiteral("memNotesCaption"));
}

// Puts a space after every character and, when grouped, an extra space after every fourth one. So
// "ABCDEFGH" grouped becomes "A B C D  E F G H  ", trailing spaces included.
QString Spaced(const QString &s, bool grouped)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        out += s[i];
        out += QLatin1Char(' ');
        if (grouped && i % 4 == 3)
            out += QLatin1Char(' ');
    }
    return out;
}

// Fills a payment form. The note and the order share the fields set before the early return, and
// only the order gets the rest.
void FillPayment(TReport &report, bool order)
{
    Set(report, QStringLiteral("memBankName"), QStringLiteral("\"Обединена българска банка\" АД"));
    Set(report, QStringLiteral("memOffice"), QStringLiteral("ФЦ Пловдив - Център"));
    Set(report, QStringLiteral("memAddress"), QStringLiteral("Пловдив, ул. Княз Александър I 42"));
    Set(report, QStringLiteral("memDate"), QStringLiteral("25.12.2024 г. (сряда)"));
    Set(report, QStringLiteral("memClientName"), QStringLiteral("ИВАН ПЕТРОВ КОНСУЛТ ООД"));
    Set(report, QStringLiteral("memClientIBAN"), Spaced(QStringLiteral("BG80UBBS80021012345678"), true));
    Set(report, QStringLiteral("memClientBIC"), Spaced(QStringLiteral("UBBSBGSF"), false));
    Set(report, QStringLiteral("memClientBank"), QStringLiteral("\"Обединена българска банка\" АД"));
    Set(report, QStringLiteral("memCurrency"), QStringLiteral("BGN"));
    Set(report, QStringLiteral("memSum"), QStringLiteral("4952.64"));
    Set(report, QStringLiteral("memSumWords"), QStringLiteral("четири хиляди деветстотин петдесет и два лв. и 64 ст."));
    Set(report, QStringLiteral("memReason"), QStringLiteral("Плащане по фактура 0000000123"));
    Set(report, QStringLiteral("memNotes"), QStringLiteral("от 25.12.2024 г."));
    Set(report, QStringLiteral("memCompanyName"), QStringLiteral("ПРИМЕРНА ТЪРГОВИЯ ЕООД"));
    Set(report, QStringLiteral("memCompanyEIK"), QStringLiteral("987654321"));
    Set(report, QStringLiteral("memCompanyPhone"), QStringLiteral("02 987 6543"));
    // The note lacks every order-only object, since templateHoldsItsObjects lists them as absent
    // from REP_PAYMENT_DOCUMENT_BG_NOTE, so the fill stops here for it.
    if (!order)
        return;
    Set(report, QStringLiteral("memClientEIK"), QStringLiteral("123456789"));
    Set(report, QStringLiteral("memClientPayment"), QStringLiteral("110000"));
    Set(report, QStringLiteral("memCompanyIBAN"), Spaced(QStringLiteral("BG18RZBB91550123456789"), true));
    Set(report, QStringLiteral("memCompanyBIC"), Spaced(QStringLiteral("RZBBBGSF"), false));
    Set(report, QStringLiteral("memCompanyPayment"), QStringLiteral("110000"));
    Set(report, QStringLiteral("memPaymentSystem"), QStringLiteral("БИСЕРА"));
    Set(report, QStringLiteral("memBankTax"), QStringLiteral("001"));
    Set(report, QStringLiteral("memDateFrom"), QStringLiteral("01.12.2024"));
    Set(report, QStringLiteral("memDateTo"), QStringLiteral("31.12.2024"));
    Set(report, QStringLiteral("memDateStart"), QStringLiteral("27.12.2024"));
    // All four foreigner marks start hidden in the order template, and the sample shows the No
    // mark for both client and company.
    Show(report, QStringLiteral("imgClientForeignerNo"));
    Show(report, QStringLiteral("imgCompanyForeignerNo"));
}

} // namespace

// QTest runs these slots in the order they are declared. The gzip, bar and picture checks read
// resources directly, while the others go through TReport.
class TestReportCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void templateHoldsItsObjects_data();
    void templateHoldsItsObjects();
    void templatesAreGzipWithTheirFileName();
    void codeStripsDrawTwoOfFivePatterns_data();
    void codeStripsDrawTwoOfFivePatterns();
    void everyPictureResourceIsDrawable();
    void sampleRendersOnItsPaper_data();
    void sampleRendersOnItsPaper();
};

void TestReportCatalogue::templateHoldsItsObjects_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("hidden");

    // Objects that every document template holds, hidden at load.
    const QStringList docHidden = Names("memProinvoice memReason memPaymentNote memBank memIBAN memBIC memPayUntil");
    // Objects shared by layouts 1 and 2 in both languages. Layout 3 lists several of them as
    // absent.
    const QStringList t12 = Names("memClient memCompany memPlaceTxt imgLogo Memo12 memDigits imgCode1 imgCode2 imgCode3 "
                                  "imgCode4 imgCode5 imgCode6 memCode1 memCode2");
    const QStringList t12Hidden = Names("imgLogo imgCode1 imgCode6 memCode1 memCode2");
    // Each row names objects that must exist, objects that must not exist, and objects that exist
    // but start hidden. A hidden name must be an object, not a band, because the test dereferences
    // FindObject for it.
    QTest::newRow("REP_DOCUMENT") << kDocumentCommon + t12 + Names("memInvoiceTitle Footer1 imgBank")
                                  << Names("memDigitsCaption lvEndLeft lvEndRight bndFooter memCompanyAddressMail")
                                  << docHidden + t12Hidden + Names("imgBank");
    QTest::newRow("REP_DOCUMENT_EN") << kDocumentCommon + t12 + Names("memInvoiceTitle Footer1 imgBank")
                                     << Names("memDigitsCaption lvEndLeft memCompanyAddressMail")
                                     << docHidden + t12Hidden;
    // In layout 2 the footer line objects exist but start hidden, so they appear in both the
    // present list and the hidden list.
    QTest::newRow("REP_DOCUMENT_2") << kDocumentCommon + t12 + Names("bndFooter lvEndLeft lvEndRight memCompanyAddressMail")
                                    << Names("memInvoiceTitle memDigitsCaption Footer1 imgBank")
                                    << docHidden + t12Hidden
                                           + Names("lvEndLeft lvEndRight memCompanyAddressMail memReceiverSignBottom");
    QTest::newRow("REP_DOCUMENT_EN_2") << kDocumentCommon + t12 + Names("bndFooter")
                                       << Names("memInvoiceTitle memDigitsCaption lvEndLeft memCompanyAddressMail")
                                       << docHidden + t12Hidden;
    QTest::newRow("REP_DOCUMENT_3") << kDocumentCommon + Names("memInvoiceTitle memDigitsCaption bndFooter lvEndLeft lvEndRight")
                                    << Names("imgLogo Memo12 memDigits imgCode1 memCode1 memClient memCompany memPlaceTxt")
                                    << docHidden + Names("lvEndLeft lvEndRight memCreatorSignBottom");
    QTest::newRow("REP_DOCUMENT_EN_3") << kDocumentCommon + Names("memInvoiceTitle memDigitsCaption bndFooter lvEndLeft lvEndRight")
                                       << Names("imgLogo Memo12 memDigits imgCode1 memCompanyAddressMail")
                                       << docHidden;
    // All list templates share kListFrame. REP_DOCUMENTS has no memTitle, while
    // REP_QUANTITIES_EXTENDED has memTitle but no memDate.
    QTest::newRow("REP_DOCUMENTS") << kListFrame + Names("memDate memNumber memDocDate memClient memPriceBase memDDS memSum")
                                   << Names("memTitle") << QStringList();
    QTest::newRow("REP_REP_DOCUMENTS")
        << kListFrame + Names("memDate memNumber memDocDate memClient memPriceBase memDDS memSum memDocument "
                              "memPriceBaseSum memDDSSum memSumSum")
        << QStringList() << QStringList();
    QTest::newRow("REP_ARTICLES") << kListFrame + Names("memDate memName memMeasure memPrice memCode") << QStringList()
                                  << QStringList();
    QTest::newRow("REP_CLIENTS") << kListFrame + Names("memDate memName memPlace memEIK memPhone") << QStringList()
                                 << QStringList();
    QTest::newRow("REP_ACCOUNTS") << kListFrame + Names("memDate memIBAN memBank memBIC") << QStringList() << QStringList();
    QTest::newRow("REP_QUANTITIES")
        << kListFrame + Names("memDate memName memCode memQuantity memMeasure memPriceBase memPrice") << QStringList()
        << QStringList();
    QTest::newRow("REP_QUANTITIES_EXTENDED")
        << kListFrame + Names("memTitle memName memStartQuantity memQuantityIn memQuantityOut memEndQuantity memMeasure")
        << Names("memDate memCaption") << QStringList();
    QTest::newRow("REP_STORE_CONDITION")
        << kListFrame + Names("memDate memName memQuantity memPriceBase memPrice memSumPriceBase memSumPrice memGain "
                              "memNotes memTotalSumPriceBase memTotalSumPrice memTotalGain")
        << QStringList() << QStringList();
    // The client card uses MasterData1 rather than bndMaster, so bndMaster is listed as absent.
    QTest::newRow("REP_CLIENT")
        << Names("bndTitle MasterData1 memTitle memName memEIK memDDS memFace memReceiver memPlace memAddress "
                 "memAddressMail imgBankCaption memBankCaption imgBank memBank memIBAN memBIC memSite memPhone memMail "
                 "imgNotesCaption memNotesCaption memNotes")
        << Names("bndMaster") << Names("imgBank imgNotesCaption memNotesCaption");
    // Objects found on both payment forms. The order also has orderOnly, and the note must lack
    // it.
    const QStringList payment = Names("bndMaster pvBackground imgScissors memBankName memOffice memAddress memDate "
                                      "memClientName memClientIBAN memClientBIC memClientEIK memClientBank "
                                      "memClientPayment memCurrency memSum memSumWords memReason memNotes "
                                      "memCompanyName memCompanyEIK memCompanyPhone");
    const QStringList orderOnly = Names("memCompanyIBAN memCompanyBIC memCompanyPayment memPaymentSystem memBankTax "
                                        "memDateStart memDateFrom memDateTo imgClientForeignerYes imgClientForeignerNo "
                                        "imgCompanyForeignerYes imgCompanyForeignerNo");
    QTest::newRow("REP_PAYMENT_DOCUMENT_BG_NOTE") << payment << orderOnly << QStringList();
    // In the order, all four foreigner marks exist but start hidden, which FillPayment relies on
    // when it shows two of them.
    QTest::newRow("REP_PAYMENT_DOCUMENT_BG_ORDER")
        << payment + orderOnly << QStringList()
        << Names("imgClientForeignerYes imgClientForeignerNo imgCompanyForeignerYes imgCompanyForeignerNo");
}

void TestReportCatalogue::templateHoldsItsObjects()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, hidden);
    TReport report;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // LoadTemplate reports failure through its result, and LastError becomes the failure message.
    QVERIFY2(report.LoadTemplate(name), qPrintable(report.LastError()));
    QCOMPARE(report.Name(), name);
    for (const QString &object : present)
        QVERIFY2(Has(report, object), qPrintable(object));
    for (const QString &object : absent)
        QVERIFY2(!Has(report, object), qPrintable(object));
    for (const QString &object : hidden)
        QVERIFY2(!report.FindObject(object)->visible, qPrintable(object));
    // Every value object a print fills starts empty.
    for (const char *value : {"memInvoiceNumber", "memCreator", "memSum", "memAll", "memCount",
                              "memOrder", "memClientIBAN", "memNullValue"})
        if (TReportObject *o = report.FindObject(QString::fromLatin1(value)))
            QVERIFY2(o->text.isEmpty(), value);
    // Only English templates are checked for the English subtotal caption. For the others the
    // string stays empty and the check is skipped.
    const QString english = name.contains(QLatin1String("_EN")) ? QStringLiteral("Sub-Total:") : QString();
    if (!english.isEmpty())
        QCOMPARE(report.FindObject(QStringLiteral("memSumCaption"))->text, english);
}

void TestReportCatalogue::templatesAreGzipWithTheirFileName()
{
    // Each template resource is read raw, before any decompression, so its gzip header can be
    // inspected.
    for (const char *name : {"REP_DOCUMENT", "REP_CLIENT", "REP_PAYMENT_DOCUMENT_BG_ORDER"}) {
        QFile f(QStringLiteral(":/") + QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray gz = f.readAll();
        QVERIFY(gz.size() > 10);
        // Bytes 0 and 1 are the gzip magic number. Byte 3 holds the header flags, and its FNAME
        // bit says that a zero-terminated original file name follows.
        QCOMPARE(static_cast<unsigned char>(gz[0]), 0x1f);
        QCOMPARE(static_cast<unsigned char>(gz[1]), 0x8b);
        QVERIFY(gz[3] & 0x08); // FNAME
        // The name is read from offset 10, right after the fixed 10-byte header, up to its
        // terminating zero byte. For REP_DOCUMENT the stored name must be REP_DOCUMENT.xml.
        const QByteArray stored(gz.constData() + 10);
        QCOMPARE(stored, QByteArray(name) + ".xml");
    }
}

void TestReportCatalogue::codeStripsDrawTwoOfFivePatterns_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("bars");
    // Each digit is five bars, exactly two wide (W) and three narrow (N), as in the interleaved
    // two-of-five bar code. The array index is the digit.
    const char *patterns[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                              "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    for (int d = 0; d < 10; ++d)
        QTest::addRow("%d", d) << d << QString::fromLatin1(patterns[d]);
}

void TestReportCatalogue::codeStripsDrawTwoOfFivePatterns()
{
    QFETCH(int, digit);
    QFETCH(QString, bars);
    // Each digit strip is an SVG resource named CODE_ followed by the digit.
    QSvgRenderer svg(QStringLiteral(":/CODE_%1").arg(digit));
    QVERIFY(svg.isValid());
    // 1200 pixels across 12 modules gives 100 pixels per module. The height only needs to reach
    // row 5, which is the row read below.
    QImage image(1200, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so it finishes with the image before the pixels are
        // read.
        QPainter p(&image);
        svg.render(&p);
    }
    // 12 modules of 100 pixels: read the bar widths along the middle row.
    QString seen;
    int run = 0;
    // x runs one past the last column, and that column counts as light. This way a bar touching
    // the right edge still ends its run and is recorded.
    for (int x = 0; x <= image.width(); ++x) {
        const bool dark = x < image.width() && qGray(image.pixel(x, 5)) < 128;
        if (dark) {
            ++run;
        } else if (run > 0) {
            // Runs longer than 150 pixels, one and a half modules, count as wide, and shorter runs
            // count as narrow. Light gaps are not recorded, so only the bars make up the string.
            seen += run > 150 ? QLatin1Char('W') : QLatin1Char('N');
            run = 0;
        }
    }
    QCOMPARE(seen, bars);
}

void TestReportCatalogue::everyPictureResourceIsDrawable()
{
    QStringList names = {QStringLiteral("INV_ORIG"), QStringLiteral("INV_COPY"), QStringLiteral("INV_ORIG_EN"),
                         QStringLiteral("INV_COPY_EN"), QStringLiteral("PAYMENT_DOCUMENT_BG_NOTE"),
                         QStringLiteral("PAYMENT_DOCUMENT_BG_ORDER")};
    // Bank pictures are numbered BANK_1 to BANK_32, and every one of them must parse.
    for (int i = 1; i <= 32; ++i)
        names.append(QStringLiteral("BANK_%1").arg(i));
    for (const QString &name : names) {
        QSvgRenderer svg(QStringLiteral(":/") + name);
        // isValid is false when the resource is missing or is not parseable SVG, so either case
        // fails here under its name.
        QVERIFY2(svg.isValid(), qPrintable(name));
    }
    QSvgRenderer note(QStringLiteral(":/PAYMENT_DOCUMENT_BG_NOTE"));
    // The note's view box must be 196 by 106 units. For the order, only the height of 117 units is
    // checked.
    QCOMPARE(qRound(note.viewBoxF().width()), 196);
    QCOMPARE(qRound(note.viewBoxF().height()), 106);
    QSvgRenderer order(QStringLiteral(":/PAYMENT_DOCUMENT_BG_ORDER"));
    QCOMPARE(qRound(order.viewBoxF().height()), 117);
}

void TestReportCatalogue::sampleRendersOnItsPaper_data()
{
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("expectedText");
    // The expected page sizes are A4 in points as the PDF info field reports them: 595 by 842
    // upright and 842 by 595 across.
    const QString portrait = QStringLiteral("595 x 842 pts (A4)");
    const QString landscape = QStringLiteral("842 x 595 pts (A4)");
    // Bulgarian document rows look for the client name text, and English ones look for a total
    // caption.
    for (const char *name : {"REP_DOCUMENT", "REP_DOCUMENT_2", "REP_DOCUMENT_3"})
        QTest::newRow(name) << portrait << QStringLiteral("Иван Петров Консулт ООД");
    for (const char *name : {"REP_DOCUMENT_EN", "REP_DOCUMENT_EN_2", "REP_DOCUMENT_EN_3"})
        QTest::newRow(name) << portrait << QStringLiteral("TOTAL AMOUNT");
    // Every list template must print the record count that FillList writes into memCount.
    for (const char *name : {"REP_DOCUMENTS", "REP_REP_DOCUMENTS", "REP_ARTICLES", "REP_CLIENTS", "REP_ACCOUNTS",
                             "REP_QUANTITIES", "REP_QUANTITIES_EXTENDED"})
        QTest::newRow(name) << portrait << QStringLiteral("Общ брой записи в справката: 40");
    // The store condition report is the only row that expects a landscape page.
    QTest::newRow("REP_STORE_CONDITION") << landscape << QStringLiteral("Търговско състояние на склада");
    QTest::newRow("REP_CLIENT") << portrait << QStringLiteral("ДОПЪЛНИТЕЛНА ИНФОРМАЦИЯ");
    // The note looks for the client name in capitals, as FillPayment writes it, and the order
    // looks for the company name.
    QTest::newRow("REP_PAYMENT_DOCUMENT_BG_NOTE") << portrait << QStringLiteral("ИВАН ПЕТРОВ КОНСУЛТ ООД");
    QTest::newRow("REP_PAYMENT_DOCUMENT_BG_ORDER") << portrait << QStringLiteral("ПРИМЕРНА ТЪРГОВИЯ ЕООД");
}

// Writes every template filled with sample data to build/.../samples/ for people to look at.
void TestReportCatalogue::sampleRendersOnItsPaper()
{
    QFETCH(QString, pageSize);
    QFETCH(QString, expectedText);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    TReport report;
    QVERIFY(report.LoadTemplate(name));
    // REP_DOCUMENTS neither starts with REP_DOCUMENT_ nor equals REP_DOCUMENT, so it falls through
    // to FillList with the other list templates. The _EN part of a name selects the English fill.
    if (name.startsWith(QLatin1String("REP_DOCUMENT_")) || name == QLatin1String("REP_DOCUMENT"))
        FillDocument(report, SampleRows(5), name.contains(QLatin1String("_EN")));
    else if (name == QLatin1String("REP_CLIENT"))
        FillClientCard(report);
    else if (name.startsWith(QLatin1String("REP_PAYMENT")))
        FillPayment(report, name.endsWith(QLatin1String("ORDER")));
    else
        FillList(report);
    // All fields and the row callback must be in place before Prepare is called.
    report.Prepare();
    // The PDF is named after the template in lower case, so REP_DOCUMENT_EN becomes
    // rep_document_en.pdf in the samples directory.
    const QString pdf = QDir(SamplesDir()).filePath(name.toLower() + QStringLiteral(".pdf"));
    QVERIFY(report.ExportPdf(pdf, name, QStringLiteral("ВЕЛМОРАНТИС")));
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Page size")), pageSize);
    // simplified collapses every run of whitespace to one space, so expected phrases still match
    // across line breaks. On failure, the first 600 characters show what was found.
    const QString text = PdfText(pdf, true).simplified();
    QVERIFY2(text.contains(expectedText), qPrintable(text.left(600)));
    // The count is exact, so a third occurrence of the company name fails just as a missing one
    // would.
    if (name.startsWith(QLatin1String("REP_PAYMENT")))
        QCOMPARE(text.count(QStringLiteral("ПРИМЕРНА ТЪРГОВИЯ ЕООД")), 2); // two copies on the sheet
}

QTEST_MAIN(TestReportCatalogue)
#include "tst_ReportCatalogue.moc"
