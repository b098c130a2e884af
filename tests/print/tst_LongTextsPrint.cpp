/*
 * Prints every layout with deliberately long company, client, article and note texts: invoices and
 * credit notes in three templates and each print language, proformas, eight list reports, the
 * client card and both payment forms. Then it checks the single resulting PDF word by word.
 * SetCompany stores long seller options, the Insert helpers add long records and PrintLongList
 * feeds long list rows. noTextPrintsOverAnother then asserts that a word from the long values is
 * printed, that no two words overlap and that no word lies outside its box on the first sheet.
 * Each row opens its own SQLite print database before seeding it.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/SystemSettings.h"
#include "print/ClientPrint.h"
#include "print/DocumentPrints.h"
#include "print/ListPrint.h"
#include "print/PaymentDocumentPrint.h"

#include <QtTest>

// Every layout printed with values long enough to wrap: a text that needs more lines pushes
// what follows down, or is fitted into a form's fixed field, and never prints over another.
namespace {

// Long values meant to wrap in every field they fill; several are reused, such as
// kCompanyAddressMail as the client's mail address and kBank in the account list rows.
const QString kClientName = QStringLiteral("Търговско дружество Иван Петров и синове Консултантски услуги ЕООД");
const QString kClientAddress =
    QStringLiteral("бул. Цар Борис III 126, вх. Б, ет. 4, ап. 17, Бизнес център Тракия, офис 12");
const QString kClientFace = QStringLiteral("Цветан Иванов Петров-Стоянов, управител и представляващ");
const QString kBank = QStringLiteral("Обединена българска банка АД, клон Пловдив Център, офис Марица");
const QString kNotes = QStringLiteral("Плащане на две равни вноски, първата до края на месеца, втората при "
                                      "доставката на стоката в склада на купувача в Пловдив");
const QString kReason = QStringLiteral("Върната стока поради несъответствие с поръчката и повреда при превоза "
                                       "до склада на получателя");
const QString kCompanyName = QStringLiteral("Примерна Търговия и Дистрибуция на Строителни Материали ЕООД");
const QString kCompanyAddress =
    QStringLiteral("бул. Витоша 123, вх. А, ет. 5, ап. 12, Бизнес център Витоша, офис 7");
const QString kCompanyAddressMail =
    QStringLiteral("ж.к. Младост 1, бл. 45, вх. В, ет. 8, ап. 31, пощенска кутия 1234, 1784 София");
const QString kCompanyFace = QStringLiteral("Мария Георгиева Стоянова-Петрова, изпълнителен директор");
const QString kArticle = QStringLiteral("Лаптоп 15.6\" с докинг станция, клавиатура с кирилица, мишка и чанта за "
                                        "пренасяне, с удължена гаранция 36 месеца");

// Picks which print path a data row takes in noTextPrintsOverAnother.
enum class TLayout { Document, List, ClientCard, PaymentForm };

// Writes the long seller options first and calls LoadCompanyOptions only after all of them are
// set; with withVat false the dds option is stored empty, giving a seller without a VAT number.
void SetCompany(bool withVat)
{
    const QList<QPair<QString, QString>> options = {
        {QStringLiteral("name"), kCompanyName},
        {QStringLiteral("address"), kCompanyAddress},
        {QStringLiteral("address_mail"), kCompanyAddressMail},
        {QStringLiteral("face"), kCompanyFace},
        {QStringLiteral("dds"), withVat ? QStringLiteral("BG121212123") : QString()},
    };
    for (const auto &[column, value] : options)
        SetOptionText(column, value);
    LoadCompanyOptions();
}

// Starts from the two-row invoice and replaces the type, kind, client, bank, payment texts and the
// first article's name with long values, then stores it and returns its id.
qint64 InsertLongDocument(TDocType type, TDocKind kind)
{
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.type = type;
    d.kind = int(kind);
    d.clientName = kClientName;
    d.clientAddress = kClientAddress;
    d.clientFace = kClientFace;
    d.bank = kBank;
    d.paymentNote = kNotes;
    d.payUntil = QStringLiteral("30 дни от датата на издаване на фактурата");
    d.rows.first().name = kArticle;
    // Only kinds other than Invoice, the credit notes here, get a referred number and the long
    // reason, which holds the word the credit note rows expect.
    if (kind != TDocKind::Invoice) {
        d.referredNumber = QStringLiteral("100");
        d.reason = kReason;
    }
    return TPrintDatabase::Insert(d);
}

// Inserts a client whose text fields all hold long values; face fills both face and receiver, the
// mail address reuses the company mail address, and an empty iban gives the card without a bank.
qint64 InsertLongClient(const QString &iban)
{
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, address_mail, dds, eik, face, receiver, mail, "
                            "phone, notes, iban) VALUES (:name, 'Пловдив', :address, :mail_address, 'BG123456789', "
                            "'123456789', :face, :face, 'ivan.petrov.i.sinove.konsultantski.uslugi@example.com', "
                            "'032 123 456, 0888 123 456, 0899 654 321', :notes, :iban)"));
    q.SetParam(QStringLiteral("name"), kClientName);
    q.SetParam(QStringLiteral("address"), kClientAddress);
    q.SetParam(QStringLiteral("mail_address"), kCompanyAddressMail);
    q.SetParam(QStringLiteral("face"), kClientFace);
    q.SetParam(QStringLiteral("notes"), kNotes);
    q.SetParam(QStringLiteral("iban"), iban);
    q.Execute();
    return q.LastInsertId();
}

// Inserts a payment document of the given type with long bank, address, client, company, reason
// and notes, a seven-digit sum in currency 0, and neither side marked as a foreigner.
qint64 InsertLongPaymentDocument(int type)
{
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral(
        "INSERT INTO payment_documents (document_type, bank, office, address, date_send, date_from, date_to, date_start, "
        "client_name, client_iban, client_foreigner, client_eik, client_payment, company_name, company_foreigner, "
        "company_eik, company_iban, company_phone, company_payment, document_sum, document_currency, reason, notes, "
        "bank_tax, payment_system) VALUES (:type, :bank, 'Пловдив Център, офис Марица', :address, '2024-12-25', "
        "'2024-10-01', '2024-12-31', '2024-12-27', :client, 'BG80UBBS80021012345678', 0, '123456789', '110000', "
        ":company, 0, '121212123', 'BG80UBBS80021012345678', '02 987 6543, 0888 123 456', '220000', 1234567.89, 0, "
        ":reason, :notes, 2, 1)"));
    q.SetParam(QStringLiteral("type"), type);
    q.SetParam(QStringLiteral("bank"), kBank);
    q.SetParam(QStringLiteral("address"), kClientAddress);
    q.SetParam(QStringLiteral("client"), kClientName);
    q.SetParam(QStringLiteral("company"), kCompanyName);
    q.SetParam(QStringLiteral("reason"), kReason);
    q.SetParam(QStringLiteral("notes"), kNotes);
    q.Execute();
    return q.LastInsertId();
}

// Rows of a list whose text columns hold long values and whose number columns hold numbers.
TListItems LongListItems(const QString &templateName)
{
    // n fills money columns and q quantity columns; each branch appends three identical rows whose
    // cell order follows the template named, and the final else serves REP_STORE_CONDITION.
    const QString n = QStringLiteral("1234567.89");
    const QString q = QStringLiteral("12345.678");
    TListItems items;
    for (int i = 0; i < 3; ++i) {
        // REP_DOCUMENTS and REP_REP_DOCUMENTS share one row shape; empty QStrings leave a column
        // blank.
        if (templateName == QLatin1String("REP_DOCUMENTS") || templateName == QLatin1String("REP_REP_DOCUMENTS"))
            items.append({QStringLiteral("0000000123"), QStringLiteral("25.12.2024"), kClientName, n, n, n, QString(),
                          QStringLiteral("Кредитно известие")});
        else if (templateName == QLatin1String("REP_ARTICLES"))
            items.append({kArticle, QStringLiteral("бр."), QStringLiteral("1234567890123"), n, n});
        else if (templateName == QLatin1String("REP_CLIENTS"))
            items.append({kClientName, QStringLiteral("Пловдив, ") + kClientAddress, QStringLiteral("123456789"),
                          QString(), QStringLiteral("032 123 456, 0888 123 456, 0899 654 321")});
        else if (templateName == QLatin1String("REP_ACCOUNTS"))
            items.append({QStringLiteral("BG80 UBBS 8002 1012 3456 78"), kBank, QStringLiteral("UBBSBGSF")});
        else if (templateName == QLatin1String("REP_QUANTITIES"))
            items.append({kArticle, QStringLiteral("1234567890123"), QString(), q, QStringLiteral("бр."), n, n});
        else if (templateName == QLatin1String("REP_QUANTITIES_EXTENDED"))
            items.append({kArticle, QString(), QString(), q, q, q, q, QStringLiteral("бр.")});
        else
            items.append({kArticle, q, n, n, n, n, n, kNotes});
    }
    return items;
}

void PrintLongList(const QString &templateName)
{
    // Sends the long rows to the print call for the template, always with the same sort field and
    // order; totals, the quantity date and the period are fixed values.
    const TListItems items = LongListItems(templateName);
    const QString field = QStringLiteral("Наименование");
    const QString order = QStringLiteral("възходящо");
    const QString n = QStringLiteral("1234567.89");
    // Among the data rows only REP_STORE_CONDITION reaches the final else.
    if (templateName == QLatin1String("REP_DOCUMENTS"))
        PrintDocumentsList(items, field, order);
    else if (templateName == QLatin1String("REP_ARTICLES"))
        PrintArticlesList(items, field, order);
    else if (templateName == QLatin1String("REP_CLIENTS"))
        PrintClientsList(items, field, order);
    else if (templateName == QLatin1String("REP_ACCOUNTS"))
        PrintAccountsList(items, field, order);
    else if (templateName == QLatin1String("REP_REP_DOCUMENTS"))
        PrintDocumentsReport(items, field, order, n, n, n);
    else if (templateName == QLatin1String("REP_QUANTITIES"))
        PrintQuantitiesReport(items, field, order, QStringLiteral("25.12.2024"));
    else if (templateName == QLatin1String("REP_QUANTITIES_EXTENDED"))
        PrintQuantitiesExtendedReport(items, field, order, QStringLiteral("01.12.2024"), QStringLiteral("31.12.2024"));
    else
        PrintStoreConditionReport(items, field, order, n, n, n);
}

} // namespace

// Registering TLayout lets QTest::addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(TLayout)

class TestLongTextsPrint : public QObject
{
    Q_OBJECT

private slots:
    void noTextPrintsOverAnother_data();
    void noTextPrintsOverAnother();
};

// For each template 1 to 3 there is an invoice and a credit note in every language of
// kPrintLanguages, plus one Bulgarian proforma; credit notes use a seller without a VAT number.
// The other layouts are added once each in Bulgarian, with their unused columns set to 0 or
// Invoice.
void TestLongTextsPrint::noTextPrintsOverAnother_data()
{
    QTest::addColumn<TLayout>("layout");
    QTest::addColumn<QString>("name"); // list template, or the IBAN of the client card
    QTest::addColumn<int>("templateIndex"); // of a document, or the payment form (1 the order)
    QTest::addColumn<TPrintLanguage>("language");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<TDocKind>("kind");
    QTest::addColumn<bool>("sellerVat");
    QTest::addColumn<QString>("expected"); // a word the long values bring onto the page

    for (int t = 1; t <= 3; ++t) {
        for (const TPrintLanguage language : kPrintLanguages) {
            const bool english = language == TPrintLanguage::English;
            // The English invoice expects a different spelling of the client name word than the
            // other languages.
            QTest::addRow("invoice, template %d%s", t, english ? ", English" : "")
                << TLayout::Document << QString() << t << language << TDocType::Invoice << TDocKind::Invoice << true
                << (english ? QStringLiteral("Konsultantski") : QStringLiteral("Консултантски"));
            QTest::addRow("credit note, template %d%s, seller without VAT number", t, english ? ", English" : "")
                << TLayout::Document << QString() << t << language << TDocType::Invoice << TDocKind::CreditNote
                << false << QStringLiteral("несъответствие");
        }
        QTest::addRow("proforma, template %d", t) << TLayout::Document << QString() << t << TPrintLanguage::Bulgarian
                                                   << TDocType::Proforma << TDocKind::Invoice << true
                                                   << QStringLiteral("вноски");
    }
    // Each list template is paired with a word from its long values: синове from the client name,
    // кирилица from the article, Марица from the bank.
    const QList<QPair<const char *, QString>> lists = {
        {"REP_DOCUMENTS", QStringLiteral("синове")},        {"REP_ARTICLES", QStringLiteral("кирилица")},
        {"REP_CLIENTS", QStringLiteral("синове")},          {"REP_ACCOUNTS", QStringLiteral("Марица")},
        {"REP_REP_DOCUMENTS", QStringLiteral("синове")},    {"REP_QUANTITIES", QStringLiteral("кирилица")},
        {"REP_QUANTITIES_EXTENDED", QStringLiteral("кирилица")}, {"REP_STORE_CONDITION", QStringLiteral("кирилица")}};
    for (const auto &[list, word] : lists)
        QTest::addRow("list %s", list) << TLayout::List << QString::fromLatin1(list) << 0 << TPrintLanguage::Bulgarian
                                       << TDocType::Invoice << TDocKind::Invoice << true << word;
    QTest::newRow("client card with a bank") << TLayout::ClientCard << QStringLiteral("BG80UBBS80021012345678") << 0
                                             << TPrintLanguage::Bulgarian << TDocType::Invoice << TDocKind::Invoice
                                             << true << QStringLiteral("вноски");
    QTest::newRow("client card, notes in the bank block")
        << TLayout::ClientCard << QString() << 0 << TPrintLanguage::Bulgarian << TDocType::Invoice << TDocKind::Invoice
        << true << QStringLiteral("вноски");
    // templateIndex 0 and 1 are passed to the payment form as its document type; both expect a
    // word from the long reason.
    QTest::newRow("payment note") << TLayout::PaymentForm << QString() << 0 << TPrintLanguage::Bulgarian
                                  << TDocType::Invoice << TDocKind::Invoice << true << QStringLiteral("превоза");
    QTest::newRow("payment order") << TLayout::PaymentForm << QString() << 1 << TPrintLanguage::Bulgarian
                                   << TDocType::Invoice << TDocKind::Invoice << true << QStringLiteral("превоза");
}

void TestLongTextsPrint::noTextPrintsOverAnother()
{
    QFETCH(TLayout, layout);
    QFETCH(QString, name);
    QFETCH(int, templateIndex);
    QFETCH(TPrintLanguage, language);
    QFETCH(TDocType, type);
    QFETCH(TDocKind, kind);
    QFETCH(bool, sellerVat);
    QFETCH(QString, expected);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    SetCompany(sellerVat);

    switch (layout) {
    case TLayout::Document:
        // The template index is a global setting, so it is set before the document is printed.
        SysSettings.print_template_index = templateIndex;
        PrintDocument(type, InsertLongDocument(type, kind), true, true, language);
        break;
    case TLayout::List:
        PrintLongList(name);
        break;
    case TLayout::ClientCard:
        PrintClientCard(InsertLongClient(name));
        break;
    case TLayout::PaymentForm:
        PrintPaymentDocument(templateIndex, InsertLongPaymentDocument(templateIndex), true);
        break;
    }
    // Each layout must end in exactly one shown PDF.
    QCOMPARE(db.output->shown.size(), 1);
    const QString pdf = db.output->shown.first();
    const QList<TPdfWord> words = PdfWords(pdf);
    // A PDF with no extracted words would pass both position checks, so at least one word is
    // required.
    QVERIFY(!words.isEmpty());
    // The expected word shows that the long values reached the page.
    VerifyText(PdfText(pdf), {expected}, {});
    // OverlappingWords lists words printed over another; on failure the message shows at most ten.
    const QStringList overlaps = OverlappingWords(words);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.mid(0, 10).join(QLatin1Char('\n'))));
    // Each word must also lie inside its box on the first sheet recorded in db.output, so text
    // fitted into a fixed form field cannot spill out of it.
    const QStringList outside = WordsOutsideTheirBoxes(words, db.output->sheets.first());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 10).join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLongTextsPrint)
#include "tst_LongTextsPrint.moc"
