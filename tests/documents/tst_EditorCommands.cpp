/*
 * Checks the rules behind the document editor's commands with Qt Test, plus the few rules that
 * read a company database. Each data-driven check pairs a _data slot, which declares columns and
 * adds named rows, with a slot of the same name that fetches one row at a time and compares with
 * QTEST. initTestCase writes one large cp1251 company file into a temporary directory once, and
 * the company-file look-ups all read that file through napPath. Tests that need tables call
 * OpenCompany first, and cleanup drops both objects after every test, so rows never carry over. A
 * few tests change global settings and then put back the old or a fixed value.
 */
#include "CompanyDatabase.h"
#include "TestEnvironment.h"

#include "app/Companies.h"
#include "app/Cp1251.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ClientBlock.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentStore.h"
#include "documents/NapCompanies.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The rules behind the editor's commands: identifiers, e-mail, prices and VAT, the public
// company data file, standard texts and rows from the client's group.
class TestEditorCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir napDir;
    // Full path of the generated company file. It lives inside napDir, which lasts as long as the
    // test object, so every slot can read it.
    QString napPath;
    // Built before the company database in OpenCompany and reset after it in cleanup, so the
    // database never outlives this environment.
    std::unique_ptr<TTestEnvironment> env;
    std::unique_ptr<TCompanyDatabase> company;

    // Runs raw SQL on the global DB connection. It is called only in tests that have already run
    // OpenCompany.
    static void Exec(const QString &sql) { DB->ExecuteSQL(sql); }

    void OpenCompany()
    {
        // Both objects are replaced on every call, so each test that calls this starts with a
        // newly installed database rather than the previous test's one.
        env = std::make_unique<TTestEnvironment>();
        company = std::make_unique<TCompanyDatabase>();
        // On failure the install error text is printed. Because this sits in a helper, a failure
        // leaves only this function, not the calling test.
        QVERIFY2(company->Install(QStringLiteral("sqlite")), qPrintable(company->error));
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run so that expected texts such as "1.00" and "19.56" use a point
        // whatever the machine's settings are.
        SetDecimalSeparator(u'.');
        // A million companies; a few lines in it carry the cases the look-up must get right.
        napPath = napDir.filePath(QStringLiteral("nap_companies.txt"));
        QFile file(napPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The fixed parts of an ordinary row are encoded once, outside the million-step loop, and
        // joined around the row number.
        const QByteArray name = ToCp1251(QStringLiteral("^Фирма "));
        const QByteArray rest = ToCp1251(QStringLiteral(" ЕООД^София^ул. Витоша 1^"));
        QByteArray chunk;
        // Row numbers 1 to 1000000 give default EIKs from 100000001 to 101000000, all nine digits
        // long. Row 1 is the first-line case and row 1000000 the last-line case in napLookup.
        for (int i = 1; i <= 1000000; ++i) {
            // For example, i = 250000 gives the EIK 100250000.
            const QByteArray eik = QByteArray::number(100000000 + i);
            switch (i) {
            case 250000:
                // A double-quoted name that holds the separator, and an address with quotes inside
                // it. The VAT field is "BG" followed by the same EIK.
                chunk += eik + ToCp1251(QStringLiteral("^\"Алфа^Бета\" ООД^Пловдив^бул. \"Руски\" 3^BG")) + eik;
                break;
            case 500000:
                // Only the place is filled; the four separators still give five fields, so empty
                // fields must keep their places.
                chunk += eik + ToCp1251(QStringLiteral("^^Варна^^"));
                break;
            case 600000:
                // Rows 600000 and 700000 both carry EIK 775000001, so the look-up must return the
                // earlier one. This row also holds ЖЪЛТА, which is searched for as text found only
                // in the name.
                chunk += ToCp1251(QStringLiteral("775000001^Първа ЖЪЛТА ЕООД^Русе^ул. Цар Ш 1^BG775000001"));
                break;
            case 700000:
                chunk += ToCp1251(QStringLiteral("775000001^Втора ЕООД^Бургас^ул. Шипка 2^BG775000001"));
                break;
            default:
                // An ordinary row. For i = 1 it reads 100000001^Фирма 1 ЕООД^София^ул. Витоша
                // 1^BG100000001.
                chunk += eik + name + QByteArray::number(i) + rest + "BG" + eik;
            }
            // Lines are split by CRLF with no break after the last one, so the look-up must also
            // handle a final line that has no line ending.
            chunk += i == 1000000 ? "" : "\r\n";
            // The buffer is written once it passes 1 << 20 = 1048576 bytes, which keeps memory
            // bounded. Comparing the byte count catches a short write.
            if (chunk.size() > (1 << 20)) {
                QCOMPARE(file.write(chunk), chunk.size());
                chunk.clear();
            }
        }
        // Writes whatever is left after the last flush. The QFile closes when it goes out of scope
        // at the end of the slot.
        QCOMPARE(file.write(chunk), chunk.size());
    }

    // Qt Test calls this after every test slot. The database is released before the environment it
    // was created under.
    void cleanup()
    {
        company.reset();
        env.reset();
    }

    // caret is a cursor position in text, and maxLength is the length after clean-up, with -1
    // meaning no limit.
    void normalizeIdentifier_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        QTest::newRow("plain") << "121212121" << 9 << 14 << "121212121" << 9;
        // Latin and Cyrillic letters are both upper-cased, and the caret does not move because
        // nothing is removed.
        QTest::newRow("letters capitalised") << "bg12" << 4 << 16 << "BG12" << 4;
        QTest::newRow("cyrillic capitalised") << "бг12" << 2 << 16 << "БГ12" << 2;
        // Removing three separators from a caret at the end moves it from 9 to 6.
        QTest::newRow("blanks, dashes, tabs go") << "12-34 5\t6" << 9 << 14 << "123456" << 6;
        // Caret 5 sits after "12-34". One dash lies before it, so it moves back to 4.
        QTest::newRow("caret keeps its place") << "12-34-56" << 5 << 14 << "123456" << 4;
        // Nineteen characters lose three dashes, leaving sixteen digits that are cut to 14. The
        // caret goes 19 → 16 and is then held at 14.
        QTest::newRow("cut after clean-up") << "1234-5678-9012-3456" << 19 << 14 << "12345678901234" << 14;
        QTest::newRow("no cut") << "BG80 BNBG 9661 1020 3456 78" << 0 << -1 << "BG80BNBG96611020345678" << 0;
    }

    void normalizeIdentifier()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, maxLength);
        // The result carries both the cleaned text and the moved caret, so the editor can put the
        // cursor back in the same logical place.
        const TNormalizedText clean = NormalizeIdentifier(text, caret, maxLength);
        QTEST(clean.Text, "expected");
        QTEST(clean.Caret, "expectedCaret");
    }

    // Together the rows pin down the accepted form: exactly one @, a non-empty local part, and a
    // domain of at least four characters that does not start with a dot. There must be at least
    // two characters after its last dot, no doubled dots, no blanks and no Cyrillic.
    void simpleEmail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "office@firma.bg" << true;
        QTest::newRow("dots and dashes") << "ivan.petrov_1@mail-box.co.uk" << true;
        QTest::newRow("no at") << "office.firma.bg" << false;
        QTest::newRow("empty local part") << "@firma.bg" << false;
        // "b.c" has only three characters, which is one short of the minimum.
        QTest::newRow("domain under 4") << "a@b.c" << false;
        QTest::newRow("double dot") << "a..b@firma.bg" << false;
        QTest::newRow("domain starts with dot") << "a@.firma.bg" << false;
        QTest::newRow("one letter after dot") << "a@firmab.g" << false;
        QTest::newRow("no dot") << "a@localhost" << false;
        QTest::newRow("second at") << "a@b@firma.bg" << false;
        QTest::newRow("cyrillic") << "офис@firma.bg" << false;
        QTest::newRow("blank") << "a b@firma.bg" << false;
    }

    void simpleEmail()
    {
        QFETCH(QString, address);
        QTEST(IsSimpleEmail(address), "valid");
    }

    // A nine-digit EIK or a ten-digit EGN. Letters such as a BG prefix are rejected rather than
    // stripped.
    void eikOrEgn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("EIK") << "131000009" << true;
        // Differs from the valid row only in its last digit, so only the check digit can make it
        // fail.
        QTest::newRow("EIK, wrong check digit") << "131000008" << false;
        QTest::newRow("EGN") << "7501010010" << true;
        QTest::newRow("letters") << "BG131000009" << false;
        QTest::newRow("empty") << "" << false;
    }

    void eikOrEgn()
    {
        QFETCH(QString, text);
        QTEST(IsValidEIKOrEGN(text), "valid");
    }

    void priceCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected"); // "-" for no change
        // Each command is stored as an int column and cast back to TPriceCommand in priceCommand.
        const int toEur = int(TPriceCommand::BgnToEur);
        const int toBgn = int(TPriceCommand::EurToBgn);
        const int net = int(TPriceCommand::NetPrice);
        // 1.95583 / 1.95583 = 1.00 at two decimals.
        QTest::newRow("leva to euro") << toEur << "1.95583" << 2 << "1.00";
        // 10 / 1.95583 = 5.11292…, which is 5.1129 at four decimals.
        QTest::newRow("leva to euro, 4 decimals") << toEur << "10" << 4 << "5.1129";
        // 10 × 1.95583 = 19.5583, which rounds to 19.56.
        QTest::newRow("euro to leva") << toBgn << "10" << 2 << "19.56";
        // The net price at 20% VAT is 120 / 1.2 = 100.00.
        QTest::newRow("net of 120 at 20") << net << "120.00" << 2 << "100.00";
        // 0.03 / 1.2 = 0.025, which must come out as 0.03, not 0.02.
        QTest::newRow("net rounds half away from zero") << net << "0.03" << 2 << "0.03";
        // A comma is not read as a decimal mark here, so the field is left unchanged.
        QTest::newRow("comma decimal") << net << "12,00" << 2 << "-";
        QTest::newRow("not a number") << toEur << "abc" << 2 << "-";
        QTest::newRow("empty") << toBgn << "" << 2 << "-";
    }

    void priceCommand()
    {
        QFETCH(int, command);
        QFETCH(QString, field);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        // The number of decimals is a global setting read by the command. It is set for the row
        // and returned to 2 after the comparison.
        SysSettings.currency_decimals = decimals;
        // Every row passes the same rate of 1.95583 and a VAT rate of 20, and each row's command
        // picks which of them applies.
        const auto text = ApplyPriceCommand(TPriceCommand(command), field, 1.95583, 20);
        // An empty optional means the field is left as it was, and it is shown as "-" to match the
        // column.
        QCOMPARE(text.value_or(QStringLiteral("-")), expected);
        SysSettings.currency_decimals = 2;
    }

    // cents is added in hundredths to the typed VAT amount, and the result keeps two decimals.
    void adjustedVat_data()
    {
        QTest::addColumn<QString>("vat");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up") << "0.45" << 1 << "0.46";
        QTest::newRow("down") << "0.45" << -1 << "0.44";
        QTest::newRow("down to zero") << "0.01" << -1 << "0.00";
        // Nothing stops the value at zero, so it can become negative.
        QTest::newRow("below zero") << "0.00" << -1 << "-0.01";
        // 1.99 + 0.01 carries into the units and gives 2.00.
        QTest::newRow("carry") << "1.99" << 1 << "2.00";
        // Large amounts keep their last cent.
        QTest::newRow("large") << "123456.78" << 1 << "123456.79";
        QTest::newRow("not a number") << "" << 1 << "-";
    }

    void adjustedVat()
    {
        QFETCH(QString, vat);
        QFETCH(int, cents);
        QTEST(AdjustedVat(vat, cents).value_or(QStringLiteral("-")), "expected");
    }

    void zeroVatReasons()
    {
        // Lines are split on both CRLF and LF. Lines that are blank after trimming and the empty
        // tail after the final break are both dropped.
        QCOMPARE(ZeroVatReasonLines(QStringLiteral("чл.113\r\n  \r\nчл.21\n")),
                 (QStringList{QStringLiteral("чл.113"), QStringLiteral("чл.21")}));
        QCOMPARE(ZeroVatReasonFromLine(QStringLiteral("чл.113")), QStringLiteral("Неначислен ДДС съгласно чл.113"));
        const QString prefix = QStringLiteral("Неначислен ДДС съгласно ");
        // A line of 120 minus the prefix length, together with the prefix, fills exactly 120
        // characters, so nothing is cut.
        const QString exact = ZeroVatReasonFromLine(QString(120 - prefix.size(), u'x'));
        QCOMPARE(exact.size(), 120);
        QVERIFY(!exact.endsWith(QStringLiteral("...")));
        // One character more goes over 120. The result is still 120 long and its last three
        // characters are dots, so one more x was dropped to make room.
        const QString cut = ZeroVatReasonFromLine(QString(121 - prefix.size(), u'x'));
        QCOMPARE(cut.size(), 120);
        QVERIFY(cut.endsWith(QStringLiteral("xxx...")));
    }

    // Reasons are offered only when the rate is exactly "0" and at least one line is non-blank.
    void zeroVatReasonsOffered_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("reasons");
        QTest::addColumn<bool>("offered");
        QTest::newRow("zero rate, reasons") << "0" << "чл.113 ал.9 от ЗДДС" << true;
        QTest::newRow("zero rate, blank lines only") << "0" << "\r\n  \n" << false;
        QTest::newRow("other rate") << "20" << "чл.113 ал.9 от ЗДДС" << false;
        QTest::newRow("no rate chosen") << "" << "чл.113 ал.9 от ЗДДС" << false;
    }

    void zeroVatReasonsOffered()
    {
        QFETCH(QString, rate);
        QFETCH(QString, reasons);
        QTEST(OffersZeroVatReasons(rate, reasons), "offered");
    }

    void documentTitle_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<int>("setting"); // receipt_type for receipts, protocol_type for protocols
        QTest::addColumn<QString>("title");
        // Invoices get an empty title because the kind selector names them instead.
        QTest::newRow("invoice: the kind selector instead") << TDocType::Invoice << 1 << "";
        QTest::newRow("proforma") << TDocType::Proforma << 0 << "ПРОФОРМА ФАКТУРА";
        QTest::newRow("receipt 0") << TDocType::Receipt << 0 << "СТОКОВА РАЗПИСКА";
        QTest::newRow("receipt 1") << TDocType::Receipt << 1 << "СКЛАДОВА РАЗПИСКА";
        QTest::newRow("receipt 2") << TDocType::Receipt << 2 << "ГАРАНЦИОННА КАРТА";
        // Receipt setting 3 gives the same title as setting 0.
        QTest::newRow("receipt 3") << TDocType::Receipt << 3 << "СТОКОВА РАЗПИСКА";
        QTest::newRow("protocol 10") << TDocType::Protocol << 10 << "ПРИЕМО-ПРЕДАВАТЕЛЕН";
        QTest::newRow("protocol 20") << TDocType::Protocol << 20 << "ПРОТОКОЛ";
        QTest::newRow("protocol 30") << TDocType::Protocol << 30 << "ПОРЪЧКА";
        QTest::newRow("protocol 40") << TDocType::Protocol << 40 << "ОПИС";
        QTest::newRow("protocol 50") << TDocType::Protocol << 50 << "ОФЕРТА";
        // Protocol setting 0 gives the same title as receipt setting 2.
        QTest::newRow("protocol 0") << TDocType::Protocol << 0 << "ГАРАНЦИОННА КАРТА";
    }

    void documentTitle()
    {
        QFETCH(TDocType, type);
        QFETCH(int, setting);
        // Each setting counts only for its own type.
        const int receiptType = type == TDocType::Receipt ? setting : 1;
        const int protocolType = type == TDocType::Protocol ? setting : 10;
        QTEST(DocumentTitle(type, receiptType, protocolType), "title");
    }

    // The status bar's line after a save names the document as the program names its types and
    // agrees with it.
    void storedMessage_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<TDocKind>("kind");
        QTest::addColumn<int>("protocolType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("question");
        // Numbers are padded to ten digits, so "1" becomes 0000000001.
        QTest::newRow("invoice") << TDocType::Invoice << TDocKind::Invoice << 20 << "Фактура № 0000000001 е записана."
                                 << "Запис на промените във фактура № 0000000001?";
        QTest::newRow("credit note") << TDocType::Invoice << TDocKind::CreditNote << 20
                                     << "Кредитно известие № 0000000001 е записано."
                                     << "Запис на промените в кредитно известие № 0000000001?";
        QTest::newRow("debit note") << TDocType::Invoice << TDocKind::DebitNote << 20
                                    << "Дебитно известие № 0000000001 е записано."
                                    << "Запис на промените в дебитно известие № 0000000001?";
        QTest::newRow("proforma") << TDocType::Proforma << TDocKind::Invoice << 20
                                  << "Проформа-фактура № 0000000001 е записана."
                                  << "Запис на промените в проформа-фактура № 0000000001?";
        QTest::newRow("receipt") << TDocType::Receipt << TDocKind::Invoice << 20
                                 << "Стокова разписка № 0000000001 е записана."
                                 << "Запис на промените в стокова разписка № 0000000001?";
        QTest::newRow("protocol") << TDocType::Protocol << TDocKind::Invoice << 20 << "Протокол № 0000000001 е записан."
                                  << "Запис на промените в протокол № 0000000001?";
        // With protocol type 10 the status line uses a shortened name, while the question spells
        // the name out in full.
        QTest::newRow("handover protocol") << TDocType::Protocol << TDocKind::Invoice << 10
                                           << "Приемо-пр. протокол № 0000000001 е записан."
                                           << "Запис на промените в приемо-предавателен протокол № 0000000001?";
    }

    // What the status bar says after a save, and what is asked before a stored document changes.
    void storedMessage()
    {
        QFETCH(TDocType, type);
        QFETCH(TDocKind, kind);
        QFETCH(int, protocolType);
        // Both texts read the global company profile, so its protocol type is set for the row and
        // put back before any comparison can leave the slot early.
        const int kept = CompanyProfile.protocol_type;
        CompanyProfile.protocol_type = protocolType;
        const QString message = DocumentStoredMessage(type, kind, QStringLiteral("1"));
        const QString question = SaveChangesQuestion(type, kind, QStringLiteral("1"));
        CompanyProfile.protocol_type = kept;
        QTEST(message, "message");
        QTEST(question, "question");
    }

    // Fields are split on ^ into exactly five parts.
    void splitNapLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("five fields")
            << "1^Име^Град^Адрес^BG1" << QStringList{"1", "Име", "Град", "Адрес", "BG1"};
        // A double quote at the start of a field hides the separators up to the closing quote, and
        // the quotes stay in the text.
        QTest::newRow("double quotes keep the separator")
            << "1^\"А^Б\" ООД^Град^Адрес^" << QStringList{"1", "\"А^Б\" ООД", "Град", "Адрес", ""};
        QTest::newRow("single quotes") << "1^'А^Б'^Г^А^Д" << QStringList{"1", "'А^Б'", "Г", "А", "Д"};
        // A quote that is not at the start of a field is an ordinary character.
        QTest::newRow("quote inside a field does not open a part")
            << "1^О'Нийл^Г^А^Д" << QStringList{"1", "О'Нийл", "Г", "А", "Д"};
        // With no closing quote, the opening quote does not hide anything, and the fields split as
        // usual.
        QTest::newRow("unclosed quote is a plain character")
            << "1^\"А^Г^А^Д" << QStringList{"1", "\"А", "Г", "А", "Д"};
        QTest::newRow("empty fields keep their places")
            << "1^^Варна^^" << QStringList{"1", "", "Варна", "", ""};
        // Missing fields are padded with a single blank, which is not the same as the empty
        // strings of fields that are present but empty.
        QTest::newRow("short line padded") << "1^Име" << QStringList{"1", "Име", " ", " ", " "};
    }

    void splitNapLine()
    {
        QFETCH(QString, line);
        QTEST(SplitNapLine(line), "fields");
    }

    void napLookup_data()
    {
        // text is matched anywhere in a line, not only against the EIK, as the ЖЪЛТА row shows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("vat");
        QTest::newRow("first line") << "100000001" << true << "Фирма 1 ЕООД" << "София" << "ул. Витоша 1"
                                    << "BG100000001";
        QTest::newRow("last line, no line break") << "101000000" << true << "Фирма 1000000 ЕООД" << "София"
                                                  << "ул. Витоша 1" << "BG101000000";
        // The two lines with this EIK come at rows 600000 and 700000, and the earlier one is
        // returned.
        QTest::newRow("first of two matches") << "775000001" << true << "Първа ЖЪЛТА ЕООД" << "Русе"
                                              << "ул. Цар Ш 1" << "BG775000001";
        QTest::newRow("quotes") << "100250000" << true << "\"Алфа^Бета\" ООД" << "Пловдив" << "бул. \"Руски\" 3"
                                << "BG100250000";
        // A found line whose name, address and VAT number are empty still counts as found.
        QTest::newRow("empty fields") << "100500000" << true << "" << "Варна" << "" << "";
        QTest::newRow("text in another field") << "ЖЪЛТА" << true << "Първа ЖЪЛТА ЕООД" << "Русе"
                                               << "ул. Цар Ш 1" << "BG775000001";
        QTest::newRow("no line has it") << "999999999" << false << "" << "" << "" << "";
        QTest::newRow("not in the code page") << "100000001€" << false << "" << "" << "" << "";
        // An empty text finds nothing, even though every line would contain it.
        QTest::newRow("empty text") << "" << false << "" << "" << "" << "";
    }

    void napLookup()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        // Reads the file written by initTestCase, so these rows depend on that file's special
        // lines.
        const std::optional<TNapCompany> company = FindNapCompany(napPath, text);
        QCOMPARE(company.has_value(), found);
        // When nothing is found the field columns are empty and are not compared.
        if (!found)
            return;
        QTEST(company->Name, "name");
        QTEST(company->Place, "place");
        QTEST(company->Address, "address");
        QTEST(company->VATNumber, "vat");
    }

    void napLookupWithoutFile()
    {
        // A missing file gives no result rather than an error.
        QVERIFY(!FindNapCompany(napDir.filePath(QStringLiteral("missing.txt")), QStringLiteral("100000001")));
        QFile empty(napDir.filePath(QStringLiteral("empty.txt")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The search for "1" matches the generated file's first line but finds nothing in a
        // zero-byte file.
        QVERIFY(!FindNapCompany(empty.fileName(), QStringLiteral("1")));
    }

    void rowsWithArticles_data()
    {
        // Articles go into the empty rows in order. Typed rows keep their places, and empty rows
        // with no article left stay empty.
        QTest::addColumn<QStringList>("before"); // row names; "" is an empty row
        QTest::addColumn<int>("articles");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one empty row, three articles") << QStringList{""} << 3 << QStringList{"A1", "A2", "A3"};
        QTest::newRow("one article") << QStringList{""} << 1 << QStringList{"A1"};
        QTest::newRow("typed rows stay") << QStringList{"Услуга", "", "Труд"} << 2
                                         << QStringList{"Услуга", "A1", "Труд", "A2"};
        // One article fills only the first of three empty rows.
        QTest::newRow("empty rows left over") << QStringList{"", "", ""} << 1 << QStringList{"A1", "", ""};
    }

    void rowsWithArticles()
    {
        QFETCH(QStringList, before);
        QFETCH(int, articles);
        QList<TDocumentRow> rows;
        for (const QString &name : before) {
            TDocumentRow row;
            row.NameText = name;
            // Every starting row gets a 50% discount, so the test can show that a row filled from
            // the group clears it.
            row.Article.Discount = 50;
            rows.append(row);
        }
        QList<TArticleObject> group;
        for (int i = 1; i <= articles; ++i) {
            TArticleObject a;
            a.ID = i;
            a.Name = QStringLiteral("A%1").arg(i);
            a.Price = 10 * i;
            // The articles carry a quantity of 7, but a filled row must get 1 instead.
            a.Quantity = 7;
            a.MeasureID = 80;
            group.append(a);
        }
        // Returns a new list and leaves rows as it was.
        const QList<TDocumentRow> after = RowsWithArticles(rows, group, TDocumentRow(), false);
        QStringList names;
        for (const TDocumentRow &row : after) {
            names.append(row.NameText);
            // Only rows taken from the group are checked. They are told apart by their positive
            // article IDs, 1 to n.
            if (row.Article.ID > 0) {
                QCOMPARE(row.Article.Quantity, 1.0);
                QCOMPARE(row.Article.Discount, 0.0);
                QCOMPARE(row.QuantityText, QStringLiteral("1"));
                QCOMPARE(row.MeasureID, 80);
                // The price text must use the same money format as the rest of the editor.
                QCOMPARE(row.PriceText, FormatMoney(row.Article.Price));
            }
        }
        QTEST(names, "after");
    }

    void groupArticlesInOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        // In the order rows were inserted.
        QTest::newRow("added") << int(TGroupOrder::Added) << QStringList{"Вило", "Ален", "Болт"};
        QTest::newRow("name") << int(TGroupOrder::Name) << QStringList{"Ален", "Болт", "Вило"};
        // Codes A1, B2 and C3 belong to Болт, Вило and Ален.
        QTest::newRow("code") << int(TGroupOrder::Code) << QStringList{"Болт", "Вило", "Ален"};
        // Prices 10, 20 and 30 belong to Болт, Ален and Вило.
        QTest::newRow("price") << int(TGroupOrder::Price) << QStringList{"Болт", "Ален", "Вило"};
    }

    void groupArticlesInOrder()
    {
        QFETCH(int, order);
        OpenCompany();
        Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price, price_base, price_retail) "
                            "VALUES ('B2', 'Вило', 70, 4, 30, 20, 15)"));
        Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price, price_base, price_retail) "
                            "VALUES ('C3', 'Ален', 70, 4, 20, 10, 10)"));
        Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price, price_base, price_retail) "
                            "VALUES ('A1', 'Болт', 81, 4, 10, 5, 5)"));
        // An article in group 5 that must not show up in group 4's count or list.
        Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price) VALUES ('A0', 'Друг', 70, 5, 1)"));
        QCOMPARE(CountGroupArticles(*DB, 4), 3);
        // A group with no articles counts zero.
        QCOMPARE(CountGroupArticles(*DB, 6), 0);
        const QList<TArticleObject> articles = LoadGroupArticles(*DB, 4, TGroupOrder(order));
        QStringList names;
        for (const TArticleObject &a : articles) {
            names.append(a.Name);
            QCOMPARE(a.Group.ID, 4);
        }
        QTEST(names, "names");
        // A1 exists in every ordering, so dereferencing the search result always finds Болт. Its
        // base price, retail price and measure come from its own columns.
        const TArticleObject &bolt = *std::find_if(articles.begin(), articles.end(),
                                                   [](const TArticleObject &a) { return a.Code == QLatin1String("A1"); });
        QCOMPARE(bolt.PriceBase, 5.0);
        QCOMPARE(bolt.PriceRetail, 5.0);
        QCOMPARE(bolt.MeasureID, 81);
    }

    // text_type 0 rows are change reasons and text_type 1 rows are payment notes. The checked
    // value decides which one is preselected for which document type.
    void standardTexts_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<QString>("reason"); // "-" for none
        QTest::addColumn<QString>("note");
        // Two reasons are checked with 1, and the one inserted later is chosen.
        QTest::newRow("invoice: the last default wins") << TDocType::Invoice << "Грешка в цената" << "Плащане до 5-то";
        // The note checked with 2 is the proforma default, while the note checked with 1 is the
        // invoice default.
        QTest::newRow("proforma") << TDocType::Proforma << "-" << "Авансово плащане";
        // Receipts get no preselected text.
        QTest::newRow("receipt") << TDocType::Receipt << "-" << "-";
    }

    void standardTexts()
    {
        QFETCH(TDocType, type);
        QFETCH(QString, reason);
        QFETCH(QString, note);
        OpenCompany();
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES "
                            "('Отстъпка', 'Търговска отстъпка', 0, 1)"));
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES "
                            "('Цена', 'Грешка в цената', 0, 1)"));
        // A name of blanks only is stored but never offered.
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('  ', 'Без име', 0, 0)"));
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES "
                            "('Срок', 'Плащане до 5-то', 1, 1)"));
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES "
                            "('Аванс', 'Авансово плащане', 1, 2)"));
        const TStandardTexts texts = LoadStandardTexts(*DB, type);
        QCOMPARE(texts.Reasons.size(), 2); // the blank name is not offered
        QCOMPARE(texts.PaymentNotes.size(), 2);
        QCOMPARE(texts.DefaultReason.value_or(QStringLiteral("-")), reason);
        QCOMPARE(texts.DefaultPaymentNote.value_or(QStringLiteral("-")), note);
    }

    void clientsByText()
    {
        OpenCompany();
        Exec(QStringLiteral("INSERT INTO clients (name, place, address, eik) VALUES ('Алфа', 'София', 'ул. 1', '131000009')"));
        Exec(QStringLiteral("INSERT INTO clients (name, place, address, eik) VALUES ('Бета', 'Варна', 'ул. 2', '200000002')"));
        Exec(QStringLiteral("INSERT INTO clients (name, place, address, eik) VALUES ('Гама 200000002', 'Русе', 'ул. 3', '')"));
        // An EIK matches only its own client.
        QCOMPARE(FindClientsByText(*DB, QStringLiteral("131000009")).size(), 1);
        // Бета's EIK and Гама's name both contain the text, so two clients are found.
        QCOMPARE(FindClientsByText(*DB, QStringLiteral("200000002")).size(), 2);
        // Lower-case Cyrillic matches the place "Варна", so the search ignores case.
        QCOMPARE(FindClientsByText(*DB, QStringLiteral("варна")).size(), 1);
        // Text with a quote and SQL words is treated as plain text and matches nothing.
        QCOMPARE(FindClientsByText(*DB, QStringLiteral("' OR 1=1 --")).size(), 0);
        TClientObject client;
        QVERIFY(ReadClient(*DB, FindClientsByText(*DB, QStringLiteral("131000009")).first(), client));
        QCOMPARE(client.Name, QStringLiteral("Алфа"));
        // A client with no group reads back with GroupID -1.
        QCOMPARE(client.GroupID, -1);
        // An unknown ID returns false and also clears the client read earlier.
        QVERIFY(!ReadClient(*DB, 999, client));
        QVERIFY(client.Name.isEmpty());
    }

    // The receiver depends on whether the document is new and on whether the client has a receiver
    // of its own.
    void clientFillsTheBlock_data()
    {
        QTest::addColumn<bool>("newDocument");
        QTest::addColumn<QString>("clientReceiver");
        QTest::addColumn<QString>("receiver");
        // A new document with no client receiver falls back to the client's contact person.
        QTest::newRow("new document, no receiver of its own") << true << "" << "Мария";
        QTest::newRow("new document, its own receiver") << true << "Петър" << "Петър";
        // A stored document keeps the receiver it already had unless the client has one.
        QTest::newRow("stored document keeps its receiver") << false << "" << "Георги";
        QTest::newRow("stored document, its own receiver") << false << "Петър" << "Петър";
    }

    void clientFillsTheBlock()
    {
        QFETCH(bool, newDocument);
        QFETCH(QString, clientReceiver);
        TClientObject client;
        client.Name = QStringLiteral("Алфа ООД");
        client.Place = QStringLiteral("София");
        client.Address = QStringLiteral("ул. Шипка 1");
        client.EIK = QStringLiteral("131000009");
        client.VATNumber = QStringLiteral("BG131000009");
        client.Face = QStringLiteral("Мария");
        client.Receiver = clientReceiver;
        client.Phone = QStringLiteral("0888");
        TClientBlock block;
        block.Name = QStringLiteral("Друг");
        block.VATNumber = QStringLiteral("BG200000002");
        block.FillVAT = true;
        block.Receiver = QStringLiteral("Георги");
        // Every client field overwrites the block, and the automatic VAT flag is turned off.
        block.TakeClient(client, newDocument);
        QCOMPARE((QStringList{block.Name, block.Place, block.Address, block.EIK, block.VATNumber, block.Face,
                              block.Phone}),
                 (QStringList{"Алфа ООД", "София", "ул. Шипка 1", "131000009", "BG131000009", "Мария", "0888"}));
        QVERIFY(!block.FillVAT);
        QTEST(block.Receiver, "receiver");
    }

    // Company data fills the block only when both name and place are empty.
    void companyDataFillsAnEmptyBlock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("companyVat");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("vat");
        // The VAT number is built as BG plus the block's own EIK rather than taken from the
        // company data, and the automatic flag is switched on.
        QTest::newRow("empty block, VAT number") << "" << "" << "BG999" << true << "BG131000009";
        // A blank VAT number in the company data leaves the VAT field empty and the flag off.
        QTest::newRow("empty block, blank VAT number") << "" << "" << "  " << true << "";
        QTest::newRow("name typed") << "Моя" << "" << "BG999" << false << "BG1";
        QTest::newRow("place typed") << "" << "Русе" << "BG999" << false << "BG1";
    }

    void companyDataFillsAnEmptyBlock()
    {
        QFETCH(QString, name);
        QFETCH(QString, place);
        QFETCH(QString, companyVat);
        QFETCH(bool, filled);
        TClientBlock block;
        block.Name = name;
        block.Place = place;
        block.EIK = QStringLiteral("131000009");
        block.VATNumber = QStringLiteral("BG1");
        const TNapCompany company{QStringLiteral("\"Слънце\" ЕООД"), QStringLiteral("Пловдив"),
                                  QStringLiteral("ул. Марица 2"), companyVat};
        // The return value tells whether anything was taken. When it is false the block is left as
        // it was, including an empty address.
        QCOMPARE(block.TakeNapCompany(company), filled);
        QCOMPARE(block.FillVAT, filled && !companyVat.trimmed().isEmpty());
        QTEST(block.VATNumber, "vat");
        QCOMPARE(block.Name, filled ? company.Name : name);
        QCOMPARE(block.Address, filled ? company.Address : QString());
    }

    void blockRules()
    {
        TClientBlock block;
        block.EIK = QStringLiteral("200000002");
        block.FillVAT = true;
        // With the flag on, the VAT number becomes "BG" + EIK, here BG200000002.
        block.ApplyFillVAT();
        QCOMPARE(block.VATNumber, QStringLiteral("BG200000002"));
        block.FillVAT = false;
        // With the flag off the VAT number is cleared, but the EIK is left alone.
        block.ApplyFillVAT();
        QVERIFY(block.VATNumber.isEmpty());
        QCOMPARE(block.EIK, QStringLiteral("200000002"));

        block.Receiver = QStringLiteral("Георги");
        block.Face = QStringLiteral("Мария");
        // The receiver follows the contact person only when the edit asks for it.
        block.FaceEdited(false);
        QCOMPARE(block.Receiver, QStringLiteral("Георги"));
        block.FaceEdited(true);
        QCOMPARE(block.Receiver, QStringLiteral("Мария"));
    }

    void eikLookup_data()
    {
        // The catalog search matches on a contained EIK, so a second EIK that contains the first
        // counts as a match.
        QTest::addColumn<int>("clients"); // catalog clients that contain the EIK
        QTest::addColumn<bool>("fromCompanyData");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("company");
        QTest::newRow("one client") << 1 << true << "" << "Алфа" << "";
        // Two catalog matches pick no client, and the look-up falls back to the company file,
        // where EIK 100000009 is row 9.
        QTest::newRow("two clients, company data") << 2 << true << "" << "" << "Фирма 9 ЕООД";
        QTest::newRow("no client, company data") << 0 << true << "" << "" << "Фирма 9 ЕООД";
        QTest::newRow("company data off") << 0 << false << "" << "" << "";
        // Company data is not used once a name has been typed into the block.
        QTest::newRow("name typed") << 0 << true << "Моя" << "" << "";
    }

    void eikLookup()
    {
        QFETCH(int, clients);
        QFETCH(bool, fromCompanyData);
        QFETCH(QString, typedName);
        OpenCompany();
        if (clients >= 1)
            Exec(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Алфа', '100000009')"));
        if (clients >= 2)
            Exec(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Бета', '1000000091')"));
        TClientBlock block;
        block.Name = typedName;
        // Client and Company are optional results that are tested apart, so both could be empty.
        const TEIKLookup found = LookUpEIK(*DB, QStringLiteral("100000009"), block, fromCompanyData, napPath);
        QTEST(found.Client ? found.Client->Name : QString(), "client");
        QTEST(found.Company ? found.Company->Name : QString(), "company");
    }

    // Each of the company's own defaults overrides the profile only when it is non-empty, field by
    // field.
    void defaultPlaceAndCreator_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("companyPlace");
        QTest::addColumn<QString>("companyCreator");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("creator");
        QTest::newRow("no company") << false << "" << "" << "София" << "Иван";
        QTest::newRow("company without defaults") << true << "" << "" << "София" << "Иван";
        QTest::newRow("company's own defaults") << true << "Варна" << "Петя" << "Варна" << "Петя";
        QTest::newRow("own place only") << true << "Варна" << "" << "Варна" << "Иван";
    }

    void defaultPlaceAndCreator()
    {
        QFETCH(bool, company);
        TMyCompany own;
        QFETCH(QString, companyPlace);
        QFETCH(QString, companyCreator);
        own.DefaultPlace = companyPlace;
        own.DefaultCreator = companyCreator;
        TCompanyProfile profile;
        profile.place = QStringLiteral("София");
        profile.creator = QStringLiteral("Иван");
        // A null company means the profile values are used unchanged.
        const TDocumentDefaults defaults = DocumentDefaults(company ? &own : nullptr, profile);
        QTEST(defaults.Place, "place");
        QTEST(defaults.Creator, "creator");
    }

    void messages()
    {
        QCOMPARE(ClonedMessage(TDocType::Invoice, false),
                 QStringLiteral("Фактурата е клонирана успешно. Можете да я отворите от списъка с фактури."));
        // When true, the message also points to the "Следващ" button.
        QCOMPARE(ClonedMessage(TDocType::Protocol, true),
                 QStringLiteral("Протоколът е клониран успешно. Можете да го отворите от списъка с протоколи или след "
                                "като натиснете бутона \"Следващ\"."));
        // The global protocol type picks the protocol name inside the message, and the number 17
        // is padded to 0000000017.
        CompanyProfile.protocol_type = 10;
        QCOMPARE(InvoiceCreatedMessage(QStringLiteral("17"), TDocType::Protocol, QStringLiteral("0000000004")),
                 QStringLiteral("Фактура № 0000000017 базирана на приемо-предавателен протокол № 0000000004 е създадена "
                                "успешно!"));
        // The global is set back to 0 rather than to its earlier value.
        CompanyProfile.protocol_type = 0;
        // An invoice cannot be converted into anything.
        QCOMPARE(ConversionTargets(TDocType::Invoice), QList<TDocType>{});
        QCOMPARE(ConversionTargets(TDocType::Receipt), (QList<TDocType>{TDocType::Invoice, TDocType::Proforma, TDocType::Protocol}));
        QCOMPARE(ConversionTargets(TDocType::Protocol), (QList<TDocType>{TDocType::Invoice, TDocType::Receipt}));
    }
};

// QTEST_MAIN builds the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditorCommands)
#include "tst_EditorCommands.moc"
