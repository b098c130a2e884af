/*
 * Checks the print decisions behind documents without opening any window: which two buttons each
 * document type shows and their captions, the language menus behind those buttons, which context
 * commands become which print requests, whether a document must be saved first, where a screen
 * print goes, template and PDF file names, and how copies are laid out on A4 sheets. Each
 * data-driven slot pairs a *_data function that builds a table of rows with a slot that fetches
 * each row and compares TPrintPlan or the free functions against it.
 */
#include "domain/DocumentTypes.h"
#include "print/PrintPlan.h"

#include <QtTest>

// Registering these types lets QTest store them in data-table columns and return them through
// QFETCH; the addColumn and QFETCH calls below need them.
Q_DECLARE_METATYPE(TPrintButton)
Q_DECLARE_METATYPE(TPrintCommand)
Q_DECLARE_METATYPE(TPrintReadiness)
Q_DECLARE_METATYPE(TPrintRoute)
Q_DECLARE_METATYPE(TPrepareMode)
Q_DECLARE_METATYPE(std::optional<TPrintRequest>)

namespace {

constexpr TPrintLanguage kBg = TPrintLanguage::Bulgarian;
constexpr TPrintLanguage kEn = TPrintLanguage::English;

// The parameters come in the order original, language, prices, PDF, but the aggregate takes
// original, prices, language, PDF, so the helper reorders them. The defaults describe a Bulgarian
// paper print with prices.
TPrintRequest Request(bool original, TPrintLanguage language = kBg, bool withPrices = true, bool pdf = false)
{
    return TPrintRequest{original, withPrices, language, pdf};
}

TPrintButton Prints(const TPrintRequest &request)
{
    // A button that prints the given request at once, with its mode left at 0.
    return {TPrintButtonAction::Print, request, 0};
}

TPrintButton Menu(int mode)
{
    // A button that opens a menu instead of printing. The buttonMenus rows show that mode 0 gives
    // original requests and mode 10 gives copy requests.
    return {TPrintButtonAction::ShowMenu, {}, mode};
}

// The second button of proformas and protocols, which carries no request and no mode.
const TPrintButton kMakeInvoice{TPrintButtonAction::MakeInvoice, {}, 0};

} // namespace

// The print decisions of the editor, the toolbar and the print layer, without any window.
class TestPrintPlan : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void buttonMenus_data();
    void buttonMenus();
    void commands_data();
    void commands();
    void saveBeforePrint();
    void screenRoute();
    void templateAndFileNames();
    void copies_data();
    void copies();
};

void TestPrintPlan::buttons_data()
{
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("protocolType");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<TPrintButton>("first");
    QTest::addColumn<TPrintButton>("second");
    // QCOMPARE matches captions exactly, so the trailing spaces in the copy caption are part of
    // what is expected.
    const QStringList copies = {QStringLiteral("Оригинал"), QStringLiteral("Копие     ")};
    const QStringList invoices = {QStringLiteral("Печат"), QStringLiteral("Фактура")};
    // Without English, invoices and receipts print at once: the first button prints an original
    // and the second prints a copy.
    QTest::newRow("invoice") << TDocType::Invoice << false << 10 << copies << Prints(Request(true)) << Prints(Request(false));
    // With English on, each print button becomes a language menu, mode 0 for originals and mode 10
    // for copies.
    QTest::newRow("invoice, English on") << TDocType::Invoice << true << 10 << copies << Menu(0) << Menu(10);
    QTest::newRow("goods receipt") << TDocType::Receipt << false << 10 << copies << Prints(Request(true))
                                   << Prints(Request(false));
    // Proformas and protocols have no copies, so their second button makes an invoice instead.
    QTest::newRow("proforma") << TDocType::Proforma << false << 10 << invoices << Prints(Request(true)) << kMakeInvoice;
    QTest::newRow("proforma, English on") << TDocType::Proforma << true << 10 << invoices << Menu(0) << kMakeInvoice;
    QTest::newRow("protocol") << TDocType::Protocol << false << 10 << invoices << Prints(Request(true)) << kMakeInvoice;
    // An offer may go out without prices: its first button always offers the menu.
    QTest::newRow("offer") << TDocType::Protocol << false << kOfferProtocolType << invoices << Menu(0) << kMakeInvoice;
}

void TestPrintPlan::buttons()
{
    QFETCH(TDocType, type);
    QFETCH(bool, english);
    QFETCH(int, protocolType);
    QFETCH(QStringList, captions);
    QFETCH(TPrintButton, first);
    QFETCH(TPrintButton, second);
    // The third constructor argument is the protocol type, and every row except the offer passes
    // 10.
    const TPrintPlan plan(type, english, protocolType);
    QCOMPARE((QStringList{plan.FirstButtonCaption(), plan.SecondButtonCaption()}), captions);
    QCOMPARE(plan.FirstButton(), first);
    QCOMPARE(plan.SecondButton(), second);
}

