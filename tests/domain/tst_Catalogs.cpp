/*
 * Tests the loaders that fill choice lists from the company database and the bank look-up by IBAN.
 * Each test opens the database with OPEN_COMPANY_DATABASE, adds rows through d.Exec or through
 * d.Insert, which returns the new row's id, then reads them back through loaders on *DB. A
 * TChoiceList holds Items, each with a display Text and an Object, plus Selected, the index of the
 * id asked for or -1. Because initTestCase_data adds back-end rows through AddBackendRows, every
 * test runs once for each back end.
 */
#include "CompanyEnvironment.h"

#include "domain/Catalogs.h"
#include "domain/ClientObject.h"
#include "domain/DocumentObject.h"

#include <QtTest>

// The choice-box loaders and the look-ups over the company database, on both back ends.
class TestCatalogs : public QObject
{
    Q_OBJECT

    template <typename T>
    static QStringList Texts(const TChoiceList<T> &list)
    {
        // Collects the display texts in list order, so a whole list can be checked in one
        // QCOMPARE.
        QStringList texts;
        for (const auto &item : list.Items)
            texts.append(item.Text);
        return texts;
    }

private slots:
    void initTestCase_data() { AddBackendRows(); }

    void officesByPlaceAndNameWithRepeatsDropped()
    {
        OPEN_COMPANY_DATABASE(d);
        // Every office belongs to bank 21 except the last insert, which belongs to bank 10 and
        // must not appear.
        const QString insert =
            QStringLiteral("INSERT INTO offices (bank_id, place, name, address) VALUES (21, '%1', '%2', '%3')");
        d.Exec(insert.arg("Пловдив", "Централен", "ул. Първа 1"));
        d.Exec(insert.arg("Варна", "Варна", "бул. Приморски 2"));
        d.Exec(insert.arg("Варна", "Варна", "ул. Друга 3"));
        d.Exec(insert.arg("Пловдив", "Тракия", "ж.к. Тракия"));
        d.Exec(insert.arg("Бургас", "Бургас", "пл. Тройката"));
        d.Exec(insert.arg("Пловдив", "Централен", "ул. Втора 5"));
        d.Exec(QStringLiteral("INSERT INTO offices (bank_id, place, name, address) VALUES (10, 'Русе', 'Русе', 'x')"));

        // Lines sort by place, then by name. A line shows the place alone when the name equals the
        // place, otherwise "place, name". The two Варна offices and the two Пловдив, Централен
        // offices each collapse into one line.
        const TChoiceList<TOfficeObject> offices = LoadOffices(*DB, 21);
        QCOMPARE(Texts(offices), (QStringList{"Бургас", "Варна", "Пловдив, Тракия", "Пловдив, Централен"}));
        QCOMPARE(offices.Selected, -1);
        // The two offices of one name are ambiguous: one line, and no address to print.
        QCOMPARE(offices.Items[0].Object.Address, QStringLiteral("пл. Тройката"));
        QVERIFY(offices.Items[1].Object.Address.isEmpty());
        QCOMPARE(offices.Items[2].Object.Address, QStringLiteral("ж.к. Тракия"));
        QVERIFY(offices.Items[3].Object.Address.isEmpty());
        QCOMPARE(offices.Items[2].Object.Place, QStringLiteral("Пловдив"));
        QCOMPARE(offices.Items[2].Object.Name, QStringLiteral("Тракия"));
        // A bank with no offices gives an empty list.
        QCOMPARE(LoadOffices(*DB, 99).Count(), 0);
    }

    void accountsInIdOrderWithSelection()
    {
        OPEN_COMPANY_DATABASE(d);
        // Only the first account has a bank id. The banks table the database opens with resolves
        // id 31 to a name and a BIC.
        const qint64 first = d.Insert(QStringLiteral(
            "INSERT INTO accounts (bank_id, iban, notes) VALUES (31, 'BG80BNBG96611020345678', 'основна')"));
        const qint64 second =
            d.Insert(QStringLiteral("INSERT INTO accounts (bank_id, iban, notes) VALUES (0, 'BG18RZBB91550123456789', '')"));

        // With the last argument true, each text adds " / " and the bank name in quotes, and
        // bank_id 0 leaves nothing after the separator. Lines follow id order, and Selected is the
        // index of the id asked for, here 1.
        TChoiceList<TAccountObject> accounts = LoadAccounts(*DB, second, true);
        QCOMPARE(Texts(accounts),
                 (QStringList{"BG80BNBG96611020345678 / \"Българска Народна Банка\"", "BG18RZBB91550123456789 / "}));
        QCOMPARE(accounts.Selected, 1);
        QCOMPARE(accounts.Items[0].Object.ID, first);
        QCOMPARE(accounts.Items[0].Object.BIC, QStringLiteral("BNBGBGSD"));
        QCOMPARE(accounts.Items[0].Object.BankID, qint64(31));
        QCOMPARE(accounts.Items[0].Object.Notes, QStringLiteral("основна"));

        // An id that is not in the table leaves Selected at -1, and false drops the bank part of
        // each text.
        accounts = LoadAccounts(*DB, 12345, false);
        QCOMPARE(Texts(accounts), (QStringList{"BG80BNBG96611020345678", "BG18RZBB91550123456789"}));
        QCOMPARE(accounts.Selected, -1);
    }

