/*
 * Drives the document editor window through its widgets against a freshly installed SQLite company
 * database, then checks the document model, the labels and the stored invoices. Each test gets a
 * new environment, company and editor from init, and cleanup tears them down in reverse order, so
 * the settings and company profile set in init hold at the start of every test. Controls are found
 * by object name with Control. Values go in through QTest key and mouse events or direct setters,
 * and come back from labels, from editor->Model() and from SQL counts through Count. Message boxes
 * go through a TScriptedMessenger, whose answers are queued before the action that asks.
 */
#include "CompanyDatabase.h"
#include "Controls.h"
#include "TestEnvironment.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ArticleRow.h"
#include "documents/Document.h"
#include "documents/DocumentMenus.h"
#include "domain/CatalogNotices.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest>

// The wiring of the editor's controls to the document logic, on a local company file.
class TestDocumentEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // The company database that init installs; the editor is built on its DB, so it must outlive
    // the editor.
    std::unique_ptr<TCompanyDatabase> company;
    std::unique_ptr<TfrmDocument> editor;

    // Counts rows with "SELECT COUNT(*) AS n FROM " followed by the argument, so callers pass a
    // table name and, if they need one, a WHERE clause, e.g. "invoices WHERE anul = 1". The shared
    // DB->Query is closed again before returning, so the next call can open it.
    static qint64 Count(const QString &from)
    {
        DB->Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        const qint64 n = DB->Query.FieldAsInteger(QStringLiteral("n"));
        DB->Query.Close();
        return n;
    }

    // Fills every header field with values that pass the save checks. The tests that save after
    // this expect no message. EIK is entered by key clicks, the other fields through setText, and
    // payment is set to cash.
    void FillHeader()
    {
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("Клиент ООД"));
        Control<QLineEdit>(editor.get(), "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(editor.get(), "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        QTest::keyClicks(Control<QLineEdit>(editor.get(), "edtEIK"), QStringLiteral("121212121"));
        Control<QLineEdit>(editor.get(), "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(editor.get(), "rbCash")->setChecked(true);
    }

    // The company changes over to the euro; documents already made keep their currency.
    static void ChangeOver()
    {
        // Changes both the stored company option and the in-process amount currency. Documents
        // opened afterwards and documents saved earlier are then seen from a euro company.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE options SET currency = 'EUR'"));
        SetAmountCurrency(TCurrency::EUR);
    }

    // Returns the first action whose caption matches exactly, or nullptr when the menu has none.
    static QAction *Action(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Types into the first row only. selectAll comes before the key clicks, so the typed price
    // replaces the row's current text and is not appended to it.
    void TypeRow(const QString &name, const QString &price)
    {
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(name);
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), price);
    }

