/*
 * Exports a fixed deliveries report, a documents report that mixes leva and euro, and a motions
 * report to XLS and XLSX files in a temporary directory. It then reads them back as JSON workbooks
 * to check titles, headers, cell types, number formats, totals, widths and merged ranges. Each
 * export opens a fresh SQLite company database and hands its connection to RunExport. An optional
 * test round-trips both formats through LibreOffice, and two tests call the XLS writer,
 * compound-file packer and sheet-name helper directly.
 */
#include "CompanyDatabase.h"
#include "Workbooks.h"

#include "domain/Formats.h"
#include "interchange/CompoundFile.h"
#include "interchange/Export.h"
#include "interchange/ExportTarget.h"
#include "interchange/XlsWriter.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// The workbooks as independent readers see them: xlrd for XLS, openpyxl for XLSX, and LibreOffice
// for both; values, merged title, formats, widths, totals and formulas.
class TestSpreadsheetExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Builds one export row from its cell texts; the currency defaults to leva, and only the euro
    // document row overrides it.
    static TExportRow Row(const QStringList &cells, TCurrency currency = TCurrency::BGN)
    {
        TExportRow row;
        row.cells = cells;
        row.currency = currency;
        return row;
    }

    // Five deliveries, as the deliveries report shows them one by one.
    static TExportSource Deliveries()
    {
        TExportSource source;
        // Dates, codes, quantities and prices are all given as text: the export decides which
        // columns become numbers, so code "00123" must stay text while "1.5" must become a number.
        source.kind = TExportKind::Deliveries;
        source.currency = TCurrency::BGN;
        const QString day = QStringLiteral("01.02.2024 10:00:00");
        const QString supplier = QStringLiteral("Доставчик & Син");
        source.rows = {Row({day, QStringLiteral("Болт <М8>"), QStringLiteral("00123"), supplier, QStringLiteral("2"),
                            QStringLiteral("бр."), QStringLiteral("3.50"), QStringLiteral("7.00")}),
                       Row({day, QStringLiteral("Гайка"), QStringLiteral("2"), supplier, QStringLiteral("1.5"),
                            QStringLiteral("кг"), QStringLiteral("4.00"), QStringLiteral("6.00")}),
                       Row({day, QStringLiteral("Шайба"), QStringLiteral("3"), supplier, QStringLiteral("3"),
                            QStringLiteral("бр."), QStringLiteral("1.25"), QStringLiteral("3.75")}),
                       Row({day, QStringLiteral("Пирон"), QStringLiteral("4"), supplier, QStringLiteral("10"),
                            QStringLiteral("бр."), QStringLiteral("0.10"), QStringLiteral("1.00")}),
                       Row({day, QStringLiteral("Винт"), QStringLiteral("5"), supplier, QStringLiteral("4"),
                            QStringLiteral("бр."), QStringLiteral("2.00"), QStringLiteral("8.00")})};
        return source;
    }

    // Returns the written file's path, or an empty string when the company database cannot be
    // opened or RunExport reports an error, so callers only check QVERIFY(!path.isEmpty()). The
    // error text is printed as a warning so a failing run shows why.
    QString Export(const TExportSource &source, TExportFormat format, const QString &name)
    {
        TCompanyDatabase company;
        if (!company.Open(QStringLiteral("sqlite")))
            return {};
        const QString path = dir.filePath(name);
        // RunExport reports failure through a non-empty message rather than a flag; an empty
        // string means the file at path was written.
        const QString error = RunExport(*company.db, source, format, path);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return error.isEmpty() ? path : QString();
    }

    // Looks a cell up by its A1 reference; a cell the reader did not report comes back as an empty
    // object, which is what the check that A9 is absent relies on.
    static QJsonObject Cell(const QJsonObject &book, const char *name)
    {
        return book.value(QStringLiteral("cells")).toObject().value(QLatin1String(name)).toObject();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The fixture figures are written with a '.' decimal separator, so it is set once before
        // any test exports.
        SetDecimalSeparator(QLatin1Char('.'));
    }

    // Shared by both format tests through their own _data functions, so each runs once for XLS and
    // once for XLSX; the format travels as an int and is cast back to TExportFormat.
    void formats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << int(TExportFormat::Xls) << QStringLiteral("deliveries.xls");
        QTest::newRow("xlsx") << int(TExportFormat::Xlsx) << QStringLiteral("deliveries.xlsx");
    }

    void aReportSheetHasItsTitleHeadersNumbersAndTotals_data() { formats_data(); }
    void aReportSheetHasItsTitleHeadersNumbersAndTotals()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        // Row 1 holds the title, row 2 the headers, rows 3 to 7 the five deliveries and row 8 the
        // totals.
        const QString path = Export(Deliveries(), TExportFormat(format), file);
        QVERIFY(!path.isEmpty());
        QString error;
        const QJsonObject book = ReadWorkbook(path, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));

        QCOMPARE(book.value(QStringLiteral("name")).toString(), QStringLiteral("Справка Доставки"));
        QCOMPARE(book.value(QStringLiteral("sheets")).toInt(), 1);
        // The title is merged across A to H, one column for each of the eight cells in a delivery
        // row.
        QVERIFY(book.value(QStringLiteral("merged")).toArray().contains(QStringLiteral("A1:H1")));
        const QJsonObject title = Cell(book, "A1");
        QCOMPARE(title.value(QStringLiteral("value")).toString(), QStringLiteral("СПИСЪК С ДОСТАВКИ"));
        QVERIFY(title.value(QStringLiteral("bold")).toBool());
        QCOMPARE(title.value(QStringLiteral("size")).toDouble(), 12.0);
        QCOMPARE(title.value(QStringLiteral("align")).toString(), QStringLiteral("center"));

        // The store reports' headers are not bold; those of figures stand right.
        QCOMPARE(Cell(book, "A2").value(QStringLiteral("value")).toString(), QStringLiteral("Дата"));
        QVERIFY(!Cell(book, "A2").value(QStringLiteral("bold")).toBool());
        QCOMPARE(Cell(book, "E2").value(QStringLiteral("align")).toString(), QStringLiteral("right"));
        QCOMPARE(Cell(book, "H2").value(QStringLiteral("value")).toString(), QStringLiteral("Общо"));

        // Texts stay texts, even when they look like numbers; figures are numbers.
        QCOMPARE(Cell(book, "C3").value(QStringLiteral("type")).toString(), QStringLiteral("text"));
        QCOMPARE(Cell(book, "C3").value(QStringLiteral("value")).toString(), QStringLiteral("00123"));
        QCOMPARE(Cell(book, "B3").value(QStringLiteral("value")).toString(), QStringLiteral("Болт <М8>"));
        QCOMPARE(Cell(book, "E4").value(QStringLiteral("type")).toString(), QStringLiteral("number"));
        QCOMPARE(Cell(book, "E4").value(QStringLiteral("value")).toDouble(), 1.5);
        QCOMPARE(Cell(book, "E4").value(QStringLiteral("format")).toString(), QStringLiteral("0.00"));
        QCOMPARE(Cell(book, "G3").value(QStringLiteral("value")).toDouble(), 3.5);
        QCOMPARE(Cell(book, "G3").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"лв.\""));
        QCOMPARE(Cell(book, "H7").value(QStringLiteral("value")).toDouble(), 8.0);

        // Five rows: the totals stand in row 8.
        QCOMPARE(Cell(book, "A8").value(QStringLiteral("value")).toString(), QStringLiteral("ОБЩО: 5"));
        QVERIFY(Cell(book, "A9").isEmpty());
        const QJsonObject total = Cell(book, "H8");
        // Only the XLSX reader reports the formula text; the XLS branch checks the cached result
        // instead, 7.00 + 6.00 + 3.75 + 1.00 + 8.00 = 25.75.
        if (TExportFormat(format) == TExportFormat::Xlsx) {
            QCOMPARE(total.value(QStringLiteral("type")).toString(), QStringLiteral("formula"));
            QCOMPARE(total.value(QStringLiteral("value")).toString(), QStringLiteral("=SUM(H3:H7)"));
        } else {
            // xlrd reads the value kept with the formula; LibreOffice checks the formula below.
            QCOMPARE(total.value(QStringLiteral("value")).toDouble(), 25.75);
        }

        const QJsonObject widths = book.value(QStringLiteral("widths")).toObject();
        // XLSX adds the cell padding to the width it stores.
        QCOMPARE(int(widths.value(QStringLiteral("A")).toDouble()), 20);
        QCOMPARE(int(widths.value(QStringLiteral("B")).toDouble()), 30);
        QCOMPARE(int(widths.value(QStringLiteral("H")).toDouble()), 12);
    }

    void theDocumentsReportTotalsInEuroAndMarksEachCurrency_data() { formats_data(); }
    void theDocumentsReportTotalsInEuroAndMarksEachCurrency()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        TExportSource source;
        source.kind = TExportKind::DocumentsReport;
        // In this report the client's EIK is written as its own text column, D, which pushes the
        // first amount from the fourth cell of the row into column F.
        TExportRow leva = Row({QStringLiteral("0000000001"), QStringLiteral("02.01.2025"), QStringLiteral("Алфа ООД"),
                               QStringLiteral("100.00 лв."), QStringLiteral("20.00 лв."), QStringLiteral("120.00 лв."),
                               QStringLiteral("В брой"), QStringLiteral("Фактура")});
        leva.clientEIK = QStringLiteral("040404040");
        TExportRow euro = Row({QStringLiteral("0000000002"), QStringLiteral("05.01.2026"), QStringLiteral("Бета ЕООД"),
                               QStringLiteral("10.00 €"), QStringLiteral("2.00 €"), QStringLiteral("12.00 €"),
                               QStringLiteral("По банка"), QStringLiteral("Фактура")},
                              TCurrency::EUR);
        source.rows = {leva, euro};
        const QString path = Export(source, TExportFormat(format), QStringLiteral("report-") + file);
        QVERIFY(!path.isEmpty());
        const QJsonObject book = ReadWorkbook(path);

        QCOMPARE(Cell(book, "A2").value(QStringLiteral("align")).toString(), QStringLiteral("center"));
        QVERIFY(Cell(book, "A2").value(QStringLiteral("bold")).toBool());
        QCOMPARE(Cell(book, "F2").value(QStringLiteral("align")).toString(), QStringLiteral("right"));
        QCOMPARE(Cell(book, "D3").value(QStringLiteral("value")).toString(), QStringLiteral("040404040"));
        // The "@" format keeps the EIK as text, so a number-looking identifier is not turned into
        // a number.
        QCOMPARE(Cell(book, "D3").value(QStringLiteral("format")).toString(), QStringLiteral("@"));
        QCOMPARE(Cell(book, "F3").value(QStringLiteral("value")).toDouble(), 100.0);
        QCOMPARE(Cell(book, "F3").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"лв.\""));
        QCOMPARE(Cell(book, "F4").value(QStringLiteral("value")).toDouble(), 10.0);
        QCOMPARE(Cell(book, "F4").value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"€\""));

        // 100 leva are 51.13 euro: leva and euro are never added as they stand.
        QCOMPARE(Cell(book, "E5").value(QStringLiteral("value")).toString(), QStringLiteral("ОБЩО:"));
        QVERIFY(Cell(book, "E5").value(QStringLiteral("bold")).toBool());
        // With two data rows in rows 3 and 4, the totals land in row 5; the leva amount is
        // converted before adding, so 51.13 + 10.00 = 61.13 euro.
        const QJsonObject total = Cell(book, "F5");
        QCOMPARE(total.value(QStringLiteral("value")).toDouble(), 61.13);
        QCOMPARE(total.value(QStringLiteral("format")).toString(), QStringLiteral("0.00 \"€\""));
        QVERIFY(total.value(QStringLiteral("bold")).toBool());
        // Column H holds 120.00 leva and 12.00 euro; the converted 61.36 plus 12.00 gives 73.36.
        QCOMPARE(Cell(book, "H5").value(QStringLiteral("value")).toDouble(), 73.36);
    }

    void theMotionsSheetHasItsOwnColumns()
    {
        TExportSource source;
        source.kind = TExportKind::Motions;
        source.rows = {Row({QStringLiteral("11.03.2025 12:00:00"), QStringLiteral("Круши 50%"),
                            QStringLiteral("Обща (служебна) група"), QStringLiteral("партида \"Б\"")})};
        const QString path = Export(source, TExportFormat::Xlsx, QStringLiteral("motions.xlsx"));
        QVERIFY(!path.isEmpty());
        // The motions kind has its own file name prefix, checked here beside its sheet.
        QCOMPARE(ExportFilePrefix(TExportKind::Motions), QStringLiteral("Store.motions."));
        const QJsonObject book = ReadWorkbook(path);
        QCOMPARE(Cell(book, "A1").value(QStringLiteral("value")).toString(), QStringLiteral("СКЛАДОВИ ДВИЖЕНИЯ ПО ПОЯСНЕНИЯ"));
        const QStringList headers = {QStringLiteral("Движение"), QStringLiteral("Име"), QStringLiteral("Търговска група"),
                                     QStringLiteral("Пояснения")};
        for (int i = 0; i < headers.size(); ++i) {
            // Builds "A2" to "D2" from the column index; the same letter with row 3 must hold the
            // single row's cells unchanged, including the %, brackets and quotes.
            const QByteArray cell = QByteArray(1, char('A' + i)) + '2';
            QCOMPARE(Cell(book, cell.constData()).value(QStringLiteral("value")).toString(), headers[i]);
            QCOMPARE(Cell(book, (QByteArray(1, char('A' + i)) + '3').constData()).value(QStringLiteral("value")).toString(),
                     source.rows[0].cells[i]);
        }
    }

    void libreOfficeOpensBothWorkbooksWithTheSameValues()
    {
        // The test depends on an installed soffice and is skipped, not failed, without it.
        if (SofficeProgram().isEmpty())
            QSKIP("soffice is not installed (Debian package libreoffice-calc-nogui)");
        const QString xls = Export(Deliveries(), TExportFormat::Xls, QStringLiteral("office.xls"));
        const QString xlsx = Export(Deliveries(), TExportFormat::Xlsx, QStringLiteral("office.xlsx"));
        QVERIFY(!xls.isEmpty() && !xlsx.isEmpty());
        // Both exports share the base name "office", so each CSV conversion writes into its own
        // directory and neither overwrites the other.
        QTemporaryDir fromXls, fromXlsx;
        QString error;
        const QString csvXls = SofficeConvert(xls, QStringLiteral("csv"), fromXls.path(), &error);
        QVERIFY2(!csvXls.isEmpty(), qPrintable(error));
        const QString csvXlsx = SofficeConvert(xlsx, QStringLiteral("csv"), fromXlsx.path(), &error);
        QVERIFY2(!csvXlsx.isEmpty(), qPrintable(error));

        // No value here holds a comma or a quote: the quotes around texts can go.
        const QStringList lines = CsvLines(csvXls).replaceInStrings(QStringLiteral("\""), QString());
        QCOMPARE(CsvLines(csvXlsx).replaceInStrings(QStringLiteral("\""), QString()), lines);
        // Eight lines: title, headers, five deliveries and the totals row, the same layout as the
        // reader test.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("СПИСЪК С ДОСТАВКИ,,,,,,,"));
        QCOMPARE(lines[1], QStringLiteral("Дата,Име,Код,Доставчик,Количество,Мярка,Дост. цена,Общо"));
        QCOMPARE(lines[2], QStringLiteral("01.02.2024 10:00:00,Болт <М8>,00123,Доставчик & Син,2.00,бр.,3.50 лв.,7.00 лв."));
        QCOMPARE(lines[7], QStringLiteral("ОБЩО: 5,,,,,,,25.75 лв."));

        // The XLS formula, as LibreOffice reads it back.
        QTemporaryDir again;
        // Converting the XLS to XLSX lets the openpyxl-based reader see the formula LibreOffice
        // parsed from the XLS record.
        const QString converted = SofficeConvert(xls, QStringLiteral("xlsx"), again.path(), &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QCOMPARE(Cell(ReadWorkbook(converted), "H8").value(QStringLiteral("value")).toString(),
                 QStringLiteral("=SUM(H3:H7)"));
    }

    // Enough strings to split the shared string table over many records, one of them across a
    // record's end, and a file that needs more than the header's 109 allocation sectors.
    void aLargeXlsSheetReadsBackWhole()
    {
        TSheet sheet;
        sheet.name = QStringLiteral("Голям");
        // 9000 characters outside Latin-1 make a single string too long for one record, so the
        // writer has to continue it in the next.
        const QString longText = QString(9000, QChar(0x0416));
        sheet.SetText(0, 0, longText);
        // 60000 rows, each with a long text after the first, fill the shared string table and make
        // the stream large.
        const int rows = 60000;
        for (int r = 1; r < rows; ++r) {
            sheet.SetText(r, 0, QStringLiteral("Ред номер %1 с достатъчно дълъг текст за проверка на таблицата").arg(r));
            sheet.SetNumber(r, 1, r);
        }
        const QByteArray stream = TXlsWriter::Workbook(sheet);
        // With 512-byte sectors and 128 allocation entries per sector, a stream above 110 × 128 ×
        // 512 = 7,208,960 bytes needs more than 110 allocation sectors, beyond the header's 109.
        QVERIFY(stream.size() > 110 * 128 * 512);
        const QString path = dir.filePath(QStringLiteral("large.xls"));
        // The writer's stream is packed into a compound file under the stream name "Workbook"
        // before it is written.
        WriteFileBytes(path, CompoundFile(QStringLiteral("Workbook"), stream));
        QString error;
        const QJsonObject book = ReadWorkbook(path, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
        // Row 0 has only the long text and each of rows 1 to 59999 has a text and a number: 1 + 2
        // × 59999 = 119999 = 2 × 60000 − 1.
        QCOMPARE(cells.size(), 2 * rows - 1);
        QCOMPARE(Cell(book, "A1").value(QStringLiteral("value")).toString(), longText);
        // Reference rows are one-based, so A30000 is row index 29999 and B60000 holds the number
        // written for index 59999.
        QCOMPARE(Cell(book, "A30000").value(QStringLiteral("value")).toString(),
                 QStringLiteral("Ред номер 29999 с достатъчно дълъг текст за проверка на таблицата"));
        QCOMPARE(Cell(book, "B60000").value(QStringLiteral("value")).toDouble(), 59999.0);
    }

    void aSheetNameIsCutTo31Characters()
    {
        // The input has 32 characters, so cutting to 31 drops the final "1".
        QCOMPARE(SheetName(QStringLiteral("Приемо-пр. протокол № 0000000001")), QStringLiteral("Приемо-пр. протокол № 000000000"));
        // The characters "/" and ":" are replaced with underscores rather than removed.
        QCOMPARE(SheetName(QStringLiteral("a/b:c")), QStringLiteral("a_b_c"));
    }
};

// The test needs no GUI, so it runs under a core application without a display.
QTEST_GUILESS_MAIN(TestSpreadsheetExport)
#include "tst_SpreadsheetExport.moc"
