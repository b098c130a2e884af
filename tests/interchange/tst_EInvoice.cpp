#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/DocumentObject.h"
#include "domain/Formats.h"
#include "interchange/EInvoice.h"
#include "interchange/EInvoiceBuilder.h"
#include "interchange/UblWriter.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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

} // namespace

// The e-invoice of the program's documents: the data taken from a document, what stops one,
// and the standard's own rules run over a handful of written files.
class TestEInvoice : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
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
        QTest::addColumn<QString>("sellerVat");
        QTest::addColumn<QString>("buyerVat");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sellerVatId");
        QTest::addColumn<QString>("buyerVatId");
        QTest::addColumn<QString>("buyerCountry");
        QTest::newRow("standard, bare number gets BG") << 20 << "121212128" << "131313139" << "S" << "BG121212128"
                                                       << "BG131313139" << "BG";
        QTest::newRow("exempt, registered seller") << 0 << "BG121212128" << "" << "E" << "BG121212128" << "" << "BG";
        QTest::newRow("not registered: no VAT numbers") << 0 << "" << "BG131313139" << "O" << "" << "" << "BG";
        QTest::newRow("Greek buyer") << 20 << "BG121212128" << "EL094259216" << "S" << "BG121212128" << "EL094259216"
                                     << "GR";
        QTest::newRow("German buyer") << 20 << "BG121212128" << "de 123456789" << "S" << "BG121212128"
                                      << "DE123456789" << "DE";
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
        d.Reason = QStringLiteral("чл. 113, ал. 9 от ЗДДС");
        d.Client.VATNumber = buyerVat;
        const TEInvoice e = Build(d, seller);
        QCOMPARE(VatCategoryCode(e.Lines.value(0).Category), category);
        QTEST(e.Seller.VatId, "sellerVatId");
        QTEST(e.Buyer.VatId, "buyerVatId");
        QTEST(e.Buyer.Country, "buyerCountry");
    }

    // Rows kept to three decimals can sum to a base the two-decimal lines do not reach: the
    // difference travels as a rounding charge so the totals stay those of the paper document.
    void roundingOfTotals()
    {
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
        d.Rows = {Row(QStringLiteral("Отстъпка"), 3, 9.99, 70, 12.5), Row(QStringLiteral("Кабел"), 2.5, 3.333, 350)};
        const TEInvoice plain = Build(d);
        QCOMPARE(plain.Rounding, 0.0);
        QCOMPARE(plain.Lines[0].LineAmount, 26.22); // 9.99 × 0.875 × 3 = 26.22375
        QCOMPARE(plain.Lines[1].LineAmount, 8.33);
        QCOMPARE(plain.Lines[1].UnitCode, QStringLiteral("MTR"));

        // The standard's currency list has no lev any more: leva go over at the fixed rate.
        d.Currency = TCurrency::BGN;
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
    }

    void missingDataIsNamed()
    {
        QFETCH(QString, what);
        QFETCH(QString, named);
        TCompanyProfile seller = Seller();
        TDocumentObject d = Invoice();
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
        TEInvoice e;
        QString error;
        QVERIFY(!BuildEInvoice(d, seller, e, error));
        QCOMPARE(error, QStringLiteral("Електронната фактура не може да бъде съставена. Липсва: %1.").arg(named));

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
        d.Rows = {Row(QStringLiteral("Болт <М8> & шайба"), -3, 1.25)};
        QDomDocument xml;
        QVERIFY(xml.setContent(WriteUbl(Build(d)), true));
        QCOMPARE(xml.documentElement().localName(), QStringLiteral("CreditNote"));
        QCOMPARE(Text(xml, "CreditNoteTypeCode"), QStringLiteral("381"));
        QCOMPARE(Text(xml, "Name"), QStringLiteral("Болт <М8> & шайба"));
        QCOMPARE(Text(xml, "CreditedQuantity"), QStringLiteral("3"));
        QCOMPARE(Text(xml, "PayableAmount"), QStringLiteral("4.50"));
        QCOMPARE(Text(xml, "ID", 1), QStringLiteral("0000000040")); // the billing reference

        QTemporaryDir dir;
        QString error;
        QVERIFY(!SaveUbl(Build(Invoice()), dir.filePath(QStringLiteral("missing/x.xml")), error));
        QVERIFY(error.contains(QStringLiteral("не може да бъде записан")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/x.xml"))));
    }

    // The standard's official rules (Schematron compiled to XSLT) over one file of each shape.
    void passesTheStandardsRules()
    {
        const QString validate = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("VELMORANTIS_FIXTURES"))
                                                 + QStringLiteral("/../support/einvoice/validate"));
        QVERIFY2(QFile::exists(validate), qPrintable(validate));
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

        QProcess run;
        run.start(QStringLiteral("bash"), QStringList{validate} + files);
        QVERIFY(run.waitForFinished(300000));
        const QString report = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
        QVERIFY2(run.exitCode() == 0, qPrintable(report));
        QCOMPARE(report.count(QStringLiteral("  0 fatal")), files.size());
    }
};

QTEST_GUILESS_MAIN(TestEInvoice)
#include "tst_EInvoice.moc"