private slots:
    // The order matters here. The decimal separator, settings and company profile are set before
    // the editor exists, so the new invoice it opens takes its VAT rate 20, place and creator from
    // them. The window is shown and exposed because the tests check focus and visibility.
    void init()
    {
        env = std::make_unique<TTestEnvironment>();
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        company = std::make_unique<TCompanyDatabase>();
        QVERIFY2(company->Install(QStringLiteral("sqlite")), qPrintable(company->error));
        CompanyProfile.dds_percent = 20;
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        // A seller that prints whole, so a saved invoice has nothing to warn of.
        CompanyProfile.name = QStringLiteral("Алфа ООД");
        CompanyProfile.address = QStringLiteral("ул. Шипка 1");
        editor = std::make_unique<TfrmDocument>(*DB);
        editor->OpenDocument(TDocType::Invoice, 0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }

    // Destroys the editor first, then the company database it was built on, then the environment.
    void cleanup()
    {
        editor.reset();
        company.reset();
        env.reset();
    }

    // With two quantity decimals, a typed comma appears as the '.' separator and the model holds
    // 1.5. The later ",x." adds nothing: a second separator and a letter are both refused without
    // a message.
    void decimalKeyInQuantity()
    {
        SysSettings.quantity_decimals = 2;
        TScriptedMessenger messenger;
        TfrmArticleRow *row = editor->Rows().first();
        Control<QLineEdit>(row, "edtQuantity")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtQuantity"), QStringLiteral("1,5"));
        QCOMPARE(Control<QLineEdit>(row, "edtQuantity")->text(), QStringLiteral("1.5"));
        QCOMPARE(editor->Model().Rows.first().Article.Quantity, 1.5);
        QTest::keyClicks(Control<QLineEdit>(row, "edtQuantity"), QStringLiteral(",x."));
        QCOMPARE(Control<QLineEdit>(row, "edtQuantity")->text(), QStringLiteral("1.5"));
        QVERIFY(messenger.messages.isEmpty());
    }

    // Return in the price of the last row appends a row numbered 2 and moves focus to its name
    // box.
    void enterAddsARow()
    {
        QCOMPARE(editor->Rows().size(), 1);
        TfrmArticleRow *row = editor->Rows().first();
        Control<QLineEdit>(row, "edtPrice")->setFocus();
        QTest::keyClick(Control<QLineEdit>(row, "edtPrice"), Qt::Key_Return);
        QCOMPARE(editor->Rows().size(), 2);
        QCOMPARE(Control<QLabel>(editor->Rows()[1], "lblNumber")->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), Control<QPlainTextEdit>(editor->Rows()[1], "memName"));
    }

    // The editor stops at 35 rows. The add button is disabled, AddRow returns false, and Return in
    // the last row's quantity adds nothing.
    void thirtySixthRowIsRefused()
    {
        while (editor->Rows().size() < 35)
            QVERIFY(editor->AddRow());
        QVERIFY(!Control<QPushButton>(editor.get(), "btnAddRow")->isEnabled());
        QVERIFY(!editor->AddRow());
        QTest::keyClick(Control<QLineEdit>(editor->Rows().last(), "edtQuantity"), Qt::Key_Return);
        QCOMPARE(editor->Rows().size(), 35);
    }

    // Each row has price 1.25 less 10 %, so 1.125, shown rounded as 1.13. The base is the sum of
    // the rounded rows, 2.26. VAT at 20 % is 0.452, which rounds to 0.45, and the due amount is
    // 2.71, also given in words in the tooltip.
    void totalsFollowAnEdit()
    {
        editor->AddRow();
        for (TfrmArticleRow *row : editor->Rows()) {
            Control<QLineEdit>(row, "edtPrice")->selectAll();
            QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("1.25"));
            Control<QLineEdit>(row, "edtDiscount")->selectAll();
            QTest::keyClicks(Control<QLineEdit>(row, "edtDiscount"), QStringLiteral("10"));
            QCOMPARE(Control<QLabel>(row, "lblSum")->text(), QStringLiteral("1.13"));
        }
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumBase")->text(), QStringLiteral("2.26"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblDDS")->text(), QStringLiteral("0.45"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("2.71"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->toolTip(), QStringLiteral("два лв. и 71 ст."));

        // Choosing rate 0 zeroes the VAT and shows the zero-VAT reason box, filled with the
        // default reason because the company profile has no reasons of its own.
        Control<QComboBox>(editor.get(), "cbDDS")->setCurrentText(QStringLiteral("0"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblDDS")->text(), QStringLiteral("0.00"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("2.26"));
        QVERIFY(Control<QPlainTextEdit>(editor.get(), "memNullValue")->isVisibleTo(editor.get()));
        QCOMPARE(Control<QPlainTextEdit>(editor.get(), "memNullValue")->toPlainText(), QStringLiteral("Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС"));
    }

    // A second row with no name is deleted without a question. The only row, once named, is asked
    // about with its name and, after the yes answer, refused with a message. The row count stays
    // 1.
    void deletingTheOnlyRowIsRefused()
    {
        TScriptedMessenger messenger;
        editor->AddRow();
        TfrmArticleRow *second = editor->Rows()[1];
        QTest::mouseClick(Control<QToolButton>(second, "btnDelete"), Qt::LeftButton);
        QCOMPARE(editor->Rows().size(), 1);
        QVERIFY(messenger.questions.isEmpty());
        TfrmArticleRow *only = editor->Rows().first();
        Control<QPlainTextEdit>(only, "memName")->setPlainText(QStringLiteral("Стока"));
        messenger.answers = {true};
        emit Control<QToolButton>(only, "btnDelete")->clicked();
        QCOMPARE(messenger.questions, QStringList{QStringLiteral("Изтриване на реда „Стока“ от документа?")});
        QCOMPARE(messenger.messages, QStringList{QStringLiteral("Документът трябва да има един или повече редове!")});
        QCOMPARE(editor->Rows().size(), 1);
    }

    // One click on save stores the invoice, emits OnDocumentStored once and reports four print
    // actions as enabled. The stored due amount is 10 plus 20 % VAT, so 12, and the document
    // counts as unmodified.
    void saveButtonStoresAndReportsIt()
    {
        TScriptedMessenger messenger;
        QSignalSpy stored(editor.get(), &TfrmDocument::OnDocumentStored);
        QSignalSpy printState(editor.get(), &TfrmDocument::OnPrintActionsState);
        FillHeader();
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("10"));
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        QCOMPARE(stored.count(), 1);
        QCOMPARE(printState.last().at(1).value<QList<bool>>(), (QList<bool>{true, true, true, true}));
        QCOMPARE(Count(QStringLiteral("invoices WHERE sum_dds = 12")), 1);
        QVERIFY(Control<QPushButton>(editor.get(), "btnPrintOriginal")->isEnabled());
        QVERIFY(!editor->IsDocumentModified());

        // Reopened, it shows what was saved.
        const qint64 id = editor->Model().DocumentID;
        // Opening id 0 gives an empty new invoice; opening the saved id then reloads every field
        // from the database.
        editor->OpenDocument(TDocType::Invoice, 0);
        QVERIFY(Control<QLineEdit>(editor.get(), "edtName")->text().isEmpty());
        editor->OpenDocument(TDocType::Invoice, id);
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtName")->text(), QStringLiteral("Клиент ООД"));
        QCOMPARE(Control<QPlainTextEdit>(editor->Rows().first(), "memName")->toPlainText(), QStringLiteral("Услуга"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("12.00"));
        QVERIFY(!editor->IsDocumentModified());
    }

    // Every unit beside an amount is the document's: a euro document typed and saved in a euro
    // company, and a leva document saved before the company changed over, both reopened there.
    void unitsFollowTheDocumentsCurrency_data()
    {
        // changeOverFirst true makes the company euro before the document is opened, so the
        // document itself is in euro. False saves a leva document and changes the company over
        // afterwards. Both cases trace the same way: 17.51 plus 20 % is 21.012, which shows as
        // 21.01.
        QTest::addColumn<bool>("changeOverFirst");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("vatCaption");
        QTest::newRow("euro document") << true << "EUR" << "€" << "двадесет и едно евро и 1 ц."
                                       << "Цената + ДДС 20 % е 21.01 евро" << "Увеличаване с 0.01 евро";
        QTest::newRow("leva document in a euro company") << false << "BGN" << "лв." << "двадесет и един лв. и 1 ст."
                                                         << "Цената + ДДС 20 % е 21.01 лв."
                                                         << "Увеличаване с 0.01 лв.";
    }

    void unitsFollowTheDocumentsCurrency()
    {
        // The words, hint and vatCaption columns are checked with QTEST, so they are not fetched
        // here.
        QFETCH(bool, changeOverFirst);
        QFETCH(QString, code);
        QFETCH(QString, sign);
        TScriptedMessenger messenger;
        if (changeOverFirst) {
            ChangeOver();
            editor->OpenDocument(TDocType::Invoice, 0);
        }
        FillHeader();
        TypeRow(QStringLiteral("Услуга"), QStringLiteral("17.51"));
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        QCOMPARE(Count(QStringLiteral("invoices WHERE currency = '%1' AND sum_dds = 21.01").arg(code)), 1);
        const qint64 id = editor->Model().DocumentID;
        if (!changeOverFirst)
            ChangeOver();

        // Opening a new document first forces the saved one to be read back from the database
        // rather than kept from the open editor.
        editor->OpenDocument(TDocType::Invoice, 0);
        editor->OpenDocument(TDocType::Invoice, id);
        TfrmArticleRow *row = editor->Rows().first();
        // Every currency label, whether on the row or in the totals, must show the document's sign
        // and not the company's.
        for (const char *name : {"lblPriceCurrency", "lblSumCurrency"})
            QCOMPARE(Control<QLabel>(row, name)->text(), sign);
        for (const char *name : {"lblSumBaseUnit", "lblDDSUnit", "lblSumTotalUnit"})
            QCOMPARE(Control<QLabel>(editor.get(), name)->text(), sign);
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("21.01"));
        QTEST(Control<QLabel>(editor.get(), "lblSumTotal")->toolTip(), "words");
        QTEST(Control<QLineEdit>(row, "edtPrice")->toolTip(), "hint");
        // VatMenu returns a menu the caller owns, hence the unique_ptr; its first action's caption
        // names the document's unit.
        const std::unique_ptr<QMenu> vat(editor->Menus().VatMenu());
        QTEST(vat->actions().first()->text(), "vatCaption");
        QVERIFY(!editor->IsDocumentModified());
    }

    // The catalog keeps the company's currency: an article found for a row of a document in the
    // other currency comes with its prices converted.
    void articleTakesTheDocumentsCurrency_data()
    {
        // The catalog article has price 10 and base price 4 in the company's currency. In a leva
        // document in a euro company these come converted at 1.95583 and rounded to cents: 19.5583
        // becomes 19.56 and 7.82332 becomes 7.82. A euro document takes them unchanged.
        QTest::addColumn<bool>("changeOverFirst");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("priceBase");
        QTest::newRow("leva document in a euro company") << false << "19.56" << 7.82;
        QTest::newRow("euro document") << true << "10.00" << 4.0;
    }

    void articleTakesTheDocumentsCurrency()
    {
        QFETCH(bool, changeOverFirst);
        QFETCH(QString, price);
        QFETCH(double, priceBase);
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO articles (name, code, measure_id, price, price_base) VALUES "
                                              "('Болт', 'M8', 70, 10, 4)"));
        if (changeOverFirst)
            ChangeOver();
        editor->OpenDocument(TDocType::Invoice, 0);
        // A leva document still open while the company changes over.
        if (!changeOverFirst)
            ChangeOver();
        TfrmArticleRow *row = editor->Rows().first();
        // "m8" matches the article's code 'M8' regardless of case. Return then fills the row from
        // the single match.
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("m8"));
        QTest::keyClick(Control<QPlainTextEdit>(row, "memName"), Qt::Key_Return);
        QCOMPARE(Control<QLineEdit>(row, "edtPrice")->text(), price);
        // Quantity defaults to 1, so the row sum and the base equal the price.
        QCOMPARE(Control<QLabel>(row, "lblSum")->text(), price);
        QCOMPARE(editor->Model().Rows.first().Article.PriceBase, priceBase);
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumBase")->text(), price);
    }

    // The menu's note to a saved invoice: the editor shows it prepared and unsaved, in the
    // company's currency, and saves it as typed documents are saved.
    void noteToTheInvoiceFromTheMenu()
    {
        // Before anything is saved, the context menu offers the credit-note action but keeps it
        // disabled.
        TScriptedMessenger messenger;
        const QString credit = QStringLiteral("Кредитно известие към фактурата");
        const std::unique_ptr<QMenu> fresh(editor->Menus().ContextMenu());
        QVERIFY(Action(fresh.get(), credit));
        QVERIFY(!Action(fresh.get(), credit)->isEnabled());
        FillHeader();
        TypeRow(QStringLiteral("Услуга"), QStringLiteral("10"));
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        const QString invoiceNumber = editor->Model().Number;
        ChangeOver();

        // Once the invoice is saved, both note actions are enabled, even though the company is now
        // euro.
        const std::unique_ptr<QMenu> menu(editor->Menus().ContextMenu());
        QVERIFY(Action(menu.get(), QStringLiteral("Дебитно известие към фактурата"))->isEnabled());
        QAction *action = Action(menu.get(), credit);
        QVERIFY(action->isEnabled());
        // The credit note is prepared without any question. The invoice's 10 leva is converted
        // into the company's euro and negated: 10 / 1.95583 is 5.1129, shown as -5.11. Adding 20 %
        // VAT gives -6.132, shown as -6.13. The new note counts as modified until saved.
        action->trigger();
        QVERIFY(messenger.questions.isEmpty());
        const TDocumentModel &note = editor->Model();
        QVERIFY(note.IsNew());
        QCOMPARE(note.Kind, TDocKind::CreditNote);
        QCOMPARE(note.NoteNumber, invoiceNumber);
        QCOMPARE(Control<QLineEdit>(editor->Rows().first(), "edtPrice")->text(), QStringLiteral("-5.11"));
        QCOMPARE(Control<QLineEdit>(editor->Rows().first(), "edtQuantity")->text(), QStringLiteral("1"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotal")->text(), QStringLiteral("-6.13"));
        QCOMPARE(Control<QLabel>(editor.get(), "lblSumTotalUnit")->text(), QStringLiteral("€"));
        QVERIFY(editor->IsDocumentModified());

        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        // The note is stored as its own euro document of kind 1, and the leva invoice of kind 0
        // stays as it was.
        QCOMPARE(Count(QStringLiteral("invoices WHERE doc_kind = 1 AND currency = 'EUR' AND sum_dds = -6.13")), 1);
        QCOMPARE(Count(QStringLiteral("invoices WHERE doc_kind = 0 AND currency = 'BGN' AND sum_dds = 12")), 1);
    }

    // An annulled invoice opens read only with its state shown; restored, it can be edited again.
    void annulledDocumentIsReadOnly()
    {
        TScriptedMessenger messenger;
        FillHeader();
        TypeRow(QStringLiteral("Услуга"), QStringLiteral("10"));
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        const qint64 id = editor->Model().DocumentID;
        // An editable document has save, the header and the row prices enabled; all three must go
        // disabled once it is annulled.
        const auto editable = [this] {
            return Control<QPushButton>(editor.get(), "btnSave")->isEnabled()
                   && Control<QLineEdit>(editor.get(), "edtName")->isEnabled()
                   && Control<QLineEdit>(editor->Rows().first(), "edtPrice")->isEnabled();
        };
        QVERIFY(editable());

        // The annul action asks for confirmation, so a yes answer is queued before triggering it.
        messenger.answers = {true};
        const std::unique_ptr<QMenu> menu(editor->Menus().ContextMenu());
        Action(menu.get(), QStringLiteral("Анулиране"))->trigger();
        // Annulling writes anul = 1 right away, without a separate save. The reopened document
        // stays read only with the label shown.
        QCOMPARE(Count(QStringLiteral("invoices WHERE anul = 1")), 1);
        QVERIFY(Control<QLabel>(editor.get(), "lblAnnulled")->isVisible());
        QVERIFY(!editable());
        editor->OpenDocument(TDocType::Invoice, 0);
        editor->OpenDocument(TDocType::Invoice, id);
        QVERIFY(Control<QLabel>(editor.get(), "lblAnnulled")->isVisible());
        QVERIFY(!editable());

        messenger.answers = {true};
        const std::unique_ptr<QMenu> again(editor->Menus().ContextMenu());
        // Restoring writes anul = 0 and makes the document editable again.
        Action(again.get(), QStringLiteral("Възстановяване"))->trigger();
        QCOMPARE(Count(QStringLiteral("invoices WHERE anul = 0")), 1);
        QVERIFY(!Control<QLabel>(editor.get(), "lblAnnulled")->isVisible());
        QVERIFY(editable());
    }

    // A note's choice whether its goods move shows with the kind, and is stored and read back.
    void noteChoosesWhetherGoodsMove()
    {
        // The goods checkbox is hidden for an invoice. It appears when a note kind is chosen, and
        // its caption depends on the kind. A credit note starts with it checked.
        TScriptedMessenger messenger;
        auto *returns = Control<QCheckBox>(editor.get(), "cbReturnsGoods");
        QVERIFY(!returns->isVisible());
        Control<QComboBox>(editor.get(), "cbKind")->setCurrentIndex(int(TDocKind::DebitNote));
        QVERIFY(returns->isVisible());
        QCOMPARE(returns->text(), QStringLiteral("Стоките се изписват от склада"));
        Control<QComboBox>(editor.get(), "cbKind")->setCurrentIndex(int(TDocKind::CreditNote));
        QCOMPARE(returns->text(), QStringLiteral("Стоките се връщат в склада"));
        QVERIFY(returns->isChecked());

        FillHeader();
        // A note also needs the number and date of the document it refers to, plus a reason,
        // before it can be saved.
        Control<QLineEdit>(editor.get(), "edtProinvoiceNumber")->setText(QStringLiteral("1"));
        Control<QLineEdit>(editor.get(), "edtProinvoiceDate")->setText(FormatDate(QDate::currentDate()));
        Control<QLineEdit>(editor.get(), "memReason")->setText(QStringLiteral("Отстъпка от цената"));
        TypeRow(QStringLiteral("Услуга"), QStringLiteral("-10"));
        returns->setChecked(false);
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QVERIFY2(messenger.messages.isEmpty(), qPrintable(messenger.messages.join(u'\n')));
        // The unchecked choice is stored as returns_goods = 0. A new document shows the checkbox
        // checked again, and the saved one reads back unchecked.
        QCOMPARE(Count(QStringLiteral("invoices WHERE doc_kind = 1 AND returns_goods = 0")), 1);
        const qint64 id = editor->Model().DocumentID;
        editor->OpenDocument(TDocType::Invoice, 0);
        QVERIFY(returns->isChecked());
        editor->OpenDocument(TDocType::Invoice, id);
        QVERIFY(!returns->isChecked());
        QVERIFY(!editor->IsDocumentModified());
    }

    void nameBoxFindsTheArticle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        // Double click and F3 always open the picker with the typed text. Enter fills the row only
        // when exactly one article matches: "бо" matches both articles, and "Пирон" matches none,
        // so both of those open the picker. The name and a price of 0.00 stay as they were.
        QTest::newRow("double click") << "Бол" << "double click" << true << "Бол" << "0.00";
        QTest::newRow("F3") << "Бол" << "F3" << true << "Бол" << "0.00";
        QTest::newRow("Enter, one article by code") << "m8" << "Enter" << false << "Болт" << "12.50";
        QTest::newRow("Enter, two articles") << "бо" << "Enter" << true << "бо" << "0.00";
        QTest::newRow("Enter, no article") << "Пирон" << "Enter" << true << "Пирон" << "0.00";
    }

    void nameBoxFindsTheArticle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(bool, picker);
        // Both articles are inserted for every data row, so "бо" finds two names.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO articles (name, code, measure_id, price) VALUES "
                                              "('Болт', 'M8', 70, 12.5), ('Боя', 'БА-7', 70, 3)"));
        // A standalone row on the same database, outside any document.
        TfrmArticleRow row(*DB);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSignalSpy pickers(&row, &TfrmArticleRow::OnArticlePickerRequested);
        Control<QPlainTextEdit>(&row, "memName")->setPlainText(typed);
        if (action == QLatin1String("double click"))
            QTest::mouseDClick(Control<QPlainTextEdit>(&row, "memName")->viewport(), Qt::LeftButton);
        else
            QTest::keyClick(Control<QPlainTextEdit>(&row, "memName"), action == QLatin1String("F3") ? Qt::Key_F3 : Qt::Key_Return);
        QCOMPARE(pickers.count(), picker ? 1 : 0);
        // The second argument of OnArticlePickerRequested carries the text typed in the name box.
        if (picker)
            QCOMPARE(pickers.first().at(1).toString(), typed);
        QTEST(Control<QPlainTextEdit>(&row, "memName")->toPlainText(), "name");
        QTEST(Control<QLineEdit>(&row, "edtPrice")->text(), "price");
        // Quantity is 1 in every case, whether or not an article was taken.
        QCOMPARE(Control<QLineEdit>(&row, "edtQuantity")->text(), QStringLiteral("1"));
    }

    void measureListsFollowTheMeasuresWindow()
    {
        // A second editor on a proforma is opened so the test can check that the refresh reaches
        // every open editor, not only the one whose button was clicked.
        TfrmDocument other(*DB);
        other.OpenDocument(TDocType::Proforma, 0);
        // MeasuresWindow is a static hook that the measures button calls. This one inserts measure
        // 10 and reports a change. It is reset to nullptr right after, because it is shared by
        // every editor and would leak into later tests.
        TfrmDocument::MeasuresWindow = [](QWidget *) {
            TCompanyDatabase::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (10)"));
            return true;
        };
        QTest::mouseClick(Control<QToolButton>(editor.get(), "imgMeasures"), Qt::LeftButton);
        TfrmDocument::MeasuresWindow = nullptr;
        // Every open editor lists the new measure, and its rows keep the measure they had.
        for (TfrmDocument *e : {editor.get(), &other}) {
            QComboBox *measures = Control<QComboBox>(e->Rows().first(), "cbMeasures");
            // The test expects the inserted measure to be listed as "акр", while the first row
            // keeps its measure 70 selected.
            QVERIFY(measures->findText(QStringLiteral("акр")) >= 0);
            QCOMPARE(measures->currentData().toLongLong(), qint64(70));
        }
    }

    void vatRatesFollowTheSettings()
    {
        QCOMPARE(Control<QComboBox>(editor.get(), "cbDDS")->currentText(), QStringLiteral("20"));
        SysSettings.dds_values = {QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("5")};
        // The notice refills the rate list from the settings in order and keeps 20 selected.
        // Because the document's rate did not change, it stays unmodified.
        emit TCatalogNotices::Instance().VatRatesChanged();
        QStringList offered;
        for (int i = 0; i < Control<QComboBox>(editor.get(), "cbDDS")->count(); ++i)
            offered.append(Control<QComboBox>(editor.get(), "cbDDS")->itemText(i));
        QCOMPARE(offered, SysSettings.dds_values);
        QCOMPARE(Control<QComboBox>(editor.get(), "cbDDS")->currentText(), QStringLiteral("20"));
        QVERIFY(!editor->IsDocumentModified());

        // A list changed by whoever did not say so is read again with the next document.
        SysSettings.dds_values = {QStringLiteral("5"), QStringLiteral("20")};
        CompanyProfile.dds_percent = 5;
        // Opening a document reads the list again and selects the company's default rate, now 5.
        editor->OpenDocument(TDocType::Invoice, 0);
        QCOMPARE(Control<QComboBox>(editor.get(), "cbDDS")->count(), 2);
        QCOMPARE(Control<QComboBox>(editor.get(), "cbDDS")->currentText(), QStringLiteral("5"));
    }

    void failedCheckKeepsTheEditorOpen()
    {
        TScriptedMessenger messenger;
        // Opened with the extra arguments 0 and true; in this mode a successful save emits
        // OnClose, as the end of the test shows.
        editor->OpenDocument(TDocType::Invoice, 0, 0, true);
        QSignalSpy closed(editor.get(), &TfrmDocument::OnClose);
        FillHeader();
        // The cleared receiver makes exactly one check fail. The editor stays open with focus on
        // that field, the other fields intact and nothing stored.
        Control<QLineEdit>(editor.get(), "edtReceiver")->clear();
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QCOMPARE(messenger.messages, QStringList{QStringLiteral("Моля въведете получател – лицето, което приема "
                                                                "документа (полето \"Получател:\" над \"Съставител:\")!")});
        QCOMPARE(closed.count(), 0);
        QVERIFY(editor->isVisible());
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(editor.get(), "edtReceiver"));
        QCOMPARE(Control<QLineEdit>(editor.get(), "edtName")->text(), QStringLiteral("Клиент ООД"));
        QCOMPARE(Count(QStringLiteral("invoices")), 0);

        Control<QLineEdit>(editor.get(), "edtReceiver")->setText(QStringLiteral("Георги"));
        // Once the receiver is filled again, the save stores the invoice and closes the editor
        // once.
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(Count(QStringLiteral("invoices")), 1);
    }
};

// QTEST_MAIN creates the full QApplication that these widget tests need.
QTEST_MAIN(TestDocumentEditor)
#include "tst_DocumentEditor.moc"
