/*
 * Checks, without a database, the plain records and the look-ups that map stored integers and
 * codes to types, names and table stems. Records are compared by value: a copy carries every
 * field, and assigning a default-built object clears them all. Several look-ups read the global
 * CompanyProfile, so the tests that set it put it back to its default afterwards. A stored value
 * out of range either falls back to a fixed default or, where the result would pick a table for
 * SQL, throws EDatabaseError.
 */
#include "app/Errors.h"
#include "db/CompanyProfile.h"
#include "db/PaymentMethod.h"
#include "domain/ArticleObject.h"
#include "domain/Catalogs.h"
#include "domain/ClientObject.h"
#include "domain/DocumentObject.h"
#include "domain/DocumentTypes.h"
#include "domain/Numbering.h"

#include <QtTest>

// The records and the look-ups that need no database.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void clientCopyAndClearIncludeIban()
    {
        TClientObject client;
        client.ID = 7;
        client.Name = QStringLiteral("Алфа ООД");
        client.GroupID = 3;
        client.IBAN = QStringLiteral("BG80BNBG96611020345678");

        TClientObject copy;
        copy = client;
        QCOMPARE(copy.IBAN, client.IBAN);
        QCOMPARE(copy.GroupID, qint64(3));

        // Assigning a default-built client clears the record: ID goes back to 0, GroupID to -1 and
        // IBAN to empty.
        copy = TClientObject();
        QVERIFY(copy.IBAN.isEmpty());
        QCOMPARE(copy.GroupID, qint64(-1));
        QCOMPARE(copy.ID, qint64(0));
    }

    void clientDiffersOnlyOnPrintedFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("differs");
        // Only the seven printed fields count as a difference; receiver, mail and IBAN do not.
        QTest::newRow("name") << "Name" << true;
        QTest::newRow("place") << "Place" << true;
        QTest::newRow("address") << "Address" << true;
        QTest::newRow("eik") << "EIK" << true;
        QTest::newRow("vat number") << "VATNumber" << true;
        QTest::newRow("face") << "Face" << true;
        QTest::newRow("phone") << "Phone" << true;
        QTest::newRow("receiver") << "Receiver" << false;
        QTest::newRow("mail") << "Mail" << false;
        QTest::newRow("iban") << "IBAN" << false;
    }

    void clientDiffersOnlyOnPrintedFields()
    {
        QFETCH(QString, field);
        QFETCH(bool, differs);
        TClientObject a;
        a.Name = a.Place = a.Address = a.EIK = a.VATNumber = a.Face = a.Phone = a.Receiver = a.Mail = a.IBAN =
            QStringLiteral("x");
        TClientObject b = a;
        // fields and names must list the fields in the same order, because the row's field name is
        // looked up in names and its index picks the pointer to change.
        QString *fields[] = {&b.Name, &b.Place, &b.Address, &b.EIK, &b.VATNumber, &b.Face,
                             &b.Phone, &b.Receiver, &b.Mail, &b.IBAN};
        const QStringList names = {"Name", "Place", "Address", "EIK", "VATNumber", "Face", "Phone", "Receiver", "Mail", "IBAN"};
        *fields[names.indexOf(field)] = QStringLiteral("y");
        QCOMPARE(a.DiffersFrom(b), differs);
        // GroupID alone never makes two clients differ.
        b = a;
        b.GroupID = 9;
        QVERIFY(!a.DiffersFrom(b));
    }

    void articleCopyHasItsOwnGroup()
    {
        TArticleObject article;
        // A new article starts with Quantity and StoreQuantity at 1.
        QCOMPARE(article.Quantity, 1.0);
        QCOMPARE(article.StoreQuantity, 1.0);
        article.Group.ID = 4;
        article.Group.Name = QStringLiteral("Стоки");
        // Group is held by value, so changing the copy's group leaves the original's at 4.
        TArticleObject copy = article;
        QCOMPARE(copy.Group.ID, qint64(4));
        copy.Group.ID = 5;
        QCOMPARE(article.Group.ID, qint64(4));
    }

    void documentDefaultsAndLiteFields()
    {
        TDocumentObject document;
        QCOMPARE(document.Paid, TPaidState::Paid);
        QCOMPARE(document.DocType, TDocType::Invoice);
        document.Rows.append(TArticleObject());
        document.Client.Name = QStringLiteral("Клиент");

        TDocumentLiteObject lite;
        lite.ID = 12;
        lite.Number = QStringLiteral("0000000012");
        lite.DocType = TDocType::Protocol;
        lite.Paid = TPaidState::NotPaid;
        // AssignLite takes ID, Number, DocType and Paid from the lite object and leaves Rows and
        // Client alone.
        document.AssignLite(lite);
        QCOMPARE(document.ID, qint64(12));
        QCOMPARE(document.Number, lite.Number);
        QCOMPARE(document.DocType, TDocType::Protocol);
        QCOMPARE(document.Paid, TPaidState::NotPaid);
        QCOMPARE(document.Rows.size(), 1);
        QCOMPARE(document.Client.Name, QStringLiteral("Клиент"));

        document = TDocumentObject();
        QVERIFY(document.Rows.isEmpty());
        QCOMPARE(document.Client.GroupID, qint64(-1));
    }

    void groupIban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("grouped");
        // Only a 22-character IBAN is split into groups of four, with 2 characters in the last
        // group; a length one shorter or one longer comes back unchanged.
        QTest::newRow("22 characters") << "BG80BNBG96611020345678" << "BG80 BNBG 9661 1020 3456 78";
        QTest::newRow("21 characters") << "BG80BNBG9661102034567" << "BG80BNBG9661102034567";
        QTest::newRow("23 characters") << "BG80BNBG966110203456789" << "BG80BNBG966110203456789";
        QTest::newRow("empty") << "" << "";
    }

    void groupIban()
    {
        QFETCH(QString, iban);
        QFETCH(QString, grouped);
        QCOMPARE(GroupIBAN(iban), grouped);
    }

    void measureNameEn_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("name");
        // Codes must match exactly: 71, just past the pieces code 70, has no name, and neither has
        // 0; some names carry HTML markup for a superscript.
        QTest::newRow("first") << qint64(10) << "acre";
        QTest::newRow("pieces") << qint64(70) << "pcs";
        QTest::newRow("square metre") << qint64(250) << "m<sup>2</sup>";
        QTest::newRow("solid cubic metre") << qint64(506) << "m<sup>3</sup> (solid)";
        QTest::newRow("stacked cubic metre") << qint64(508) << "m<sup>3</sup> (stacked)";
        QTest::newRow("tonne km") << qint64(592) << "tkm";
        QTest::newRow("microgram") << qint64(370) << "µg";
        QTest::newRow("milligram") << qint64(490) << "mg";
        QTest::newRow("kilolitre") << qint64(680) << "kl";
        QTest::newRow("man hours") << qint64(705) << "mhrs";
        QTest::newRow("last") << qint64(710) << "yard";
        QTest::newRow("micrometre") << qint64(390) << "µm";
        QTest::newRow("hectare") << qint64(660) << "ha";
        QTest::newRow("unknown") << qint64(71) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }

    void measureNameEn()
    {
        QFETCH(qint64, code);
        QFETCH(QString, name);
        QCOMPARE(MeasureNameEn(code), name);
    }

    void paymentTerms_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("bg");
        QTest::addColumn<QString>("en");
        // Only 1, 2, 3, 7, 14 and 30 days have a text, and 7, 14 and 30 read as weeks and a month;
        // any other count, such as 0 or 5, gives empty text in both languages.
        QTest::newRow("1") << 1 << "1 ден" << "1 day";
        QTest::newRow("2") << 2 << "2 дни" << "2 days";
        QTest::newRow("3") << 3 << "3 дни" << "3 days";
        QTest::newRow("7") << 7 << "1 седмица" << "1 week";
        QTest::newRow("14") << 14 << "2 седмици" << "2 weeks";
        QTest::newRow("30") << 30 << "1 месец" << "1 month";
        QTest::newRow("0") << 0 << "" << "";
        QTest::newRow("5") << 5 << "" << "";
    }

    void paymentTerms()
    {
        QFETCH(int, days);
        QFETCH(QString, bg);
        QFETCH(QString, en);
        QCOMPARE(PaymentTermText(days, false), bg);
        QCOMPARE(PaymentTermText(days, true), en);
        // The Bulgarian text maps back to the English one, empty to empty included.
        QCOMPARE(PaymentTermToEnglish(bg), en);
    }

    void paymentTermToEnglishNeedsTheExactText()
    {
        // The Bulgarian text must match exactly: a capital letter or a leading space gives an
        // empty result.
        QCOMPARE(PaymentTermToEnglish(QStringLiteral("1 Ден")), QString());
        QCOMPARE(PaymentTermToEnglish(QStringLiteral(" 1 ден")), QString());
    }

    void typeNames_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<int>("protocolType");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("stemEn");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("capital");
        QTest::newRow("invoice") << TDocType::Invoice << 0 << "invoice" << "invoice" << "фактура" << "Фактура";
        QTest::newRow("proforma") << TDocType::Proforma << 0 << "proinvoice" << "proforma" << "проформа-фактура" << "Проформа-фактура";
        QTest::newRow("receipt") << TDocType::Receipt << 0 << "receipt" << "receipt" << "стокова разписка" << "Стокова разписка";
        QTest::newRow("protocol") << TDocType::Protocol << 0 << "protocol" << "protocol" << "протокол" << "Протокол";
        // A protocol_type of 10 changes only the names and shortens the capital one; stems and
        // tables stay those of a protocol.
        QTest::newRow("handover protocol") << TDocType::Protocol << 10 << "protocol" << "protocol" << "приемо-предавателен протокол"
                                           << "Приемо-пр. протокол";
    }

    void typeNames()
    {
        QFETCH(TDocType, type);
        QFETCH(int, protocolType);
        QFETCH(QString, stem);
        QFETCH(QString, stemEn);
        QFETCH(QString, lower);
        QFETCH(QString, capital);
        // CompanyProfile is global, so the protocol type is set for this row only and put back to
        // 0 at the end.
        CompanyProfile.protocol_type = protocolType;
        QCOMPARE(DocTypeStem(type), stem);
        QCOMPARE(DocTypeStemEn(type), stemEn);
        // Table names are built from the stem: invoice gives invoices and invoice_rows, and
        // proinvoice gives proinvoices and proinvoice_rows.
        QCOMPARE(HeaderTable(type), stem + "s");
        QCOMPARE(RowTable(type), stem + "_rows");
        QCOMPARE(DocTypeName(type, false), lower);
        QCOMPARE(DocTypeName(type, true), capital);
        // TypeFromStem accepts only the table stem, so the English stem proforma is rejected, as
        // unknownTypes checks.
        QCOMPARE(TypeFromStem(stem), std::optional<TDocType>(type));
        CompanyProfile.protocol_type = 0;
    }

    void unknownTypes()
    {
        // Stems are matched case-sensitively, and an empty string matches nothing.
        QCOMPARE(TypeFromStem(QStringLiteral("proforma")), std::nullopt);
        QCOMPARE(TypeFromStem(QStringLiteral("Invoice")), std::nullopt);
        QCOMPARE(TypeFromStem(QString()), std::nullopt);
        // A stem goes into SQL: a type outside 0-3 must never make one.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DocTypeStem(TDocType(4)));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, HeaderTable(TDocType(-1)));
    }

    // A stored type is read back only when it is one of the four; anything else never picks a table.
    void storedTypes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("known");
        QTest::newRow("invoice") << 0 << true;
        QTest::newRow("protocol") << 3 << true;
        QTest::newRow("below") << -1 << false;
        QTest::newRow("above") << 4 << false;
        // A store code is not a document type and must not be read back as one.
        QTest::newRow("store code of a credit note") << kStoreCreditNote << false;
    }

    void storedTypes()
    {
        QFETCH(int, value);
        QFETCH(bool, known);
        const std::optional<TDocType> type = DocTypeFromInt(value);
        QCOMPARE(type.has_value(), known);
        if (known) {
            QCOMPARE(int(*type), value);
            // For a known value the throwing and non-throwing readers agree; for an unknown one
            // RequireDocType throws and IsDocumentType rejects the raw cast.
            QCOMPARE(RequireDocType(value), *type);
        } else {
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, RequireDocType(value));
            QVERIFY(!IsDocumentType(TDocType(value)));
        }
    }

    // A stored invoice kind outside the three never reaches a store code or a title.
    void storedKinds_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("known");
        QTest::newRow("invoice") << 0 << true;
        QTest::newRow("debit note") << 2 << true;
        QTest::newRow("below") << -1 << false;
        QTest::newRow("above") << 3 << false;
    }

    void storedKinds()
    {
        QFETCH(int, value);
        QFETCH(bool, known);
        // Kinds 0 to 2 read as themselves, and anything else as a plain invoice.
        QCOMPARE(DocKindFromStored(value), known ? TDocKind(value) : TDocKind::Invoice);
    }

    // A stored paid state outside the three reads as not paid, as the list has always shown it.
    void storedPaidStates_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<TPaidState>("state");
        QTest::newRow("not paid") << 0 << TPaidState::NotPaid;
        QTest::newRow("paid") << 1 << TPaidState::Paid;
        QTest::newRow("partly paid") << 2 << TPaidState::PartlyPaid;
        QTest::newRow("below") << -1 << TPaidState::NotPaid;
        QTest::newRow("above") << 3 << TPaidState::NotPaid;
    }

    void storedPaidStates()
    {
        QFETCH(int, value);
        QFETCH(TPaidState, state);
        QCOMPARE(PaidStateFromInt(value), state);
        // IsPaidState accepts exactly the values 0 to 2.
        QCOMPARE(IsPaidState(TPaidState(value)), value >= 0 && value <= 2);
    }

    // A stored payment method outside the four is cash, as documents and prints have taken it.
    void storedPaymentMethods_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<TPaymentMethod>("method");
        QTest::newRow("cash") << 0 << TPaymentMethod::Cash;
        QTest::newRow("payment order") << 1 << TPaymentMethod::PaymentOrder;
        QTest::newRow("POS") << 2 << TPaymentMethod::Pos;
        QTest::newRow("ePay") << 3 << TPaymentMethod::EPay;
        QTest::newRow("below") << -1 << TPaymentMethod::Cash;
        QTest::newRow("above") << 4 << TPaymentMethod::Cash;
    }

    void storedPaymentMethods()
    {
        QFETCH(int, value);
        QFETCH(TPaymentMethod, method);
        // Values 0 to 3 map to their methods, and anything else to cash.
        QCOMPARE(PaymentMethodFromInt(value), method);
    }

    void storeCodes_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<TDocKind>("kind");
        QTest::addColumn<int>("code");
        // Invoice kinds each get their own code, 0, 4 and 5, while proformas, receipts and
        // protocols take 1, 2 and 3 whatever their kind.
        QTest::newRow("invoice") << TDocType::Invoice << TDocKind::Invoice << 0;
        QTest::newRow("credit note") << TDocType::Invoice << TDocKind::CreditNote << 4;
        QTest::newRow("debit note") << TDocType::Invoice << TDocKind::DebitNote << 5;
        QTest::newRow("proforma") << TDocType::Proforma << TDocKind::Invoice << 1;
        QTest::newRow("receipt") << TDocType::Receipt << TDocKind::Invoice << 2;
        QTest::newRow("protocol") << TDocType::Protocol << TDocKind::Invoice << 3;
        QTest::newRow("kind ignored outside invoices") << TDocType::Protocol << TDocKind::CreditNote << 3;
    }

    void storeCodes()
    {
        QFETCH(TDocType, type);
        QFETCH(TDocKind, kind);
        QFETCH(int, code);
        QCOMPARE(StoreCode(type, kind), code);
    }

    void startNumbers_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("start");
        // An empty or zero first number means starting at 1; series 4 is still valid, while 5 is
        // past the last series, so nothing is set and 1 comes back.
        QTest::newRow("empty") << "" << 0 << "1";
        QTest::newRow("zero") << "0" << 0 << "1";
        QTest::newRow("500") << "500" << 0 << "500";
        QTest::newRow("series 4") << "77" << 4 << "77";
        QTest::newRow("no such series") << "77" << 5 << "1";
    }

    void startNumbers()
    {
        QFETCH(QString, first);
        QFETCH(int, series);
        QFETCH(QString, start);
        // The profile is reset before and after each row, so a first number set here does not
        // carry over to other rows.
        CompanyProfile = TCompanyProfile();
        // Keeps the write inside Series: series 5 is not a valid index.
        if (series < kSeriesCount)
            CompanyProfile.Series[series].receipt_number = first;
        QCOMPARE(StartNumber(TDocType::Receipt, series), start);
        // Only the receipt number was set, so invoices in the same series still start at 1.
        QCOMPARE(StartNumber(TDocType::Invoice, series), QStringLiteral("1"));
        CompanyProfile = TCompanyProfile();
    }

    void numberTexts()
    {
        // Numbers are padded to ten digits and a number already ten wide is left as it is; eleven
        // digits counts as too long.
        QCOMPARE(PadDocNumber(QStringLiteral("1")), QStringLiteral("0000000001"));
        QCOMPARE(PadDocNumber(QStringLiteral("9999999999")), QStringLiteral("9999999999"));
        QVERIFY(!IsNumberTooLong(QStringLiteral("9999999999")));
        QVERIFY(IsNumberTooLong(QStringLiteral("10000000000")));
        // Series names exist only for series 0 to 4.
        QCOMPARE(SeriesName(0), QStringLiteral("Основна номерация"));
        QCOMPARE(SeriesName(4), QStringLiteral("Пета номерация"));
        QCOMPARE(SeriesName(5), QString());
    }

    void splitCaretList()
    {
        // Empty parts between two carets are kept, while an empty input gives an empty list rather
        // than a single empty item.
        QCOMPARE(SplitCaretList(QStringLiteral("a^b^^c")), (QStringList{"a", "b", "", "c"}));
        QCOMPARE(SplitCaretList(QString()), QStringList());
    }
};

QTEST_APPLESS_MAIN(TestRecords)
#include "tst_Records.moc"
