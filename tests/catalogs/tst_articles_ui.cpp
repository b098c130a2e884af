/*
 * Tests the article editor dialog and the articles page against a company database that is opened
 * fresh for each test. init resets the decimal separator and system settings, opens an sqlite
 * company and sets VAT to 20 %. cleanup clears the static dialog hooks and then drops the company.
 * Rows are inserted through raw SQL helpers. Modal editors opened by the page are driven by
 * OnNextDialog, which acts on whatever modal dialog is active once the event loop turns. Each
 * question the code asks is answered from the messenger's scripted answers, and each message it
 * shows is recorded there for the asserts.
 */
#include "../print/PrintDatabase.h"
#include "../print/PrintTestSupport.h"
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "catalogs/Article.h"
#include "catalogs/Articles.h"
#include "db/CompanyProfile.h"
#include "documents/Document.h"
#include "domain/CatalogNotices.h"
#include "domain/Formats.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects the item texts in index order, so a comparison checks both the entries and their order.
QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Finds a menu action by its object name, so the tests do not depend on the position or text of
// the action.
QAction *Entry(QMenu *menu, const char *name)
{
    return Control<QAction>(menu, name);
}

} // namespace

// The wiring of the article editor and the articles page, on a local company file.
class TestArticlesUi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCompanyEnvironment> company;

    static qint64 AddGroup(const QString &name)
    {
        // Returns the id of the new row; the name is placed into the SQL text as it stands.
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO `groups` (group_name) VALUES ('%1')").arg(name));
    }

    static qint64 AddSupplier(const QString &name)
    {
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO suppliers (supplier_name) VALUES ('%1')").arg(name));
    }

    static qint64 AddArticle(const QString &name, qint64 group, double price, double quantity = 0, int service = 0)
    {
        // Every article gets code K1, supplier 0, measure 70, price_base 1 and price_agg 0.5. For
        // example, a price of 2.5 therefore shows a gain of 2.5 - 1 = 1.50, as the stored-article
        // check expects.
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO articles (name, code, group_id, supplier_id, "
                                                       "measure_id, price, price_base, price_agg, current_quantity, "
                                                       "service) VALUES ('%1', 'K1', %2, 0, 70, %3, 1, 0.5, %4, %5)")
                                            .arg(name)
                                            .arg(group)
                                            .arg(price)
                                            .arg(quantity)
                                            .arg(service));
    }

    // The modal dialog that opens next gets the action, then closes.
    static void OnNextDialog(const std::function<void(TfrmArticle *)> &action)
    {
        // A zero timer fires only after the caller has entered the modal dialog's own event loop,
        // so the editor already exists and is the active modal widget when the action runs.
        QTimer::singleShot(0, [action] {
            auto *editor = qobject_cast<TfrmArticle *>(QApplication::activeModalWidget());
            QVERIFY(editor);
            action(editor);
            // Rejecting ends the modal loop so the caller's call returns; an action that already
            // saved has closed the dialog, so it is not rejected twice.
            if (editor->isVisible())
                editor->reject();
        });
    }

    // Gives access to the scripted messenger of the current company environment.
    TScriptedMessenger &Messenger() { return company->messenger; }

