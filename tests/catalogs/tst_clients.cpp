/*
 * Tests the client store's checks and saving, the duplicate EIK rule, and the clients list's
 * search, sort and delete on every back end row that AddBackendRows supplies. Each test opens its
 * own company database, inserts clients either through the store or through AddClient, and
 * compares the result with the table's contents and the log lines. The checks table applies
 * "field=value" changes to a client that passes every check, and expects either a save or the
 * first failing check's message and the field to focus.
 */
#include "CompanyEnvironment.h"

#include "app/SystemSettings.h"
#include "catalogs/ClientStore.h"
#include "catalogs/ClientsList.h"
#include "db/DB.h"
#include "domain/ClientObject.h"

#include <QtTest>

// Lets TClientField be used as a QTest data column.
Q_DECLARE_METATYPE(TClientField)

namespace {

// The message expected for any EIK failure, whether empty, invalid or the 999999999 value.
const QString kEIKMessage = QStringLiteral(
    "Моля въведете валиден ЕИК (ЕГН) или заместете с 000000000. Ако не желаете да ползвате тази проверка, отворете "
    "меню \"Настройки\" > \"Общи настройки\" > \"Програмен интерфейс\" и изключете опцията \"Проверка при въвеждане "
    "на ЕИК/ЕГН\".");

// A client that passes every check.
TClientObject ValidClient()
{
    TClientObject c;
    c.Name = QStringLiteral("Алфа ООД");
    c.Place = QStringLiteral("София");
    c.Address = QStringLiteral("ул. Шипка 1");
    c.EIK = QStringLiteral("121212121");
    c.Receiver = QStringLiteral("Мария Петрова");
    c.GroupID = 0;
    return c;
}

// Inserts with bound parameters. Phone is a QVariant so a row can be given no phone value at all,
// as the "never typed" cases need, instead of an empty string.
qint64 AddClient(const QString &name, const QString &place = QString(), const QString &address = QString(),
                 const QString &eik = QString(), const QVariant &phone = QVariant(), const QString &face = QString())
{
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, eik, phone, face) "
                            "VALUES (:name, :place, :address, :eik, :phone, :face)"));
    q.SetParam(QStringLiteral("name"), name);
    q.SetParam(QStringLiteral("place"), place);
    q.SetParam(QStringLiteral("address"), address);
    q.SetParam(QStringLiteral("eik"), eik);
    q.SetParam(QStringLiteral("phone"), phone);
    q.SetParam(QStringLiteral("face"), face);
    q.Execute();
    return q.LastInsertId();
}

// Takes the first cell of each row; sorting makes the comparison ignore the order the list
// returned.
QStringList Names(const QList<TCatalogRow> &rows, bool sorted)
{
    QStringList names;
    for (const TCatalogRow &row : rows)
        names << row.cells.value(0);
    if (sorted)
        names.sort();
    return names;
}

} // namespace

// The clients' checks, save, duplicate rule, list and delete, on both back ends.
class TestClients : public QObject
{
    Q_OBJECT

private slots:
    // Every test in this class runs once for each back end row.
    void initTestCase_data() { AddBackendRows(); }