    void suppliersAndGroups_data()
    {
        QTest::addColumn<qint64>("wanted");
        QTest::addColumn<int>("supplierSelected");
        QTest::addColumn<int>("groupSelected");
        QTest::newRow("none asked") << qint64(-1) << -1 << -1;
        // Id 0 matches the placeholder line, whose ID is 0; -1 and 999 match no line at all.
        QTest::newRow("first line") << qint64(0) << 0 << 0;
        QTest::newRow("unknown id") << qint64(999) << -1 << -1;
    }

    void suppliersAndGroups()
    {
        QFETCH(qint64, wanted);
        QFETCH(int, supplierSelected);
        QFETCH(int, groupSelected);
        OPEN_COMPANY_DATABASE(d);
        d.Exec(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Яна ЕООД')"));
        const qint64 beta = d.Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('Бета АД')"));
        d.Exec(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('услуги')"));
        const qint64 goods = d.Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Стоки')"));

        const TChoiceList<TSupplierObject> suppliers = LoadSuppliers(*DB, wanted, QStringLiteral("Всички"));
        QCOMPARE(Texts(suppliers), (QStringList{"Всички", "Бета АД", "Яна ЕООД"}));
        QCOMPARE(suppliers.Items[0].Object.ID, qint64(0));
        QCOMPARE(suppliers.Items[1].Object.ID, beta);
        QCOMPARE(suppliers.Selected, supplierSelected);

        const TChoiceList<TGroupObject> groups = LoadGroups(*DB, wanted, QStringLiteral("Без група"));
        QCOMPARE(Texts(groups), (QStringList{"Без група", "Стоки", "услуги"}));
        QCOMPARE(groups.Items[1].Object.ID, goods);
        QCOMPARE(groups.Selected, groupSelected);

        QCOMPARE(LoadSuppliers(*DB, beta, QString()).Selected, 1);
        QCOMPARE(LoadGroups(*DB, goods, QString()).Selected, 1);
    }

    // Small and capital letters of one alphabet, where the order of the bytes is not the order of
    // the words: every list sorts as the server does.
    void namesSortAsOnTheServer()
    {
        OPEN_COMPANY_DATABASE(d);
        const QStringList words = {"Гараж", "бакалия", "Аптека", "вино"};
        const QStringList sorted = {"Аптека", "бакалия", "вино", "Гараж"};
        // Clearing banks first leaves only the four inserted names for DB->Banks() to return.
        d.Exec(QStringLiteral("DELETE FROM banks"));
        for (int i = 0; i < words.size(); ++i) {
            d.Exec(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('%1')").arg(words[i]));
            d.Exec(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('%1')").arg(words[i]));
            // Each office's place equals its name, so its text is the single word.
            d.Exec(QStringLiteral("INSERT INTO offices (bank_id, place, name) VALUES (3, '%1', '%1')").arg(words[i]));
            // Each word becomes a measure with a code of 9000 or more, and is enabled through the
            // measures table.
            d.Exec(QStringLiteral("INSERT INTO measures_base (measure_id, measure, abbrev_bg) VALUES (%1, '%2', '%2')")
                       .arg(9000 + i)
                       .arg(words[i]));
            d.Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (%1)").arg(9000 + i));
            d.Exec(QStringLiteral("INSERT INTO banks (bank) VALUES ('%1')").arg(words[i]));
        }
        // mid(1) drops the first line: the empty placeholder for suppliers and groups, and the
        // piece line for measures.
        QCOMPARE(Texts(LoadSuppliers(*DB, 0, QString())).mid(1), sorted);
        QCOMPARE(Texts(LoadGroups(*DB, 0, QString())).mid(1), sorted);
        QCOMPARE(Texts(LoadOffices(*DB, 3)), sorted);
        QCOMPARE(Texts(LoadMeasures(*DB, false)).mid(1), sorted);
        QStringList banks;
        for (const TBankObject &bank : DB->Banks())
            banks.append(bank.Name);
        QCOMPARE(banks, sorted);
    }

    void measuresPieceFirstOnce()
    {
        OPEN_COMPANY_DATABASE(d);
        // The piece line is present even when no measure is enabled.
        QCOMPARE(Texts(LoadMeasures(*DB, true)), QStringList{"Брой (бр.)"});
        // 70 is the piece code itself (its short form is бр. below), so enabling it must not add a
        // second piece line.
        for (int code : {290, 70, 350, 110})
            d.Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (%1)").arg(code));

        const TChoiceList<TIDObject> longForm = LoadMeasures(*DB, true);
        // After the piece line the others sort by name. The long form shows the name with the
        // abbreviation in brackets, and the short form shows the abbreviation alone.
        QCOMPARE(Texts(longForm), (QStringList{"Брой (бр.)", "Грам (г)", "Килограм (кг)", "Метър (м)"}));
        QCOMPARE(longForm.Items[2].Object.ID, qint64(290));

        const TChoiceList<TIDObject> shortForm = LoadMeasures(*DB, false);
        QCOMPARE(Texts(shortForm), (QStringList{"бр.", "г", "кг", "м"}));
        QCOMPARE(MeasureAbbrev(shortForm, 350), QStringLiteral("м"));
        QCOMPARE(MeasureAbbrev(shortForm, 70), QStringLiteral("бр."));
        // An unknown code, and likewise an empty list, fall back to бр.
        QCOMPARE(MeasureAbbrev(shortForm, 590), QStringLiteral("бр."));
        QCOMPARE(MeasureAbbrev(TChoiceList<TIDObject>(), 350), QStringLiteral("бр."));
        QCOMPARE(IndexOfID(shortForm, 110), 1);
        QCOMPARE(IndexOfID(TChoiceList<TIDObject>(), 110), -1);
    }

    void bankByIban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bic");
        QTest::newRow("UniCredit") << "BG34UNCR70001519562303" << "УниКредит Булбанк АД" << "UNCRBGSF";
        QTest::newRow("national bank") << "BG80BNBG96611020345678" << "Българска Народна Банка" << "BNBGBGSD";
        QTest::newRow("code with digits in the table") << "BG18RZBB91550123456789" << "Райфайзенбанк (България) ЕАД"
                                                       << "RZBBBGSF";
        // Blanks inside the IBAN are ignored.
        QTest::newRow("grouped") << "BG80 BNBG 9661 1020 3456 78" << "Българска Народна Банка" << "BNBGBGSD";
        QTest::newRow("unknown code") << "BG00XXXX00000000000000" << "" << "";
        // Fewer than four code letters after the country and check digits match no bank, and
        // neither does an empty text.
        QTest::newRow("three letters of a code") << "BG80BNB" << "" << "";
        QTest::newRow("country only") << "BG80" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void bankByIban()
    {
        QFETCH(QString, iban);
        QFETCH(QString, name);
        QFETCH(QString, bic);
        OPEN_COMPANY_DATABASE(d);
        const TBankObject bank = BankByIBAN(iban);
        QCOMPARE(bank.Name, name);
        // When nothing matches, both the name and the BIC come back empty.
        QCOMPARE(bank.BIC, bic);
    }

    // Files keep bank codes shorter than the IBAN's four letters; a code is still found by its
    // beginning, and the longest stored code wins over a shorter one and over the name order.
    void bankByIbanWithShortStoredCodes_data()
    {
        QTest::addColumn<QStringList>("codes"); // iban_start of bank 32 and of a bank named first
        QTest::addColumn<QString>("bic");
        QTest::newRow("three letters") << QStringList{"TBI", "XXXX"} << "TBIBBGSF";
        // TBI and TB both begin the IBAN's TBIB. The longer TBI wins even though Аа банк sorts
        // first by name.
        QTest::newRow("longer code beats the first name") << QStringList{"TBI", "TB"} << "TBIBBGSF";
        // Characters past the bank letters are not compared: TBIB9350 still matches BG07TBIB9310…,
        // and as the longer code it beats TBI.
        QTest::newRow("full code beats a shorter one") << QStringList{"TBIB9350", "TBI"} << "TBIBBGSF";
        // TBIX differs from TBIB, so only the TB of Аа банк matches.
        QTest::newRow("shorter code is the only match") << QStringList{"TBIX", "TB"} << "AAAABGSF";
        // Here the longer matching code belongs to Аа банк, so its BIC wins.
        QTest::newRow("other bank's longer code") << QStringList{"TB", "TBIB"} << "AAAABGSF";
    }

    void bankByIbanWithShortStoredCodes()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, bic);
        OPEN_COMPANY_DATABASE(d);
        // Bank 32, whose BIC is TBIBBGSF, gets the row's first code. A new bank whose name sorts
        // first gets the second code.
        d.Exec(QStringLiteral("UPDATE banks SET iban_start = '%1' WHERE id = 32").arg(codes[0]));
        d.Exec(QStringLiteral("INSERT INTO banks (bank, bic, iban_start) VALUES ('\"Аа банк\" АД', 'AAAABGSF', '%1')")
                   .arg(codes[1]));
        QCOMPARE(BankByIBAN(QStringLiteral("BG07TBIB93101234567890")).BIC, bic);
    }

    void bankNamesFollowTheCache()
    {
        OPEN_COMPANY_DATABASE(d);
        const TChoiceList<TBankObject> banks = LoadBankNames(*DB);
        // The database opens with 31 banks, and the loader keeps both the order and the names of
        // DB->Banks().
        QCOMPARE(banks.Count(), 31);
        QCOMPARE(banks.Count(), DB->Banks().size());
        for (int i = 0; i < banks.Count(); ++i)
            QCOMPARE(banks.Items[i].Text, DB->Banks()[i].Name);
        // No text carries a double quote, unlike the quoted bank names in the account texts.
        QVERIFY(!Texts(banks).join(QString()).contains(QLatin1Char('"')));
    }

    void clientLoad()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 id = d.Insert(QStringLiteral(
            "INSERT INTO clients (name, place, address, address_mail, dds, eik, face, receiver, mail, phone, notes, "
            "group_id, iban) VALUES ('Алфа ООД', 'София', 'ул. Шипка 1', 'п.к. 5', 'BG121212123', '121212123', "
            "'Иван Петров', 'Мария', 'office@alfa.bg', '02 123', 'бележка', 4, 'BG80BNBG96611020345678')"));
        const qint64 noGroup = d.Insert(QStringLiteral("INSERT INTO clients (name) VALUES ('Бета')"));

        TDocumentObject document;
        document.ClientID = id;
        // LoadClient reads the client whose id is document.ClientID into document.Client and
        // returns true when it finds it.
        QVERIFY(document.LoadClient(*DB));
        const TClientObject &client = document.Client;
        QCOMPARE(client.ID, id);
        QCOMPARE(client.Name, QStringLiteral("Алфа ООД"));
        QCOMPARE(client.Place, QStringLiteral("София"));
        QCOMPARE(client.Address, QStringLiteral("ул. Шипка 1"));
        QCOMPARE(client.VATNumber, QStringLiteral("BG121212123"));
        QCOMPARE(client.EIK, QStringLiteral("121212123"));
        QCOMPARE(client.Face, QStringLiteral("Иван Петров"));
        QCOMPARE(client.Receiver, QStringLiteral("Мария"));
        QCOMPARE(client.Mail, QStringLiteral("office@alfa.bg"));
        QCOMPARE(client.Phone, QStringLiteral("02 123"));
        QCOMPARE(client.GroupID, qint64(4));
        QCOMPARE(client.IBAN, QStringLiteral("BG80BNBG96611020345678"));
        QCOMPARE(client.AddressMail, QStringLiteral("п.к. 5"));
        QCOMPARE(client.Notes, QStringLiteral("бележка"));
        QCOMPARE(ReadClientName(*DB, client.ID), QStringLiteral("Алфа ООД"));

        // other starts as a copy of the full client. The empty Place, IBAN and Notes checked below
        // show that ReadClient clears fields the row leaves unset.
        TClientObject other = client;
        QVERIFY(ReadClient(*DB, noGroup, other));
        QCOMPARE(other.Name, QStringLiteral("Бета"));
        // A client with no group reads its GroupID as -1.
        QCOMPARE(other.GroupID, qint64(-1));
        QVERIFY(other.IBAN.isEmpty());
        QVERIFY(other.Place.isEmpty());
        QVERIFY(other.Notes.isEmpty());

        // A failed read returns false and clears Name, and ReadClientName then gives an empty
        // string for whatever ID that read left.
        QVERIFY(!ReadClient(*DB, 9999, other));
        QVERIFY(other.Name.isEmpty());
        QCOMPARE(ReadClientName(*DB, other.ID), QString());
    }
};

// Runs with a core application object but no GUI.
QTEST_GUILESS_MAIN(TestCatalogs)
#include "tst_Catalogs.moc"
