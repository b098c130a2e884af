/*
 * Tests building an e-invoice from a program document and writing it as UBL XML. BuildEInvoice
 * takes a document and a seller profile and fills a TEInvoice, or returns an error that names what
 * is missing. WriteUbl and SaveUbl then turn that invoice into XML, which the tests read back with
 * QDomDocument. The global decimal separator and SysSettings are reset before each test because
 * some tests change them. The last two tests run an external checker script over the saved files
 * and skip when that checker reports it cannot run.
 */
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/DocumentObject.h"
#include "domain/Formats.h"
#include "interchange/EInvoice.h"
#include "interchange/EInvoiceBuilder.h"
#include "interchange/UblWriter.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A seller with every field a standard invoice needs; the EIK and the VAT number are the same bare
// digits, so the building code has to add any country prefix itself.
TCompanyProfile Seller()
{
    TCompanyProfile p;
    p.name = QStringLiteral("Търговия ООД");
    p.company_place = QStringLiteral("София");
    p.address = QStringLiteral("ул. Шипка 3");
    p.EIK = QStringLiteral("121212128");
    p.dds = QStringLiteral("121212128");
    p.mail = QStringLiteral("office@example.bg");
    return p;
}

// One document row; the default measure is the one unitCodes maps to a piece (H87), and the
// discount is a percentage, so 12.5 scales the price by 0.875.
TArticleObject Row(const QString &name, double quantity, double price, qint64 measure = 70, double discount = 0)
{
    TArticleObject a;
    a.Name = name;
    a.Quantity = quantity;
    a.Price = price;
    a.MeasureID = measure;
    a.Discount = discount;
    return a;
}

// A complete cash invoice in euro at 20 % with one row of 3 × 1.25, which gives the 3.75 line
// total and 4.50 payable the other tests expect.
TDocumentObject Invoice()
{
    TDocumentObject d;
    d.DocType = TDocType::Invoice;
    d.DocKind = TDocKind::Invoice;
    d.Number = QStringLiteral("0000000042");
    d.Date = QStringLiteral("13.12.2026");
    d.EventDate = QStringLiteral("12.12.2026");
    d.Currency = TCurrency::EUR;
    d.DDSPercent = 20;
    d.PaymentCode = TPaymentMethod::Cash;
    d.PayUntil = QStringLiteral("без срок");
    d.Client.Name = QStringLiteral("Клиент & Син ЕООД");
    d.Client.Place = QStringLiteral("Пловдив");
    d.Client.Address = QStringLiteral("бул. Марица 1");
    d.Client.EIK = QStringLiteral("131313139");
    d.Client.VATNumber = QStringLiteral("BG131313139");
    d.Rows = {Row(QStringLiteral("Болт М8"), 3, 1.25)};
    return d;
}

// A build failure is only logged, and the default-constructed invoice is returned; the assertions
// that follow then fail on its empty fields and the logged error shows the cause.
TEInvoice Build(const TDocumentObject &d, const TCompanyProfile &seller = Seller())
{
    TEInvoice e;
    QString error;
    if (!BuildEInvoice(d, seller, e, error))
        qWarning() << error;
    return e;
}

QString Text(QDomDocument &xml, const QString &localName, int index = 0)
{
    const QDomNodeList nodes = xml.elementsByTagNameNS(
        QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"), localName);
    return index < nodes.size() ? nodes.at(index).toElement().text() : QStringLiteral("<none>");
}

// The checker of the UBL 2.1 schema and the standard's rules beside the checkout, or the one the
// build names.
QString Validator()
{
    // A non-empty environment variable overrides the path; otherwise the path is built relative to
    // the fixtures directory named by another variable, and cleanPath removes the "..".
    const QString named = QString::fromLocal8Bit(qgetenv("VELMORANTIS_EINVOICE_VALIDATE"));
    if (!named.isEmpty())
        return named;
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("VELMORANTIS_FIXTURES"))
                           + QStringLiteral("/../../../shared/einvoice/validate"));
}

