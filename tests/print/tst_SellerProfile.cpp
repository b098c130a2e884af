/*
 * Runs the first-start steps in their real order against a test environment, then prints through
 * the document path and reads the PDF text back. The aim is to see where the typed company name
 * lands and whether the profile warning appears. init clears the remembered warning before each
 * test and cleanup destroys the database after it, so no test inherits the other's warning or
 * data.
 */
#include "PrintDatabase.h"
#include "PrintTestSupport.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "db/DatabaseStartup.h"
#include "domain/SellerProfile.h"
#include "print/DocumentPrints.h"

#include <QtTest>

// The seller on printed invoices: the name given at the first start, and the warning while the
// profile lacks it.
class TestSellerProfile : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetSellerProfileWarning(); }
    void cleanup() { DestroyDB(); }

    void firstStartNameIsTheSeller()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        // The start-up steps of a first start, with the name and EIK typed in its question.
        LoadSystemSettings();
        QVERIFY(IsFirstStart());
        // The name is typed with spaces around it; the profile and the options table must both
        // hold it trimmed.
        InstallMainCompany(QStringLiteral(" Алфа Трейд ООД "), QStringLiteral("121212123"));
        CreateMainCompanyFileIfMissing();
        QVERIFY(CheckDatabaseFile());
        QVERIFY(CreateAndConnectDB());
        QCOMPARE(CompanyProfile.name, QStringLiteral("Алфа Трейд ООД"));
        QCOMPARE(CompanyProfile.EIK, QStringLiteral("121212123"));
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT name AS v FROM options")),
                 QStringLiteral("Алфа Трейд ООД"));
        // Adds place and address to the options and reloads them, and the test expects no message
        // by its end.
        SetOptions({QStringLiteral("company_place"), QStringLiteral("address")},
                   {QStringLiteral("София"), QStringLiteral("бул. Витоша 5")},
                   {TFieldType::ftString, TFieldType::ftString});
        LoadCompanyOptions();
        SetAmountCurrency(TCurrency::BGN);

        const qint64 id = TPrintDatabase::Insert(TPrintDatabase::TwoRowInvoice());
        const QString pdf = env.Root() + QStringLiteral("invoice.pdf");
        QVERIFY(WriteDocumentPdf(TDocType::Invoice, id, true, TPrintLanguage::Bulgarian, pdf));
        // The name stands in the seller's column, on the other side of the page from the client's.
        const QStringList lines = PdfText(pdf, true).split(QLatin1Char('\n'));
        // Returns the character offset of a text in the first extracted line that holds it, or -1
        // if no line does. An offset more than 40 characters right of the client's name places the
        // seller's heading and name in the opposite column.
        const auto column = [&lines](const QString &what) {
            for (const QString &line : lines)
                if (line.contains(what))
                    return line.indexOf(what);
            return qsizetype(-1);
        };
        const qsizetype seller = column(QStringLiteral("ДОСТАВЧИК"));
        const qsizetype name = column(QStringLiteral("Име: Алфа Трейд ООД"));
        const qsizetype client = column(QStringLiteral("Име: Иван Петров ЕООД"));
        QVERIFY2(client >= 0 && seller > client + 40 && name > client + 40, qPrintable(lines.join(QLatin1Char('\n'))));
        const QString text = Squeezed(PdfText(pdf));
        QVERIFY(text.contains(QStringLiteral("ЕИК: 121212123")));
        QVERIFY(messenger.messages.isEmpty());
    }

    // In a fixture company whose profile lacks details, printing a proforma raises no warning,
    // while the first invoice raises one that names the missing fields. Both prints still reach
    // the output, and a later PDF export of the same invoice does not repeat the message.
    void incompleteProfileWarnsOnceWhenPrinting()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TPdfPrintOutput output(company.env.Root());
        SetAmountCurrency(TCurrency::BGN);
        TDocumentData proforma = TPrintDatabase::TwoRowInvoice();
        proforma.type = TDocType::Proforma;
        const qint64 proformaId = TPrintDatabase::Insert(proforma);
        const qint64 invoiceId = TPrintDatabase::Insert(TPrintDatabase::TwoRowInvoice());

        PrintDocument(TDocType::Proforma, proformaId, true, true, TPrintLanguage::Bulgarian);
        QVERIFY(company.messenger.messages.isEmpty());
        PrintDocument(TDocType::Invoice, invoiceId, true, true, TPrintLanguage::Bulgarian);
        QCOMPARE(company.messenger.messages.size(), 1);
        QVERIFY(company.messenger.messages.first().contains(QStringLiteral("име на фирмата, адрес")));
        // The print still goes out; the next one is not held up again.
        QCOMPARE(output.shown.size(), 2);
        QVERIFY(!ExportDocumentPdf(TDocType::Invoice, invoiceId, false, TPrintLanguage::Bulgarian).isEmpty());
        QCOMPARE(company.messenger.messages.size(), 1);
    }
};

QTEST_MAIN(TestSellerProfile)
#include "tst_SellerProfile.moc"