    void checks_data()
    {
        QTest::addColumn<QStringList>("changes"); // "field=value" applied to a valid client
        QTest::addColumn<bool>("checkEIK");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<TClientField>("focus");
        using F = TClientField;
        using L = QStringList;
        QTest::newRow("valid") << L{} << true << "" << F::None;
        QTest::newRow("no name") << L{"name="} << true << "Моля въведете име на клиента!" << F::Name;
        // A name made only of blanks passes the name check and is stored unchanged.
        QTest::newRow("a name of blanks is a name") << L{"name=   "} << true << "" << F::None;
        QTest::newRow("no place") << L{"place="} << true << "Моля въведете населено място!" << F::Place;
        QTest::newRow("no address") << L{"address="} << true << "Моля въведете адрес!" << F::Address;
        QTest::newRow("invalid EIK") << L{"eik=121212122"} << true << kEIKMessage << F::EIK;
        QTest::newRow("empty EIK") << L{"eik="} << true << kEIKMessage << F::EIK;
        // 999999999 fails the EIK check while 000000000 passes it, and a ten-digit EGN is accepted
        // too.
        QTest::newRow("999999999 is no EIK") << L{"eik=999999999"} << true << kEIKMessage << F::EIK;
        QTest::newRow("000000000 is an EIK") << L{"eik=000000000"} << true << "" << F::None;
        QTest::newRow("an EGN") << L{"eik=7501010010"} << true << "" << F::None;
        // With the EIK check off, even an empty or short EIK is saved.
        QTest::newRow("invalid EIK, check off") << L{"eik=12345"} << false << "" << F::None;
        QTest::newRow("empty EIK, check off") << L{"eik="} << false << "" << F::None;
        QTest::newRow("no receiver") << L{"receiver="} << true << "Моля въведете получател!" << F::Receiver;
        QTest::newRow("bad e-mail") << L{"mail=ivan@"} << true << "Моля въведете валиден e-mail адрес!" << F::Mail;
        // Mail made only of blanks counts as no mail, and mail with blanks around it is accepted
        // and trimmed.
        QTest::newRow("e-mail of blanks is none") << L{"mail=   "} << true << "" << F::None;
        QTest::newRow("e-mail with blanks around") << L{"mail= ivan@alfa.bg "} << true << "" << F::None;
        QTest::newRow("bad IBAN") << L{"iban=BG80BNBG96611020345679"} << true
                                  << "Моля въведете валиден валиден IBAN или го изтрийте!" << F::IBAN;
        QTest::newRow("IBAN of blanks is none") << L{"iban=  "} << true << "" << F::None;
        // The first failing check is the one reported.
        QTest::newRow("no place, no address") << L{"place=", "address="} << true << "Моля въведете населено място!"
                                              << F::Place;
        QTest::newRow("bad EIK, no receiver") << L{"eik=1", "receiver="} << true << kEIKMessage << F::EIK;
        QTest::newRow("no receiver, bad e-mail, bad IBAN")
            << L{"receiver=", "mail=x@", "iban=BG1"} << true << "Моля въведете получател!" << F::Receiver;
        QTest::newRow("bad e-mail, bad IBAN") << L{"mail=x@", "iban=BG1"} << true
                                              << "Моля въведете валиден e-mail адрес!" << F::Mail;
    }