void TestPrintPlan::buttonMenus_data()
{
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<TPrintMenuItem>>("items");
    const QString bg = QStringLiteral("Печат на български език");
    const QString en = QStringLiteral("Печат на английски език");
    const QString withoutPrices = QStringLiteral("Печат без  цени");
    // Mode 0 builds original requests and mode 10 builds copy requests, with one item per language
    // when English is on.
    QTest::newRow("invoice originals") << TDocType::Invoice << true << 0
                                       << QList<TPrintMenuItem>{{bg, Request(true, kBg)}, {en, Request(true, kEn)}};
    QTest::newRow("invoice copies") << TDocType::Invoice << true << 10
                                    << QList<TPrintMenuItem>{{bg, Request(false, kBg)}, {en, Request(false, kEn)}};
    // Protocols add a Bulgarian print without prices after the language items, whether English is
    // on or not. Only that item sets the third field to true.
    QTest::newRow("protocol, Bulgarian only")
        << TDocType::Protocol << false << 0
        << QList<TPrintMenuItem>{{bg, Request(true, kBg)}, {withoutPrices, Request(true, kBg, false), true}};
    QTest::newRow("protocol, English on")
        << TDocType::Protocol << true << 0
        << QList<TPrintMenuItem>{{bg, Request(true, kBg)}, {en, Request(true, kEn)},
                                 {withoutPrices, Request(true, kBg, false), true}};
}

void TestPrintPlan::buttonMenus()
{
    QFETCH(TDocType, type);
    QFETCH(bool, english);
    QFETCH(int, mode);
    QFETCH(QList<TPrintMenuItem>, items);
    QCOMPARE(TPrintPlan(type, english, 10).ButtonMenu(mode), items);
}

void TestPrintPlan::commands_data()
{
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<TPrintCommand>("command");
    QTest::addColumn<TPrintLanguage>("language");
    QTest::addColumn<std::optional<TPrintRequest>>("request");
    using R = std::optional<TPrintRequest>;
    // Each command maps to a request whose original and PDF flags follow the command and whose
    // language is the one passed in, while prices stay on.
    QTest::newRow("original") << TDocType::Invoice << TPrintCommand::Original << kBg << R(Request(true));
    QTest::newRow("copy in English") << TDocType::Invoice << TPrintCommand::Copy << kEn << R(Request(false, kEn));
    QTest::newRow("PDF original") << TDocType::Invoice << TPrintCommand::PdfOriginal << kBg << R(Request(true, kBg, true, true));
    QTest::newRow("PDF copy") << TDocType::Receipt << TPrintCommand::PdfCopy << kBg << R(Request(false, kBg, true, true));
    QTest::newRow("copy of a protocol") << TDocType::Protocol << TPrintCommand::Copy << kBg << R(Request(false));
    // A proforma has no copies, so copy commands give no request at all, shown by the empty
    // optional.
    QTest::newRow("no copy of a proforma") << TDocType::Proforma << TPrintCommand::Copy << kBg << R();
    QTest::newRow("no PDF copy of a proforma") << TDocType::Proforma << TPrintCommand::PdfCopy << kBg << R();
}

void TestPrintPlan::commands()
{
    QFETCH(TDocType, type);
    QFETCH(TPrintCommand, command);
    QFETCH(TPrintLanguage, language);
    QFETCH(std::optional<TPrintRequest>, request);
    QCOMPARE(TPrintPlan(type, true, 10).Request(command, language), request);

    // The context menu offers copies where there are copies, in both languages with English on.
    const TPrintPlan plan(type, false, 10);
    // Only invoices and receipts have copies, on paper and as PDF, which agrees with the empty
    // requests for proformas.
    const bool copies = type == TDocType::Invoice || type == TDocType::Receipt;
    QCOMPARE(plan.Commands().contains(TPrintCommand::Copy), copies);
    QCOMPARE(plan.Commands().contains(TPrintCommand::PdfCopy), copies);
    // Languages lists Bulgarian alone unless English is on. Then it lists Bulgarian first and
    // English second.
    QCOMPARE(plan.Languages(), QList<TPrintLanguage>{kBg});
    QCOMPARE(TPrintPlan(type, true, 10).Languages(), (QList<TPrintLanguage>{kBg, kEn}));
}

void TestPrintPlan::saveBeforePrint()
{
    // A false first argument gives NotStored whatever the second says. Only when the first is true
    // does the second count: true gives Changed and false gives Ready.
    QCOMPARE(PrintReadiness(false, false), TPrintReadiness::NotStored);
    QCOMPARE(PrintReadiness(false, true), TPrintReadiness::NotStored);
    QCOMPARE(PrintReadiness(true, true), TPrintReadiness::Changed);
    QCOMPARE(PrintReadiness(true, false), TPrintReadiness::Ready);
}

void TestPrintPlan::screenRoute()
{
    // With a false first argument a screen print always goes to preview. With true, the second
    // argument chooses between printing at once and showing a dialog first.
    QCOMPARE(ScreenPrintRoute(false, false), TPrintRoute::Preview);
    QCOMPARE(ScreenPrintRoute(false, true), TPrintRoute::Preview);
    QCOMPARE(ScreenPrintRoute(true, false), TPrintRoute::Printer);
    QCOMPARE(ScreenPrintRoute(true, true), TPrintRoute::DialogThenPrinter);
}

