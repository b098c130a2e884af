/*
 * Checks that text a user typed, with quotes, ampersands, angle brackets and the engine's own
 * placeholders, prints unchanged. It prints the document layouts in both languages and all three
 * templates, the three lists, the client card and the payment order. Each print goes into the test
 * output, where its PDF text is checked for the typed strings and against the entity forms. Each
 * case opens its own database and expects exactly one shown print.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/SystemSettings.h"
#include "print/ClientPrint.h"
#include "print/DocumentPrints.h"
#include "print/ListPrint.h"
#include "print/PaymentDocumentPrint.h"
#include "print/ToLatin.h"

#include <QtTest>

// What a user types prints as typed on every print: quotes, "&" and "<" are not turned into
// HTML entities or tags, and "[Page]" or "[Line#]" in the data are not the engine's numbers.
namespace {

// kClient begins with [Page] and kRow holds [Line#], so a print that replaced placeholders in data
// would lose these typed texts.
const QString kClient = QStringLiteral("\"[Page]\" Ники & Ко <ООД>");
const QString kAddress = QStringLiteral("ул. \"Раковски\" 1 & 3 <вход Б>");
const QString kBank = QStringLiteral("\"Банка ДСК\" ЕАД");
const QString kRow = QStringLiteral("Болт [Line#] <M8> & \"DIN 934\"");
const QString kNote = QStringLiteral("Плащане \"до 5-о\" & <аванс>");
const QString kTerm = QStringLiteral("до 15.01 & \"след\" <доставка>");

// What no print may show in place of the typed characters.
const QStringList kEntities = {QStringLiteral("&quot;"), QStringLiteral("&amp;"), QStringLiteral("&lt;"),
                               QStringLiteral("&gt;"), QStringLiteral("&#")};

} // namespace

class TestUserTextPrint : public QObject
{
    Q_OBJECT

private slots:
    void documentLayouts_data();
    void documentLayouts();
    void listsCardAndForms_data();
    void listsCardAndForms();
};

// Six rows: Bulgarian and English, each with templates 1 to 3.
void TestUserTextPrint::documentLayouts_data()
{
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<int>("language");
    for (int language : {0, 1})
        for (int index : {1, 2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1, template %2").arg(language ? "English" : "Bulgarian").arg(index)))
                << index << language;
}

void TestUserTextPrint::documentLayouts()
{
    QFETCH(int, templateIndex);
    QFETCH(int, language);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // The template index is set in the system settings before printing, so PrintDocument prints
    // with that layout.
    SysSettings.print_template_index = templateIndex;
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.clientName = kClient;
    d.clientAddress = kAddress;
    d.bank = kBank;
    d.paymentNote = kNote;
    d.payUntil = kTerm;
    d.rows[0].name = kRow;
    const qint64 id = TPrintDatabase::Insert(d);

    PrintDocument(TDocType::Invoice, id, true, true, TPrintLanguage(language));
    QCOMPARE(db.output->shown.size(), 1);
    const bool english = language == 1;
    // English prints pass typed text through ToLatin, so the expected strings are converted the
    // same way before they are compared.
    auto typed = [english](const QString &text) { return english ? ToLatin(text) : text; };
    QStringList present = {typed(kBank), typed(kClient), typed(kAddress), typed(kRow)};
    // English prints show the six fixed terms only, and their note caption differs.
    if (!english)
        present << kTerm << kNote;
    VerifyText(PdfText(db.output->shown.first()), present, kEntities);
}

void TestUserTextPrint::listsCardAndForms_data()
{
    QTest::addColumn<QString>("print");
    QTest::newRow("clients list") << QStringLiteral("clients");
    QTest::newRow("documents list") << QStringLiteral("documents");
    QTest::newRow("accounts list") << QStringLiteral("accounts");
    QTest::newRow("client card") << QStringLiteral("card");
    QTest::newRow("payment order") << QStringLiteral("order");
}

void TestUserTextPrint::listsCardAndForms()
{
    QFETCH(QString, print);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // Most prints show the client's name; the accounts list has no client, so there only the bank
    // is expected.
    QStringList present = {kClient};
    if (print == QLatin1String("clients")) {
        PrintClientsList({{kClient, kAddress, QStringLiteral("123456789"), QString(), QStringLiteral("02 123")}},
                         QStringLiteral("Име"), QStringLiteral("възходящо"));
        present << kAddress;
    } else if (print == QLatin1String("documents")) {
        PrintDocumentsList({{QStringLiteral("0000000123"), QStringLiteral("25.12.2024"), kClient,
                             QStringLiteral("120.00"), QStringLiteral("24.00"), QStringLiteral("144.00")}},
                           QStringLiteral("Номер"), QStringLiteral("възходящо"));
    } else if (print == QLatin1String("accounts")) {
        PrintAccountsList({{QStringLiteral("BG80 BNBG 9661 1020 3456 78"), kBank, QStringLiteral("BNBGBGSD")}},
                          QStringLiteral("Банка"), QStringLiteral("възходящо"));
        present = {kBank};
    } else if (print == QLatin1String("card")) {
        // The card prints a stored client, so one is inserted with kRow in its notes and its new
        // id is passed on.
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, eik, notes, iban) VALUES "
                                "(:name, 'Пловдив', :address, '123456789', :notes, '')"));
        q.SetParam(QStringLiteral("name"), kClient);
        q.SetParam(QStringLiteral("address"), kAddress);
        q.SetParam(QStringLiteral("notes"), kRow);
        q.Execute();
        PrintClientCard(q.LastInsertId());
        present << kAddress << kRow;
    } else {
        // The order prints from a stored payment document of type 1 that carries the bank, client,
        // reason and notes as typed; the same type is passed to PrintPaymentDocument.
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO payment_documents (document_type, bank, client_name, client_iban, "
                                "company_name, document_sum, document_currency, reason, notes) VALUES "
                                "(1, :bank, :client, 'BG80UBBS80021012345678', 'Фирма', 10, 0, :reason, :notes)"));
        q.SetParam(QStringLiteral("bank"), kBank);
        q.SetParam(QStringLiteral("client"), kClient);
        q.SetParam(QStringLiteral("reason"), kNote);
        q.SetParam(QStringLiteral("notes"), kRow);
        q.Execute();
        PrintPaymentDocument(1, q.LastInsertId(), true);
        present << kBank << kNote << kRow;
    }
    QCOMPARE(db.output->shown.size(), 1);
    VerifyText(PdfText(db.output->shown.first()), present, kEntities);
    QVERIFY(db.messenger.messages.isEmpty());
}

QTEST_MAIN(TestUserTextPrint)
#include "tst_UserTextPrint.moc"
