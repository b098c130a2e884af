/*
 * Drives the clients import against a live company database for each back end, building the input
 * files in a temporary directory. Helpers write either the program's own Windows-1251 client list
 * or a UTF-8 spreadsheet XML workbook. Other helpers read the clients table back as pipe-joined
 * rows, so a whole table is compared in one step. Each test seeds stored clients, calls
 * ImportClients with a path and options, and then checks the counts, fault, error or summary text
 * along with what the table holds. The failure tests require the stored rows to be identical
 * before and after, even with the deletion option on.
 */
#include "CompanyEnvironment.h"

#include "app/Cp1251.h"
#include "db/DB.h"
#include "interchange/ClientsImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Registering the two enums lets them be columns of a QTest data table and be fetched with QFETCH.
Q_DECLARE_METATYPE(TClientsFileKind)
Q_DECLARE_METATYPE(TClientsImportFault)

namespace {

using TDb = TCompanyDatabase;

// This order is the field order in each StoredClients row, between the optional id and the
// trailing group id, so the expected strings in the tests follow it.
const QStringList kColumns = {"name", "place", "address", "address_mail", "eik", "dds",
                              "phone", "mail", "face", "receiver", "notes", "iban"};

// Every stored client as "id|name|place|...|group_id", in the order of their ids.
QStringList StoredClients(bool withIds = false)
{
    QStringList rows;
    TQuery &q = DB->Query;
    q.Open(QStringLiteral("SELECT id, group_id, ") + kColumns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM clients ORDER BY id"));
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        if (withIds)
            fields << q.FieldAsString(QStringLiteral("id"));
        // A null column is written as NULL so it cannot be confused with an empty string.
        for (const QString &column : kColumns)
            fields << (q.FieldValue(column).isNull() ? QStringLiteral("NULL") : q.FieldAsString(column));
        fields << q.FieldAsString(QStringLiteral("group_id"));
        rows << fields.join(QLatin1Char('|'));
    }
    // The shared query object is closed so the import and the next helper can reuse it.
    q.Close();
    return rows;
}

// Only name and EIK, for the tests about which clients stay.
QStringList NamesAndEiks(bool withIds = false)
{
    QStringList rows;
    TQuery &q = DB->Query;
    q.Open(QStringLiteral("SELECT id, name, eik FROM clients ORDER BY id"));
    for (; !q.Eof(); q.Next())
        rows << (withIds ? q.FieldAsString(QStringLiteral("id")) + QLatin1Char(' ') : QString()) +
                    q.FieldAsString(QStringLiteral("name")) + QLatin1Char(':') + q.FieldAsString(QStringLiteral("eik"));
    q.Close();
    return rows;
}

qint64 AddStored(const QString &name, const QString &eik)
{
    // Uses AuxQuery, which keeps the inserts apart from the Query object the read-back helpers
    // use.
    TQuery &q = DB->AuxQuery;
    // Every seeded client gets the same place and address and group 3, which lets a test tell
    // later whether a replaced client kept its group.
    q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, eik, group_id) "
                            "VALUES (:name, 'Стар град', 'Стар адрес', :eik, 3)"));
    q.SetParam(QStringLiteral("name"), name);
    q.SetParam(QStringLiteral("eik"), eik);
    q.Execute();
    // The tests ignore the returned id and rely on ids counting from 1 in a company with no
    // clients.
    return q.LastInsertId();
}

QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Every call writes the same file name and truncates it, so a second call in one test replaces
    // the first file's contents. qFatal ends the run when the bytes cannot all be written.
    const QString path = dir.filePath(QStringLiteral("clients.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The program's own layout as the clients export writes it, in Windows-1251.
QByteArray UniversalFile(const QStringList &clientLines)
{
    // Lines are joined with CRLF and the whole text is encoded to Windows-1251, so Cyrillic names
    // are stored as single bytes, as in an exported file.
    return ToCp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n<clients>\r\n") +
                    clientLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</clients>\r\n"));
}

QString ClientLine(const QString &name, const QString &eik)
{
    // Every line carries the same id attribute; the stored ids checked in the tests show that ids
    // from the file are not kept.
    return QStringLiteral("<client id=\"9\" name=\"%1\" eik=\"%2\"></client>").arg(name, eik);
}

// A workbook as Excel saves it: UTF-8 without a named encoding, a processing instruction first.
QByteArray SpreadsheetFile(const QString &rows)
{
    // The declaration names no encoding, so the reader must take the bytes as UTF-8. The
    // processing instruction and the spreadsheet namespaces mark the file as a workbook.
    return (QStringLiteral("<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n"
                           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n"
                           " <Worksheet ss:Name=\"Клиенти\">\r\n  <Table ss:ExpandedColumnCount=\"7\">\r\n") +
            rows + QStringLiteral("  </Table>\r\n </Worksheet>\r\n</Workbook>\r\n"))
        .toUtf8();
}

QString Row(const QStringList &cells)
{
    QString row = QStringLiteral("   <Row>");
    // A cell already written as markup, starting with <Cell, goes in as it stands, which lets a
    // test give a column index, a numeric type or formatted content. Any other text becomes a
    // plain string cell.
    for (const QString &cell : cells)
        row += cell.startsWith(QLatin1String("<Cell")) ? cell
                                                      : QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>")
                                                            .arg(cell);
    return row + QStringLiteral("</Row>\r\n");
}

} // namespace

// The clients import on a real company of each back end: both kinds of file, the replace and
// delete options, and files that are wrong, truncated or refused, which leave every client.
class TestClientsImport : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make every test function run once for each back end.
    void initTestCase_data() { AddBackendRows(); }

    void aFileInTheExportLayoutImportsBack()
    {
        OPEN_COMPANY_DATABASE(company);
        QTemporaryDir dir;
        // Covers entity decoding in attributes, a non-client element among the clients, and a
        // self-closing client that has only a name.
        const QString path = WriteFile(
            dir, UniversalFile({
                     "<client id=\"17\" name=\"Алфа &amp; Бета &lt;АБ&gt; 100&percent;\" place=\"София\" "
                     "address=\"ул. &quot;Шипка&quot; 1\" address_mail=\"п.к. 12\" eik=\"121212121\" "
                     "dds=\"BG121212121\" phone=\"02 123\" mail=\"a@b.bg\" face=\"Иван Иванов\" "
                     "receiver=\"Мария\" iban=\"BG80BNBG96611020345678\"></client>",
                     "<note text=\"not a client\"></note>",
                     "<client id=\"18\" name=\"O&apos;Neil M&#252;ller\"/>",
                 }));
        // Read counts only the two client elements; the note element is neither read nor counted
        // as skipped.
        const TClientsImportResult result = ImportClients(*DB, path, {});
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        QCOMPARE(result.Read, 2);
        QCOMPARE(result.Added, 2);
        // The notes column stays empty because the file has none, and both new clients get group
        // 0. The self-closing client stores every other field as an empty string, not NULL.
        QCOMPARE(StoredClients(),
                 (QStringList{"Алфа & Бета <АБ> 100%|София|ул. \"Шипка\" 1|п.к. 12|121212121|BG121212121|02 123|"
                              "a@b.bg|Иван Иванов|Мария||BG80BNBG96611020345678|0",
                              "O'Neil Müller||||||||||||0"}));
        // The last log line carries the counts of new, replaced and skipped clients.
        QVERIFY(company.env.LogLines().last().contains(QStringLiteral("нови 2, заменени 0, пропуснати 0")));
    }

    // Each client's country: the file's code, else its VAT number's, else Bulgaria; a code that
    // names no country counts as none. A workbook may carry it in an eighth column.
    void theCountryComesWithTheClient()
    {
        OPEN_COMPANY_DATABASE(company);
        QTemporaryDir dir;
        const QString path = WriteFile(
            dir, UniversalFile({
                     "<client name=\"Австрийци\" dds=\"ATU12345678\" country=\"at\"></client>",
                     "<client name=\"Немци\" dds=\"DE123456789\"></client>",
                     "<client name=\"Американци\" country=\"US\"></client>",
                     "<client name=\"Тукашни\" country=\"ZZ\"></client>",
                 }));
        const TClientsImportResult result = ImportClients(*DB, path, {});
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        // A separate query on the database, not one of the shared objects, reads each client's
        // country code.
        const auto countries = [] {
            QStringList rows;
            TQuery q(*DB);
            q.Open(QStringLiteral("SELECT name, country FROM clients ORDER BY id"));
            for (; !q.Eof(); q.Next())
                rows << q.FieldAsString(QStringLiteral("name")) + u'|' + q.FieldAsString(QStringLiteral("country"));
            return rows;
        };
        // The lower-case code is stored in upper case, the German client takes DE from its VAT
        // prefix, and the unknown code falls back to BG, like a client with no code.
        QCOMPARE(countries(), (QStringList{"Австрийци|AT", "Немци|DE", "Американци|US", "Тукашни|BG"}));

        // The French row has seven columns and takes FR from the VAT number in its fifth column;
        // the eighth column gives the Swiss one CH.
        const QString rows = Row({"Французи", "Париж", "Rue 1", "", "FR12345678901", "Жан", "Жан"})
                             + Row({"Швейцарци", "Берн", "Gasse 2", "", "", "Ханс", "Ханс", "CH"});
        TClientsImportOptions options;
        options.Kind = TClientsFileKind::SpreadsheetXml;
        // DeleteAll drops the four clients of the first import, so only the workbook's two remain.
        options.DeleteAll = true;
        const TClientsImportResult workbook = ImportClients(*DB, WriteFile(dir, SpreadsheetFile(rows)), options);
        QVERIFY2(workbook.Ok(), qPrintable(workbook.Error));
        QCOMPARE(countries(), (QStringList{"Французи|FR", "Швейцарци|CH"}));
    }

    void storedClientsByTheOptions_data()
    {
        // In the replace row, the EIK match ignores letter case, so BG999 replaces bg999 at id 3.
        // Only the first file client with 121212121 replaces id 1; the second one with that EIK is
        // added as id 5.
        QTest::addColumn<bool>("deleteAll");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("counts"); // added, replaced, skipped, deleted
        // Stored: 1 "Стар А" 121212121, 2 "Стар Б" with no EIK, 3 "Стар В" bg999.
        // File: "Нов А" 121212121, "Нов Б" no EIK, "Нов А2" 121212121, "Нов Г" 555, "Нов В" BG999.
        QTest::newRow("replace: stored clients take the data, ids kept; no EIK matches no one")
            << false << true
            << QStringList{"1 Нов А:121212121", "2 Стар Б:", "3 Нов В:BG999", "4 Нов Б:", "5 Нов А2:121212121",
                           "6 Нов Г:555"}
            << QList<int>{3, 2, 0, 0};
        // Without replace, the three file clients whose EIK is already stored are skipped, BG999
        // included, and the other two take ids 4 and 5.
        QTest::newRow("no replace: file clients with a stored EIK are left out")
            << false << false
            << QStringList{"1 Стар А:121212121", "2 Стар Б:", "3 Стар В:bg999", "4 Нов Б:", "5 Нов Г:555"}
            << QList<int>{2, 0, 3, 0};
        // With DeleteAll, the three stored clients are removed first, yet new ids continue from 4,
        // so the deletion does not restart the ids.
        QTest::newRow("delete all first: the file alone")
            << true << true
            << QStringList{"4 Нов А:121212121", "5 Нов Б:", "6 Нов А2:121212121", "7 Нов Г:555", "8 Нов В:BG999"}
            << QList<int>{5, 0, 0, 3};
    }

    void storedClientsByTheOptions()
    {
        QFETCH(bool, deleteAll);
        QFETCH(bool, replace);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, counts);
        OPEN_COMPANY_DATABASE(company);
        // The stored ids 1 to 3 assume the clients table is empty when the test starts.
        AddStored(QStringLiteral("Стар А"), QStringLiteral("121212121"));
        AddStored(QStringLiteral("Стар Б"), QString());
        AddStored(QStringLiteral("Стар В"), QStringLiteral("bg999"));
        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, UniversalFile({ClientLine("Нов А", "121212121"), ClientLine("Нов Б", ""),
                                          ClientLine("Нов А2", "121212121"), ClientLine("Нов Г", "555"),
                                          ClientLine("Нов В", "BG999")}));
        TClientsImportOptions options;
        options.DeleteAll = deleteAll;
        options.Replace = replace;
        const TClientsImportResult result = ImportClients(*DB, path, options);
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        QCOMPARE(NamesAndEiks(true), after);
        QCOMPARE((QList<int>{result.Added, result.Replaced, result.Skipped, result.Deleted}), counts);
        // A replaced client keeps its group; the others belong to none.
        if (replace && !deleteAll)
            QCOMPARE(TDb::Column(QStringLiteral("SELECT group_id AS v FROM clients ORDER BY id")),
                     (QStringList{"3", "3", "3", "0", "0", "0"}));
        // The summary numbers skipped clients by their position in the file (1, 3 and 5) and names
        // the stored client that already holds the EIK.
        if (!replace)
            QCOMPARE(ClientsImportSummary(result),
                     QStringLiteral("Добавени клиенти: 2, заменени: 0, пропуснати: 3.\n"
                                    "Пропуснат клиент 1 (\"Нов А\"): ЕИК 121212121 вече е записан при клиента "
                                    "\"Стар А\", а презаписът е изключен.\n"
                                    "Пропуснат клиент 3 (\"Нов А2\"): ЕИК 121212121 вече е записан при клиента "
                                    "\"Стар А\", а презаписът е изключен.\n"
                                    "Пропуснат клиент 5 (\"Нов В\"): ЕИК BG999 вече е записан при клиента "
                                    "\"Стар В\", а презаписът е изключен."));
    }

    // Clients without an EIK of their own (none, or a placeholder) are matched by nothing: a
    // workbook of them changes none of the stored ones, whatever the options. With the
    // duplicate check on, a name and place stored already is named and left out.
    void clientsWithoutEikChangeNoStoredClient_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("checkDuplicates");
        QTest::addColumn<QStringList>("added");
        // The placeholder 000000000 matches no stored client, so the new firm is added even though
        // a stored one has the same EIK. Without the duplicate check, Иван Петров is added a
        // second time.
        QTest::newRow("replace") << true << false << QStringList{"Георги Димов:", "Иван Петров:", "Нова фирма:000000000"};
        QTest::newRow("no replace") << false << false
                                    << QStringList{"Георги Димов:", "Иван Петров:", "Нова фирма:000000000"};
        QTest::newRow("replace, duplicate check") << true << true
                                                  << QStringList{"Георги Димов:", "Нова фирма:000000000"};
    }

    void clientsWithoutEikChangeNoStoredClient()
    {
        QFETCH(bool, replace);
        QFETCH(bool, checkDuplicates);
        QFETCH(QStringList, added);
        OPEN_COMPANY_DATABASE(company);
        // The three stored clients have no EIK, no EIK and the placeholder, in different groups,
        // so any change to them shows in the full comparison.
        TDb::Exec(QStringLiteral("INSERT INTO clients (name, place, address, eik, group_id) VALUES "
                                 "('Иван Петров', 'София', 'ул. 1', '', 2), ('Мария Илиева', 'Варна', 'ул. 2', '', 0), "
                                 "('Фирма', 'Русе', 'ул. 3', '000000000', 0)"));
        const QStringList before = StoredClients(true);
        QTemporaryDir dir;
        const QString path = WriteFile(
            dir, SpreadsheetFile(Row({"Георги Димов", "Пловдив", "ул. 4"}) + Row({"Иван Петров", "София", "ул. 9"}) +
                                 Row({"Нова фирма", "Русе", "ул. 5", "000000000"})));
        TClientsImportOptions options;
        options.Kind = TClientsFileKind::SpreadsheetXml;
        options.Replace = replace;
        options.CheckDuplicates = checkDuplicates;
        const TClientsImportResult result = ImportClients(*DB, path, options);
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        // The first three rows, ids included, must be exactly as before, which proves nothing was
        // replaced.
        QCOMPARE(StoredClients(true).mid(0, 3), before);
        QCOMPARE(NamesAndEiks().mid(3), added);
        QCOMPARE(result.Added, int(added.size()));
        QCOMPARE(result.Replaced, 0);
        // Whatever was not added counts as skipped: none without the duplicate check, one with it.
        QCOMPARE(result.Skipped, 3 - int(added.size()));
        // The duplicate is reported by its row number in the sheet, 2, not by a client count.
        if (checkDuplicates)
            QCOMPARE(ClientsImportSummary(result),
                     QStringLiteral("Добавени клиенти: 2, заменени: 0, пропуснати: 1.\n"
                                    "Пропуснат ред 2 (\"Иван Петров\"): клиент без ЕИК със същото име и населено "
                                    "място вече е записан."));
    }

    // Rows Excel writes shorter (trailing empty cells left out) are clients all the same; a
    // header row and an empty row are none, and the result says so.
    void aWorkbookImportsItsRows()
    {
        OPEN_COMPANY_DATABASE(company);
        QTemporaryDir dir;
        // The header is row 1 and the rows after it are numbered 2 to 7, the empty one being row
        // 7. The last row's ss:Index makes it row 10.
        const QString rows =
            Row({"Име", "Град", "Адрес", "ЕИК", "ДДС", "Получател", "М.О.Л.:"}) +
            Row({"Кратък ред", "1", "2", "3", "4", "5"}) +
            Row({"Алфа &amp; сие", "Пловдив", "бул. Марица 5", " 121 212121 ", "", "Петър", "Иван"}) +
            // A VAT number in the EIK column, a long town, a line break in a cell.
            Row({"Бета", "Село с много дълго име над тридесет и пет знака", "ред 1&#10;ред 2", "BG 123456789", "",
                 "Мария", "Георги"}) +
            // Empty cells left out, the next carrying its column; a formatted run inside Data.
            Row({"Гама", "<Cell ss:Index=\"4\"><Data ss:Type=\"Number\">7501020018</Data></Cell>",
                 "<Cell ss:Index=\"7\"><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                 "<B>Ани</B><I> Б.</I></ss:Data></Cell>"}) +
            // Only the first cells written; an empty row, and a row numbered after a gap.
            Row({"Делта", "Варна", "ул. Мир 3"}) + QStringLiteral("   <Row/>\r\n") +
            QStringLiteral("   <Row ss:Index=\"10\"><Cell><Data ss:Type=\"String\">Епсилон</Data></Cell></Row>\r\n");
        const QString path = WriteFile(dir, SpreadsheetFile(rows));
        TClientsImportOptions options;
        options.Kind = TClientsFileKind::SpreadsheetXml;
        const TClientsImportResult result = ImportClients(*DB, path, options);
        QVERIFY2(result.Ok(), qPrintable(result.Error));
        // Six clients come in and two rows, the header and the empty one, are ignored; row 10 is
        // imported like the others.
        QCOMPARE(result.Added, 6);
        QCOMPARE(result.RowsIgnored, 2);
        // The first five cells map to name, place, address, EIK and VAT number, the sixth to
        // receiver and the seventh to face, and the address is copied into address_mail. Spaces in
        // the EIK are removed. A BG-prefixed number in the EIK column moves to the VAT number
        // without its space. The place is cut to 35 characters, a line break in a cell is kept,
        // and the formatted runs are joined as one text.
        QCOMPARE(StoredClients(),
                 (QStringList{"Кратък ред|1|2|2|3|4||||5|||0",
                              "Алфа & сие|Пловдив|бул. Марица 5|бул. Марица 5|121212121||||Иван|Петър|||0",
                              "Бета|Село с много дълго име над тридесет|ред 1\nред 2|ред 1\nред 2||BG123456789|||"
                              "Георги|Мария|||0",
                              "Гама||||7501020018||||Ани Б.||||0", "Делта|Варна|ул. Мир 3|ул. Мир 3|||||||||0",
                              "Епсилон||||||||||||0"}));
        // Ignored rows are listed after the counts, each with its sheet row number and reason.
        QCOMPARE(ClientsImportSummary(result),
                 QStringLiteral("Добавени клиенти: 6, заменени: 0, пропуснати: 0.\n"
                                "Не е внесен ред 1: заглавен ред.\nНе е внесен ред 7: празен ред."));
        // Each imported client is also logged by name.
        QVERIFY(company.env.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("Импортиране на клиент: Бета")));
    }

    // A header is told by the titles of at least two columns; one title alone may be a name.
    void headerRows_data()
    {
        // A row is a header when at least two cells match known column titles, ignoring letter
        // case and a trailing colon. A single title-like value in the first column leaves a client
        // row a client.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("header");
        QTest::newRow("the export's titles") << QStringList{"Име", "Населено място", "Адрес", "ЕИК (ЕГН)"} << true;
        QTest::newRow("capitals and colons") << QStringList{"ИМЕ:", "ГРАД:"} << true;
        QTest::newRow("a client named as a column") << QStringList{"Фирма", "София", "ул. 1", "121212121"} << false;
        QTest::newRow("a client") << QStringList{"Алфа", "София", "ул. 1", "", "", "Петър", "Иван"} << false;
    }

    void headerRows()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, header);
        // IsHeaderRow is called directly on the cells, with no database involved.
        QCOMPARE(TClientsImport::IsHeaderRow(cells), header);
    }

    void aWrongOrBrokenFileLeavesEveryClient_data()
    {
        QTest::addColumn<TClientsFileKind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TClientsImportFault>("fault");
        QTest::addColumn<QString>("message");
        // good is a well-formed two-client list. It is used for the format mismatch and cut short
        // for the truncated case.
        const QByteArray good = UniversalFile({ClientLine("Нов", "555"), ClientLine("Друг", "666")});
        const auto universal = TClientsFileKind::UniversalXml;
        QTest::newRow("a workbook read as the universal format")
            << universal << SpreadsheetFile(Row({"1", "2", "3", "4", "5", "6", "7"}))
            << TClientsImportFault::WrongFormat << "Посоченият файл не отговаря на формата!";
        QTest::newRow("the universal format read as a workbook")
            << TClientsFileKind::SpreadsheetXml << good << TClientsImportFault::WrongFormat
            << "Посоченият файл не отговаря на формата!";
        // Cutting 12 bytes removes exactly the closing clients tag and its CRLF, so the list
        // element is left open.
        QTest::newRow("truncated") << universal << good.left(good.size() - 12) << TClientsImportFault::Unreadable
                                   << "Посоченият файл не може да бъде прочетен: Ред 5: елементът \"clients\", "
                                      "отворен на ред 2, не е затворен";
        // The length 14 is given explicitly because the bytes contain zeros, which would otherwise
        // end the literal early.
        QTest::newRow("not XML at all") << universal << QByteArray("PK\x03\x04\x14\0\0\0binary", 14)
                                        << TClientsImportFault::Unreadable << "текст извън елементите";
        QTest::newRow("empty file") << universal << QByteArray() << TClientsImportFault::Unreadable
                                    << "не съдържа XML елементи";
        QTest::newRow("a list without clients") << universal << UniversalFile({"<note/>"})
                                                << TClientsImportFault::NoClients
                                                << "В посоченият файл няма информация за клиенти!";
        QTest::newRow("a workbook without client rows")
            << TClientsFileKind::SpreadsheetXml << SpreadsheetFile(Row({"Име", "Град"}) + Row({"", " "}))
            << TClientsImportFault::NoClients
            << "В посоченият файл няма информация за клиенти!";
        // An 81-character name is refused before anything is stored, even though the first client
        // fits. The message starts with the client's position in the file and its name.
        QTest::newRow("a name longer than its column")
            << universal << UniversalFile({ClientLine("Нов", "555"), ClientLine(QString(81, QChar(u'Я')), "6")})
            << TClientsImportFault::TooLong << "Клиент 2 във файла (\"ЯЯЯ";
    }

    void aWrongOrBrokenFileLeavesEveryClient()
    {
        QFETCH(TClientsFileKind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(TClientsImportFault, fault);
        QFETCH(QString, message);
        OPEN_COMPANY_DATABASE(company);
        AddStored(QStringLiteral("Стар"), QStringLiteral("555"));
        AddStored(QStringLiteral("Втори"), QString());
        const QStringList before = StoredClients(true);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, bytes);
        // Each file is tried with and without DeleteAll, so a failing file must not even remove
        // the stored clients.
        for (bool deleteAll : {true, false}) {
            TClientsImportOptions options;
            options.Kind = kind;
            options.DeleteAll = deleteAll;
            const TClientsImportResult result = ImportClients(*DB, path, options);
            QCOMPARE(result.Fault, fault);
            // The error only has to contain the expected text, not equal it.
            QVERIFY2(result.Error.contains(message), qPrintable(result.Error));
            QCOMPARE(StoredClients(true), before);
        }
    }

    void aMissingFileIsNamed()
    {
        OPEN_COMPANY_DATABASE(company);
        QTemporaryDir dir;
        // A path to nothing, a directory and an empty path all count as a missing file.
        for (const QString &path : {dir.filePath(QStringLiteral("none.xml")), dir.path(), QString()}) {
            const TClientsImportResult result = ImportClients(*DB, path, {});
            QCOMPARE(result.Fault, TClientsImportFault::FileMissing);
            QCOMPARE(result.Error, QStringLiteral("Моля изберете съществуващ файл!"));
        }
    }

    // A row the database refuses half way takes back the deletion and the rows before it.
    void aRefusedRowTakesBackTheWholeImport()
    {
        OPEN_COMPANY_DATABASE(company);
        AddStored(QStringLiteral("Стар"), QStringLiteral("555"));
        const QStringList before = StoredClients(true);
        // The trigger syntax differs per back end, but both refuse any insert of a client named
        // Лош with the message refused.
        if (DB->IsMySQL())
            TDb::Exec(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON clients FOR EACH ROW BEGIN "
                                     "IF NEW.name = 'Лош' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                                     "END IF; END"));
        else
            TDb::Exec(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON clients WHEN NEW.name = 'Лош' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, UniversalFile({ClientLine("Добър", "1"), ClientLine("Лош", "2"), ClientLine("Трети", "3")}));
        TClientsImportOptions options;
        // With DeleteAll on, the stored client is deleted before the rows go in. The second row
        // fails, so both the deletion and the first inserted row must be undone.
        options.DeleteAll = true;
        const TClientsImportResult result = ImportClients(*DB, path, options);
        QCOMPARE(result.Fault, TClientsImportFault::Database);
        QVERIFY2(result.Error.contains(QStringLiteral("refused")), qPrintable(result.Error));
        // The error ends by telling the user that the stored clients were not changed.
        QVERIFY(result.Error.endsWith(QStringLiteral("Клиентите в базата не са променени.")));
        QCOMPARE(StoredClients(true), before);
        // After the rollback, no transaction may be left open on the database.
        QVERIFY(!DB->InTransaction());
    }
};

QTEST_GUILESS_MAIN(TestClientsImport)
#include "tst_ClientsImport.moc"