void TestPrintPlan::templateAndFileNames()
{
    // Layouts 0 and 1 both use the plain name and higher numbers add a suffix. The language part
    // comes before the number, so English layout 3 becomes REP_DOCUMENT_EN_3.
    QCOMPARE(DocumentTemplateName(kBg, 0), QStringLiteral("REP_DOCUMENT"));
    QCOMPARE(DocumentTemplateName(kBg, 1), QStringLiteral("REP_DOCUMENT"));
    QCOMPARE(DocumentTemplateName(kBg, 2), QStringLiteral("REP_DOCUMENT_2"));
    QCOMPARE(DocumentTemplateName(kEn, 1), QStringLiteral("REP_DOCUMENT_EN"));
    QCOMPARE(DocumentTemplateName(kEn, 3), QStringLiteral("REP_DOCUMENT_EN_3"));
    // Only invoices mark original or copy in the file name. The last three rows show that the flag
    // is dropped for proformas, receipts and protocols.
    QCOMPARE(DocumentPdfFileName(TDocType::Invoice, QStringLiteral("123"), true), QStringLiteral("invoice_123_original.pdf"));
    QCOMPARE(DocumentPdfFileName(TDocType::Invoice, QStringLiteral("123"), false), QStringLiteral("invoice_123_copy.pdf"));
    QCOMPARE(DocumentPdfFileName(TDocType::Proforma, QStringLiteral("45"), false), QStringLiteral("proforma_45.pdf"));
    QCOMPARE(DocumentPdfFileName(TDocType::Receipt, QStringLiteral("7"), true), QStringLiteral("receipt_7.pdf"));
    QCOMPARE(DocumentPdfFileName(TDocType::Protocol, QStringLiteral("8"), true), QStringLiteral("protocol_8.pdf"));
}

void TestPrintPlan::copies_data()
{
    QTest::addColumn<bool>("original");
    QTest::addColumn<int>("setting");
    QTest::addColumn<double>("endOfFirstMm");
    QTest::addColumn<int>("pagesOfFirst");
    QTest::addColumn<QList<bool>>("cutMarks");
    QTest::addColumn<QList<TPrepareMode>>("modes");
    using M = TPrepareMode;
    // An original is printed once whatever the copy setting, so a setting of 4 still gives one
    // copy.
    QTest::newRow("an original is printed once") << true << 4 << 100.0 << 1 << QList<bool>{true} << QList<M>{M::New};
    QTest::newRow("one copy") << false << 1 << 100.0 << 1 << QList<bool>{true} << QList<M>{M::New};
    // A one-page copy ending 100 mm down shares sheets. Copy 1 is New with cut marks, then copies
    // alternate between SameSheet without marks and NewSheet with marks.
    QTest::newRow("short copies, two to a sheet")
        << false << 4 << 100.0 << 1 << QList<bool>{true, false, true, false}
        << QList<M>{M::New, M::SameSheet, M::NewSheet, M::SameSheet};
    // A first copy ending 143 mm down counts as too low to share the 297 mm sheet, so every later
    // copy takes a NewSheet with cut marks.
    QTest::newRow("copies past the upper half") << false << 3 << 143.0 << 1 << QList<bool>{true, true, true}
                                                << QList<M>{M::New, M::NewSheet, M::NewSheet};
    // A first copy of two pages does not share, even though it ends only 20 mm into its last page.
    QTest::newRow("copies of two sheets") << false << 2 << 20.0 << 2 << QList<bool>{true, true}
                                          << QList<M>{M::New, M::NewSheet};
}

void TestPrintPlan::copies()
{
    QFETCH(bool, original);
    QFETCH(int, setting);
    QFETCH(double, endOfFirstMm);
    QFETCH(int, pagesOfFirst);
    QFETCH(QList<bool>, cutMarks);
    QFETCH(QList<TPrepareMode>, modes);
    // The copy count must equal the length of the expected mode list, so each row fixes both.
    const int copies = DocumentCopies(original, setting);
    QCOMPARE(copies, int(modes.size()));
    // The first copy decides for the others; an A4 sheet is 297 mm high.
    bool share = false;
    QList<bool> marks;
    QList<TPrepareMode> prepared;
    // Copy 1 is laid out while share is still false, because its end position is only known
    // afterwards. Share is then set once and stays the same for every later copy.
    for (int copy = 1; copy <= copies; ++copy) {
        marks.append(CopyShowsCutMarks(copy, share));
        prepared.append(CopyPrepareMode(copy, share));
        if (copy == 1)
            share = CopiesShareSheets(pagesOfFirst, endOfFirstMm, 297);
    }
    QCOMPARE(marks, cutMarks);
    QCOMPARE(prepared, modes);
}

QTEST_MAIN(TestPrintPlan)
#include "tst_PrintPlan.moc"