private slots:
    void init()
    {
        // The tests type prices with '.', so the separator is fixed before any editor formats a
        // number.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        company = std::make_unique<TCompanyEnvironment>();
        QVERIFY2(company->Open(QStringLiteral("sqlite")), qPrintable(company->error));
        // Each expected VAT figure, such as "ДДС 20 %" and 8.40 for a price of 7, assumes this 20
        // % unless a test changes it.
        CompanyProfile.dds_percent = 20;
    }

    void cleanup()
    {
        // The hooks are reset before the company goes, because some hook lambdas capture test
        // locals by reference and would otherwise outlive them.
        TfrmArticle::NewGroupDialog = nullptr;
        TfrmArticle::NewSupplierDialog = nullptr;
        TfrmDocument::MeasuresWindow = nullptr;
        company.reset();
    }

    void opensNewAndStored_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("otherSign");
        QTest::addColumn<QString>("caption");
        // Each row gives the company currency, the sign shown beside its own prices, the sign of
        // the other currency, and the caption of the price block.
        QTest::newRow("leva company") << "BGN" << "лв." << "€" << "Цени в BGN (лв.) и EUR (€) без включен ДДС";
        QTest::newRow("euro company") << "EUR" << "€" << "лв." << "Цени в EUR (€) и BGN (лв.) без включен ДДС";
    }

    void opensNewAndStored()
    {
        QFETCH(QString, currency);
        QFETCH(QString, sign);
        QFETCH(QString, otherSign);
        QFETCH(QString, caption);
        CompanyProfile.currency = currency;
        const qint64 group = AddGroup(QStringLiteral("Железария"));
        AddSupplier(QStringLiteral("Метал"));
        // A second measure row makes the unit combo list two entries.
        DB->ExecuteSQL(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));

        TfrmArticle editor(*DB);
        // An id of 0 opens a new article; the second argument preselects that group, as the group
        // combo check below confirms.
        QVERIFY(editor.Open(0, group));
        QCOMPARE(editor.windowTitle(), QStringLiteral("ДОБАВЯНЕ НА СТОКА/УСЛУГА"));
        QCOMPARE(Control<QLabel>(&editor, "lblCurrencies")->text(), caption);
        for (const char *name : {"lblPriceBaseCurrency", "lblPriceAggCurrency", "lblPriceCurrency"})
            QCOMPARE(Control<QLabel>(&editor, name)->text(), sign);
        QCOMPARE(Control<QLabel>(&editor, "lblPriceRetailCurrency")->text(), otherSign);
        QCOMPARE(Control<QLabel>(&editor, "lblGain")->text(), QStringLiteral("Печалба: 0.00 ") + sign);
        auto *measures = Control<QComboBox>(&editor, "cbMeasure");
        // The new article starts on unit 70, the id that AddArticle also stores.
        QCOMPARE(Items(measures), (QStringList{"Брой (бр.)", "Килограм (кг)"}));
        QCOMPARE(measures->currentData().toLongLong(), qint64(70));
        QCOMPARE(Items(Control<QComboBox>(&editor, "cbGroups")), (QStringList{"Обща (служебна) група", "Железария"}));
        QCOMPARE(Control<QComboBox>(&editor, "cbGroups")->currentText(), QStringLiteral("Железария"));
        QCOMPARE(Items(Control<QComboBox>(&editor, "cbSuppliers")), (QStringList{"Не е посочен", "Метал"}));
        // Supplier index 0 is the "not given" entry, which a new article starts on.
        QCOMPARE(Control<QComboBox>(&editor, "cbSuppliers")->currentIndex(), 0);
        auto *quantity = Control<QLineEdit>(&editor, "edtQuantity");
        QVERIFY(quantity->isEnabled());
        // A new article's quantity starts empty and editable, since it is the opening stock.
        QVERIFY(quantity->text().isEmpty());
        QCOMPARE(Control<QLineEdit>(&editor, "edtCriticalQuantity")->text(), QStringLiteral("0"));
        QCOMPARE(Control<QLineEdit>(&editor, "edtPrice")->text(), QStringLiteral("0.00"));
        QCOMPARE(Control<QLineEdit>(&editor, "edtPriceBase")->text(), QStringLiteral("0.00"));
        // The aggregate price can't be typed for a new article.
        QVERIFY(!Control<QLineEdit>(&editor, "edtPriceAgg")->isEnabled());

        // A unit that the company no longer keeps shows as the first entry.
        const qint64 stored = AddArticle(QStringLiteral("Болт"), group, 2.5, 7);
        DB->ExecuteSQL(QStringLiteral("UPDATE articles SET measure_id = 110 WHERE id = %1").arg(stored));
        TfrmArticle edit(*DB);
        // With group 0 passed, the selected group comes from the stored row instead.
        QVERIFY(edit.Open(stored, 0));
        QCOMPARE(edit.windowTitle(), QStringLiteral("РЕДАКЦИЯ НА СТОКА/УСЛУГА"));
        QCOMPARE(Control<QComboBox>(&edit, "cbMeasure")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(&edit, "cbGroups")->currentText(), QStringLiteral("Железария"));
        QCOMPARE(Control<QLineEdit>(&edit, "edtQuantity")->text(), QStringLiteral("7"));
        // A stored article shows its quantity but the quantity can no longer be edited.
        QVERIFY(!Control<QLineEdit>(&edit, "edtQuantity")->isEnabled());
        QCOMPARE(Control<QLineEdit>(&edit, "edtPriceAgg")->text(), QStringLiteral("0.50"));
        // The gain is price minus base price: 2.5 - 1 = 1.50.
        QCOMPARE(Control<QLabel>(&edit, "lblGain")->text(), QStringLiteral("Печалба: 1.50 ") + sign);

        TfrmArticle gone(*DB);
        // Opening an id with no row fails and reports exactly one message.
        QVERIFY(!gone.Open(stored + 1));
        QCOMPARE(Messenger().messages.size(), 1);
    }

    // The quantity of a new article is an opening stock, which a service has none of.
    void serviceEmptiesTheQuantity()
    {
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        auto *service = Control<QCheckBox>(&editor, "cbService");
        auto *quantity = Control<QLineEdit>(&editor, "edtQuantity");
        quantity->setText(QStringLiteral("5"));
        // Checking the service box empties and locks the quantity; unchecking unlocks it but does
        // not bring back the 5.
        service->click();
        QVERIFY(quantity->text().isEmpty());
        QVERIFY(!quantity->isEnabled());
        service->click();
        QVERIFY(quantity->text().isEmpty());
        QVERIFY(quantity->isEnabled());

        const qint64 stored = AddArticle(QStringLiteral("Болт"), 0, 2, 7);
        TfrmArticle edit(*DB);
        QVERIFY(edit.Open(stored));
        // A stored article keeps its quantity of 7 when marked a service, and the field stays
        // locked.
        Control<QCheckBox>(&edit, "cbService")->click();
        QCOMPARE(Control<QLineEdit>(&edit, "edtQuantity")->text(), QStringLiteral("7"));
        QVERIFY(!Control<QLineEdit>(&edit, "edtQuantity")->isEnabled());
    }

    void typingPrices()
    {
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        auto *price = Control<QLineEdit>(&editor, "edtPrice");
        auto *priceBase = Control<QLineEdit>(&editor, "edtPriceBase");
        auto *gain = Control<QLabel>(&editor, "lblGain");
        priceBase->setText(QStringLiteral("8"));
        price->clear();
        // The letter is refused, the first comma becomes the decimal point and the second is
        // dropped, giving 12.34, all without any message.
        QTest::keyClicks(price, QStringLiteral("1x2,3,4"));
        QCOMPARE(price->text(), QStringLiteral("12.34"));
        QVERIFY(Messenger().messages.isEmpty());
        // With a base price of 8 the gain is 12.34 - 8 = 4.34, and the tooltip shows 12.34 × 1.2 =
        // 14.808, rounded to 14.81.
        QCOMPARE(gain->text(), QStringLiteral("Печалба: 4.34 лв."));
        QCOMPARE(price->toolTip(), QStringLiteral("Цената + ДДС 20 % е 14.81 лв."));

        // A third decimal digit is refused, and one message says so.
        QTest::keyClick(price, Qt::Key_5);
        QCOMPARE(price->text(), QStringLiteral("12.34"));
        QCOMPARE(Messenger().messages.size(), 1);

        price->setText(QStringLiteral("12"));
        // F12 treats the typed 12 as a price that includes VAT and takes the VAT out: 12 / 1.2 =
        // 10.00, which gives a gain of 10 - 8 = 2.00.
        QTest::keyClick(price, Qt::Key_F12);
        QCOMPARE(price->text(), QStringLiteral("10.00"));
        QCOMPARE(price->toolTip(), QStringLiteral("Цената + ДДС 20 % е 12.00 лв."));
        QCOMPARE(gain->text(), QStringLiteral("Печалба: 2.00 лв."));

        // A lone minus sign does not parse as a number, so the gain falls back to 0.00.
        price->setText(QStringLiteral("-"));
        QCOMPARE(gain->text(), QStringLiteral("Печалба: 0.00 лв."));

        CompanyProfile.dds_percent = 0;
        // With VAT at 0 the base price field, now "80", gets no VAT tooltip.
        QTest::keyClick(priceBase, Qt::Key_0);
        QVERIFY(priceBase->toolTip().isEmpty());
    }

    // A euro company's leva price is the euro price at the fixed rate, shown and stored as such;
    // a leva company types its euro price itself.
    void otherCurrencyPrice_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("worksItOut");
        // Only a euro company works out the leva price, so its field is locked; a leva company's
        // field stays editable and untouched.
        QTest::newRow("euro company") << "EUR" << true;
        QTest::newRow("leva company") << "BGN" << false;
    }

    // At the fixed rate, 10 gives 19.56 and 12.5 gives 24.45; the leva company keeps 0.00, because
    // AddArticle sets no price_retail.
    void otherCurrencyPrice()
    {
        QFETCH(QString, currency);
        QFETCH(bool, worksItOut);
        CompanyProfile.currency = currency;
        const qint64 stored = AddArticle(QStringLiteral("Болт"), 0, 10);
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(stored));
        auto *price = Control<QLineEdit>(&editor, "edtPrice");
        auto *other = Control<QLineEdit>(&editor, "edtPriceRetail");
        QCOMPARE(other->isEnabled(), !worksItOut);
        QCOMPARE(other->text(), worksItOut ? QStringLiteral("19.56") : QStringLiteral("0.00"));
        price->setText(QStringLiteral("12.5"));
        QCOMPARE(other->text(), worksItOut ? QStringLiteral("24.45") : QStringLiteral("0.00"));
        Control<QPushButton>(&editor, "btnOK")->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // After OK the other-currency price is stored as shown, or left at 0 for a leva company.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT price_retail AS v FROM articles WHERE id = %1").arg(stored))
                     .toDouble(),
                 worksItOut ? 24.45 : 0.0);
    }

    void priceMenu()
    {
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        auto *price = Control<QLineEdit>(&editor, "edtPrice");
        price->setText(QStringLiteral("500"));
        // The caller owns the returned menu. Each build reads the field's state at that moment, so
        // the menu is rebuilt after every change.
        std::unique_ptr<QMenu> menu(editor.BuildPriceMenu(price));
        QVERIFY(Entry(menu.get(), "miBgnToEur")->isEnabled());
        QCOMPARE(Entry(menu.get(), "miBgnToEur")->text(), QStringLiteral("BGN към EUR "));
        QVERIFY(Entry(menu.get(), "miNetPrice")->isVisible());
        // Copy is off because nothing is selected, while select all is on because the field has
        // text.
        QVERIFY(!Entry(menu.get(), "miCopy")->isEnabled());
        QVERIFY(Entry(menu.get(), "miSelectAll")->isEnabled());
        Entry(menu.get(), "miEurToBgn")->trigger();
        // Converting 500 at the fixed rate gives 977.91. That becomes the tooltip 977.91 × 1.2 =
        // 1173.49, and also the gain, since the base price is 0.
        QCOMPARE(price->text(), QStringLiteral("977.91"));
        QCOMPARE(price->toolTip(), QStringLiteral("Цената + ДДС 20 % е 1173.49 лв."));
        QCOMPARE(Control<QLabel>(&editor, "lblGain")->text(), QStringLiteral("Печалба: 977.91 лв."));

        menu.reset(editor.BuildPriceMenu(price));
        QVERIFY(Entry(menu.get(), "miUndo")->isEnabled());
        // Undo restores the text typed before the conversion, 500, and the other direction then
        // gives 500 → 255.65.
        Entry(menu.get(), "miUndo")->trigger();
        QCOMPARE(price->text(), QStringLiteral("500"));
        menu.reset(editor.BuildPriceMenu(price));
        Entry(menu.get(), "miBgnToEur")->trigger();
        QCOMPARE(price->text(), QStringLiteral("255.65"));

        price->selectAll();
        // With the clipboard emptied, paste is off. With VAT at 0, the net-price entry is hidden.
        QApplication::clipboard()->clear();
        CompanyProfile.dds_percent = 0;
        price->setText(QStringLiteral("abc"));
        menu.reset(editor.BuildPriceMenu(price));
        QVERIFY(!Entry(menu.get(), "miNetPrice")->isVisible());
        QVERIFY(!Entry(menu.get(), "miPaste")->isEnabled());
        price->clear();
        menu.reset(editor.BuildPriceMenu(price));
        // An empty field offers no conversion and nothing to select.
        QVERIFY(!Entry(menu.get(), "miBgnToEur")->isEnabled());
        QVERIFY(!Entry(menu.get(), "miEurToBgn")->isEnabled());
        QVERIFY(!Entry(menu.get(), "miSelectAll")->isEnabled());
    }

    void scannerEndsEachCodeWithEnter()
    {
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        auto *barcode = Control<QLineEdit>(&editor, "edtBarcode");
        QTest::keyClicks(barcode, QStringLiteral("3800123"));
        // Return appends the typed code after a comma and does not accept the dialog.
        QTest::keyClick(barcode, Qt::Key_Return);
        QTest::keyClicks(barcode, QStringLiteral("3800456"));
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(barcode->text(), QStringLiteral("3800123,3800456"));
        QVERIFY(editor.result() != QDialog::Accepted);
        // Enter with nothing new wipes the codes only when the user says so.
        company->messenger.answers = {false, true};
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(company->messenger.questions, QStringList{kAskClearBarcodes});
        QCOMPARE(barcode->text(), QStringLiteral("3800123,3800456"));
        QTest::keyClick(barcode, Qt::Key_Return);
        QVERIFY(barcode->text().isEmpty());

        // Codes past the field's room are refused whole with a message, the others kept.
        const QString four = QStringLiteral("3800123456789,3800123456796,3800123456802,3800123456819");
        // Four codes are set directly, then a fifth is scanned and accepted without any message.
        barcode->setText(four);
        QTest::keyClick(barcode, Qt::Key_Return);
        QTest::keyClicks(barcode, QStringLiteral("3800123456826"));
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(barcode->text(), four + QStringLiteral(",3800123456826"));
        QVERIFY(company->messenger.messages.isEmpty());
        QTest::keyClicks(barcode, QStringLiteral("3800123456833"));
        QCOMPARE(barcode->text(), four + QStringLiteral(",3800123456826") + QStringLiteral("3800123456833"));
        // The sixth code does not fit, so only it is removed from the text, and the one message
        // names it.
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(barcode->text(), four + QStringLiteral(",3800123456826"));
        QCOMPARE(company->messenger.messages.size(), 1);
        QVERIFY(company->messenger.messages.first().contains(QStringLiteral("3800123456833")));
        barcode->clear();

        // Emptied by hand, the next code starts afresh.
        QTest::keyClicks(barcode, QStringLiteral("111"));
        QTest::keyClick(barcode, Qt::Key_Return);
        barcode->clear();
        QTest::keyClicks(barcode, QStringLiteral("222"));
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(barcode->text(), QStringLiteral("222"));
    }

    void saveAsksAboutALowSalePrice()
    {
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        // The focus checks need a shown and active window.
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto *name = Control<QLineEdit>(&editor, "edtName");
        auto *price = Control<QLineEdit>(&editor, "edtPrice");
        Control<QLineEdit>(&editor, "edtPriceBase")->setText(QStringLiteral("8"));
        Control<QLineEdit>(&editor, "edtQuantity")->setText(QStringLiteral("4"));
        price->setText(QStringLiteral("7"));
        price->setFocus();

        Control<QPushButton>(&editor, "btnOK")->click();
        // A missing name is checked first; focus moves to the name field and the dialog stays
        // open.
        QCOMPARE(Messenger().messages, QStringList{"Моля въведете наименование на стоката/услугата!"});
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(editor.isVisible());

        name->setText(QStringLiteral("Болт"));
        name->setFocus();
        // A sale price of 7 below the base price of 8 raises one question. Answering no returns
        // focus to the price and saves nothing.
        Messenger().answers = {false};
        Control<QPushButton>(&editor, "btnOK")->click();
        QCOMPARE(Messenger().questions.size(), 1);
        QCOMPARE(QApplication::focusWidget(), price);
        QVERIFY(editor.isVisible());
        QCOMPARE(company->Count(QStringLiteral("articles")), qint64(0));

        Messenger().answers = {true};
        // Answering yes saves the article, accepts the dialog and stores the quantity of 4 as
        // opening stock.
        QVERIFY(editor.SaveArticle());
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(company->Count(QStringLiteral("articles")), qint64(1));
        QCOMPARE(company->Float(QStringLiteral("SELECT current_quantity AS v FROM articles")), 4.0);
        // The read-outs are name, empty code, group, "-" for no supplier, price 7.00, price with
        // VAT 7 × 1.2 = 8.40, and the unit.
        QCOMPARE(editor.ReadOuts(), (QStringList{"Болт", "", "Обща (служебна) група", "-", "7.00", "8.40", "бр."}));
    }

    // New groups, suppliers and units are made in their own dialogs; the editor takes them in.
    void picturesOpenTheirDialogs()
    {
        {
            // Without any hook set, all three picture buttons are disabled; the scope destroys
            // this editor before the hooks are installed.
            TfrmArticle editor(*DB);
            QVERIFY(editor.Open(0));
            for (const char *name : {"imgGroup", "imgSupplier", "imgMeasure"})
                QVERIFY(!Control<QToolButton>(&editor, name)->isEnabled());
        }
        AddGroup(QStringLiteral("Ябълки"));
        qint64 newGroup = 0;
        // newGroup is read by reference. While it is 0 the dialog acts as if cancelled, so the
        // combo keeps its two entries and its index.
        TfrmArticle::NewGroupDialog = [&](QWidget *) { return newGroup; };
        TfrmArticle::NewSupplierDialog = [](QWidget *) { return AddSupplier(QStringLiteral("Метал")); };
        TfrmDocument::MeasuresWindow = [](QWidget *) {
            DB->ExecuteSQL(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
            return true;
        };
        TfrmArticle editor(*DB);
        QVERIFY(editor.Open(0));
        auto *groups = Control<QComboBox>(&editor, "cbGroups");
        Control<QToolButton>(&editor, "imgGroup")->click();
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->currentIndex(), 0);
        newGroup = AddGroup(QStringLiteral("Болтове"));
        Control<QToolButton>(&editor, "imgGroup")->click();
        // After a real new group, the combo is reloaded in name order and the new group is
        // selected.
        QCOMPARE(Items(groups), (QStringList{"Обща (служебна) група", "Болтове", "Ябълки"}));
        QCOMPARE(groups->currentText(), QStringLiteral("Болтове"));

        Control<QToolButton>(&editor, "imgSupplier")->click();
        QCOMPARE(Control<QComboBox>(&editor, "cbSuppliers")->currentText(), QStringLiteral("Метал"));

        auto *measures = Control<QComboBox>(&editor, "cbMeasure");
        // The measures window inserts a second unit. The combo is reloaded but stays on index 0,
        // and MeasuresChanged is emitted once.
        QSignalSpy changed(&TCatalogNotices::Instance(), &TCatalogNotices::MeasuresChanged);
        Control<QToolButton>(&editor, "imgMeasure")->click();
        QCOMPARE(Items(measures), (QStringList{"Брой (бр.)", "Килограм (кг)"}));
        QCOMPARE(measures->currentIndex(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void pageFiltersAndColumns()
    {
        const qint64 iron = AddGroup(QStringLiteral("Железария"));
        AddSupplier(QStringLiteral("Метал"));
        AddArticle(QStringLiteral("Болт"), iron, 10);
        AddArticle(QStringLiteral("бакалия"), 0, 5);
        TfrmArticles page(*DB);
        // Group filter 0 selects the general group, which is index 1 behind the "all groups"
        // entry, so only the ungrouped article is listed.
        page.SetGroupFilter(0);
        page.Reload();
        auto *list = Control<QTableView>(&page, "lvArticles");
        auto *groups = Control<QComboBox>(&page, "cbGroups");
        auto *suppliers = Control<QComboBox>(&page, "cbSuppliers");
        QCOMPARE(Items(groups), (QStringList{"всички групи", "Обща (служебна) група", "Железария"}));
        QCOMPARE(groups->currentIndex(), 1);
        QCOMPARE(Items(suppliers), (QStringList{"всички доставчици", "Метал"}));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("име"));
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(page.Model()->Row(0).cells.value(0), QStringLiteral("бакалия"));
        // Column 5 is the price with VAT: 5 × 1.2 = 6.00.
        QCOMPARE(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Цена с 20 % ДДС"));
        QCOMPARE(page.Model()->Row(0).cells.value(5), QStringLiteral("6.00"));

        groups->setCurrentIndex(2);
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(page.Model()->Row(0).cells.value(0), QStringLiteral("Болт"));
        // Every article has supplier 0, so filtering by the one supplier empties the list.
        suppliers->setCurrentIndex(1);
        QCOMPARE(page.Model()->rowCount(), 0);

        // Clear resets both filters to their "all" entries and lists both articles.
        Control<QPushButton>(&page, "btnClear")->click();
        QCOMPARE(groups->currentIndex(), 0);
        QCOMPARE(suppliers->currentIndex(), 0);
        QCOMPARE(page.Model()->rowCount(), 2);

        CompanyProfile.dds_percent = 0;
        // The page reads VAT again only when asked, and then changes both the header and the
        // cells.
        page.UpdateVatPercent();
        QCOMPARE(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Цена с 0 % ДДС"));
        QCOMPARE(page.Model()->Row(0).cells.value(5), QStringLiteral("5.00"));
    }

    // The print's columns are the name, the unit, the price and the code, whatever the list shows.
    void pagePrintsUnitPriceAndCode()
    {
        const qint64 iron = AddGroup(QStringLiteral("Железария"));
        AddArticle(QStringLiteral("Болт"), iron, 10);
        TfrmArticles page(*DB);
        page.Reload();
        // The output catcher is created before the click so the PDF produced by the print is
        // captured.
        TPdfPrintOutput output(company->env.Root());
        QTest::mouseClick(Control<QPushButton>(&page, "btnPrint"), Qt::LeftButton);
        QCOMPARE(output.shown.size(), 1);
        const QString text = PdfText(output.shown.first(), true);
        // The print lists name, unit, price and code in that order. The group is not printed, and
        // the total counts one article.
        QVERIFY2(QRegularExpression(QStringLiteral("Болт\\s+бр\\.\\s+10\\.00\\s+K1")).match(text).hasMatch(),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Железария")));
        QVERIFY(text.contains(QStringLiteral("Общ брой стоки и услуги в справката: 1")));
    }

    void pageEditsAndDeletes()
    {
        // The second unit lets the editor switch the article to index 1.
        DB->ExecuteSQL(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
        const qint64 iron = AddGroup(QStringLiteral("Железария"));
        const qint64 bolt = AddArticle(QStringLiteral("Болт"), iron, 10, 3);
        AddArticle(QStringLiteral("Гайка"), 0, 5);
        // The movement gives the bolt a store row, which the delete must remove along with the
        // article.
        company->AddManualMovement(bolt, 3, 1, QStringLiteral("2026-01-05 10:00:00"));
        TfrmArticles page(*DB);
        page.Reload();
        QSignalSpy changed(&page, &TCatalogPage::dataChanged);

        page.SelectRow(0);
        // The action is scheduled before EditSelected, which opens the editor modally and returns
        // only when it closes.
        OnNextDialog([](TfrmArticle *editor) {
            Control<QLineEdit>(editor, "edtName")->setText(QStringLiteral("Болт М8"));
            Control<QLineEdit>(editor, "edtPrice")->setText(QStringLiteral("11"));
            Control<QComboBox>(editor, "cbGroups")->setCurrentIndex(0);
            Control<QComboBox>(editor, "cbMeasure")->setCurrentIndex(1);
            QVERIFY(editor->SaveArticle());
        });
        page.EditSelected();
        QCOMPARE(page.Model()->Row(0).id, bolt);
        // The row keeps its id, and its cells are refreshed, including the VAT price 11 × 1.2 =
        // 13.20 and the new group and unit.
        QCOMPARE(page.Model()->Row(0).cells,
                 (QStringList{"Болт М8", "K1", "Обща (служебна) група", "-", "11.00", "13.20", "кг"}));
        QCOMPARE(changed.count(), 1);

        // Cancelled: the row stays, the page still hears of it.
        OnNextDialog([](TfrmArticle *) {});
        page.EditSelected();
        QCOMPARE(page.Model()->Row(0).cells.value(0), QStringLiteral("Болт М8"));
        QCOMPARE(changed.count(), 2);

        // Row 0 is still selected, so confirming removes "Болт М8" and its store rows and leaves
        // "Гайка".
        Messenger().answers = {true};
        page.DeleteSelected();
        QCOMPARE(page.Model()->rowCount(), 1);
        QCOMPARE(page.Model()->Row(0).cells.value(0), QStringLiteral("Гайка"));
        QCOMPARE(company->Count(QStringLiteral("articles")), qint64(1));
        QCOMPARE(company->Count(QStringLiteral("store")), qint64(0));
    }
};

QTEST_MAIN(TestArticlesUi)
#include "tst_articles_ui.moc"