    void checks()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QStringList, changes);
        QFETCH(bool, checkEIK);
        QFETCH(QString, message);
        QFETCH(TClientField, focus);
        SysSettings.check_client_eik = checkEIK;
        TClientObject client = ValidClient();
        const QHash<QString, QString *> fields = {{"name", &client.Name},         {"place", &client.Place},
                                                  {"address", &client.Address},   {"eik", &client.EIK},
                                                  {"receiver", &client.Receiver}, {"mail", &client.Mail},
                                                  {"iban", &client.IBAN}};
        for (const QString &change : changes)
            *fields.value(change.section(u'=', 0, 0)) = change.section(u'=', 1);

        const TClientSaveResult result = TClientStore(*DB).Save(client);
        QCOMPARE(result.Saved, message.isEmpty());
        QCOMPARE(result.Failure ? result.Failure->Message : QString(), message);
        QCOMPARE(result.Failure ? result.Failure->Focus : TClientField::None, focus);
        // A failed check writes no row.
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), message.isEmpty() ? 1 : 0);
        if (result.Saved) {
            // The stored mail is the trimmed text.
            QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT mail AS v FROM clients")), client.Mail.trimmed());
            QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT name AS v FROM clients")), client.Name);
        }
    }

    void saveAndEdit()
    {
        OPEN_COMPANY_DATABASE(company);
        const qint64 group = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Едро')"));
        TClientObject client = ValidClient();
        client.Name = QStringLiteral("\"Бор & Ко\" ООД");
        client.Address = QStringLiteral("ул. Шипка 1,\nет. 2");
        client.VATNumber = QStringLiteral("BG121212121");
        client.Face = QStringLiteral("Иван Иванов");
        client.Phone = QStringLiteral("02/123 45 67");
        client.Mail = QStringLiteral("  office@bor.bg ");
        client.AddressMail = QStringLiteral("п.к. 12");
        client.Notes = QStringLiteral("плаща в края на месеца");
        client.IBAN = QStringLiteral("BG80BNBG96611020345678");
        client.GroupID = group;
        TClientStore store(*DB);
        // Special characters and the newline in the address must come back from storage unchanged.
        QVERIFY(store.Save(client).Saved);
        QVERIFY(client.ID > 0);
        // Save sets the new id and trims the mail in the caller's object as well.
        QCOMPARE(client.Mail, QStringLiteral("office@bor.bg"));

        TClientObject stored;
        QVERIFY(store.Load(client.ID, stored));
        for (const auto &[got, want] : QList<QPair<QString, QString>>{
                 {stored.Name, client.Name}, {stored.Place, client.Place}, {stored.Address, client.Address},
                 {stored.EIK, client.EIK}, {stored.VATNumber, client.VATNumber}, {stored.Face, client.Face},
                 {stored.Receiver, client.Receiver}, {stored.Phone, client.Phone}, {stored.Mail, client.Mail},
                 {stored.AddressMail, client.AddressMail}, {stored.Notes, client.Notes}, {stored.IBAN, client.IBAN}})
            QCOMPARE(got, want);
        QCOMPARE(stored.GroupID, group);

        // A change is stored in the same row; its EIK may be one another client has.
        AddClient(QStringLiteral("Друг"), QString(), QString(), QStringLiteral("000000000"));
        stored.Name = QStringLiteral("Бор АД");
        stored.EIK = QStringLiteral("000000000");
        stored.GroupID = 0;
        stored.Phone.clear();
        QVERIFY(store.Save(stored).Saved);
        // Saving a loaded client updates its row instead of adding one, so the count is 2, not 3.
        QCOMPARE(stored.ID, client.ID);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 2);
        TClientObject changed;
        QVERIFY(ReadClient(*DB, client.ID, changed));
        QCOMPARE(changed.Name, QStringLiteral("Бор АД"));
        QCOMPARE(changed.EIK, QStringLiteral("000000000"));
        QCOMPARE(changed.GroupID, 0);
        QCOMPARE(changed.Address, client.Address);
        // An emptied field is stored empty, not as a missing value.
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients WHERE phone = ''")), 1);

        QStringList lines;
        // Keeps the text after " > " in the client log lines, giving one line each for add, open
        // (from Load) and change.
        for (const QString &line : company.env.LogLines()) {
            if (line.contains(QStringLiteral(" клиент ")))
                lines << line.section(QStringLiteral(" > "), 1);
        }
        QCOMPARE(lines, (QStringList{"Добавяне на нов клиент \"Бор & Ко\" ООД", "Отваряне на клиент \"Бор & Ко\" ООД",
                                     "Промяна на клиент Бор АД"}));
    }

    // A client saved again unchanged is saved (the server counts no changed row); one deleted
    // since the editor read it is not written back and the save says it is gone.
    void aClientDeletedMeanwhileIsNotSaved()
    {
        OPEN_COMPANY_DATABASE(company);
        TClientStore store(*DB);
        TClientObject client = ValidClient();
        // The second save writes the same values again and still reports success.
        QVERIFY(store.Save(client).Saved);
        QVERIFY(store.Save(client).Saved);
        TCompanyDatabase::Exec(QStringLiteral("DELETE FROM clients WHERE id = %1").arg(client.ID));
        client.Name = QStringLiteral("Променено име");
        // After the row is deleted, the save fails with kClientGone and does not insert the client
        // again.
        const TClientSaveResult result = store.Save(client);
        QVERIFY(!result.Saved);
        QVERIFY(result.Failure);
        QCOMPARE(result.Failure->Message, kClientGone);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 0);
    }

    void duplicateEIK_data()
    {
        QTest::addColumn<QString>("eik");
        QTest::addColumn<bool>("checkDuplicates");
        QTest::addColumn<bool>("saved");
        QTest::newRow("repeated EIK") << "121212121" << true << false;
        QTest::newRow("repeated EGN") << "7501010010" << true << false;
        // Both placeholder values are exempt from the duplicate rule.
        QTest::newRow("placeholder 000000000") << "000000000" << true << true;
        QTest::newRow("placeholder 999999999") << "999999999" << true << true;
        QTest::newRow("check off") << "121212121" << false << true;
    }

    void duplicateEIK()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, eik);
        QFETCH(bool, checkDuplicates);
        QFETCH(bool, saved);
        // The EIK format check is off so the placeholder values get as far as the duplicate rule.
        SysSettings.check_client_eik = false;
        SysSettings.check_duplicate_clients = checkDuplicates;
        TClientStore store(*DB);
        TClientObject first = ValidClient();
        first.EIK = eik;
        QVERIFY(store.Save(first).Saved);

        TClientObject second = ValidClient();
        second.Name = QStringLiteral("Бета ЕООД");
        second.EIK = eik;
        const TClientSaveResult result = store.Save(second);
        QCOMPARE(result.Saved, saved);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), saved ? 2 : 1);
        if (!saved) {
            // A duplicate leaves no field to focus, keeps the second client's id at 0 and logs
            // nothing for it.
            QCOMPARE(result.Failure->Message, QStringLiteral("Вече има добавен клиент с този ЕИК (ЕГН)!"));
            QCOMPARE(result.Failure->Focus, TClientField::None);
            QCOMPARE(second.ID, 0);
            QVERIFY(!company.env.LogLines().join(u'\n').contains(QStringLiteral("Бета ЕООД")));
        }
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("everywhere");
        QTest::addColumn<QStringList>("names");
        const QStringList all = {"Ivan Ltd", "Анна Борисова", "Борис Иванов", "Вера", "Ян", "борислав ЕООД"};
        QTest::newRow("empty lists everyone") << "" << true << all;
        QTest::newRow("empty lists everyone, name and address") << "" << false << all;
        // The match ignores letter case. Ivan Ltd alone lacks a "б" anywhere; Вера matches through
        // her address and Ян through his place.
        QTest::newRow("б finds Б anywhere")
            << "б" << true << QStringList{"Анна Борисова", "Борис Иванов", "Вера", "Ян", "борислав ЕООД"};
        QTest::newRow("capitals find small letters") << "БОРИСЛАВ" << true << QStringList{"борислав ЕООД"};
        QTest::newRow("address") << "ул. бор" << false << QStringList{"Вера"};
        QTest::newRow("phone everywhere") << "123456" << true << QStringList{"Борис Иванов"};
        // Phone and EIK are searched only in everywhere mode.
        QTest::newRow("phone not in name and address") << "123456" << false << QStringList{};
        QTest::newRow("EIK everywhere") << "98765" << true << QStringList{"Ivan Ltd"};
        QTest::newRow("EIK not in name and address") << "98765" << false << QStringList{};
        // A client whose phone was never typed is found by its place.
        QTest::newRow("place, no phone") << "бобош" << true << QStringList{"Ян"};
    }

    void search()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(QString, text);
        QFETCH(bool, everywhere);
        QFETCH(QStringList, names);
        AddClient(QStringLiteral("Борис Иванов"), QStringLiteral("София"), QString(), QStringLiteral("121212121"),
                  QStringLiteral("0888123456"));
        // This client has an empty phone string, while those added without a phone get no value at
        // all.
        AddClient(QStringLiteral("борислав ЕООД"), QStringLiteral("Варна"), QString(), QString(), QStringLiteral(""));
        AddClient(QStringLiteral("Анна Борисова"), QStringLiteral("Пловдив"));
        AddClient(QStringLiteral("Вера"), QStringLiteral("Русе"), QStringLiteral("ул. Бор 5"));
        AddClient(QStringLiteral("Ян"), QStringLiteral("Бобошево"));
        AddClient(QStringLiteral("Ivan Ltd"), QString(), QString(), QStringLiteral("987654321"));

        TClientsList list(*DB);
        list.SearchText = text;
        list.SearchEverywhere = everywhere;
        QCOMPARE(Names(list.Load(), true), names);
        // Each load writes one log line, which is the last one.
        QVERIFY(company.env.LogLines().last().endsWith(QStringLiteral(" > Зареждане на списък с клиенти")));
    }

    void sort_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");
        // Small and capital letters mixed, as a dictionary has them; the order of the bytes would
        // put every capital before every small letter.
        QTest::newRow("name") << int(TClientsList::kByName) << false
                              << QStringList{"Ана", "ангел", "Бистра", "борис", "Вера", "Цвета", "ябълка"};
        QTest::newRow("name, descending") << int(TClientsList::kByName) << true
                                          << QStringList{"ябълка", "Цвета", "Вера", "борис", "Бистра", "ангел", "Ана"};
        QTest::newRow("place") << int(TClientsList::kByPlace) << false
                               << QStringList{"Бистра", "ябълка", "Вера", "ангел", "борис", "Ана", "Цвета"};
        QTest::newRow("EIK") << int(TClientsList::kByEIK) << false
                             << QStringList{"борис", "ангел", "Вера", "ябълка", "Цвета", "Ана", "Бистра"};
        // A phone never typed comes last.
        QTest::newRow("phone, descending") << int(TClientsList::kByPhone) << true
                                           << QStringList{"Ана", "Вера", "борис", "ангел", "Бистра", "Цвета", "ябълка"};
    }

    void sort()
    {
        OPEN_COMPANY_DATABASE(company);
        QFETCH(int, field);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
        struct TRow
        {
            const char *name, *place, *eik, *phone;
        };
        // The client with a nullptr phone is inserted with no phone value.
        for (const TRow &r : {TRow{"Вера", "Бургас", "300", "08885"}, TRow{"борис", "видин", "100", "08881"},
                              TRow{"Бистра", "Айтос", "700", "029"}, TRow{"ангел", "бяла", "200", "070"},
                              TRow{"Ана", "Враца", "600", "0899"}, TRow{"Цвета", "Ямбол", "500", "010"},
                              TRow{"ябълка", "ахтопол", "400", nullptr}})
            AddClient(QString::fromUtf8(r.name), QString::fromUtf8(r.place), QString(), QString::fromLatin1(r.eik),
                      r.phone ? QVariant(QString::fromLatin1(r.phone)) : QVariant(),
                      QString::fromUtf8(r.name) + QStringLiteral(" МОЛ"));

        TClientsList list(*DB);
        list.SortField = field;
        list.Descending = descending;
        const QList<TCatalogRow> rows = list.Load();
        QCOMPARE(Names(rows, false), names);
        // The columns of the list, in order.
        const TCatalogRow &ana = rows[int(names.indexOf(QStringLiteral("Ана")))];
        // The cells are name, place, EIK, contact person and phone.
        QCOMPARE(ana.cells, (QStringList{"Ана", "Враца", "600", "Ана МОЛ", "0899"}));
    }

    void deleteSeveral()
    {
        OPEN_COMPANY_DATABASE(company);
        const qint64 a = AddClient(QStringLiteral("А"));
        const qint64 b = AddClient(QStringLiteral("Б"));
        const qint64 c = AddClient(QStringLiteral("В"));
        const qint64 d = AddClient(QStringLiteral("Г"));
        // Client Б is named on an invoice that keeps its own copy of the client name.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_date, cl_id, cl_name) "
                                              "VALUES (0, 1, '2026-01-05', %1, 'Б')")
                                   .arg(b));
        TClientsList list(*DB);
        // The ids are passed out of order. All three are deleted, including the one on the
        // invoice, and the invoice keeps its name.
        list.Delete({d, b, a});
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM clients")), QStringList{"В"});
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT cl_name AS v FROM invoices")), QStringLiteral("Б"));
        QCOMPARE(Names(list.Load(), false), QStringList{"В"});
        // The row that remains carries the id of В.
        QCOMPARE(list.Load().first().id, c);
    }
};

// The tests need an event loop but no widgets.
QTEST_GUILESS_MAIN(TestClients)
#include "tst_clients.moc"