// Runs the checker over the files: its report, or a skip when Java, Saxon or xmllint is missing.
bool Validate(const QStringList &files, QString &report, bool &skipped)
{
    // A checkout without the checker beside it (a copy of the sources elsewhere) cannot check.
    if (!QFileInfo::exists(Validator())) {
        report = QStringLiteral("the e-invoice checker is not at %1").arg(Validator());
        skipped = true;
        return false;
    }
    QProcess run;
    run.start(QStringLiteral("bash"), QStringList{Validator()} + files);
    // After five minutes it gives up and returns false, leaving report and skipped as they were.
    if (!run.waitForFinished(300000))
        return false;
    report = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
    // Exit code 2 is the checker's "cannot run here" answer, and the callers turn it into QSKIP
    // instead of a failure.
    skipped = run.exitCode() == 2;
    return run.exitCode() == 0;
}

// The text of the first element of that name inside the first element named `inside`.
QString TextIn(QDomDocument &xml, const QString &inside, const QString &localName)
{
    const QDomNodeList outer = xml.elementsByTagNameNS(
        QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"), inside);
    if (outer.isEmpty())
        return QStringLiteral("<none>");
    const QDomNodeList nodes = outer.at(0).toElement().elementsByTagNameNS(
        QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"), localName);
    return nodes.isEmpty() ? QStringLiteral("<none>") : nodes.at(0).toElement().text();
}

} // namespace

// The e-invoice of the program's documents: the data taken from a document, what stops one,
// and the standard's own rules run over a handful of written files.
class TestEInvoice : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test: roundingOfTotals changes the row decimals, and the leva note
        // text expects a comma decimal separator, so each test starts from the defaults.
        SetDecimalSeparator(QLatin1Char(','));
        SysSettings = TSystemSettings();
    }

    void unitCodes_data()
    {
        QTest::addColumn<qint64>("measure");
        QTest::addColumn<QString>("code");
        QTest::newRow("piece") << qint64(70) << "H87";
        QTest::newRow("kilogram") << qint64(290) << "KGM";
        QTest::newRow("hour") << qint64(690) << "HUR";
        QTest::newRow("cubic metre") << qint64(320) << "MTQ";
        // A measure the user defined has no standard unit and falls back to C62.
        QTest::newRow("a unit of the user's") << qint64(100001) << "C62";
    }

    void unitCodes()
    {
        QFETCH(qint64, measure);
        QFETCH(QString, code);
        QCOMPARE(UnitCodeOfMeasure(measure), code);
    }

    void categoriesAndParties_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("sellerVat");
        QTest::addColumn<QString>("buyerVat");
        QTest::addColumn<QString>("buyerCountry");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sellerVatId");
        QTest::addColumn<QString>("buyerVatId");
        QTest::addColumn<QString>("country");
        const QString exempt = QStringLiteral("чл. 45 от ЗДДС");
        const QString unregistered = QStringLiteral("чл. 113, ал. 9 от ЗДДС");
        // The reason column goes into NullValue, the zero-rate reason. Bare VAT numbers gain the
        // BG prefix, and a reason citing чл. 113, ал. 9 gives category O with neither VAT id, even
        // when the seller has one. Without a client country, the buyer's country comes from the
        // VAT prefix (EL gives GR), and a lower-case, spaced number is normalised; an explicit
        // client country wins.
        QTest::newRow("standard, bare number gets BG") << 20 << "" << "121212128" << "131313139" << "" << "S"
                                                       << "BG121212128" << "BG131313139" << "BG";
        QTest::newRow("exempt, registered seller") << 0 << exempt << "BG121212128" << "" << "" << "E" << "BG121212128"
                                                   << "" << "BG";
        QTest::newRow("not registered: no VAT numbers") << 0 << unregistered << "" << "BG131313139" << "" << "O" << ""
                                                        << "" << "BG";
        QTest::newRow("registered seller citing чл. 113: none either")
            << 0 << unregistered << "BG121212128" << "BG131313139" << "" << "O" << "" << "" << "BG";
        QTest::newRow("Greek buyer") << 20 << "" << "BG121212128" << "EL094259216" << "" << "S" << "BG121212128"
                                     << "EL094259216" << "GR";
        QTest::newRow("German buyer") << 20 << "" << "BG121212128" << "de 123456789" << "" << "S" << "BG121212128"
                                      << "DE123456789" << "DE";
        QTest::newRow("the client's country wins over the prefix")
            << 20 << "" << "BG121212128" << "BG131313139" << "AT" << "S" << "BG121212128" << "BG131313139" << "AT";
        QTest::newRow("a buyer without a VAT number is at home") << 20 << "" << "BG121212128" << "" << "" << "S"
                                                                 << "BG121212128" << "" << "BG";
    }

    void categoriesAndParties()
    {
        QFETCH(int, rate);
        QFETCH(QString, sellerVat);
        QFETCH(QString, buyerVat);
        QFETCH(QString, category);
        TCompanyProfile seller = Seller();
        seller.dds = sellerVat;
        TDocumentObject d = Invoice();
        d.DDSPercent = rate;
        QFETCH(QString, reason);
        d.NullValue = reason;
        d.Client.VATNumber = buyerVat;
        QFETCH(QString, buyerCountry);
        d.Client.Country = buyerCountry;
        const TEInvoice e = Build(d, seller);
        // Only the first line's category is compared; the invoice has one row, and value(0)
        // returns a default line instead of crashing if there is none.
        QCOMPARE(VatCategoryCode(e.Lines.value(0).Category), category);
        QTEST(e.Seller.VatId, "sellerVatId");
        QTEST(e.Buyer.VatId, "buyerVatId");
        QTEST(e.Buyer.Country, "country");
    }

    // Rows kept to three decimals can sum to a base the two-decimal lines do not reach: the
    // difference travels as a rounding charge so the totals stay those of the paper document.
    void roundingOfTotals()
    {
        // With three decimals the rows 0.004, 0.004 and 1.004 add up to 1.012, which rounds to a
        // base of 1.01. Each line rounded to two decimals gives 0.00, 0.00 and 1.00, so the lines
        // sum to 1.00 and the missing 0.01 is carried as Rounding. VAT is 20 % of 1.01, i.e.
        // 0.202, which gives 0.20.
        SysSettings.currency_row_total_decimals = 3;
        TDocumentObject d = Invoice();
        d.Rows = {Row(QStringLiteral("А"), 1, 0.004), Row(QStringLiteral("Б"), 1, 0.004), Row(QStringLiteral("В"), 1, 1.004)};
        const TEInvoice e = Build(d);
        QCOMPARE(LinesTotal(e), 1.0);
        QCOMPARE(e.Rounding, 0.01);
        const QList<TEInvoiceVatGroup> groups = VatBreakdown(e);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].Taxable, 1.01);
        QCOMPARE(groups[0].Vat, 0.2);

        SysSettings.currency_row_total_decimals = 2;
        // Back at two decimals there is no rounding charge. 3 × 9.99 at 12.5 % off gives 26.22375,
        // reported as 26.22, and 2.5 × 3.333 = 8.3325 gives 8.33 with the unit code MTR.
        d.Rows = {Row(QStringLiteral("Отстъпка"), 3, 9.99, 70, 12.5), Row(QStringLiteral("Кабел"), 2.5, 3.333, 350)};
        const TEInvoice plain = Build(d);
        QCOMPARE(plain.Rounding, 0.0);
        QCOMPARE(plain.Lines[0].LineAmount, 26.22); // 9.99 × 0.875 × 3 = 26.22375
        QCOMPARE(plain.Lines[1].LineAmount, 8.33);
        QCOMPARE(plain.Lines[1].UnitCode, QStringLiteral("MTR"));

        // The standard's currency list has no lev any more: leva go over at the fixed rate.
        d.Currency = TCurrency::BGN;
        // 3 × 33.33 = 99.99 лв. divided by 1.95583 gives 51.12 €; VAT 20 % of that is 10.224,
        // shown as 10.22. The note keeps the leva figures, including 99.99 × 1.2 = 119.988, shown
        // as 119,99 лв.
        d.Rows = {Row(QStringLiteral("Услуга"), 3, 33.33)};
        const TEInvoice leva = Build(d);
        QCOMPARE(leva.Currency, QStringLiteral("EUR"));
        QCOMPARE(leva.Lines[0].LineAmount, 51.12); // 99.99 лв.
        QCOMPARE(VatBreakdown(leva)[0].Vat, 10.22);
        QVERIFY2(leva.Note.contains(QStringLiteral("1,95583 лв. за 1 евро")) && leva.Note.contains(QStringLiteral("119,99 лв.")),
                 qPrintable(leva.Note));
    }

    void missingDataIsNamed_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("named");
        QTest::newRow("client address") << "client address" << "адресът на клиента";
        QTest::newRow("client name") << "client name" << "името на клиента";
        QTest::newRow("seller VAT for a rate") << "seller vat" << "ИН по ДДС на фирмата";
        QTest::newRow("zero rate reason") << "reason" << "основанието за нулева ставка на ДДС";
        QTest::newRow("IBAN of a bank payment") << "iban" << "IBAN на сметката за плащане";
        QTest::newRow("the invoice of a note") << "note" << "номерът на фактурата, към която е известието";
        QTest::newRow("no rows") << "rows" << "поне един ред със стока или услуга";
        QTest::newRow("buyer VAT of an intra-community supply") << "intra" << "ИН по ДДС на клиента";
    }

    void missingDataIsNamed()
    {
        QFETCH(QString, what);
        QFETCH(QString, named);
        TCompanyProfile seller = Seller();
        TDocumentObject d = Invoice();
        // Each branch removes or breaks one required piece of an otherwise complete invoice. A
        // name of two spaces counts as missing, so the check trims whitespace. A zero rate with no
        // reason, a bank payment with no IBAN, a note with no invoice number, and a zero-rated чл.
        // 53 supply with no buyer VAT number are each refused.
        if (what == QLatin1String("client address"))
            d.Client.Address.clear();
        else if (what == QLatin1String("client name"))
            d.Client.Name = QStringLiteral("  ");
        else if (what == QLatin1String("seller vat"))
            seller.dds.clear();
        else if (what == QLatin1String("reason"))
            d.DDSPercent = 0;
        else if (what == QLatin1String("iban"))
            d.PaymentCode = TPaymentMethod::PaymentOrder;
        else if (what == QLatin1String("note"))
            d.DocKind = TDocKind::CreditNote;
        else if (what == QLatin1String("rows"))
            d.Rows = {Row(QString(), 1, 1)};
        else if (what == QLatin1String("intra")) {
            d.DDSPercent = 0;
            d.NullValue = QStringLiteral("Неначислен ДДС съгласно чл. 53 от ЗДДС");
            d.Client.VATNumber.clear();
        }
        TEInvoice e;
        QString error;
        QVERIFY(!BuildEInvoice(d, seller, e, error));
        QCOMPARE(error, QStringLiteral("Електронната фактура не може да бъде съставена. Липсва: %1.").arg(named));

        // The document is rebuilt, but the seller keeps this row's change, so a proforma must be
        // refused with the document-type message even when the seller data is also incomplete.
        d = Invoice();
        d.DocType = TDocType::Proforma;
        QVERIFY(!BuildEInvoice(d, seller, e, error));
        QVERIFY(error.contains(QStringLiteral("само за фактура")));
    }

    void writtenFile()
    {
        TDocumentObject d = Invoice();
        d.DocKind = TDocKind::CreditNote;
        d.NoteNumber = QStringLiteral("0000000040");
        d.NoteDate = QStringLiteral("01.12.2026");
        // A credit note's row comes in with a negative quantity and is written as a positive
        // CreditedQuantity of 3 and a payable of 4.50. The XML special characters in the name must
        // survive escaping and reading back.
        d.Rows = {Row(QStringLiteral("Болт <М8> & шайба"), -3, 1.25)};
        QDomDocument xml;
        QVERIFY(xml.setContent(WriteUbl(Build(d)), true));
        QCOMPARE(xml.documentElement().localName(), QStringLiteral("CreditNote"));
        QCOMPARE(Text(xml, "CreditNoteTypeCode"), QStringLiteral("381"));
        QCOMPARE(Text(xml, "Name"), QStringLiteral("Болт <М8> & шайба"));
        QCOMPARE(Text(xml, "CreditedQuantity"), QStringLiteral("3"));
        QCOMPARE(Text(xml, "PayableAmount"), QStringLiteral("4.50"));
        // Index 0 is the invoice's own ID; the second basic-component ID is the number of the
        // invoice being credited.
        QCOMPARE(Text(xml, "ID", 1), QStringLiteral("0000000040")); // the billing reference

        QTemporaryDir dir;
        QString error;
        // Saving into a directory that does not exist must fail with a message and must not leave
        // a file behind.
        QVERIFY(!SaveUbl(Build(Invoice()), dir.filePath(QStringLiteral("missing/x.xml")), error));
        QVERIFY(error.contains(QStringLiteral("не може да бъде записан")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/x.xml"))));
    }

    // The standard's official rules (Schematron compiled to XSLT) over one file of each shape.
    void passesTheStandardsRules()
    {
        QTemporaryDir dir;
        QStringList files;
        auto save = [&](const QString &name, const TEInvoice &e) {
            QString error;
            QVERIFY2(SaveUbl(e, dir.filePath(name), error), qPrintable(error));
            files << dir.filePath(name);
        };

        save(QStringLiteral("one-row.xml"), Build(Invoice()));

        TDocumentObject multi = Invoice();
        multi.Rows = {Row(QStringLiteral("Стока"), 2, 10), Row(QStringLiteral("Книга"), 1, 15.5),
                      Row(QStringLiteral("Износ"), 4, 2.5, 290)};
        // The built invoice is edited directly, to 20 %, 9 % and exempt lines, because a document
        // has a single rate; three lines with three distinct rate and category pairs must give
        // three breakdown groups.
        TEInvoice rates = Build(multi);
        rates.Lines[1].VatPercent = 9;
        rates.Lines[2].Category = TVatCategory::Exempt;
        rates.Lines[2].VatPercent = 0;
        rates.ExemptionReason = QStringLiteral("чл. 45 от ЗДДС");
        QCOMPARE(VatBreakdown(rates).size(), 3);
        save(QStringLiteral("multi-rate.xml"), rates);

        TDocumentObject credit = Invoice();
        credit.DocKind = TDocKind::CreditNote;
        credit.NoteNumber = QStringLiteral("0000000040");
        credit.NoteDate = QStringLiteral("01.12.2026");
        credit.Rows = {Row(QStringLiteral("Болт М8"), -3, 1.25)};
        save(QStringLiteral("credit-note.xml"), Build(credit));

        TDocumentObject bank = Invoice();
        bank.PaymentCode = TPaymentMethod::PaymentOrder;
        bank.IBAN = QStringLiteral("BG80 BNBG 9661 1020 3456 78");
        bank.BIC = QStringLiteral("BNBGBGSD");
        bank.PayUntil = QStringLiteral("27.12.2026");
        save(QStringLiteral("bank-transfer.xml"), Build(bank));

        TDocumentObject leva = Invoice();
        leva.Currency = TCurrency::BGN;
        leva.Date = QStringLiteral("15.05.2025");
        leva.EventDate = QStringLiteral("15.05.2025");
        leva.Rows = {Row(QStringLiteral("Услуга"), 1.5, 80, 690, 10)};
        save(QStringLiteral("leva-2025.xml"), Build(leva));

        TDocumentObject debit = Invoice();
        debit.DocKind = TDocKind::DebitNote;
        debit.NoteNumber = QStringLiteral("0000000040");
        debit.NoteDate = QStringLiteral("01.12.2026");
        save(QStringLiteral("euro-debit-note.xml"), Build(debit));

        QString report;
        bool skipped = false;
        const bool valid = Validate(files, report, skipped);
        if (skipped)
            QSKIP(qPrintable(report));
        QVERIFY2(valid, qPrintable(report));
        // Checks for one "  0 fatal" line per file in the report, so no file passes by being left
        // out.
        QCOMPARE(report.count(QStringLiteral("  0 fatal")), files.size());
    }

    // What a receiver does with a file: the UBL 2.1 schema first, then the standard's rules, then
    // it books the file by its VAT category, its buyer's country and its totals.
    void acceptedByAReceiver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("payable");
        QTest::newRow("domestic at 20 %") << "domestic" << "S" << "BG" << "3.75" << "4.50";
        QTest::newRow("exempt, чл. 45") << "exempt" << "E" << "BG" << "3.75" << "3.75";
        QTest::newRow("seller not registered") << "unregistered" << "O" << "BG" << "3.75" << "3.75";
        QTest::newRow("services to Austria, чл. 21, ал. 2") << "services" << "AE" << "AT" << "3.75" << "3.75";
        QTest::newRow("reverse charge, чл. 163а") << "chain" << "AE" << "RO" << "3.75" << "3.75";
        QTest::newRow("goods to Germany, чл. 53") << "intra" << "K" << "DE" << "3.75" << "3.75";
        QTest::newRow("export to the US, чл. 28") << "export" << "G" << "US" << "3.75" << "3.75";
        QTest::newRow("a reason the rules do not know") << "unknown" << "E" << "BG" << "3.75" << "3.75";
        QTest::newRow("a category the user set") << "chosen" << "K" << "FR" << "3.75" << "3.75";
        QTest::newRow("discount row") << "discount" << "S" << "BG" << "15.00" << "18.00";
        QTest::newRow("credit note, goods back and a charge") << "mixed credit" << "S" << "BG" << "25.00" << "30.00";
        QTest::newRow("debit note") << "debit" << "S" << "BG" << "3.75" << "4.50";
        QTest::newRow("leva document") << "leva" << "S" << "BG" << "51.12" << "61.34";
    }

    void acceptedByAReceiver()
    {
        QFETCH(QString, kind);
        TCompanyProfile seller = Seller();
        TDocumentObject d = Invoice();
        // Puts the document in the form of a zero-rated supply: the rate is 0, the reason gets the
        // prefix a user's text would have, and the buyer's VAT number and country are replaced (an
        // empty country means the country comes from the VAT prefix).
        auto zero = [&](const QString &reason, const QString &vat, const QString &country) {
            d.DDSPercent = 0;
            d.NullValue = QStringLiteral("Неначислен ДДС съгласно ") + reason;
            d.Client.VATNumber = vat;
            d.Client.Country = country;
        };
        if (kind == QLatin1String("exempt"))
            zero(QStringLiteral("чл. 45 от ЗДДС"), QString(), QString());
        else if (kind == QLatin1String("unregistered")) {
            seller.dds.clear();
            zero(QStringLiteral("чл. 113, ал. 9 от ЗДДС"), QString(), QString());
        } else if (kind == QLatin1String("services"))
            zero(QStringLiteral("чл. 21, ал. 2 от ЗДДС"), QStringLiteral("ATU12345678"), QString());
        else if (kind == QLatin1String("chain"))
            zero(QStringLiteral("чл.163а ЗДДС"), QStringLiteral("RO1234567890"), QStringLiteral("RO"));
        else if (kind == QLatin1String("intra"))
            zero(QStringLiteral("чл. 53, ал. 1 от ЗДДС"), QStringLiteral("DE123456789"), QString());
        else if (kind == QLatin1String("export")) {
            zero(QStringLiteral("чл. 28, ал. 1 от ЗДДС"), QString(), QStringLiteral("US"));
            d.Client.EIK.clear();
            d.Client.Place = QStringLiteral("New York");
        } else if (kind == QLatin1String("unknown"))
            zero(QStringLiteral("чл. 7 от ЗДДС"), QString(), QString());
        else if (kind == QLatin1String("chosen")) {
            // The seller's reason list is one reason per line, and its category map is category,
            // tab, reason. It assigns K to a reason that otherwise comes out as E, as the
            // "unknown" row shows.
            seller.null_values = QStringLiteral("чл. 45 от ЗДДС\nчл. 7 от ЗДДС");
            seller.null_value_categories = QStringLiteral("K\tчл. 7 от ЗДДС");
            zero(QStringLiteral("чл. 7 от ЗДДС"), QStringLiteral("FR12345678901"), QString());
        } else if (kind == QLatin1String("discount"))
            d.Rows = {Row(QStringLiteral("Кабел"), 2, 10), Row(QStringLiteral("Отстъпка"), 1, -5)};
        else if (kind == QLatin1String("mixed credit")) {
            d.DocKind = TDocKind::CreditNote;
            d.NoteNumber = QStringLiteral("0000000040");
            d.NoteDate = QStringLiteral("01.12.2026");
            // On a credit note the signs flip: 30 of returned goods less a 5 charge are credited
            // as 25.00, plus VAT gives 30.00.
            d.Rows = {Row(QStringLiteral("Върнати болтове"), -3, 10), Row(QStringLiteral("Такса връщане"), 1, 5)};
        } else if (kind == QLatin1String("debit")) {
            d.DocKind = TDocKind::DebitNote;
            d.NoteNumber = QStringLiteral("0000000040");
            d.NoteDate = QStringLiteral("01.12.2026");
        } else if (kind == QLatin1String("leva")) {
            d.Currency = TCurrency::BGN;
            d.Rows = {Row(QStringLiteral("Услуга"), 3, 33.33)};
        }

        TEInvoice e;
        QString error;
        QVERIFY2(BuildEInvoice(d, seller, e, error), qPrintable(error));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("e-invoice.xml"));
        QVERIFY2(SaveUbl(e, file, error), qPrintable(error));

        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QDomDocument xml;
        QVERIFY(xml.setContent(read.readAll(), true));
        QTEST(TextIn(xml, QStringLiteral("TaxSubtotal"), QStringLiteral("ID")), "category");
        QTEST(TextIn(xml, QStringLiteral("ClassifiedTaxCategory"), QStringLiteral("ID")), "category");
        QTEST(TextIn(xml, QStringLiteral("AccountingCustomerParty"), QStringLiteral("IdentificationCode")), "country");
        QTEST(TextIn(xml, QStringLiteral("LegalMonetaryTotal"), QStringLiteral("LineExtensionAmount")), "lines");
        QTEST(TextIn(xml, QStringLiteral("LegalMonetaryTotal"), QStringLiteral("PayableAmount")), "payable");
        // The document's EventDate, written in dd.MM.yyyy, must come out as the ISO date of
        // delivery in every shape.
        QCOMPARE(TextIn(xml, QStringLiteral("Delivery"), QStringLiteral("ActualDeliveryDate")), QStringLiteral("2026-12-12"));
        QFETCH(QString, category);
        QFETCH(QString, country);
        // An intra-community supply (K) must also state the country of delivery, which here is the
        // buyer's country.
        if (category == QLatin1String("K"))
            QCOMPARE(TextIn(xml, QStringLiteral("DeliveryLocation"), QStringLiteral("IdentificationCode")), country);
        // A seller outside the VAT register gives category O, and then no party may carry a tax
        // scheme element.
        if (category == QLatin1String("O"))
            QVERIFY(!xml.toString().contains(QStringLiteral("PartyTaxScheme")));

        QString report;
        bool skipped = false;
        const bool valid = Validate({file}, report, skipped);
        if (skipped)
            QSKIP(qPrintable(report));
        QVERIFY2(valid, qPrintable(report + QLatin1Char('\n') + QString::fromUtf8(WriteUbl(e))));
        // A zero exit alone is not enough: the report must also show that the schema step ran, so
        // a checker that applies only the rules is caught.
        QVERIFY2(report.contains(QStringLiteral("schema: valid UBL 2.1")),
                 qPrintable(QStringLiteral("%1 does not check the UBL 2.1 schema:\n%2").arg(Validator(), report)));
        QVERIFY2(report.contains(QStringLiteral("  0 fatal")), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(TestEInvoice)
#include "tst_EInvoice.moc"
