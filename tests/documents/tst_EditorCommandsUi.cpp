/*
 * Qt Test suite that drives the document editor through its widgets, menus and buttons, then
 * checks the widget text, the model, the database rows and the calls recorded in place of printing
 * and URL opening. init builds a fresh test environment and installs an sqlite company database.
 * It resets the global settings and company profile, points the static PrintOutput and OpenUrl
 * hooks at lambdas that append to prints and urls, and opens a new invoice in an active window.
 * Each slot sets text or emits signals by hand, finds menu actions by their caption with
 * FindAction, and counts rows with Count; cleanup destroys the editor, database and environment in
 * that order.
 */
#include "CompanyDatabase.h"
#include "Controls.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Cp1251.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ArticleRow.h"
#include "documents/ClientsPopup.h"
#include "documents/Document.h"
#include "documents/DocumentMenus.h"
#include "domain/Formats.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {

// One call of TfrmDocument::PrintOutput, with the fields in the hook's parameter order so init's
// lambda can append it with a braced list.
struct TPrintCall
{
    TDocType type = TDocType::Invoice;
    qint64 id = 0;
    bool original = false;
    bool withPrices = false;
    TPrintLanguage language = TPrintLanguage::Bulgarian;
    bool pdf = false;
};

// Depth-first search by exact caption, descending into submenus, returning the first match in menu
// order or nullptr; tests that check an entry's absence rely on the nullptr, and tests that call
// trigger() or isVisible() on the result at once assume the entry exists.
QAction *FindAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        // Only entries that open a submenu have a menu(), so plain actions are not descended into.
        if (action->menu()) {
            if (QAction *found = FindAction(action->menu(), text))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// The wiring of the editor's commands: client block, menus, calendar, print buttons.
class TestEditorCommandsUi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // Kept alive for the whole test because the editor is built on *DB, which this database
    // installs.
    std::unique_ptr<TCompanyDatabase> company;
    std::unique_ptr<TfrmDocument> editor;
    // Filled by the PrintOutput hook set in init; cleared per test so indices such as prints[1]
    // count only this test's prints.
    QList<TPrintCall> prints;
    // Filled by the OpenUrl hook, so clicking the mail button can be checked without launching a
    // mail client.
    QList<QUrl> urls;

    // The argument is pasted after "SELECT COUNT(*) AS n FROM ", so callers pass a table name with
    // an optional WHERE clause, e.g. "invoices WHERE anul = 1" counts annulled invoices; the
    // shared DB->Query is opened and closed within the call.
    static qint64 Count(const QString &from)
    {
        DB->Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        const qint64 n = DB->Query.FieldAsInteger(QStringLiteral("n"));
        DB->Query.Close();
        return n;
    }

    static void Exec(const QString &sql) { DB->ExecuteSQL(sql); }

    // Inserts a catalog client whose place, address, contact person, receiver and phone are fixed
    // text and whose VAT number is "BG" plus the EIK (131000009 gives BG131000009); returns the
    // new row id so tests can open a document for that client.
    static qint64 AddClient(const QString &name, const QString &eik, const QString &mail = QString(), int group = -1)
    {
        DB->AuxQuery.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, dds, eik, face, receiver, mail, "
                                           "phone, group_id) VALUES (:name, 'София', 'ул. Шипка 1', :dds, :eik, "
                                           "'Мария', 'Петър', :mail, '0888', :group)"));
        DB->AuxQuery.SetParam(QStringLiteral("name"), name);
        DB->AuxQuery.SetParam(QStringLiteral("dds"), QStringLiteral("BG") + eik);
        DB->AuxQuery.SetParam(QStringLiteral("eik"), eik);
        DB->AuxQuery.SetParam(QStringLiteral("mail"), mail);
        // A negative group binds a null QVariant, so group_id is stored as NULL and the client has
        // no group.
        DB->AuxQuery.SetParam(QStringLiteral("group"), group < 0 ? QVariant() : QVariant(group));
        DB->AuxQuery.Execute();
        return DB->AuxQuery.LastInsertId();
    }

    // Fills the least a document needs to save: client name, place, address, EIK 121212121,
    // receiver, cash payment, and one row "Услуга" priced 10. A failed QVERIFY here returns from
    // this helper only, and the calling test goes on.
    void FillAndSave(const QString &name = QStringLiteral("Клиент ООД"))
    {
        Control<QLineEdit>(editor.get(), "edtName")->setText(name);
        Control<QLineEdit>(editor.get(), "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(editor.get(), "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        Control<QLineEdit>(editor.get(), "edtEIK")->setText(QStringLiteral("121212121"));
        Control<QLineEdit>(editor.get(), "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(editor.get(), "rbCash")->setChecked(true);
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        Control<QLineEdit>(row, "edtPrice")->setText(QStringLiteral("10"));
        // setText does not emit textEdited, so the signal is emitted by hand to make the row take
        // the price as if it were typed.
        emit Control<QLineEdit>(row, "edtPrice")->textEdited(Control<QLineEdit>(row, "edtPrice")->text());
        QVERIFY(editor->SaveDocument(false));
    }

    // The lookup from an EIK runs only for typed input (eikClickedOrPasted shows setText fills
    // nothing), so the field must hold focus before keyClicks sends the digits.
    void TypeEIK(const QString &eik)
    {
        Control<QLineEdit>(editor.get(), "edtEIK")->setFocus();
        QVERIFY(Control<QLineEdit>(editor.get(), "edtEIK")->hasFocus());
        QTest::keyClicks(Control<QLineEdit>(editor.get(), "edtEIK"), eik);
    }

    // Writes nap_companies.txt in DataDir in CP1251 with CRLF line ends; each record is
    // '^'-separated EIK, name, place, address and VAT number, and a fixed record for 100000001
    // comes before the given line.
    static void WriteNapFile(const QString &line)
    {
        QFile file(DataDir + QStringLiteral("nap_companies.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ToCp1251(QStringLiteral("100000001^Друга ЕООД^Русе^ул. 1^BG100000001\r\n") + line + QStringLiteral("\r\n")));
    }

private slots:
    // Runs before every test slot. The decimal separator is set to '.' so amounts read as "12.00",
    // and the settings and profile are reset before Install so no earlier test leaks into this
    // one; the 20% VAT rate is what turns a price of 10 into a total of 12.00.
    void init()
    {
        env = std::make_unique<TTestEnvironment>();
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        CompanyProfile = TCompanyProfile();
        company = std::make_unique<TCompanyDatabase>();
        QVERIFY2(company->Install(QStringLiteral("sqlite")), qPrintable(company->error));
        CompanyProfile.dds_percent = 20;
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        prints.clear();
        urls.clear();
        // The hooks are static, so they are set before the editor is constructed and recorded
        // calls land in this test object's lists.
        TfrmDocument::PrintOutput = [this](TDocType type, qint64 id, bool original, bool withPrices, TPrintLanguage language, bool pdf) {
            prints.append({type, id, original, withPrices, language, pdf});
        };
        TfrmDocument::OpenUrl = [this](const QUrl &url) {
            urls.append(url);
            return true;
        };
        editor = std::make_unique<TfrmDocument>(*DB);
        editor->OpenDocument(TDocType::Invoice, 0);
        editor->show();
        editor->activateWindow();
        // Waiting for an active window matters because TypeEIK and the F3 picker need keyboard
        // focus in the editor.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    // The editor goes first because it holds the database built by company, and the environment
    // goes last after everything that uses its directories.
    void cleanup()
    {
        editor.reset();
        company.reset();
        env.reset();
    }

    // Rows cover how a typed EIK is resolved: one catalog client with that EIK fills from the
    // catalog; two candidates (131000009 and 1310000091 both contain it) or none fall back to the
    // NAP file and tick the VAT checkbox; a name typed first is kept with no VAT number; and
    // setting 0 fills nothing.
    void typedEikFillsTheClient_data()
    {
        QTest::addColumn<int>("clients"); // catalog clients whose EIK contains the typed one
        // Value written to SysSettings.auto_fill_client_info_from_nap.
        QTest::addColumn<int>("napSetting");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dds");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("one client") << 1 << 1 << "" << "Алфа ООД" << "BG131000009" << false;
        QTest::newRow("two clients, company data") << 2 << 1 << "" << "\"Слънце\" ЕООД" << "BG131000009" << true;
        QTest::newRow("no client, company data") << 0 << 1 << "" << "\"Слънце\" ЕООД" << "BG131000009" << true;
        QTest::newRow("name typed first") << 0 << 1 << "Моя фирма" << "Моя фирма" << "" << false;
        QTest::newRow("company data off") << 0 << 0 << "" << "" << "" << false;
    }

    void typedEikFillsTheClient()
    {
        QFETCH(int, clients);
        QFETCH(int, napSetting);
        QFETCH(QString, typedName);
        QFETCH(bool, ticked);
        // The first client carries a mail address and group 4 so the one-client row can check the
        // mail button and the group handed to the rows.
        if (clients >= 1)
            AddClient(QStringLiteral("Алфа ООД"), QStringLiteral("131000009"), QStringLiteral("office@alfa.bg"), 4);
        // Its EIK 1310000091 also contains the typed 131000009, so with two clients the catalog
        // match is no longer unique.
        if (clients >= 2)
            AddClient(QStringLiteral("Бета ООД"), QStringLiteral("1310000091"));
        SysSettings.auto_fill_client_info_from_nap = napSetting;
        // The NAP record for the typed EIK; its place Пловдив and address ул. Марица 2 are what
        // the NAP-filled rows expect.
        WriteNapFile(QStringLiteral("131000009^\"Слънце\" ЕООД^Пловдив^ул. Марица 2^BG131000009"));
        Control<QLineEdit>(editor.get(), "edtName")->setText(typedName);

        // Nine digits make a valid EIK here, so the mark's tooltip reads as valid in every row,
        // even when nothing else is filled.
        TypeEIK(QStringLiteral("131000009"));
        QVERIFY(editor->EIKValid());
        QCOMPARE(Control<QLabel>(editor.get(), "lblEIKValid")->toolTip(), QStringLiteral("ЕИК/ЕГН е валиден!"));
        QTEST(Control<QLineEdit>(editor.get(), "edtName")->text(), "name");
        QTEST(Control<QLineEdit>(editor.get(), "edtDDS")->text(), "dds");
        QCOMPARE(Control<QCheckBox>(editor.get(), "cbFillDDS")->isChecked(), ticked);
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("131000009"));
        // The catalog match copies the fixed fields from AddClient, passes group 4 to both the
        // first row and the model, and shows the mail button, whose click goes through the OpenUrl
        // hook as a mailto URL.
        if (clients == 1) {
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtPlace")->text(), QStringLiteral("София"));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtFace")->text(), QStringLiteral("Мария"));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtReceiver")->text(), QStringLiteral("Петър"));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtPhone")->text(), QStringLiteral("0888"));
            QVERIFY(Control<QToolButton>(editor.get(), "imgMail")->isVisibleTo(editor.get()));
            QCOMPARE(editor->Rows().first()->ClientGroupID, 4);
            QCOMPARE(editor->Model().Client.GroupID, 4);
            QTest::mouseClick(Control<QToolButton>(editor.get(), "imgMail"), Qt::LeftButton);
            QCOMPARE(urls, QList<QUrl>{QUrl(QStringLiteral("mailto:office@alfa.bg"))});
        } else if (ticked) {
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtPlace")->text(), QStringLiteral("Пловдив"));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtAddress")->text(), QStringLiteral("ул. Марица 2"));
            QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(editor.get(), "edtFace"));
            QVERIFY(!Control<QToolButton>(editor.get(), "imgMail")->isVisibleTo(editor.get()));
        }
    }

    // Text set without typing is normalised: "131-000 009" loses its separators and becomes
    // 131000009.
    void eikClickedOrPasted()
    {
        Control<QLineEdit>(editor.get(), "edtEIK")->setText(QStringLiteral("131-000 009"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("131000009"));
        QVERIFY(editor->EIKValid());
        // Not typed in the field: nothing is looked up.
        QVERIFY(Control<QLineEdit>(editor.get(), "edtName")->text().isEmpty());

        // While the checkbox is ticked, the VAT number follows the EIK: BG131000009, then
        // BG200000002 after the EIK changes; unticking empties the VAT number and leaves the EIK
        // alone.
        QTest::mouseClick(Control<QCheckBox>(editor.get(), "cbFillDDS"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDDS")->text(), QStringLiteral("BG131000009"));
        Control<QLineEdit>(editor.get(), "edtEIK")->setText(QStringLiteral("200000002"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDDS")->text(), QStringLiteral("BG200000002"));
        QTest::mouseClick(Control<QCheckBox>(editor.get(), "cbFillDDS"), Qt::LeftButton);
        QVERIFY(Control<QLineEdit>(editor.get(), "edtDDS")->text().isEmpty());
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("200000002"));

        // Letters are upper-cased and separators dropped, and only 14 characters are kept: "BG"
        // plus the first 12 of the 16 digits, giving BG123456789012, which is not a valid EIK.
        Control<QLineEdit>(editor.get(), "edtEIK")->setText(QStringLiteral("bg 1234-5678-9012-3456"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("BG123456789012"));
        QVERIFY(!editor->EIKValid());
        QCOMPARE(Control<QLabel>(editor.get(), "lblEIKValid")->toolTip(), QStringLiteral("ЕИК/ЕГН е невалиден!"));
        // The VAT number keeps 16 characters: "BG" plus the first 14 of its 15 digits, giving
        // BG13100000900009.
        Control<QLineEdit>(editor.get(), "edtDDS")->setText(QStringLiteral("bg 131-000-009 0000 99"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDDS")->text(), QStringLiteral("BG13100000900009"));
    }

    // A document that starts with the client of an invoice or of the catalog shows that EIK's
    // mark as soon as it opens; a blank one starts marked invalid.
    void eikMarkOfADocumentThatStartsWithAClient_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("valid");
        // Both note kinds start from a saved invoice whose client EIK is 121212121.
        QTest::newRow("credit note to an invoice") << "credit" << true;
        QTest::newRow("debit note to an invoice") << "debit" << true;
        QTest::newRow("new invoice for a catalog client") << "client" << true;
        QTest::newRow("blank invoice") << "blank" << false;
    }

    // Each case ends by checking that the mark's text (✔ or ✘) and tooltip agree with EIKValid()
    // right after opening.
    void eikMarkOfADocumentThatStartsWithAClient()
    {
        QFETCH(QString, start);
        QFETCH(bool, valid);
        TScriptedMessenger messenger;
        if (start == QLatin1String("credit") || start == QLatin1String("debit")) {
            // The invoice is saved first so a note can be opened against its id; reopening a blank
            // invoice beforehand proves the valid mark comes from OpenNoteTo and is not left over.
            FillAndSave();
            const qint64 invoiceId = editor->Model().DocumentID;
            editor->OpenDocument(TDocType::Invoice, 0);
            QVERIFY(!editor->EIKValid());
            QVERIFY(editor->OpenNoteTo(invoiceId, start == QLatin1String("credit") ? TDocKind::CreditNote
                                                                                    : TDocKind::DebitNote));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("121212121"));
        } else if (start == QLatin1String("client")) {
            // The third argument opens the invoice for the catalog client just inserted, whose EIK
            // is copied into the field.
            editor->OpenDocument(TDocType::Invoice, 0, AddClient(QStringLiteral("Каталожен ООД"), QStringLiteral("121212121")));
            QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("121212121"));
        } else {
            editor->OpenDocument(TDocType::Invoice, 0);
        }
        auto *mark = Control<QLabel>(editor.get(), "lblEIKValid");
        QCOMPARE(editor->EIKValid(), valid);
        QCOMPARE(mark->text(), valid ? QStringLiteral("✔") : QStringLiteral("✘"));
        QCOMPARE(mark->toolTip(), valid ? QStringLiteral("ЕИК/ЕГН е валиден!") : QStringLiteral("ЕИК/ЕГН е невалиден!"));
    }

    // With a price of 120.00 at 20% VAT, "Цена без ДДС" divides by 1.2 to get 100.00 and updates
    // the row sum, the base sum and the model together.
    void priceMenu()
    {
        TfrmArticleRow *row = editor->Rows().first();
        Control<QLineEdit>(row, "edtPrice")->setText(QStringLiteral("120.00"));
        emit Control<QLineEdit>(row, "edtPrice")->textEdited(Control<QLineEdit>(row, "edtPrice")->text());
        std::unique_ptr<QMenu> menu(editor->Menus().PriceMenu(Control<QLineEdit>(row, "edtPrice")));
        QAction *net = FindAction(menu.get(), QStringLiteral("Цена без ДДС"));
        QVERIFY(net && net->isVisible());
        // "Копиране" is hidden while nothing in the price field is selected.
        QVERIFY(!FindAction(menu.get(), QStringLiteral("Копиране"))->isVisible());
        net->trigger();
        QCOMPARE(Control<QLineEdit>(row, "edtPrice")->text(), QStringLiteral("100.00"));
        QCOMPARE(Control<QLabel>(row, "lblSum")->text(), QStringLiteral("100.00"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumBase")->text(), QStringLiteral("100.00"));
        QCOMPARE(editor->Model().Rows.first().Article.Price, 100.0);
        // The price 100.00 is taken as euro and becomes 195.58 in leva.
        FindAction(menu.get(), QStringLiteral("EUR към BGN"))->trigger();
        QCOMPARE(Control<QLineEdit>(row, "edtPrice")->text(), QStringLiteral("195.58"));

        // The menu is built on each call, so a rate of 0 hides the net-price entry in the next
        // menu, and the selectAll makes "Копиране" visible.
        CompanyProfile.dds_percent = 0;
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        std::unique_ptr<QMenu> zeroRate(editor->Menus().PriceMenu(Control<QLineEdit>(row, "edtPrice")));
        QVERIFY(!FindAction(zeroRate.get(), QStringLiteral("Цена без ДДС"))->isVisible());
        QVERIFY(FindAction(zeroRate.get(), QStringLiteral("Копиране"))->isVisible());
    }

    // A price of 10 at 20% gives VAT 2.00 and total 12.00; the +0.01 correction raises only VAT
    // and total (2.01, 12.01), leaves the base at 10.00 and marks the document modified.
    void vatCorrectionLastsUntilTheNextChange()
    {
        TfrmArticleRow *row = editor->Rows().first();
        Control<QLineEdit>(row, "edtPrice")->setText(QStringLiteral("10"));
        emit Control<QLineEdit>(row, "edtPrice")->textEdited(Control<QLineEdit>(row, "edtPrice")->text());
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("12.00"));
        std::unique_ptr<QMenu> menu(editor->Menus().VatMenu());
        FindAction(menu.get(), QStringLiteral("Увеличаване с 0.01 лв."))->trigger();
        QCOMPARE(Control<QLabel>(editor.get(), "lblDDS")->text(), QStringLiteral("2.01"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("12.01"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumBase")->text(), QStringLiteral("10.00"));
        QVERIFY(editor->IsDocumentModified());
        // Any later change recomputes from scratch: quantity 2 gives base 20, VAT 4.00 and total
        // 24.00, so the correction is gone.
        Control<QLineEdit>(row, "edtQuantity")->setText(QStringLiteral("2"));
        emit Control<QLineEdit>(row, "edtQuantity")->textEdited(Control<QLineEdit>(row, "edtQuantity")->text());
        QCOMPARE(Control<QLabel>(editor.get(), "lblDDS")->text(), QStringLiteral("4.00"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("24.00"));
    }

    // Three articles in group 4 priced 30, 10 and 20 and a client in group 4, so the context menu
    // offers the group's articles.
    void rowsFromTheClientsGroup()
    {
        Exec(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, price) VALUES "
                            "('C', 'Вило', 70, 4, 30), ('A', 'Болт', 70, 4, 10), ('B', 'Ален', 70, 4, 20)"));
        const qint64 client = AddClient(QStringLiteral("Алфа ООД"), QStringLiteral("131000009"), QString(), 4);
        editor->OpenDocument(TDocType::Invoice, 0, client);
        // A document opened for a client starts with one empty row.
        QCOMPARE(editor->Rows().size(), 1);
        std::unique_ptr<QMenu> menu(editor->Menus().ContextMenu());
        QAction *byName = FindAction(menu.get(), QStringLiteral("азбучен ред"));
        QVERIFY(byName);
        // Loading by name replaces the empty row and sorts the three articles as Ален, Болт, Вило;
        // their base sum is 30 + 10 + 20 = 60.00 and the row numbers run 1 to 3.
        byName->trigger();
        QCOMPARE(editor->Rows().size(), 3);
        QStringList names;
        for (TfrmArticleRow *row : editor->Rows())
            names.append(Control<QPlainTextEdit>(row, "memName")->toPlainText());
        QCOMPARE(names, (QStringList{QStringLiteral("Ален"), QStringLiteral("Болт"), QStringLiteral("Вило")}));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumBase")->text(), QStringLiteral("60.00"));
        QCOMPARE(Control<QLabel>(editor->Rows()[2], "lblNumber")->text(), QStringLiteral("3"));

        TScriptedMessenger messenger;
        editor->AddEmptyRows(10);
        editor->AddEmptyRows(10);
        editor->AddEmptyRows(10);
        editor->AddEmptyRows(1);
        // 3 + 10 + 10 + 10 + 1 = 34 rows.
        QCOMPARE(editor->Rows().size(), 34);
        editor->AddEmptyRows(5); // would pass 35: nothing
        QCOMPARE(editor->Rows().size(), 34);
        // Adding the 3 group articles would reach 37, over the 35-row limit, so a message is shown
        // and no row is added.
        editor->AddGroupRows(TGroupOrder::Added);
        QCOMPARE(messenger.messages, QStringList{kTooManyGroupArticles});
        QCOMPARE(editor->Rows().size(), 34);

        // A client without a group offers no group rows.
        editor->OpenDocument(TDocType::Invoice, 0);
        std::unique_ptr<QMenu> plain(editor->Menus().ContextMenu());
        // A document with no client has no client group, so the group-loading entry is missing
        // from the menu.
        QVERIFY(!FindAction(plain.get(), QStringLiteral("азбучен ред")));
    }

    void printNeedsAStoredDocument()
    {
        TScriptedMessenger messenger;
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnPrintOriginal"), Qt::LeftButton); // disabled while new
        // Calling the command directly while the document is unsaved shows the store-first message
        // and prints nothing.
        editor->PrintCommand(TPrintCommand::Original);
        QCOMPARE(messenger.messages, QStringList{QStringLiteral("Трябва да съхраните документа преди да го разпечатате!")});
        QVERIFY(prints.isEmpty());

        FillAndSave();
        const qint64 id = editor->Model().DocumentID;
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("Променен ООД"));
        // After an edit, printing asks one question; answering false prints the stored document
        // without saving, so the print carries the saved id and the database still has the old
        // name.
        messenger.answers = {false};
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnPrintOriginal"), Qt::LeftButton);
        QCOMPARE(messenger.questions.size(), 1);
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints[0].id, id);
        // The original button prints an original with prices to the printer, not to PDF.
        QVERIFY(prints[0].original && prints[0].withPrices && !prints[0].pdf);
        QCOMPARE(Count(QStringLiteral("invoices WHERE cl_name = 'Клиент ООД'")), 1);

        // Answering yes here saves before printing a copy, so the changed name reaches the
        // database.
        messenger.answers = {true, true};
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnPrintCopy"), Qt::LeftButton);
        QCOMPARE(prints.size(), 2);
        QVERIFY(!prints[1].original);
        QCOMPARE(Count(QStringLiteral("invoices WHERE cl_name = 'Променен ООД'")), 1);

        // The document is stored and unchanged now, so the PDF copy prints with no question asked.
        editor->PrintCommand(TPrintCommand::PdfCopy);
        QCOMPARE(prints.size(), 3);
        QVERIFY(!prints[2].original && prints[2].pdf);
    }

    // A cancel answer stops the whole command: nothing prints, nothing is saved, and the edit
    // stays pending.
    void printQuestionCanBeCancelled()
    {
        TScriptedMessenger messenger;
        FillAndSave();
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("Променен ООД"));
        messenger.choices = {TAnswer::Cancel};
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnPrintOriginal"), Qt::LeftButton);
        QCOMPARE(messenger.questions.size(), 1);
        QVERIFY(prints.isEmpty());
        QVERIFY(editor->IsDocumentModified());
        QCOMPARE(Count(QStringLiteral("invoices WHERE cl_name = 'Клиент ООД'")), 1);
    }

    // With English turned on in the profile, the print menu's English entry prints a copy in
    // English, and the context menu gains an English entry too.
    void englishPrintsGoThroughTheMenu()
    {
        FillAndSave();
        CompanyProfile.english_on = true;
        std::unique_ptr<QMenu> menu(editor->Menus().PrintMenu(10));
        FindAction(menu.get(), QStringLiteral("Печат на английски език"))->trigger();
        QCOMPARE(prints.size(), 1);
        QVERIFY(!prints[0].original);
        QCOMPARE(prints[0].language, TPrintLanguage::English);
        std::unique_ptr<QMenu> context(editor->Menus().ContextMenu());
        QVERIFY(FindAction(context.get(), QStringLiteral("на английски език")));
        // The menu built with 10 has no no-prices entry, unlike the one built with 0 in the
        // protocol test.
        QVERIFY(!FindAction(menu.get(), QStringLiteral("Печат без  цени")));
    }

    // On a protocol the second print button is captioned "Фактура" and creates an invoice from the
    // saved protocol in place of printing a copy; both numbers show as ten zero-padded digits.
    void secondButtonOfAProtocolMakesAnInvoice()
    {
        TScriptedMessenger messenger;
        editor->OpenDocument(TDocType::Protocol, 0);
        QCOMPARE(Control<QPushButton>(editor.get(), "btnPrintCopy")->text(), QStringLiteral("Фактура"));
        FillAndSave();
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnPrintCopy"), Qt::LeftButton);
        QVERIFY(prints.isEmpty());
        QCOMPARE(Count(QStringLiteral("invoices")), 1);
        QCOMPARE(messenger.messages,
                 QStringList{QStringLiteral("Фактура № 0000000001 базирана на протокол № 0000000001 е създадена успешно!")});

        // The no-prices entry prints an original without prices.
        std::unique_ptr<QMenu> menu(editor->Menus().PrintMenu(0));
        FindAction(menu.get(), QStringLiteral("Печат без  цени"))->trigger();
        QCOMPARE(prints.size(), 1);
        QVERIFY(prints[0].original && !prints[0].withPrices);
    }

    // A new document offers "Копие" but no cloning, since there is nothing stored to clone.
    void contextMenuCloneAndAnnul()
    {
        TScriptedMessenger messenger;
        std::unique_ptr<QMenu> fresh(editor->Menus().ContextMenu());
        QVERIFY(!FindAction(fresh.get(), QStringLiteral("Клониране на документа")));
        QVERIFY(FindAction(fresh.get(), QStringLiteral("Копие")));
        FillAndSave();
        // After the first save there is no later invoice, so "next" is disabled; an invoice's menu
        // offers no conversion.
        QVERIFY(!Control<QPushButton>(editor.get(), "btnNext")->isEnabled());
        std::unique_ptr<QMenu> menu(editor->Menus().ContextMenu());
        QVERIFY(!FindAction(menu.get(), QStringLiteral("Преобразуване към")));
        // Cloning writes a second invoice and reports it, which enables "next".
        FindAction(menu.get(), QStringLiteral("Клониране на документа"))->trigger();
        QCOMPARE(Count(QStringLiteral("invoices")), 2);
        QCOMPARE(messenger.messages, QStringList{ClonedMessage(TDocType::Invoice, true)});
        QVERIFY(Control<QPushButton>(editor.get(), "btnNext")->isEnabled());

        // Annulling asks for confirmation; true sets anul = 1, shows the annulled label, and the
        // next context menu offers restoring.
        messenger.answers = {true};
        FindAction(menu.get(), QStringLiteral("Анулиране"))->trigger();
        QCOMPARE(Count(QStringLiteral("invoices WHERE anul = 1")), 1);
        QVERIFY(Control<QLabel>(editor.get(), "lblAnnulled")->isVisibleTo(editor.get()));
        std::unique_ptr<QMenu> annulled(editor->Menus().ContextMenu());
        QVERIFY(FindAction(annulled.get(), QStringLiteral("Възстановяване")));
    }

    // A saved receipt's context menu lacks the "Стокова разписка" entry; converting to a proforma
    // writes one proinvoices row and shows the converted message.
    void convertFromTheContextMenu()
    {
        TScriptedMessenger messenger;
        editor->OpenDocument(TDocType::Receipt, 0);
        FillAndSave();
        std::unique_ptr<QMenu> menu(editor->Menus().ContextMenu());
        QVERIFY(!FindAction(menu.get(), QStringLiteral("Стокова разписка")));
        FindAction(menu.get(), QStringLiteral("Проформа-фактура"))->trigger();
        QCOMPARE(Count(QStringLiteral("proinvoices")), 1);
        QCOMPARE(messenger.messages, QStringList{ConvertedMessage(TDocType::Proforma)});
    }

    // Only the second client matches "бета" by name, although the typed text is lower case.
    void clientPicker()
    {
        AddClient(QStringLiteral("Алфа ООД"), QStringLiteral("131000009"), QStringLiteral("office@alfa.bg"), 4);
        AddClient(QStringLiteral("Бета ООД"), QStringLiteral("200000002"));
        QSignalSpy closed(editor.get(), &TfrmDocument::OnPickerClosed);
        // F3 opens a modal popup and keyClick does not return until it closes, so the check and
        // the choice are queued to run inside the popup's event loop.
        QTimer::singleShot(0, this, [] {
            auto *popup = qobject_cast<TfrmClientsPopup *>(QApplication::activeModalWidget());
            QVERIFY(popup);
            QCOMPARE(popup->Picker().Entries.size(), 1);
            popup->ChooseFromList(0);
        });
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("бета"));
        Control<QLineEdit>(editor.get(), "edtName")->setFocus();
        QTest::keyClick(Control<QLineEdit>(editor.get(), "edtName"), Qt::Key_F3);
        QCOMPARE(closed.count(), 1);
        // Choosing the entry copies name and EIK and derives the VAT number BG200000002; this
        // client has no mail, so the mail button stays hidden.
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtName")->text(), QStringLiteral("Бета ООД"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtEIK")->text(), QStringLiteral("200000002"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDDS")->text(), QStringLiteral("BG200000002"));
        QVERIFY(editor->EIKValid());
        QVERIFY(!Control<QToolButton>(editor.get(), "imgMail")->isVisibleTo(editor.get()));

        // Closing the popup without a choice makes PickClient return false and leaves the fields
        // alone, yet OnPickerClosed still fires, raising the count to 2.
        QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!editor->PickClient(QString()));
        QCOMPARE(closed.count(), 2);
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtName")->text(), QStringLiteral("Бета ООД"));
    }

    void calendarAndRowsArea()
    {
        // The calendar opens on the date parsed from the field (05.03.2024), and a clicked date is
        // written back as dd.MM.yyyy before the calendar hides.
        Control<QLineEdit>(editor.get(), "edtDate")->setText(QStringLiteral("05.03.2024"));
        QTest::mouseClick(Control<QToolButton>(editor.get(), "imgDate"), Qt::LeftButton);
        QVERIFY(Control<QCalendarWidget>(editor.get(), "calendar")->isVisible());
        QCOMPARE(Control<QCalendarWidget>(editor.get(), "calendar")->selectedDate(), QDate(2024, 3, 5));
        emit Control<QCalendarWidget>(editor.get(), "calendar")->clicked(QDate(2024, 3, 7));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDate")->text(), QStringLiteral("07.03.2024"));
        QVERIFY(!Control<QCalendarWidget>(editor.get(), "calendar")->isVisible());

        // Text that is not a date makes the calendar open on today's date.
        Control<QLineEdit>(editor.get(), "edtEventDate")->setText(QStringLiteral("не е дата"));
        QTest::mouseDClick(Control<QLineEdit>(editor.get(), "edtEventDate"), Qt::LeftButton);
        QVERIFY(Control<QCalendarWidget>(editor.get(), "calendar")->isVisible());
        QCOMPARE(Control<QCalendarWidget>(editor.get(), "calendar")->selectedDate(), QDate::currentDate());
        // Showing the calendar again for the same field hides it, and double-clicking a field that
        // is not a date field does not open it.
        editor->ShowCalendar(Control<QLineEdit>(editor.get(), "edtEventDate"));
        QVERIFY(!Control<QCalendarWidget>(editor.get(), "calendar")->isVisible());
        QTest::mouseDClick(Control<QLineEdit>(editor.get(), "edtEIK"), Qt::LeftButton);
        QVERIFY(!Control<QCalendarWidget>(editor.get(), "calendar")->isVisible());

        // The fixing takes number keys only; "," becomes the decimal separator.
        Control<QLineEdit>(editor.get(), "edtFixing")->clear();
        // "1a,9x5" loses a and x and turns the comma into '.', giving "1.95".
        QTest::keyClicks(Control<QLineEdit>(editor.get(), "edtFixing"), QStringLiteral("1a,9x5"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtFixing")->text(), QStringLiteral("1.95"));

        QVERIFY(Control<QWidget>(editor.get(), "pnlHeader")->isVisible());
        // Double-clicking the rows header enlarges the rows area by hiding the header panel and
        // the payment note; the maximize button restores both.
        QTest::mouseDClick(Control<QLabel>(editor.get(), "lblRowsHeader"), Qt::LeftButton);
        QVERIFY(editor->RowsAreaEnlarged());
        QVERIFY(!Control<QWidget>(editor.get(), "pnlHeader")->isVisible());
        QVERIFY(!Control<QPlainTextEdit>(editor.get(), "memPaymentNote")->isVisible());
        QTest::mouseClick(Control<QToolButton>(editor.get(), "imgRowsMaximize"), Qt::LeftButton);
        QVERIFY(Control<QWidget>(editor.get(), "pnlHeader")->isVisible());
        QVERIFY(Control<QPlainTextEdit>(editor.get(), "memPaymentNote")->isVisible());
    }

    void listMenusFillTheirFields()
    {
        // Each list menu is built from its table, so the inserted place and creator appear as
        // entries.
        Exec(QStringLiteral("INSERT INTO places (place) VALUES ('Пловдив')"));
        Exec(QStringLiteral("INSERT INTO creators (creator) VALUES ('Петя')"));
        CompanyProfile.null_values = QStringLiteral("чл.113 ал.9 от ЗДДС\n\nчл.28 от ЗДДС");
        std::unique_ptr<QMenu> places(editor->Menus().PlacesMenu());
        // The places menu also ends with an "other" entry besides the stored places.
        QVERIFY(FindAction(places.get(), QStringLiteral("Друго ...")));
        FindAction(places.get(), QStringLiteral("Пловдив"))->trigger();
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtDealPlace")->text(), QStringLiteral("Пловдив"));
        std::unique_ptr<QMenu> creators(editor->Menus().CreatorsMenu());
        FindAction(creators.get(), QStringLiteral("Петя"))->trigger();
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtCreator")->text(), QStringLiteral("Петя"));

        // A VAT rate of 0 shows the button for the reason of zero VAT.
        Control<QComboBox>(editor.get(), "cbDDS")->setCurrentText(QStringLiteral("0"));
        QVERIFY(Control<QToolButton>(editor.get(), "imgNullValue")->isVisibleTo(editor.get()));
        std::unique_ptr<QMenu> reasons(editor->Menus().NullValuesMenu());
        // Reasons are the profile's null_values split by line, and the empty middle line is
        // skipped, so two entries remain.
        QCOMPARE(reasons->actions().size(), 2);
        FindAction(reasons.get(), QStringLiteral("чл.28 от ЗДДС"))->trigger();
        // The chosen reason is written with the fixed prefix "Неначислен ДДС съгласно ".
        QCOMPARE(Control<QPlainTextEdit>(editor.get(), "memNullValue")->toPlainText(), QStringLiteral("Неначислен ДДС съгласно чл.28 от ЗДДС"));
    }

    void standardTextsAreDefaultsOfANewDocument()
    {
        // A checked text of type 1 becomes the default payment note and a checked text of type 0
        // becomes the default reason; they are inserted before OpenDocument so the new document
        // picks them up.
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Срок', 'До 5-то число', 1, 1)"));
        Exec(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) VALUES ('Цена', 'Грешна цена', 0, 1)"));
        editor->OpenDocument(TDocType::Invoice, 0);
        QCOMPARE(Control<QPlainTextEdit>(editor.get(), "memPaymentNote")->toPlainText(), QStringLiteral("До 5-то число"));
        // Defaults filled on opening do not count as an edit.
        QVERIFY(!editor->IsDocumentModified());
        // Index 1 of the kind box brings up the reason field, which gets the type 0 default.
        Control<QComboBox>(editor.get(), "cbKind")->setCurrentIndex(1);
        QCOMPARE(Control<QLineEdit>(editor.get(), "memReason")->text(), QStringLiteral("Грешна цена"));
        std::unique_ptr<QMenu> notes(editor->Menus().PaymentNotesMenu());
        // The payment-notes menu lists only type 1 texts, so it has one entry, and triggering it
        // refills the cleared note.
        QCOMPARE(notes->actions().size(), 1);
        Control<QPlainTextEdit>(editor.get(), "memPaymentNote")->clear();
        notes->actions().first()->trigger();
        QCOMPARE(Control<QPlainTextEdit>(editor.get(), "memPaymentNote")->toPlainText(), QStringLiteral("До 5-то число"));
    }

    void seriesMenuWritesTheSetting()
    {
        // An invoice numbered 41 in numbering 0 makes the next number 42, shown with ten
        // zero-padded digits.
        Exec(QStringLiteral("INSERT INTO invoices (numbers_id, doc_number, doc_date) VALUES (0, 41, '2024-01-01')"));
        editor->OpenDocument(TDocType::Invoice, 0);
        QCOMPARE(Control<QLabel>(editor.get(), "lblDocNumber")->text(), QStringLiteral("0000000042"));
        std::unique_ptr<QMenu> menu(editor->Menus().SeriesMenu());
        QVERIFY(FindAction(menu.get(), QStringLiteral("Основна номерация"))->isChecked());
        // Choosing the second numbering sets used_numbers to 1, renumbers the open document and
        // writes the setting to the settings file at once.
        FindAction(menu.get(), QStringLiteral("Втора номерация"))->trigger();
        QCOMPARE(SysSettings.used_numbers, 1);
        QVERIFY(Control<QLabel>(editor.get(), "lblDocNumber")->text() != QStringLiteral("0000000042"));
        QFile ini(SettingsFileToWrite());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("used_numbers=1"));
    }

    // A typed name and five extra rows make the document modified, so the new-document button asks
    // one question first.
    void newDocumentButtonClears()
    {
        TScriptedMessenger messenger;
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("Клиент"));
        editor->AddEmptyRows(5);
        messenger.answers = {false};
        // clicked is emitted directly, so the button's handler runs without a mouse event.
        emit Control<QPushButton>(editor.get(), "btnNewDocument")->clicked();
        QCOMPARE(messenger.questions.size(), 1);
        // Answering false discards the edits: the fields clear, one empty row remains, the
        // document is unmodified and no invoice is stored.
        QVERIFY(Control<QLineEdit>(editor.get(), "edtName")->text().isEmpty());
        QCOMPARE(editor->Rows().size(), 1);
        QVERIFY(!editor->IsDocumentModified());
        QCOMPARE(Count(QStringLiteral("invoices")), 0);
    }
};

QTEST_MAIN(TestEditorCommandsUi)
#include "tst_EditorCommandsUi.moc"
