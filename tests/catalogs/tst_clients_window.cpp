/*
 * Drives the client editor dialog (TfrmClient) and the clients list page (TfrmClients) through Qt
 * Test, against a fresh company database that init opens for every test and cleanup drops. Helpers
 * insert client rows straight into the clients table, write the company data text file in CP1251,
 * and find menu actions by caption, searching submenus too. Each test works through key clicks,
 * clipboard pastes, mouse clicks or setText, then checks field texts, validity marks, messenger
 * output and the stored rows. A stub command host stands in for the main window, so registered
 * commands can show the page and record document requests. Where the page opens the editor
 * modally, a zero-delay timer fills in and accepts the active modal dialog.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/AppPaths.h"
#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Cp1251.h"
#include "app/SystemSettings.h"
#include "catalogs/CatalogMemo.h"
#include "catalogs/CatalogsRegistration.h"
#include "catalogs/Client.h"
#include "catalogs/ClientStore.h"
#include "catalogs/Clients.h"
#include "db/DB.h"
#include "documents/ClientsPopup.h"
#include "domain/ClientObject.h"
#include "domain/DocumentTypes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Texts of the validity labels next to the EIK and IBAN fields; the tests compare the label text
// with these two marks.
const QString kValid = QStringLiteral("✔");
const QString kInvalid = QStringLiteral("✘");

// Inserts a client with a fixed address, VAT number BG999, face "Мария", receiver "Петър" and
// phone 0888, and returns its id. Later checks rely on these values, such as the row cells "Мария"
// and "0888" and the stored receiver "Петър". A group of 0 is read back by the editor as no group.
qint64 AddClient(const QString &name, const QString &eik, const QString &place = QStringLiteral("Варна"),
                 int group = 0)
{
    // The shared auxiliary query runs the insert, and LastInsertId is read from it at once, before
    // any other statement can use it.
    TQuery &q = DB->AuxQuery;
    q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, dds, eik, face, receiver, phone, group_id) "
                            "VALUES (:name, :place, 'ул. Шипка 1', 'BG999', :eik, 'Мария', 'Петър', '0888', :group)"));
    q.SetParam(QStringLiteral("name"), name);
    q.SetParam(QStringLiteral("place"), place);
    q.SetParam(QStringLiteral("eik"), eik);
    q.SetParam(QStringLiteral("group"), group);
    q.Execute();
    return q.LastInsertId();
}

// Depth-first search by exact caption that also walks submenus, so a document action inside the
// "Издаване на" submenu can be found from the top menu. Callers call trigger on the result
// directly, so the caption must exist.
QAction *FindAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *found = FindAction(action->menu(), text))
                return found;
        }
    }
    return nullptr;
}

// The main window as the registration sees it: one page at a time, and the documents asked for.
class THost : public TCommandHost
{
public:
    // Takes ownership of the page and deletes any page held before it. The hooks are ignored and
    // success is always reported.
    bool ShowPage(QWidget *page, const TPageHooks &) override
    {
        shown.reset(page);
        return true;
    }
    void ClosePage(QWidget *) override {}
    // Only the page most recently passed to ShowPage counts as shown.
    bool IsShown(const QWidget *page) const override { return page == shown.get(); }
    // Records each request as "type:client:id" with the type as an integer. The registration test
    // expects "2:<client>:0" after triggering "Стокова разписка".
    bool EditDocument(TDocType type, bool, qint64 clientId, qint64 id) override
    {
        documents << QStringLiteral("%1:%2:%3").arg(int(type)).arg(clientId).arg(id);
        return true;
    }
    // The remaining overrides do nothing: no note or editor opens, and enabling, menu and settings
    // requests are dropped.
    bool EditNoteTo(qint64, TDocKind) override { return false; }
    bool LeaveEditors() override { return true; }
    bool ShowEditor(QWidget *, const TEditorHooks &) override { return false; }
    void EditorClosed(QWidget *) override {}
    void SetPrintActionEnabled(TPrintCommand, bool) override {}
    void SetCommandEnabled(const QString &, bool) override {}
    void RefreshMenus() override {}
    void ApplySettings() override {}
    void ProgramExit() override {}

    // Holds the shown page so the registration test can cast it back to TfrmClients and inspect
    // its rows.
    std::unique_ptr<QWidget> shown;
    QStringList documents;
};

} // namespace

// The client editor's and the clients page's wiring: what typing does, the company data fill,
// the save from the window, and the page's rows, keys and menus.
class TestClientsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCompanyEnvironment> company;
    // The editor under test, replaced by every ShowEditor call. cleanup resets it before the
    // company, so the dialog is destroyed while its database environment still exists.
    std::unique_ptr<TfrmClient> editor;
    // URLs passed to the OpenUrl hook installed in init, so mailPicture can check the mailto link
    // without opening anything.
    QList<QUrl> urls;

    // Looks up a named child of the current editor and defaults to QLineEdit, so ShowEditor must
    // have run first.
    template <typename T = QLineEdit>
    T *Field(const char *name) const
    {
        return Control<T>(editor.get(), name);
    }

    // Opens the client id (0 gives the "ДОБАВЯНЕ" title of a new client) and waits until the
    // window is active, so key clicks and focus checks reach it. A failed QVERIFY here returns
    // only from this helper, and Open's result is not checked.
    void ShowEditor(qint64 id)
    {
        editor = std::make_unique<TfrmClient>();
        editor->Open(id);
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    // Overwrites nap_companies.txt with two CRLF lines in CP1251, fields split by "^" as EIK,
    // name, place, address and optional VAT number. A fixed other company always comes first, so a
    // lookup must pass over a non-matching record.
    static void WriteNapFile(const QString &line)
    {
        QFile file(DataDir + QStringLiteral("nap_companies.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ToCp1251(QStringLiteral("100000001^Друга ЕООД^Русе^ул. 1^BG100000001\r\n") + line
                            + QStringLiteral("\r\n")));
    }

    // The first cell of each model row, in model order, so comparisons check both sorting and
    // filtering.
    static QStringList Names(const TfrmClients &page)
    {
        QStringList names;
        for (const TCatalogRow &row : page.Model()->Rows())
            names << row.cells.value(0);
        return names;
    }

private slots:
    // Each test gets a new sqlite company, and the open error is printed if it fails. OpenUrl is
    // replaced by a recorder that reports success.
    void init()
    {
        company = std::make_unique<TCompanyEnvironment>();
        QVERIFY2(company->Open(QStringLiteral("sqlite")), qPrintable(company->error));
        urls.clear();
        TfrmClient::OpenUrl = [this](const QUrl &url) {
            urls.append(url);
            return true;
        };
    }

    // The editor is destroyed before the company that backs it.
    void cleanup()
    {
        editor.reset();
        company.reset();
    }

    // Traced cases: "131-000 009" drops the dash and blank to give "131000009" with the caret at
    // 9. "bg 12-34" keeps letters but capitalises them. " -3 4- " pasted at caret 2 of "1212"
    // inserts "34" to give "123412" with the caret at 4. 19 digits are cut to the first 14.
    void eikPasted_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QString>("mark");
        QTest::newRow("dashes and blanks") << "" << 0 << "131-000 009" << "131000009" << 9 << kValid;
        QTest::newRow("an EGN with a tab") << "" << 0 << "750101\t0010" << "7501010010" << 10 << kValid;
        QTest::newRow("letters in capitals") << "" << 0 << "bg 12-34" << "BG1234" << 6 << kInvalid;
        QTest::newRow("into the middle") << "1212" << 2 << " -3 4- " << "123412" << 4 << kInvalid;
        QTest::newRow("cut to 14") << "" << 0 << "1234567890 12345 6789" << "12345678901234" << 14 << kInvalid;
    }

    // The label starts invalid for an empty field. Ctrl+V goes through the field's own paste
    // handling, which setText would bypass.
    void eikPasted()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        ShowEditor(0);
        QLineEdit *eik = Field("edtEIK");
        QCOMPARE(Field<QLabel>("lblEIKValid")->text(), kInvalid);
        eik->setText(before);
        eik->setFocus();
        eik->setCursorPosition(caret);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(eik, Qt::Key_V, Qt::ControlModifier);
        QTEST(eik->text(), "text");
        QTEST(eik->cursorPosition(), "caretAfter");
        QTEST(Field<QLabel>("lblEIKValid")->text(), "mark");
    }

    // Typed letters, dashes and blanks are dropped, whereas a paste keeps letters in capitals.
    // Left then Delete removes the 9 at the end, and Ctrl+X puts the selected "12" on the
    // clipboard.
    void eikKeys()
    {
        ShowEditor(0);
        QLineEdit *eik = Field("edtEIK");
        eik->setFocus();
        QTest::keyClicks(eik, QStringLiteral("1a-2 B3"));
        QCOMPARE(eik->text(), QStringLiteral("123"));
        QTest::keyClick(eik, Qt::Key_Backspace);
        QCOMPARE(eik->text(), QStringLiteral("12"));
        // Select-all does not reach the field: the next digit is added, not typed over.
        QTest::keyClick(eik, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(eik, Qt::Key_9);
        QCOMPARE(eik->text(), QStringLiteral("129"));
        QTest::keyClick(eik, Qt::Key_Left);
        QTest::keyClick(eik, Qt::Key_Delete);
        QCOMPARE(eik->text(), QStringLiteral("12"));
        eik->selectAll();
        QTest::keyClick(eik, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(eik->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    }

    // Ticking cbFillDDS writes "BG" plus the EIK. While it stays ticked, the VAT number follows
    // EIK changes, and unticking clears it.
    void vatNumber()
    {
        ShowEditor(0);
        QLineEdit *eik = Field("edtEIK");
        QLineEdit *dds = Field("edtDDS");
        auto *fill = Field<QCheckBox>("cbFillDDS");
        eik->setText(QStringLiteral("121212121"));
        QVERIFY(dds->text().isEmpty());
        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(dds->text(), QStringLiteral("BG121212121"));
        eik->setText(QStringLiteral("131000009"));
        QCOMPARE(dds->text(), QStringLiteral("BG131000009"));
        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(dds->text(), QString());

        // A pasted VAT number is capitalised and stripped of blanks and dashes. Here "BG" plus 15
        // digits is cut to 16 characters, so the final 5 is dropped.
        dds->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("bg 123-456 789 012 345"));
        QTest::keyClick(dds, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dds->text(), QStringLiteral("BG12345678901234"));
    }

    // The country follows the VAT number's prefix until the user types one; a code that names
    // no country is refused on OK with the focus on it; the client keeps what was typed.
    void country()
    {
        ShowEditor(0);
        QLineEdit *dds = Field("edtDDS");
        QLineEdit *country = Field("edtCountry");
        auto *name = Field<QLabel>("lblCountryName");
        QCOMPARE(country->text(), QString());
        QCOMPARE(name->text(), QStringLiteral("България"));
        dds->setText(QStringLiteral("ATU12345678"));
        QCOMPARE(country->text(), QStringLiteral("AT"));
        QCOMPARE(name->text(), QStringLiteral("Австрия"));
        // The "EL" prefix gives the country code GR.
        dds->setText(QStringLiteral("EL094259216"));
        QCOMPARE(country->text(), QStringLiteral("GR"));
        // A country set from the prefix is cleared together with the VAT number.
        dds->clear();
        QCOMPARE(country->text(), QString());

        country->setFocus();
        // Typed lowercase letters appear as capitals.
        QTest::keyClicks(country, QStringLiteral("xx"));
        QCOMPARE(country->text(), QStringLiteral("XX"));
        dds->setText(QStringLiteral("DE123456789"));
        QCOMPARE(country->text(), QStringLiteral("XX")); // typed by the user: kept
        Field("edtName")->setText(QStringLiteral("Gamma GmbH"));
        Field("edtPlace")->setText(QStringLiteral("Berlin"));
        Field<TCatalogMemo>("memAddress")->setPlainText(QStringLiteral("Unter den Linden 1"));
        // The other required fields are filled so that the country is the only check that fails on
        // OK.
        Field("edtEIK")->setText(QStringLiteral("000000000"));
        Field("edtFace")->setText(QStringLiteral("Hans"));
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        QCOMPARE(company->messenger.messages.size(), 1);
        QVERIFY2(company->messenger.messages[0].startsWith(QStringLiteral("Държавата „XX“ не е двубуквен код по ISO 3166.")),
                 qPrintable(company->messenger.messages[0]));
        QCOMPARE(QApplication::focusWidget(), country);
        // The refused OK writes no row.
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 0);

        // Lowercase "ch" is stored as "CH" and accepted.
        country->setText(QStringLiteral("ch"));
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT country AS v FROM clients")), QStringList{"CH"});
        // Reopening the saved client reads the country back from the database and shows its name.
        ShowEditor(editor->Client().ID);
        QCOMPARE(Field("edtCountry")->text(), QStringLiteral("CH"));
        QCOMPARE(Field<QLabel>("lblCountryName")->text(), QStringLiteral("Швейцария"));
    }

    // A new client's receiver copies the face as it is typed. A stored client keeps the "Петър"
    // written by AddClient.
    void receiverFollowsFace_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("new client") << true << "Ivan Ivanov";
        QTest::newRow("stored client") << false << "Петър";
    }

    // selectAll followed by typing replaces the whole face text key by key.
    void receiverFollowsFace()
    {
        QFETCH(bool, adding);
        ShowEditor(adding ? 0 : AddClient(QStringLiteral("Алфа"), QStringLiteral("121212121")));
        Field("edtFace")->setFocus();
        Field("edtFace")->selectAll();
        QTest::keyClicks(Field("edtFace"), QStringLiteral("Ivan Ivanov"));
        QTEST(Field("edtReceiver")->text(), "receiver");
    }

    // Four cases for the typed EIK 131000009. A match fills name, VAT number and ticks the box,
    // keeping quotes in the name. A line without a VAT field fills the name only. Setting 0 fills
    // nothing. A file holding only 131000010 gives no match.
    void companyDataFill_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dds");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("found") << "131000009^\"Слънце\" ЕООД^Пловдив^ул. Марица 2^BG131000009" << 1
                               << "\"Слънце\" ЕООД" << "BG131000009" << true;
        QTest::newRow("no VAT number in the file") << "131000009^Слънце ЕООД^Пловдив^ул. Марица 2" << 1
                                                   << "Слънце ЕООД" << "" << false;
        QTest::newRow("setting off") << "131000009^Слънце ЕООД^Пловдив^ул. Марица 2^BG131000009" << 0 << ""
                                     << "" << false;
        QTest::newRow("not in the file") << "131000010^Слънце ЕООД^Пловдив^ул. Марица 2^BG131000010" << 1 << ""
                                         << "" << false;
    }

    // The global setting is set before the editor opens. Typing the full EIK triggers the file
    // lookup.
    void companyDataFill()
    {
        QFETCH(QString, line);
        QFETCH(int, setting);
        QFETCH(QString, name);
        QFETCH(bool, ticked);
        WriteNapFile(line);
        SysSettings.auto_fill_client_info_from_nap = setting;
        ShowEditor(0);
        Field("edtEIK")->setFocus();
        QTest::keyClicks(Field("edtEIK"), QStringLiteral("131000009"));
        QCOMPARE(Field("edtName")->text(), name);
        QTEST(Field("edtDDS")->text(), "dds");
        QCOMPARE(Field<QCheckBox>("cbFillDDS")->isChecked(), ticked);
        // Place, address and moving the focus to edtFace are checked only in the cases where a
        // name was filled.
        if (!name.isEmpty()) {
            QCOMPARE(Field("edtPlace")->text(), QStringLiteral("Пловдив"));
            QCOMPARE(Field<TCatalogMemo>("memAddress")->Text(), QStringLiteral("ул. Марица 2"));
            QCOMPARE(QApplication::focusWidget(), Field("edtFace"));
        }
    }

    // The company data file knows the EIK, but the client is opened, not typed.
    void storedClientIsNotFilled()
    {
        // The file holds the stored client's EIK, but opening a stored client must not overwrite
        // its fields.
        WriteNapFile(QStringLiteral("131000009^\"Слънце\" ЕООД^Пловдив^ул. Марица 2^BG131000009"));
        const qint64 id = AddClient(QStringLiteral("Стар клиент"), QStringLiteral("131000009"));
        ShowEditor(id);
        QCOMPARE(Field("edtName")->text(), QStringLiteral("Стар клиент"));
        QCOMPARE(Field("edtPlace")->text(), QStringLiteral("Варна"));
        QCOMPARE(Field("edtDDS")->text(), QStringLiteral("BG999"));
        QVERIFY(!Field<QCheckBox>("cbFillDDS")->isChecked());
        // The stored EIK 131000009 shows the valid mark without any typing.
        QCOMPARE(Field<QLabel>("lblEIKValid")->text(), kValid);
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        // Accepting saves the stored name unchanged.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT name AS v FROM clients")), QStringLiteral("Стар клиент"));
    }

    // A new client's empty IBAN shows the invalid mark.
    void ibanMark()
    {
        ShowEditor(0);
        QCOMPARE(Field<QLabel>("lblIBANValid")->text(), kInvalid);
        // An IBAN with blanks is accepted and kept with its blanks.
        Field("edtIBAN")->setText(QStringLiteral("BG80 BNBG 9661 1020 3456 78"));
        QCOMPARE(Field<QLabel>("lblIBANValid")->text(), kValid);
        QCOMPARE(Field("edtIBAN")->text(), QStringLiteral("BG80 BNBG 9661 1020 3456 78"));
        // Changing the final digit from 8 to 9 breaks the IBAN check digits, so the mark turns
        // invalid.
        Field("edtIBAN")->setText(QStringLiteral("BG80BNBG96611020345679"));
        QCOMPARE(Field<QLabel>("lblIBANValid")->text(), kInvalid);
    }

    // With one group inserted, the combo lists "не е избрана" followed by that group. A new client
    // hides the print button.
    void addFromTheWindow()
    {
        const qint64 group = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Едро')"));
        ShowEditor(0);
        QCOMPARE(editor->windowTitle(), QStringLiteral("ДОБАВЯНЕ НА КЛИЕНТ"));
        QVERIFY(!Field<QPushButton>("btnPrint")->isVisible());
        auto *groups = Field<QComboBox>("cbGroups");
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->itemText(0), QStringLiteral("не е избрана"));
        QCOMPARE(groups->currentIndex(), 0);

        Field("edtName")->setText(QStringLiteral("Алфа ООД"));
        Field("edtEIK")->setText(QStringLiteral("121212121"));
        Field("edtFace")->setText(QStringLiteral("Иван"));
        Field("edtMail")->setText(QStringLiteral(" office@alfa.bg "));
        Field<TCatalogMemo>("memNotes")->setPlainText(QStringLiteral("ред 1\nред 2"));
        groups->setCurrentIndex(1);
        // A check fails: its message, the focus on its field, the editor stays and nothing is written.
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        QCOMPARE(company->messenger.messages, QStringList{"Моля въведете населено място!"});
        QCOMPARE(QApplication::focusWidget(), Field("edtPlace"));
        QVERIFY(editor->isVisible());
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 0);

        Field("edtPlace")->setText(QStringLiteral("София"));
        Field<TCatalogMemo>("memAddress")->setPlainText(QStringLiteral("ул. Шипка 1"));
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        // The receiver was never set, so it takes the face "Иван".
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        const TClientObject &saved = editor->Client();
        QVERIFY(saved.ID > 0);
        QCOMPARE(saved.Name, QStringLiteral("Алфа ООД"));
        QCOMPARE(saved.Receiver, QStringLiteral("Иван"));
        TClientObject stored;
        QVERIFY(ReadClient(*DB, saved.ID, stored));
        // The mail is stored without its leading and trailing blanks, and multi-line notes keep
        // their newline.
        QCOMPARE(stored.Mail, QStringLiteral("office@alfa.bg"));
        QCOMPARE(stored.Notes, QStringLiteral("ред 1\nред 2"));
        QCOMPARE(stored.GroupID, group);
    }

    // The group id for the -1 case is five past the inserted group, so no row has it.
    void editFromTheWindow_data()
    {
        QTest::addColumn<int>("group"); // 0: none; -1: a group that no longer exists
        QTest::newRow("in a group") << 1;
        QTest::newRow("no group") << 0;
        QTest::newRow("a deleted group") << -1;
    }

    void editFromTheWindow()
    {
        QFETCH(int, group);
        const qint64 groupId = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('Едро')"));
        const qint64 id = AddClient(QStringLiteral("Бета"), QStringLiteral("121212121"), QStringLiteral("Русе"),
                                    group > 0 ? int(groupId) : group < 0 ? int(groupId) + 5 : 0);
        ShowEditor(id);
        QCOMPARE(editor->windowTitle(), QStringLiteral("РЕДАКЦИЯ НА КЛИЕНТ"));
        QVERIFY(Field<QPushButton>("btnPrint")->isVisible());
        // A group id that matches no row shows the same "не е избрана" index 0 as no group.
        QCOMPARE(Field<QComboBox>("cbGroups")->currentIndex(), group > 0 ? 1 : 0);
        Field("edtName")->setText(QStringLiteral("Бета АД"));
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(editor->Client().ID, id);
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM clients")), QStringList{"Бета АД"});
        // Saving writes group_id 0 for both no group and a missing group, dropping the dangling
        // id.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT group_id AS v FROM clients")).toDouble(),
                 group > 0 ? double(groupId) : 0.0);
    }

    // A client deleted while its editor was open is not saved: the editor says so and keeps
    // what was typed. One deleted before the editor opens is not opened.
    void aDeletedClientIsNamedGone()
    {
        const qint64 id = AddClient(QStringLiteral("Бета"), QStringLiteral("121212121"), QStringLiteral("Русе"));
        ShowEditor(id);
        // The row is deleted behind the open editor.
        TCompanyDatabase::Exec(QStringLiteral("DELETE FROM clients WHERE id = %1").arg(id));
        Field("edtName")->setText(QStringLiteral("Бета АД"));
        QTest::mouseClick(Field<QPushButton>("btnOK"), Qt::LeftButton);
        // The save is refused with kClientGone, the editor stays open and the typed name is kept.
        QCOMPARE(company->messenger.messages, QStringList{kClientGone});
        QVERIFY(editor->isVisible());
        QCOMPARE(Field("edtName")->text(), QStringLiteral("Бета АД"));
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 0);

        TfrmClient other;
        // Opening a deleted id fails and repeats the same message.
        QVERIFY(!other.Open(id));
        QCOMPARE(company->messenger.messages, (QStringList{kClientGone, kClientGone}));
    }

    // Clicking imgMail passes a mailto: URL built from the mail field to the OpenUrl hook.
    void mailPicture()
    {
        ShowEditor(0);
        Field("edtMail")->setText(QStringLiteral("office@alfa.bg"));
        QTest::mouseClick(Field<QToolButton>("imgMail"), Qt::LeftButton);
        QCOMPARE(urls, QList<QUrl>{QUrl(QStringLiteral("mailto:office@alfa.bg"))});
    }

    // Default order is by name with case ignored: "борис" sorts between "Ана" and "Вера".
    void pageRowsAndSearch()
    {
        AddClient(QStringLiteral("Вера"), QStringLiteral("121212121"), QStringLiteral("Бургас"));
        AddClient(QStringLiteral("борис"), QStringLiteral("131000009"), QStringLiteral("Айтос"));
        AddClient(QStringLiteral("Ана"), QStringLiteral("000000000"), QStringLiteral("Видин"));
        TfrmClients page;
        page.Reload();
        auto *list = Control<QTableView>(&page, "lvClients");
        QStringList headers;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            headers << list->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Име", "Населено място", "ЕИК", "М.О.Л.", "Телефон"}));
        QCOMPARE(Names(page), (QStringList{"Ана", "борис", "Вера"}));
        QCOMPARE(page.Model()->Row(0).cells, (QStringList{"Ана", "Видин", "000000000", "Мария", "0888"}));

        // The М.О.Л. has no sort field: its header keeps the field and flips the order.
        list->horizontalHeader()->sectionClicked(3);
        // Clicking the М.О.Л. header keeps sorting by name and reverses the order.
        QCOMPARE(Names(page), (QStringList{"Вера", "борис", "Ана"}));
        // Clicking the place header sorts by place ascending: Айтос, Бургас, Видин.
        list->horizontalHeader()->sectionClicked(1);
        QCOMPARE(Names(page), (QStringList{"борис", "Вера", "Ана"}));
        QVERIFY(company->messenger.errorReports.isEmpty());

        // The default search matches the EIK. Only "131000009" matches "13100".
        Control<QLineEdit>(&page, "edtSearch")->setText(QStringLiteral("13100"));
        Control<QPushButton>(&page, "btnSearch")->click();
        QCOMPARE(Names(page), QStringList{"борис"});
        // Switching to name search finds no name containing "13100", while lowercase "вер" finds
        // "Вера".
        Control<QRadioButton>(&page, "rbName")->setChecked(true);
        Control<QPushButton>(&page, "btnSearch")->click();
        QCOMPARE(Names(page), QStringList{});
        Control<QLineEdit>(&page, "edtSearch")->setText(QStringLiteral("вер"));
        Control<QPushButton>(&page, "btnSearch")->click();
        QCOMPARE(Names(page), QStringList{"Вера"});
    }

    // Sorted by name, Борис is row 1. With no row selected, the context menu has no issue submenu.
    void pageCopiesAndIssues()
    {
        AddClient(QStringLiteral("Ана"), QStringLiteral("121212121"), QStringLiteral("Видин"));
        const qint64 boris = AddClient(QStringLiteral("Борис"), QStringLiteral("131000009"), QStringLiteral("Айтос"));
        TfrmClients page;
        page.Reload();
        QList<QPair<TDocType, qint64>> issued;
        connect(&page, &TfrmClients::createDocument, &page,
                [&issued](TDocType type, qint64 id) { issued.append({type, id}); });

        std::unique_ptr<QMenu> menu(page.BuildContextMenu());
        QVERIFY(!menu->findChild<QMenu *>(QStringLiteral("miIssue")));
        page.SelectRow(1);
        menu.reset(page.BuildContextMenu());
        auto *issue = menu->findChild<QMenu *>(QStringLiteral("miIssue"));
        QVERIFY(issue);
        QCOMPARE(issue->title(), QStringLiteral("Издаване на"));
        QStringList captions;
        for (QAction *action : issue->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"Фактура", "Проформа фактура", "Стокова разписка", "Протокол"}));
        // Each triggered document action emits createDocument with its type and the selected
        // client's id.
        FindAction(menu.get(), QStringLiteral("Проформа фактура"))->trigger();
        FindAction(menu.get(), QStringLiteral("Протокол"))->trigger();
        QCOMPARE(issued, (QList<QPair<TDocType, qint64>>{{TDocType::Proforma, boris}, {TDocType::Protocol, boris}}));

        auto *list = Control<QTableView>(&page, "lvClients");
        list->setFocus();
        // Ctrl+C on the list copies the selected row as "header: value" pairs joined by CRLF.
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Име: Борис\r\nНаселено място: Айтос\r\nЕИК: 131000009\r\nМ.О.Л.: Мария\r\nТелефон: 0888"));
    }

    // Five clients sorted by name. Selecting rows 0, 2 and 3 picks А, В and Г.
    void pageDeletesSeveral()
    {
        for (const char *name : {"А", "Б", "В", "Г", "Д"})
            AddClient(QString::fromUtf8(name), QStringLiteral("121212121"));
        TfrmClients page;
        page.Reload();
        auto *list = Control<QTableView>(&page, "lvClients");
        for (int row : {0, 2, 3})
            list->selectionModel()->select(page.Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The confirmation is pre-answered yes, and the question names the count and each name.
        company->messenger.answers = {true};
        page.DeleteSelected();
        QCOMPARE(company->messenger.questions,
                 QStringList{"Изтриване на 3 записа: „А“, „В“, „Г“?"});
        // The deleted rows leave both the model and the database.
        QCOMPARE(Names(page), (QStringList{"Б", "Д"}));
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM clients ORDER BY id")),
                 (QStringList{"Б", "Д"}));
    }

    // The edited row takes the editor's values where it stands: the list is not loaded again.
    void pageEditsInPlace()
    {
        AddClient(QStringLiteral("Ана"), QStringLiteral("121212121"));
        AddClient(QStringLiteral("Борис"), QStringLiteral("131000009"));
        TfrmClients page;
        page.Reload();
        page.SelectRow(0);
        // The spy counts dataChanged emissions.
        QSignalSpy changed(&page, &TCatalogPage::dataChanged);
        // EditSelected returns only after its modal editor closes. The zero timer fires inside
        // that loop, finds the dialog as the active modal widget, edits it and clicks OK.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TfrmClient *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Control<QLineEdit>(dialog, "edtName")->setText(QStringLiteral("Яна"));
            Control<QLineEdit>(dialog, "edtPhone")->setText(QStringLiteral("02 123"));
            Control<QPushButton>(dialog, "btnOK")->click();
        });
        page.EditSelected();
        // "Яна" stays in row 0 though it sorts after "Борис", which shows the list was not loaded
        // again.
        QCOMPARE(page.Model()->Row(0).cells, (QStringList{"Яна", "Варна", "121212121", "Мария", "02 123"}));
        QCOMPARE(Names(page), (QStringList{"Яна", "Борис"}));
        QCOMPARE(changed.count(), 1);
    }

    // Placeholder commands named miClientsList and miClient are put in the registry first, and
    // RegisterClientsCommands works on them.
    void registration()
    {
        TCommandRegistry registry;
        for (const char *name : {"miClientsList", "miClient"}) {
            TCommand placed;
            placed.name = QLatin1String(name);
            registry.Add(placed);
        }
        // Clearing ClientEditor first proves that registration sets it.
        TfrmClientsPopup::ClientEditor = nullptr;
        RegisterClientsCommands(registry);
        QVERIFY(TfrmClientsPopup::ClientEditor);
        const qint64 id = AddClient(QStringLiteral("Ана"), QStringLiteral("121212121"));

        THost host;
        // The first command, which the test expects to show the page, hands a loaded frmClients
        // page to the host.
        registry.Commands().first().run(host);
        auto *page = qobject_cast<TfrmClients *>(host.shown.get());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("frmClients"));
        QCOMPARE(Names(*page), QStringList{"Ана"});
        page->SelectRow(0);
        std::unique_ptr<QMenu> menu(page->BuildContextMenu());
        FindAction(menu.get(), QStringLiteral("Стокова разписка"))->trigger();
        // The document request goes through the host with the selected client's id and 0 as the
        // last value.
        QCOMPARE(host.documents, QStringList{QStringLiteral("2:%1:0").arg(id)});

        // A client added from the menu shows in the page at once.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TfrmClient *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (const auto &[name, text] : QList<QPair<const char *, QString>>{
                     {"edtName", "Борис"}, {"edtPlace", "Русе"}, {"edtEIK", "131000009"}, {"edtReceiver", "Борис"}})
                Control<QLineEdit>(dialog, name)->setText(text);
            Control<TCatalogMemo>(dialog, "memAddress")->setPlainText(QStringLiteral("ул. 1"));
            Control<QPushButton>(dialog, "btnOK")->click();
        });
        registry.Commands().last().run(host);
        // The new client appears in the held page without a Reload call.
        QCOMPARE(Names(*page), (QStringList{"Ана", "Борис"}));
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestClientsWindow)
#include "tst_clients_window.moc"
