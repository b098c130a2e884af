/*
 * Checks three printouts against a SQLite print database: the character spacing used to fill boxed
 * form fields, the payment note and payment order, and the client card. Each print test inserts
 * one row through AuxQuery, prints it with the public print call and inspects the single PDF
 * captured in db.output. It then builds the same record again through its print class to check
 * object visibility, file name, title or subject. OPEN_PRINT_DATABASE opens the database for each
 * test, so the id from LastInsertId always names the row just inserted.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "print/ClientPrint.h"
#include "print/PaymentDocumentPrint.h"

#include <QtTest>

namespace {

// Inserts one payment document with fixed bank, client and company data and returns its new id;
// only the type, send date, client foreigner flag and currency vary. The sum 1234.5 is what the
// rows expect as 1234.50 and in words, and company_foreigner is always 0, which the order checks
// rely on.
qint64 InsertPaymentDocument(int type, int currency, bool foreigner, const QString &dateSend)
{
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral(
        "INSERT INTO payment_documents (document_type, bank, office, address, date_send, date_from, date_to, date_start, "
        "client_name, client_iban, client_foreigner, client_eik, client_payment, company_name, company_foreigner, "
        "company_eik, company_iban, company_phone, company_payment, document_sum, document_currency, reason, notes, "
        "bank_tax, payment_system) VALUES (:type, 'Банка ДСК', 'София, Витоша', 'ул. Московска 19', :sent, "
        "'2024-10-01', '2024-12-31', '2024-12-27', 'Иван Петров ЕООД', 'BG80UBBS80021012345678', :foreigner, "
        "'123456789', '110000', 'Примерна търговия ЕООД', 0, '121212123', 'BG80UBBS80021012345678', '02 987 6543', "
        "'220000', 1234.5, :currency, 'Фактура 123', 'за декември', 2, 1)"));
    q.SetParam(QStringLiteral("type"), type);
    q.SetParam(QStringLiteral("sent"), dateSend);
    q.SetParam(QStringLiteral("foreigner"), foreigner ? 1 : 0);
    q.SetParam(QStringLiteral("currency"), currency);
    q.Execute();
    return q.LastInsertId();
}

} // namespace

class TestFormAndCardPrint : public QObject
{
    Q_OBJECT

private slots:
    void spreadOverCells_data();
    void spreadOverCells();
    void paymentDocument_data();
    void paymentDocument();
    void clientCard_data();
    void clientCard();
};

void TestFormAndCardPrint::spreadOverCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("spread");
    // With grouping each character is followed by a space and each group of four gets one more, so
    // twelve characters make three groups, each ending in a double space; without grouping each
    // character just gets a trailing space, and empty input stays empty.
    QTest::newRow("IBAN") << QStringLiteral("BG80UBBS8002") << true << QStringLiteral("B G 8 0  U B B S  8 0 0 2  ");
    QTest::newRow("BIC") << QStringLiteral("UBBSBGSF") << false << QStringLiteral("U B B S B G S F ");
    QTest::newRow("empty") << QString() << true << QString();
}

void TestFormAndCardPrint::spreadOverCells()
{
    QFETCH(QString, text);
    QFETCH(bool, grouped);
    QFETCH(QString, spread);
    QCOMPARE(SpreadOverCells(text, grouped), spread);
}

void TestFormAndCardPrint::paymentDocument_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("currency");
    QTest::addColumn<bool>("printDate");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Type and currency 0 give a note in leva, which must show the spaced IBAN and BIC, the sum in
    // words and the company name in capitals, but not RINGS or the client payment code, which only
    // the order row expects.
    QTest::newRow("note in leva") << 0 << 0 << true
                                  << QStringList{QStringLiteral("Банка ДСК"), QStringLiteral("25.12.2024 г. (сряда)"),
                                                 QStringLiteral("Иван Петров ЕООД"), QStringLiteral("B G 8 0 U B B S"),
                                                 QStringLiteral("U B B S B G S F"), QStringLiteral("1234.50"),
                                                 QStringLiteral("BGN"),
                                                 QStringLiteral("хиляда двеста тридесет и четири лв. и 50 ст."),
                                                 QStringLiteral("ПРИМЕРНА ТЪРГОВИЯ ЕООД"), QStringLiteral("Фактура 123")}
                                  << QStringList{QStringLiteral("RINGS"), QStringLiteral("110000")};
    // With printDate false the send date must be missing while the sum still prints.
    QTest::newRow("note without the date") << 0 << 0 << false << QStringList{QStringLiteral("1234.50")}
                                           << QStringList{QStringLiteral("25.12.2024")};
    // Type and currency 1 give an order in euro, which must show both payment codes and the three
    // period dates stored by InsertPaymentDocument, and no BGN.
    QTest::newRow("order in euro") << 1 << 1 << true
                                   << QStringList{QStringLiteral("EUR"),
                                                  QStringLiteral("хиляда двеста тридесет и четири евро и 50 ц."),
                                                  QStringLiteral("RINGS"),
                                                  QStringLiteral("003"), QStringLiteral("110000"), QStringLiteral("220000"),
                                                  QStringLiteral("01.10.2024"), QStringLiteral("31.12.2024"),
                                                  QStringLiteral("27.12.2024")}
                                   << QStringList{QStringLiteral("BGN")};
}

void TestFormAndCardPrint::paymentDocument()
{
    QFETCH(int, type);
    QFETCH(int, currency);
    QFETCH(bool, printDate);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // The client is stored as a foreigner so that the order row can check the foreigner marks.
    const qint64 id = InsertPaymentDocument(type, currency, true, QStringLiteral("2024-12-25"));

    PrintPaymentDocument(type, id, printDate);
    QCOMPARE(db.output->shown.size(), 1);
    const QString pdf = db.output->shown.first();
    QCOMPARE(PdfInfoField(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = PdfText(pdf);
    VerifyText(text, present, absent);
    // Two copies of the form on the sheet.
    QCOMPARE(Squeezed(text).count(QStringLiteral("Иван Петров ЕООД")), 2);

    // The record is built again directly so its report objects can be inspected; the file name
    // embeds the id, and the title is the order title only for type 1.
    TPaymentDocumentPrint print;
    QVERIFY(print.BuildPaymentDocumentReport(type, id, printDate));
    QCOMPARE(print.Pdf.fileName, QStringLiteral("payment_document_%1.pdf").arg(id));
    QCOMPARE(print.Pdf.title, type == 1 ? QStringLiteral("Платежно нареждане") : QStringLiteral("Вносна бележка"));
    // Prepare lays out the pages, so PreparedPages holds only the objects actually placed.
    print.Report().Prepare();
    // The cutting line runs under the first copy only; hidden objects are not laid out.
    QList<bool> scissors;
    for (const TReportObject &o : print.Report().PreparedPages().first().objects)
        if (o.name == QLatin1String("imgScissors"))
            scissors.append(o.visible);
    QCOMPARE(scissors, QList<bool>{true});
    if (type == 1) {
        // For the order the client was stored as a foreigner and the company was not, so of these
        // marks only the client Yes mark shows.
        QVERIFY(print.Report().FindObject(QStringLiteral("imgClientForeignerYes"))->visible);
        QVERIFY(!print.Report().FindObject(QStringLiteral("imgClientForeignerNo"))->visible);
        QVERIFY(!print.Report().FindObject(QStringLiteral("imgCompanyForeignerYes"))->visible);
    }

    // Asking for the same id as the other type (1 - type swaps 0 and 1) must fail and leave
    // exactly one message in db.messenger.
    QVERIFY(!print.BuildPaymentDocumentReport(1 - type, id, printDate));
    QCOMPARE(db.messenger.messages.size(), 1);
}

void TestFormAndCardPrint::clientCard_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("bankPicture");
    // With an IBAN the card must show it in groups of four, with the bank name and BIC, and an
    // imgBank picture beginning with BANK_.
    QTest::newRow("bank from the IBAN")
        << QStringLiteral("BG80UBBS80021012345678") << QStringLiteral("Доставка само сутрин")
        << QStringList{QStringLiteral("Иван Петров ЕООД"), QStringLiteral("ЕИК: 123456789"),
                       QStringLiteral("IBAN: BG80 UBBS 8002 1012 3456 78"), QStringLiteral("Обединена българска банка"),
                       QStringLiteral("BIC / SWIFT: UBBSBGSF"), QStringLiteral("ДОПЪЛНИТЕЛНА ИНФОРМАЦИЯ"),
                       QStringLiteral("Доставка само сутрин")}
        << QStringLiteral("BANK_");
    // Without an IBAN the notes still print under their heading and the bank logo stays hidden.
    QTest::newRow("no IBAN, notes in the bank block")
        << QString() << QStringLiteral("Доставка само сутрин")
        << QStringList{QStringLiteral("ДОПЪЛНИТЕЛНА ИНФОРМАЦИЯ"), QStringLiteral("Доставка само сутрин")} << QString();
}

void TestFormAndCardPrint::clientCard()
{
    QFETCH(QString, iban);
    QFETCH(QString, notes);
    QFETCH(QStringList, present);
    QFETCH(QString, bankPicture);
    OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
    // The client gets fixed data; only notes and iban vary, and the second row binds an empty
    // QString as the IBAN.
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, dds, eik, face, phone, notes, iban) VALUES "
                            "('Иван Петров ЕООД', 'Пловдив', 'бул. Цар Борис III 12', 'BG123456789', '123456789', "
                            "'Иван Петров', '032 123 456', :notes, :iban)"));
    q.SetParam(QStringLiteral("notes"), notes);
    q.SetParam(QStringLiteral("iban"), iban);
    q.Execute();
    const qint64 id = q.LastInsertId();

    PrintClientCard(id);
    QCOMPARE(db.output->shown.size(), 1);
    VerifyText(PdfText(db.output->shown.first()), present, {});
    QCOMPARE(db.output->titles.first(), QStringLiteral("Иван Петров ЕООД"));

    TClientPrint print;
    QVERIFY(print.BuildClientReport(id));
    // imgBank must be visible exactly when the row expects a bank picture.
    const TReportObject *logo = print.Report().FindObject(QStringLiteral("imgBank"));
    QCOMPARE(logo->visible, !bankPicture.isEmpty());
    QVERIFY(logo->picture.startsWith(bankPicture));
    QCOMPARE(print.Pdf.subject, QStringLiteral("Фирмен профил на Иван Петров ЕООД"));
}

QTEST_MAIN(TestFormAndCardPrint)
#include "tst_FormAndCardPrint.moc"
