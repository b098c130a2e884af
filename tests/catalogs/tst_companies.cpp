/*
 * Tests the companies window (TfrmCompanies) and the edit model behind it (TCompaniesEdit) with Qt
 * Test. Each test builds a fresh environment with TTestEnvironment or the TCompanyEnvironment
 * fixture and seeds the global Companies list or the settings file. It then drives either the
 * model or the dialog's widgets, found by object name. Afterwards it checks the global list, the
 * companies section of the settings file, the .vlm files in DbDir, and what the scripted messenger
 * showed or asked. Changes stay in the model until Apply or OK. The server tests skip without a
 * MySQL test server and drop what they create.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"
#include "catalogs/Companies.h"
#include "catalogs/CompaniesEdit.h"
#include "db/CompanyProfile.h"
#include "db/DatabaseStartup.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "domain/UtilsEGN.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The texts below are compared word for word with what the window shows or asks through the
// scripted messenger, so a change of wording in the window must be repeated here.
const QString kAskName = QStringLiteral("Моля въведете име на фирма!");
// The question names the company removed: the one the tests select.
const QString kAskRemoveOne =
    QStringLiteral("Изтриване на фирма „Бета ООД“ (ЕИК 831641791) и всичката информация, свързана с нея?");
// Second question, asked only on OK while a removal is pending; a "no" here keeps every file and
// entry.
const QString kAskRemoveAll = QStringLiteral(
    "Информацията за всички изтрити фирми ще бъде унищожена. Сигурни ли сте, че искате да продължите?");
// Shown as a message, not a question, and the entry is kept.
const QString kOpenCompany = QStringLiteral("В момента работите с тази фирма и не може да бъде премахната!");

// A valid EIK and an EGN that pass the checks of the setting check_client_eik.
const QString kBetaEik = QStringLiteral("831641791");
const QString kPersonEgn = QStringLiteral("7501020018");

// Reads the settings file anew on each call, so it shows what was saved, not the state in memory;
// each pair is EIK and name, in file order.
QList<QPair<QString, QString>> CompaniesSection()
{
    return ReadSettingsFile().ReadSectionValues(kCompaniesSection);
}

// Names in the order of the global list; index 0 is the main company, which the edit model does
// not list.
QStringList CompanyNames()
{
    QStringList names;
    for (const TMyCompany &company : Companies)
        names.append(company.Name);
    return names;
}

// Appends to the global list directly, past every check of the model, so it must run before Load;
// withFile also creates the database file so that a removal can be seen deleting it.
void AddExtra(const QString &name, const QString &eik, bool withFile)
{
    Companies.append({name, eik, eik + QStringLiteral(".vlm")});
    if (withFile)
        CreateCompanyFile(DbDir + eik + QStringLiteral(".vlm"));
}

// Opens the file on its own connection, apart from the open company, so the count shows what the
// file itself holds.
qint64 ClientsIn(const QString &path)
{
    TSQLiteDB db(path);
    db.Open();
    db.Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM clients"));
    return db.Query.FieldAsInteger(QStringLiteral("n"));
}

// Only the reconnect hook is set, so a switch in these tests does nothing but reconnect to the
// chosen company.
TCompanySwitchHooks ReconnectOnly()
{
    TCompanySwitchHooks hooks;
    hooks.reconnect = [](const TMyCompany &company) { ReconnectCompany(company); };
    return hooks;
}

// The object names passed here and below must match the ones the window gives its widgets.
void SelectRow(TfrmCompanies &dialog, int row)
{
    Control<QListWidget>(&dialog, "lbCompanies")->setCurrentRow(row);
}

void Click(TfrmCompanies &dialog, const char *button)
{
    Control<QPushButton>(&dialog, button)->click();
}

// Fills both fields and presses the add arrow as a user would; the entry lives only in the
// dialog's model until OK.
void TypeCompany(TfrmCompanies &dialog, const QString &name, const QString &eik)
{
    Control<QLineEdit>(&dialog, "edtName")->setText(name);
    Control<QLineEdit>(&dialog, "edtEIK")->setText(eik);
    Click(dialog, "btnAdd");
}

// A server user that may log in and do nothing else; dropped again at the end.
struct TPowerlessUser
{
    // Login of the new user; its database name is the user name plus "_main", and it is never
    // created.
    TRemoteDetails details;
    // The test server's own account, used to create the user and to drop it again.
    TRemoteDetails admin;

    // No GRANT follows CREATE USER, so the user can log in but cannot create a database; the
    // result is what Guarded returns.
    bool Create(const TMySQLTestServer &server)
    {
        admin = TCompanyDatabase::ServerDetails(server);
        details = admin;
        // A unique name keeps repeated runs from meeting a user left by an earlier one.
        details.user = UniqueTestDatabaseName(QStringLiteral("vlm_nocreate"));
        details.password = QStringLiteral("Parola-7");
        details.database = details.user + QStringLiteral("_main");
        return Guarded([&] {
            TMySQLDB db(admin);
            db.Open();
            db.ExecuteSQL(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'")
                              .arg(details.user, server.host, details.password));
        });
    }

    // An empty user name means Create never ran, so there is nothing to drop.
    ~TPowerlessUser()
    {
        if (details.user.isEmpty())
            return;
        Guarded([&] {
            TMySQLDB db(admin);
            db.Open();
            db.ExecuteSQL(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(details.user, admin.server));
        });
    }
};

} // namespace

// The companies window: its checks, and what "Потвърждаване" does to the database files, the
// settings file and the company list, locally and on the server.
class TestCompanies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No desktop keyring here: server passwords go to the fallback file.
        qputenv("VELMORANTIS_NO_KEYRING", "1");
    }

    // The EIK becomes a file name: anything but plain digits is refused, also when the EIK check
    // of the settings is off, and nothing is added.
    void eikMustBePlainDigits_data()
    {
        // Each bad form is tried with the EIK check off and, for some rows, on, because the digit
        // rule must hold either way.
        QTest::addColumn<QString>("eik");
        QTest::addColumn<bool>("checkEik");
        QTest::newRow("parent folder") << "../831641791" << false;
        QTest::newRow("parent folder, EIK check on") << "../831641791" << true;
        QTest::newRow("absolute path") << "/tmp/831641791" << false;
        QTest::newRow("backslashes") << "..\\831641791" << false;
        QTest::newRow("blank inside") << "831 641 791" << false;
        QTest::newRow("blank inside, EIK check on") << "831 641 791" << true;
        // Digits outside 0 to 9 are refused too, not only separators and path signs.
        QTest::newRow("other digits") << QString::fromUtf16(u"٨٣١٦٤١٧٩١") << false;
        QTest::newRow("empty") << "" << false;
    }

    // With the EIK check on, its own message may come first, so the wording is checked only when
    // it is off; the focus and the empty list are checked in every row.
    void eikMustBePlainDigits()
    {
        QFETCH(QString, eik);
        QFETCH(bool, checkEik);
        TTestEnvironment env;
        // SysSettings is global; it is set after the environment is built and before the model
        // checks anything.
        SysSettings.check_client_eik = checkEik;
        TCompaniesEdit edit;
        edit.Load(Companies);
        const TCompanyAddResult result = edit.Add(QStringLiteral("Зла фирма"), eik);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Focus, TCompanyField::EIK);
        if (!checkEik)
            QVERIFY2(result.Message.contains(QStringLiteral("само цифри")), qPrintable(result.Message));
        QVERIFY(edit.Entries().isEmpty());
    }

    // Names of files read from the settings file at start-up pass the same check: one that
    // would lead out of the database folder is skipped and logged.
    void settingsEntriesOutsideTheFolderAreSkipped()
    {
        TTestEnvironment env;
        // LoadSystemSettings below rebuilds the companies from this file: the main company from
        // main_company_name, then each entry of the companies section whose key passes the
        // file-name check.
        TIniFile ini(LogDir + kSettingsFileName);
        ini.WriteString(kMainSection, QStringLiteral("main_company_name"), QStringLiteral("Основна"));
        ini.WriteString(kCompaniesSection, QStringLiteral("../../831641791"), QStringLiteral("Нагоре"));
        ini.WriteString(kCompaniesSection, QStringLiteral("/tmp/831641791"), QStringLiteral("Абсолютна"));
        ini.WriteString(kCompaniesSection, QStringLiteral("222222222"), QStringLiteral("Бета"));
        ini.WriteString(kCompaniesSection, QStringLiteral("..\\333"), QStringLiteral("Обратна"));
        // A drive prefix is refused as well, whatever the platform.
        ini.WriteString(kCompaniesSection, QStringLiteral("C:831641791"), QStringLiteral("Устройство"));
        QVERIFY(ini.Save());
        // Only "222222222" survives, becoming file 222222222.vlm after the main company.
        LoadSystemSettings();
        QCOMPARE(CompanyNames(), (QStringList{"Основна", "Бета"}));
        QCOMPARE(Companies[1].FileName, QStringLiteral("222222222.vlm"));
        const QString log = env.LogLines().join(QLatin1Char('\n'));
        // Each skipped entry is logged under its name, in the form Фирмата "name".
        for (const char *name : {"Нагоре", "Абсолютна", "Обратна", "Устройство"})
            QVERIFY2(log.contains(QStringLiteral("Фирмата \"%1\"").arg(QString::fromUtf8(name))), name);
    }

    // The add arrow's checks in their order, with the entry each one selects.
    void addChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("eik");
        QTest::addColumn<bool>("checkEik");
        QTest::addColumn<QString>("message"); // "EGN": the message of the EGN check of that EIK
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("select");
        // Fields are stored as int so that rows can hold them and compare them with QCOMPARE.
        const int name = int(TCompanyField::Name);
        const int eikField = int(TCompanyField::EIK);
        const int none = int(TCompanyField::None);
        // The rows follow the order of the checks: name, EIK validity, main company, then
        // duplicate. Select is the row the window highlights, -1 for none: 0 for the listed Бета
        // the EIK repeats, 1 for the new entry.
        QTest::newRow("empty name") << "" << kBetaEik << true << kAskName << name << -1;
        QTest::newRow("invalid EIK") << "Алфа" << "831641792" << true << "EGN" << eikField << -1;
        QTest::newRow("main company") << "Алфа" << "121212123" << false
                                      << "Това е основната ви фирма и не може да бъде добавена!" << eikField << -1;
        // Blanks around the EIK are dropped before it is compared, so " 222222222 " meets the
        // listed entry.
        QTest::newRow("EIK already listed, blanks around")
            << "Алфа" << " 222222222 " << false << "Има добавена фирма с този ЕИК (ЕГН)!" << none << 0;
        QTest::newRow("blank name") << "   " << kBetaEik << true << kAskName << name << -1;
        // An EGN passes in place of an EIK; the name is kept as typed, trailing blank included, as
        // the check on its Name shows.
        QTest::newRow("EGN") << "Иван Петров " << kPersonEgn << true << "" << none << 1;
    }

    void addChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, eik);
        QFETCH(bool, checkEik);
        QFETCH(QString, message);
        QFETCH(int, focus);
        QFETCH(int, select);
        TTestEnvironment env;
        SysSettings.check_client_eik = checkEik;
        AddExtra(QStringLiteral("Бета"), QStringLiteral("222222222"), false);
        TCompaniesEdit edit;
        edit.Load(Companies);
        // The expected text is taken from CheckEGN itself, which fills message, so the row follows
        // that function's wording.
        if (message == QLatin1String("EGN"))
            CheckEGN(eik, message);
        const TCompanyAddResult result = edit.Add(name, eik);
        // Add succeeds exactly when no message is expected.
        QCOMPARE(result.Ok, message.isEmpty());
        QCOMPARE(result.Message, message);
        QCOMPARE(int(result.Focus), focus);
        QCOMPARE(result.Select, select);
        // The model starts with Бета only, since the main company is not among its entries.
        QCOMPARE(edit.Entries().size(), result.Ok ? 2 : 1);
        if (result.Ok) {
            QCOMPARE(edit.Entries()[1].Name, name);
            QCOMPARE(edit.Entries()[1].EIK, eik);
            QCOMPARE(edit.Entries()[1].FileName, eik + QStringLiteral(".vlm"));
        }
    }

    // A company added, opened, and removed again through the window: its file comes on OK, with
    // the typed name as the seller's name of its profile, and goes on OK after both questions; a
    // "no" or "Отказ" keeps everything; the open company cannot be removed.
    void addSwitchToAndRemoveLocally()
    {
        // The fixture opens the main company on SQLite and gives a messenger whose answers and
        // questions the test sets and reads.
        OPEN_FIXTURE(TCompanyEnvironment, d, QStringLiteral("sqlite"));
        const QString path = DbDir + kBetaEik + QStringLiteral(".vlm");
        {
            TfrmCompanies dialog;
            dialog.Load();
            TypeCompany(dialog, QStringLiteral("Бета ООД"), kBetaEik);
            QCOMPARE(Control<QListWidget>(&dialog, "lbCompanies")->item(0)->text(), QStringLiteral("Бета ООД (831641791)"));
            // A successful add empties the fields; the file is only made on OK.
            QVERIFY(Control<QLineEdit>(&dialog, "edtName")->text().isEmpty());
            QVERIFY(!QFile::exists(path));
            Click(dialog, "btnOK");
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY(QFile::exists(path));
        QCOMPARE(CompaniesSection(), (QList<QPair<QString, QString>>{{kBetaEik, QStringLiteral("Бета ООД")}}));
        QCOMPARE(CompanyNames(), (QStringList{"Тест ООД", "Бета ООД"}));

        // Index 1 is Бета in the global list; the profile's name is the one typed in the window.
        QVERIFY(SwitchCompany(1, ReconnectOnly()));
        QCOMPARE(CompanyProfile.name, QStringLiteral("Бета ООД"));
        // Exec runs on the now open company, so the row lands in Бета's file.
        d.Exec(QStringLiteral("INSERT INTO clients (name) VALUES ('Клиент на Бета')"));
        QCOMPARE(ClientsIn(path), qint64(1));
        {
            TfrmCompanies dialog;
            dialog.Load();
            // Row 0 of the window is Бета, because the main company is not listed.
            SelectRow(dialog, 0);
            Click(dialog, "btnDel");
            QCOMPARE(d.messenger.messages, QStringList{kOpenCompany});
            QVERIFY(d.messenger.questions.isEmpty());
            QCOMPARE(dialog.Edit().Entries().size(), 1);
        }
        // Back to the main company, so Бета is no longer the open one and can be removed.
        QVERIFY(SwitchCompany(0, ReconnectOnly()));

        // "No" to the last question, then "Отказ": the file and the entry stay.
        for (const char *close : {"btnOK", "btnCancel"}) {
            // Answers are taken in order: yes to removing Бета, no to destroying the data. With
            // "Отказ" only the first question is asked, since the second comes only on OK.
            d.messenger.answers = {true, false};
            d.messenger.questions.clear();
            TfrmCompanies dialog;
            dialog.Load();
            SelectRow(dialog, 0);
            Click(dialog, "btnDel");
            // Removal shows in the model at once, but the file and settings wait for OK.
            QCOMPARE(dialog.Edit().Entries().size(), 0);
            Click(dialog, close);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            const bool confirmed = QByteArray(close) == "btnOK";
            const QStringList asked =
                confirmed ? QStringList{kAskRemoveOne, kAskRemoveAll} : QStringList{kAskRemoveOne};
            QCOMPARE(d.messenger.questions, asked);
            QVERIFY(QFile::exists(path));
            QCOMPARE(CompanyNames(), (QStringList{"Тест ООД", "Бета ООД"}));
            QCOMPARE(CompaniesSection().size(), 1);
        }

        // Yes to both questions: the file, the entry and its settings line go, and the main
        // company's file stays.
        d.messenger.answers = {true, true};
        d.messenger.questions.clear();
        TfrmCompanies dialog;
        dialog.Load();
        SelectRow(dialog, 0);
        Click(dialog, "btnDel");
        Click(dialog, "btnOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.messenger.questions, (QStringList{kAskRemoveOne, kAskRemoveAll}));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(CompanyNames(), QStringList{"Тест ООД"});
        QVERIFY(CompaniesSection().isEmpty());
        QVERIFY(QFile::exists(DbDir + kMainCompanyFile));
    }

    // A company whose file is already in the folder takes that file as it is.
    void existingFileIsReused()
    {
        TTestEnvironment env;
        const QString path = DbDir + kBetaEik + QStringLiteral(".vlm");
        // The file and its client exist before the add; Apply must keep the file rather than make
        // a new one, so the count stays 1.
        CreateCompanyFile(path);
        {
            TSQLiteDB db(path);
            db.Open();
            db.ExecuteSQL(QStringLiteral("INSERT INTO clients (name) VALUES ('Стар клиент')"));
        }
        TCompaniesEdit edit;
        edit.Load(Companies);
        QVERIFY(edit.Add(QStringLiteral("Бета"), kBetaEik).Ok);
        QVERIFY(edit.Apply());
        QCOMPARE(ClientsIn(path), qint64(1));
        QCOMPARE(Companies.size(), 2);
    }

    // Entries removed before the open company move it up the list: it still cannot be removed,
    // and after OK it is still the open one, at its new place.
    void openCompanyIsKnownByItsEik()
    {
        TTestEnvironment env;
        AddExtra(QStringLiteral("А"), QStringLiteral("111111111"), true);
        AddExtra(QStringLiteral("Б"), QStringLiteral("222222222"), true);
        AddExtra(QStringLiteral("В"), QStringLiteral("333333333"), true);
        // Index 3 is В: main 0, А 1, Б 2, В 3.
        CurrentCompanyIndex = 3;
        TCompaniesEdit edit;
        edit.Load(Companies);
        for (int i = 0; i < 2; ++i) {
            // Removing entry 0 twice takes А, then Б, leaving В first in the model, where the
            // open-company check must still find it.
            QVERIFY(edit.CheckRemove(0));
            edit.Remove(0);
        }
        QCOMPARE(edit.CheckRemove(0).Message, kOpenCompany);
        QVERIFY(edit.Apply());
        QCOMPARE(CompanyNames(), (QStringList{"Тест ООД", "В"}));
        // After Apply the list is the main company and В, so the open index follows to 1 and is
        // written to the settings file.
        QCOMPARE(CurrentCompanyIndex, 1);
        QCOMPARE(ReadSettingsFile().ReadInteger(kMainSection, QStringLiteral("current_company_index"), -1), 1);
        QVERIFY(!QFile::exists(DbDir + QStringLiteral("111111111.vlm")));
        QVERIFY(!QFile::exists(DbDir + QStringLiteral("222222222.vlm")));
        QVERIFY(QFile::exists(DbDir + QStringLiteral("333333333.vlm")));
    }

    // "Редакция" renames an entry: the EIK cannot change, and "Нова фирма" gives the edit up.
    void renameKeepsTheEik()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        AddExtra(QStringLiteral("Бета"), QStringLiteral("222222222"), false);
        TfrmCompanies dialog;
        dialog.Load();
        auto *name = Control<QLineEdit>(&dialog, "edtName");
        auto *eik = Control<QLineEdit>(&dialog, "edtEIK");
        auto *edit = Control<QPushButton>(&dialog, "btnEdit");
        // Without a selection neither editing nor removal is possible.
        QVERIFY(!edit->isEnabled());
        QVERIFY(!Control<QPushButton>(&dialog, "btnDel")->isEnabled());

        SelectRow(dialog, 0);
        QVERIFY(edit->isEnabled());
        // "Редакция" fills the fields from the selected entry and locks the EIK; the button turns
        // into "Нова фирма", which clears the fields and unlocks the EIK.
        Click(dialog, "btnEdit");
        QCOMPARE(name->text(), QStringLiteral("Бета"));
        QCOMPARE(eik->text(), QStringLiteral("222222222"));
        QVERIFY(eik->isReadOnly());
        QCOMPARE(edit->text(), QStringLiteral("Нова фирма"));
        Click(dialog, "btnEdit");
        QVERIFY(!eik->isReadOnly());
        QVERIFY(name->text().isEmpty());
        QCOMPARE(edit->text(), QStringLiteral("Редакция"));

        // In edit mode the add arrow replaces the entry in place, so the list keeps one entry and
        // the form returns to new-company mode.
        Click(dialog, "btnEdit");
        name->setText(QStringLiteral("Бета АД"));
        Click(dialog, "btnAdd");
        QCOMPARE(Control<QListWidget>(&dialog, "lbCompanies")->item(0)->text(), QStringLiteral("Бета АД (222222222)"));
        QCOMPARE(edit->text(), QStringLiteral("Редакция"));
        QVERIFY(!eik->isReadOnly());
        QVERIFY(eik->text().isEmpty());
        QCOMPARE(dialog.Edit().Entries().size(), 1);
        Click(dialog, "btnOK");
        // OK writes the new name under the unchanged EIK key.
        QCOMPARE(CompaniesSection(), (QList<QPair<QString, QString>>{{QStringLiteral("222222222"), QStringLiteral("Бета АД")}}));
        QCOMPARE(Companies[1].Name, QStringLiteral("Бета АД"));
    }

    // In remote mode a new company gets its own database on the server, beside the main one,
    // with every table and seed row, and the settings that lead to it.
    void serverDatabaseIsCreatedForANewCompany()
    {
        const auto server = MySQLTestServer();
        if (!server)
            QSKIP(qPrintable(kNoMySQLTestServer));
        TTestEnvironment env;
        TScriptedMessenger messenger;
        TCompanyDatabase main;
        // The main company is opened on the server, its details saved for it, and LocalDatabase
        // turned off, so Apply creates the new company's database there.
        QVERIFY2(main.Open(QStringLiteral("mysql")), qPrintable(main.error));
        SaveRemoteDetails(Companies[0], main.remote);
        LocalDatabase = false;

        TCompaniesEdit edit;
        edit.Load(Companies);
        QVERIFY(edit.Add(QStringLiteral("Сървърна"), kBetaEik).Ok);
        const TOutcome applied = edit.Apply();
        QVERIFY2(applied, qPrintable(applied.Message));

        const auto details = RemoteDetailsFor(Companies.value(1));
        QVERIFY(details.has_value());
        // The new database is named after the main one, an underscore, and the EIK.
        QCOMPARE(details->database, main.remote.database + QStringLiteral("_") + kBetaEik);
        TMySQLDB created(*details);
        // Values are read first and checked only after the drop below, because a failing check
        // returns at once and would leave the database on the server.
        const bool connected = created.Connect();
        TQuery q(created);
        if (connected)
            q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM banks"));
        const qint64 banks = connected ? q.FieldAsInteger(QStringLiteral("n")) : -1;
        q.Close();
        if (connected)
            q.Open(QStringLiteral("SELECT name FROM options"));
        const QString profileName = connected && !q.Eof() ? q.FieldAsString(QStringLiteral("name")) : QString();
        q.Close();
        created.Close();
        TRemoteDetails admin = main.remote;
        // The database name is cleared so the drop connects without needing the database it
        // removes.
        admin.database.clear();
        Guarded([&] {
            TMySQLDB db(admin);
            db.Open();
            db.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + details->database);
        });
        QVERIFY(connected);
        QCOMPARE(banks, qint64(31));
        QCOMPARE(profileName, QStringLiteral("Сървърна"));
        QCOMPARE(CompaniesSection(), (QList<QPair<QString, QString>>{{kBetaEik, QStringLiteral("Сървърна")}}));
        QVERIFY(messenger.errorReports.isEmpty());
    }

    // A user without the right to create databases is told so, and the window keeps its list
    // and changes nothing.
    void missingCreateRightIsToldClearly()
    {
        const auto server = MySQLTestServer();
        if (!server)
            QSKIP(qPrintable(kNoMySQLTestServer));
        TTestEnvironment env;
        TScriptedMessenger messenger;
        TPowerlessUser user;
        QVERIFY(user.Create(*server));
        // The main company's server details point at the powerless user, so creating the new
        // database is refused.
        SaveRemoteDetails(Companies[0], user.details);
        LocalDatabase = false;

        TfrmCompanies dialog;
        dialog.Load();
        TypeCompany(dialog, QStringLiteral("Сървърна"), kBetaEik);
        Click(dialog, "btnOK");
        // OK fails: the dialog stays Rejected and shows one message naming both the company and
        // the missing right, with no error report.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages[0].contains(QStringLiteral("Фирмата \"Сървърна\" не е добавена"))
                     && messenger.messages[0].contains(QStringLiteral("няма право да създава бази данни")),
                 qPrintable(messenger.messages[0]));
        QVERIFY(messenger.errorReports.isEmpty());
        QCOMPARE(dialog.Edit().Entries().size(), 1);
        QCOMPARE(Companies.size(), 1);
        QVERIFY(CompaniesSection().isEmpty());
        TRemoteDetails wanted = user.admin;
        // No database may remain under the name the new company would have had; the user itself is
        // dropped when user goes out of scope.
        wanted.database = user.details.database + QStringLiteral("_") + kBetaEik;
        QVERIFY(!RemoteDatabaseExists(wanted));
    }
};

// Creates the application and runs the private slots in order, initTestCase first, each _data slot
// supplying the rows for the test of the same name.
QTEST_MAIN(TestCompanies)
#include "tst_companies.moc"
