/*
 * Checks that a stored payment document, printed on the bank's form, puts each value inside the
 * box laid out for it, in both copies on the sheet. Each document type runs once. The report is
 * built and prepared to get the named boxes in millimetres. The same document is then exported to
 * PDF, its words are read with their positions, and the words whose centres fall in each box must
 * contain the expected value.
 */
#include "../print/PrintDatabase.h"
#include "../print/PrintTestSupport.h"
#include "PaymentFixtures.h"

#include "domain/Formats.h"
#include "payments/PaymentDocumentStore.h"
#include "print/PaymentDocumentPrint.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// What is printed inside a box, blanks left out.
QString TextInside(const QList<TPdfWord> &words, const QRectF &boxMm)
{
    // Points per millimetre, about 2.835; a 10 mm box edge lies at about 28.35 pt.
    const double pt = 72.0 / 25.4;
    // The box is widened by 1 pt on every side, so a word whose centre sits right on a box edge
    // still counts as inside.
    const QRectF box(boxMm.left() * pt - 1, boxMm.top() * pt - 1, boxMm.width() * pt + 2, boxMm.height() * pt + 2);
    QString text;
    for (const TPdfWord &w : words) {
        // Only page 1 is read, and words are joined without blanks. A test value must therefore
        // have its blanks removed before it is compared.
        if (w.page == 1 && box.contains(w.box.center()))
            text += w.text;
    }
    return text;
}

} // namespace

// A payment order on the bank's form: every value in the box the form has for it, in the first
// copy of the sheet as in the second.
class TestPaymentFormPrint : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldInItsBox_data()
    {
        QTest::addColumn<int>("type");
        // Type code 1 is an order and 0 is a note; these are the codes passed to the print
        // functions below.
        QTest::newRow("payment order") << 1;
        QTest::newRow("cash deposit note") << 0;
    }

    void everyFieldInItsBox()
    {
        QFETCH(int, type);
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        // With '.' as the separator, the stored sum comes back and prints as "1234.50".
        SetDecimalSeparator(QLatin1Char('.'));
        const qint64 id = TPaymentDocumentStore(*DB).Save(FilledDocument(PaymentTypeFromCode(type)));

        TPaymentDocumentPrint print;
        QVERIFY(print.BuildPaymentDocumentReport(type, id, true));
        // The IBANs and BICs spread over the form's cells.
        QCOMPARE(print.Report().FindObject(QStringLiteral("memClientIBAN"))->text,
                 QStringLiteral("B G 2 1  S T S A  9 3 0 0  0 0 1 2  3 4 5 6  7 8 "));
        // The BIC is shown with a blank after each letter, and the IBAN also has an extra blank
        // after each group of four, one per cell of the form.
        QCOMPARE(print.Report().FindObject(QStringLiteral("memClientBIC"))->text, QStringLiteral("S T S A B G S F "));
        if (type == 1) {
            QCOMPARE(print.Report().FindObject(QStringLiteral("memCompanyIBAN"))->text,
                     QStringLiteral("B G 2 3  U B B S  8 0 0 2  1 0 1 2  3 4 5 6  7 9 "));
            QCOMPARE(print.Report().FindObject(QStringLiteral("memCompanyBIC"))->text,
                     QStringLiteral("U B B S B G S F "));
        }
        print.Report().Prepare();
        // Both copies of the form share this one page, so every box name below is expected twice.
        QCOMPARE(print.Report().PreparedPages().size(), 1);
        // A multi-hash keeps both copies' rectangles under the same object name.
        QMultiHash<QString, QRectF> boxes;
        for (const TReportObject &o : print.Report().PreparedPages().first().objects)
            boxes.insert(o.name, o.rect);

        // The PDF is exported separately from the prepared report; only the box rectangles come
        // from the report.
        const QString pdf = ExportPaymentDocumentPdf(type, id);
        QVERIFY(!pdf.isEmpty());
        const QList<TPdfWord> words = PdfWords(pdf);
        QVERIFY(!words.isEmpty());

        // The company name is expected in upper case, as the form prints it.
        QList<std::pair<QString, QString>> expected = {
            {"memBankName", "Банка ДСК ЕАД"},
            {"memOffice", "София, Витоша"},
            {"memAddress", "ул. Московска 19"},
            {"memDate", "25.12.2024 г. (сряда)"},
            {"memClientName", "Иван Петров ЕООД"},
            {"memClientIBAN", kDskIban},
            {"memClientBIC", "STSABGSF"},
            {"memClientBank", "Банка ДСК ЕАД"},
            {"memCurrency", "EUR"},
            {"memSum", "1234.50"},
            {"memSumWords", "хиляда двеста тридесет и четири евро и 50 ц."},
            {"memReason", "Фактура 123"},
            {"memCompanyName", "ПРИМЕРНА ТЪРГОВИЯ ЕООД"},
            {"memCompanyEIK", "121212123"},
            {"memCompanyPhone", "02 987 6543"},
        };
        if (type == 1) {
            expected += QList<std::pair<QString, QString>>{
                {"memClientEIK", "123456789"},       {"memClientPayment", "110000"},
                {"memDateFrom", "01.10.2024"},       {"memDateTo", "31.12.2024"},
                {"memDateStart", "27.12.2024"},      {"memNotes", "за декември"},
                {"memCompanyIBAN", kUbbIban},        {"memCompanyBIC", "UBBSBGSF"},
                {"memPaymentSystem", "RINGS"},       {"memBankTax", "003"},
                {"memCompanyPayment", "220000"},
            };
        }
        for (const auto &[name, value] : expected) {
            const QList<QRectF> copies = boxes.values(name);
            // Fails with the box name if a field is printed once, or not at all.
            QVERIFY2(copies.size() == 2, qPrintable(name));
            for (const QRectF &box : copies) {
                const QString inside = TextInside(words, box);
                // Blanks are stripped from the expected value because the text inside a box is
                // joined without them.
                QVERIFY2(inside.contains(QString(value).remove(QLatin1Char(' '))),
                         qPrintable(QStringLiteral("%1: \"%2\" not in its box, found \"%3\"").arg(name, value, inside)));
            }
        }
        // A note prints none of the order's fields.
        if (type == 0)
            QVERIFY(!Squeezed(PdfText(pdf)).contains(QStringLiteral("RINGS")));
    }
};

QTEST_MAIN(TestPaymentFormPrint)
#include "tst_PaymentFormPrint.moc"
