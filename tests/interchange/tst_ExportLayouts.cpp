#include "CompanyEnvironment.h"
#include "Workbooks.h"

#include "app/Cp1251.h"
#include "app/Errors.h"
#include "domain/Formats.h"
#include "interchange/ClientsImport.h"
#include "interchange/Export.h"
#include "interchange/ExportTarget.h"
#include "interchange/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using TDb = TCompanyDatabase;

// What each kind writes from a real company on both back ends: the documents' sheet, the DAIS
// line byte for byte, the articles' group, the documents archive, and what a failure leaves.
class TestExportLayouts : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Every invoice has a tax base of 100 and a VAT of 20; sumDDS is the amount due.
    static qint64 AddInvoice(qint64 number, const QString &client, int paid, const char *sumDDS,
                             const QString &currency = QStringLiteral("BGN"))
    {
        return TDb::Insert(
            QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_kind, doc_date, place, cl_name, cl_place, "
                           "cl_address, cl_eik, cl_dds, cl_face, cl_phone, sum_all, dds_percent, dds, sum_dds, paid, "
                           "payment_note, currency, receiver, creator, anul) VALUES (0, %1, 0, '2024-03-05', 'Пловдив', "
                           "'%2', 'София', 'ул. Витоша 1', '123456789', 'BG123456789', 'Иван Петров', '0888123456', "
                           "100, 20, 20, %3, %4, 'бележка', '%5', 'Мария', 'Георги', 0)")
                .arg(number)
                .arg(client, QLatin1String(sumDDS))
                .arg(paid)
                .arg(currency));
    }

    static TExportSource Documents()
    {
        TExportSource source;
        source.kind = TExportKind::Documents;
        source.sql = QStringLiteral("SELECT id, doc_number, doc_date, cl_name, cl_place, cl_address, cl_id, cl_eik, "
                                    "cl_dds, cl_face, cl_phone, sum_all, dds, sum_dds, anul, paid, payment_note, "
                                    "currency FROM invoices WHERE numbers_id = :series ORDER BY doc_number");
        source.params = {{QStringLiteral(":series"), 0}};
        return source;
    }

    static QJsonObject Cell(const QJsonObject &book, const QString &name)
    {
        return book.value(QStringLiteral("cells")).toObject().value(name).toObject();
    }

    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase_data() { AddBackendRows(); }
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        SetDecimalSeparator(QLatin1Char('.'));
    }

    void theDocumentsSheetShowsPaidStatesAndEachCurrency()
    {
        OPEN_COMPANY_DATABASE(company);
        AddInvoice(1, QStringLiteral("Алфа <ООД>"), 0, "120");
        AddInvoice(2, QStringLiteral("Бета"), 1, "60", QStringLiteral("EUR"));
        AddInvoice(3, QStringLiteral("Гама"), 2, "12");
        AddInvoice(4, QStringLiteral("Делта"), 7, "24");
        const QString path = dir.filePath(backend + QStringLiteral("-documents.xlsx"));
        QCOMPARE(RunExport(*DB, Documents(), TExportFormat::Xlsx, path), QString());
        const QJsonObject book = ReadWorkbook(path);

        QCOMPARE(Cell(book, "A3").value(QStringLiteral("value")).toString(), QStringLiteral("0000000001"));
        QCOMPARE(Cell(book, "B3").value(QStringLiteral("value")).toString(), QStringLiteral("05.03.2024"));
        QCOMPARE(Cell(book, "C3").value(QStringLiteral("value")).toString(), QStringLiteral("Алфа <ООД>"));
        QCOMPARE(Cell(book, "F3").value(QStringLiteral("value")).toDouble(), 120.0);
        QCOMPARE(Cell(book, "F3").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"лв.\""));
        QCOMPARE(Cell(book, "F4").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"€\""));
        const QStringList paid = {QStringLiteral("Не"), QStringLiteral("Да"), QStringLiteral("Частично")};
        for (int i = 0; i < paid.size(); ++i)
            QCOMPARE(Cell(book, QStringLiteral("G%1").arg(3 + i)).value(QStringLiteral("value")).toString(), paid[i]);
        // A state outside the three leaves the cell empty.
        QVERIFY(Cell(book, "G6").isEmpty());
        QCOMPARE(Cell(book, "H6").value(QStringLiteral("value")).toString(), QStringLiteral("бележка"));
        QVERIFY(Cell(book, "A7").isEmpty());
    }

    void theDocumentsXmlEscapesTextsAndLeavesAnUnknownPaidStateOut()
    {
        OPEN_COMPANY_DATABASE(company);
        AddInvoice(1, QStringLiteral("Алфа <ООД> & \"Син\""), 1, "120");
        AddInvoice(2, QStringLiteral("Бета"), 7, "60");
        const QString path = dir.filePath(backend + QStringLiteral("-documents.xml"));
        QCOMPARE(RunExport(*DB, Documents(), TExportFormat::Xml, path), QString());
        const QByteArray bytes = FileBytes(path);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n<documents>\r\n"));
        QVERIFY(bytes.endsWith("</documents>\r\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 6); // the last line end leaves an empty piece
        QCOMPARE(lines[2], ToCp1251(QStringLiteral(
                              "<document id=\"1\" doc_date=\"05.03.2024\" client_name=\"Алфа &lt;ООД&gt; &amp; &quot;Син&quot;\" "
                              "dds_base=\"100.00\" dds=\"20.00\" sum=\"120.00\" paid=\"Да\" payment_note=\"бележка\" "
                              "currency=\"BGN\"></document>\r")));
        QVERIFY(!lines[3].contains("paid="));
    }

    void clientsExportedToXmlImportBack()
    {
        SKIP_MISSING_BACKEND();
        OPEN_COMPANY_DATABASE(company);
        const QString columns =
            QStringLiteral("name, place, address, address_mail, eik, dds, phone, mail, face, receiver, iban, country");
        TDb::Insert(QStringLiteral("INSERT INTO clients (%1) VALUES ('Алфа & Бета <АБ> 100%', 'София', "
                                   "'ул. \"Шипка\" 1', 'п.к. 12', '121212121', 'BG121212121', '02 123', 'a@b.bg', "
                                   "'Иван Иванов', 'Мария', 'BG80BNBG96611020345678', 'BG')").arg(columns));
        TDb::Insert(QStringLiteral("INSERT INTO clients (%1) VALUES ('O''Neil', '', '', '', '', '', '', '', '', '', '', 'IE')")
                        .arg(columns));
        TExportSource source;
        source.kind = TExportKind::Clients;
        source.sql = QStringLiteral("SELECT id, %1 FROM clients ORDER BY id").arg(columns);
        const QString path = dir.filePath(backend + QStringLiteral("-clients.xml"));
        QCOMPARE(RunExport(*DB, source, TExportFormat::Xml, path), QString());
        // Any XML reader takes the file: Python's, for one, stops at an entity XML does not know.
        QProcess python;
        python.setProcessEnvironment([] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
            return e;
        }());
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                     "print(E.parse(sys.argv[1]).getroot()[0].get('name'))"),
                      path});
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("Алфа & Бета <АБ> 100%"));

        TCompanyDatabase other;
        QVERIFY2(other.Open(backend), qPrintable(other.error));
        const TClientsImportResult result = ImportClients(*other.db, path, {});
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        QCOMPARE(result.Added, 2);
        const auto rows = [&columns](TDB &db) {
            TQuery q(db);
            q.Open(QStringLiteral("SELECT %1 FROM clients ORDER BY id").arg(columns));
            QStringList out;
            for (; !q.Eof(); q.Next()) {
                QStringList values;
                for (const QString &name : columns.split(QStringLiteral(", ")))
                    values << q.FieldAsString(name);
                out << values.join(QLatin1Char('|'));
            }
            return out;
        };
        QCOMPARE(rows(*other.db), rows(*DB));
    }

    void theDaisLineOfAKnownDocumentIsExact()
    {
        OPEN_COMPANY_DATABASE(company);
        AddInvoice(12, QStringLiteral("Фирма „Алфа“ ООД"), 1, "120.5");
        AddInvoice(13, QStringLiteral("Бета | Гама"), 1, "10");
        const QString path = dir.filePath(backend + QStringLiteral("-export.txt"));
        QCOMPARE(RunExport(*DB, Documents(), TExportFormat::Dais, path), QString());
        const QByteArray bytes = FileBytes(path);

        const QString first = QStringLiteral("4|05.03.2024|0000000012|Ф-ра|120.50||Фирма „Алфа“ ООД|Иван Петров| |"
                                             "София ул. Витоша 1|BG123456789|123456789| |Продажба склад основен в брой||-1|");
        const QString second = QStringLiteral("4|05.03.2024|0000000013|Ф-ра|10.00||Бета   Гама|Иван Петров| |"
                                              "София ул. Витоша 1|BG123456789|123456789| |Продажба склад основен в брой||-1|");
        QCOMPARE(bytes, ToCp1251(first) + "\r\n" + ToCp1251(second) + "\r\n");
        // Windows-1251 itself, not the program's converter: "Ф-ра" and the quotes „ “.
        QVERIFY(bytes.startsWith(QByteArray("4|05.03.2024|0000000012|\xD4-\xF0\xE0|120.50||\xD4")));
        QVERIFY(bytes.contains(QByteArray("\x84\xC0\xEB\xF4\xE0\x93")));
    }

    void anArticleOfNoGroupIsInTheCommonGroup()
    {
        OPEN_COMPANY_DATABASE(company);
        const qint64 group = TDb::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Крепежи')"));
        TDb::Insert(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price) VALUES "
                                   "('001', 'Болт', 70, %1, 1.5)").arg(group));
        TDb::Insert(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price) VALUES "
                                   "('002', 'Услуга', 70, 0, 20)"));
        TExportSource source;
        source.kind = TExportKind::Articles;
        source.currency = TCurrency::EUR;
        source.sql = QStringLiteral("SELECT articles.id, articles.code, articles.name, articles.price, measures_base.measure, "
                                    "measures_base.abbrev_bg, g.group_name FROM articles LEFT JOIN `groups` g ON "
                                    "articles.group_id = g.id LEFT JOIN measures_base ON articles.measure_id = "
                                    "measures_base.measure_id ORDER BY articles.code");
        const QString path = dir.filePath(backend + QStringLiteral("-articles.xls"));
        QCOMPARE(RunExport(*DB, source, TExportFormat::Xls, path), QString());
        const QJsonObject book = ReadWorkbook(path);
        QCOMPARE(Cell(book, "D3").value(QStringLiteral("value")).toString(), QStringLiteral("Крепежи"));
        QCOMPARE(Cell(book, "D4").value(QStringLiteral("value")).toString(), QStringLiteral("Обща (служебна) група"));
        QCOMPARE(Cell(book, "C3").value(QStringLiteral("value")).toString(), QStringLiteral("001"));
        QCOMPARE(Cell(book, "E4").value(QStringLiteral("value")).toDouble(), 20.0);
        QCOMPARE(Cell(book, "E4").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"€\""));
    }

    void theDocumentsArchiveHoldsOneWorkbookPerDocument()
    {
        OPEN_COMPANY_DATABASE(company);
        const qint64 first = AddInvoice(12, QStringLiteral("Алфа"), 1, "120");
        AddInvoice(13, QStringLiteral("Бета"), 1, "24");
        TDb::Exec(QStringLiteral("INSERT INTO invoice_rows (doc_id, row_index, quantity, price, article_id, "
                                 "article_name, discount, measure_id) VALUES (%1, 0, 2, 50, 0, 'Болт', 0, 70)")
                      .arg(first));
        TDb::Exec(QStringLiteral("INSERT INTO invoice_rows (doc_id, row_index, quantity, price, article_id, "
                                 "article_name, discount, measure_id) VALUES (%1, 1, 1, 0.125, 0, 'Шайба', 10, 70)")
                      .arg(first));
        TExportSource source = Documents();
        const QString path = dir.filePath(backend + QStringLiteral("-invoices.zip"));
        QCOMPARE(RunExport(*DB, source, TExportFormat::DocumentsZip, path), QString());
        QCOMPARE(ZipEntryNames(path),
                 (QStringList{QStringLiteral("invoice-0000000012.xlsx"), QStringLiteral("invoice-0000000013.xlsx")}));

        QTemporaryDir out;
        const QString workbook = out.filePath(QStringLiteral("invoice-0000000012.xlsx"));
        ExtractZipEntry(path, QStringLiteral("invoice-0000000012.xlsx"), workbook);
        const QJsonObject book = ReadWorkbook(workbook);
        QCOMPARE(book.value(QStringLiteral("name")).toString(), QStringLiteral("Фактура № 0000000012"));
        QCOMPARE(Cell(book, "A1").value(QStringLiteral("value")).toString(), QStringLiteral("Фактура №"));
        QCOMPARE(Cell(book, "B1").value(QStringLiteral("value")).toString(), QStringLiteral("0000000012"));
        QCOMPARE(Cell(book, "B1").value(QStringLiteral("format")).toString(), QStringLiteral("@"));
        QCOMPARE(Cell(book, "B9").value(QStringLiteral("value")).toString(), QStringLiteral("София, ул. Витоша 1"));
        QVERIFY(book.value(QStringLiteral("merged")).toArray().contains(QStringLiteral("B14:F14")));
        QVERIFY(Cell(book, "A16").value(QStringLiteral("bold")).toBool());
        QCOMPARE(Cell(book, "A17").value(QStringLiteral("value")).toString(), QStringLiteral("Болт"));
        QCOMPARE(Cell(book, "F17").value(QStringLiteral("value")).toDouble(), 100.0);
        QCOMPARE(Cell(book, "E18").value(QStringLiteral("value")).toString(), QStringLiteral("10%"));
        // 0.125 less 10 %, rounded half away from zero to the row-total decimals.
        QCOMPARE(Cell(book, "F18").value(QStringLiteral("value")).toDouble(), 0.11);
        QCOMPARE(Cell(book, "E19").value(QStringLiteral("value")).toString(), QStringLiteral("Данъчна основа:"));
        QCOMPARE(Cell(book, "E20").value(QStringLiteral("value")).toString(), QStringLiteral("ДДС (20%)"));
        QCOMPARE(Cell(book, "F21").value(QStringLiteral("value")).toDouble(), 120.0);
    }

    void moreThanAHundredDocumentsAreRefused()
    {
        OPEN_COMPANY_DATABASE(company);
        for (int i = 1; i <= 101; ++i)
            AddInvoice(i, QStringLiteral("Клиент"), 1, "12");
        const QString path = dir.filePath(backend + QStringLiteral("-many.zip"));
        QCOMPARE(RunExport(*DB, Documents(), TExportFormat::DocumentsZip, path), kTooManyDocuments);
        QVERIFY(!QFile::exists(path));
    }

    void aFailedWriteLeavesTheChosenFileAsItWas()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("report.xlsx"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY_THROWS_EXCEPTION(EFileError, WriteThroughTemporary(target, [](const QString &temporary) {
                                     WriteFileBytes(temporary, "half");
                                     throw EFileError(QStringLiteral("disk full"));
                                 }));
        QCOMPARE(FileBytes(target), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xlsx")});

        WriteThroughTemporary(target, [](const QString &temporary) { WriteFileBytes(temporary, "new"); });
        QCOMPARE(FileBytes(target), QByteArray("new"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xlsx")});

        TExportSource source;
        source.kind = TExportKind::Profits;
        source.rows = {{{QStringLiteral("01.02.2024 четвъртък"), QStringLiteral("10.00"), QStringLiteral("2.00")}}};
        TCompanyDatabase company;
        QVERIFY(company.Open(QStringLiteral("sqlite")));
        const QString missing = folder.filePath(QStringLiteral("no/such/folder/profit.xlsx"));
        QVERIFY(!RunExport(*company.db, source, TExportFormat::Xlsx, missing).isEmpty());
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_GUILESS_MAIN(TestExportLayouts)
#include "tst_ExportLayouts.moc"
