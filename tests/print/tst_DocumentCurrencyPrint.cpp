#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/SystemSettings.h"
#include "print/DocumentPrints.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The printed text of leva documents as issued is kept in tests/print/golden; with
// VELMORANTIS_UPDATE_GOLDEN set the test writes them instead of comparing.
QString GoldenDir()
{
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("VELMORANTIS_FIXTURES")) + QStringLiteral("/../print/golden"))
        + QLatin1Char('/');
}

bool UpdatingGolden()
{
    return !qgetenv("VELMORANTIS_UPDATE_GOLDEN").isEmpty();
}

// The document code carries the time of the print and the program's version.
QString Masked(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("KRINV\\d+-")), QStringLiteral("KRINV######-"));
    text.replace(QRegularExpression(QStringLiteral("\\bOP[0-9-]+")), QStringLiteral("OP#"));
    return text;
}

QString DocumentText(TDocType type, qint64 id, int language, const QString &pdf)
{
    if (!WriteDocumentPdf(type, id, true, language, pdf))
        return QString();
    return Masked(PdfText(pdf));
}

// A leva invoice of 2025 with a discounted row.
TDocumentData LevaInvoice2025()
{
    TDocumentData d = TPrintDatabase::TwoRowInvoice();
    d.date = QStringLiteral("2025-06-30");
    d.rows.append({QStringLiteral("Кабел"), 3, 2.5, 1.28, 10});
    d.sumAll = 126.75;
    d.dds = 25.35;
    d.sumDds = 152.1;
    return d;
}

} // namespace

class TestDocumentCurrencyPrint : public QObject
{
    Q_OBJECT

private slots:
    void levaDocumentsPrintAsIssued_data();
    void levaDocumentsPrintAsIssued();
};

void TestDocumentCurrencyPrint::levaDocumentsPrintAsIssued_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<TDocType>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("templateIndex");
    QTest::addColumn<int>("printCurrency");
    QTest::addColumn<bool>("storedEuro");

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
    if (storedEuro) {
        d.retailSumAll = 64.81;
        d.retailDds = 12.96;
        d.retailSumDds = 77.77;
    }
    const qint64 id = TPrintDatabase::Insert(d);
    const QString text = DocumentText(type, id, language, db.env.Root() + QStringLiteral("leva.pdf"));
    QVERIFY(!text.isEmpty());

    QFile file(GoldenDir() + golden + QStringLiteral(".txt"));
    if (UpdatingGolden()) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(text.split(QLatin1Char('\n')), expected);
}

QTEST_MAIN(TestDocumentCurrencyPrint)
#include "tst_DocumentCurrencyPrint.moc"
