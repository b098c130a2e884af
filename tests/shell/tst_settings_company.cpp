/*
 * Tests the company settings pages against an opened company database. Each test opens the
 * database, seeds the global CompanyProfile or SysSettings, builds a page, calls Fill to load its
 * controls, edits the controls found by object name, and calls Write. Write gives an empty
 * optional on success, or a TSettingsFailure carrying the message and the control at fault. After
 * a write, StoredProfile and StoredSettings read the options back from the database and the
 * settings file, so a passing check shows the value was really stored. init resets the global
 * profile and the static changeover hook before every slot, and the global rows from
 * initTestCase_data make every slot run once per row.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/Currency.h"
#include "shell/CompanySettings.h"
#include "shell/Settings.h"
#include "shell/SettingsContactPage.h"
#include "shell/SettingsDefaultsPage.h"
#include "shell/SettingsLanguagePage.h"
#include "shell/SettingsNumberingPage.h"
#include "shell/SettingsProfilePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// The settings pages of the company profile, contact data, English data, numbering and the
// defaults of new documents, on a real company file: filled from the running values, written to
// the options row and system_options.ini, and read back as the next start reads them.
class TestSettingsCompany : public QObject
{
    Q_OBJECT

    static TCompanyProfile StoredProfile()
    {
        // The profile is read back from the open database through DB, so it shows what was
        // written, not what is in the running global.
        TCompanyProfile profile;
        ReadCompanyProfile(*DB, profile);
        return profile;
    }

    // Reads the settings file that writes go to, together with DataDir, the way the next start
    // reads it.
    static TSystemSettings StoredSettings() { return ReadSystemSettings(TIniFile(SettingsFileToWrite()), DataDir); }

    static void ChooseRate(QComboBox *rates, const QString &rate)
    {
        // Rates are found by their item data, the bare number as text such as "9", not by the
        // shown text "  9 %"; an absent rate fails the check.
        const int index = rates->findData(rate);
        QVERIFY(index >= 0);
        rates->setCurrentIndex(index);
    }

private slots:
    // The global rows make every slot below run once for each backend row.
    void initTestCase_data() { AddBackendRows(); }

    void init()
    {
        // CompanyProfile is global and euroChangeover is static, so both carry over between slots
        // unless reset here.
        CompanyProfile = TCompanyProfile();
        TSettingsProfilePage::euroChangeover = nullptr;
    }

    void profileIsWrittenAndReadBack()
    {
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.name = QStringLiteral("Стара фирма");
        CompanyProfile.dds_percent = 20;
        // dds holds the VAT number with its prefix; Fill shows the EIK as the digits after the
        // prefix, as the edtEIK check expects.
        CompanyProfile.dds = QStringLiteral("BG121212123");
        TSettingsProfilePage page;
        page.Fill();
        QCOMPARE(Control<QPlainTextEdit>(&page, "memName")->toPlainText(), QStringLiteral("Стара фирма"));
        QCOMPARE(Control<QLineEdit>(&page, "edtEIK")->text(), QStringLiteral("121212123"));
        QVERIFY(Control<QRadioButton>(&page, "cbDDSYes")->isChecked());
        // The rate shows with a percent suffix, so 20 appears as "20 %".
        QCOMPARE(Control<QComboBox>(&page, "cbDDSPercent")->currentText(), QStringLiteral("20 %"));
        // No persons yet: the name is typed and joins the catalog, or the icon opens the persons window.
        QCOMPARE(Control<QComboBox>(&page, "cbFace")->count(), 0);
        QVERIFY(Control<QToolButton>(&page, "btnFaces")->isEnabled());

        Control<QPlainTextEdit>(&page, "memName")->setPlainText(QStringLiteral("Алфа Трейд ООД"));
        Control<QLineEdit>(&page, "edtPlace")->setText(QStringLiteral("Пловдив"));
        Control<QPlainTextEdit>(&page, "memAddress")->setPlainText(QStringLiteral("ул. Гладстон 7"));
        ChooseRate(Control<QComboBox>(&page, "cbDDSPercent"), QStringLiteral("9"));
        // setEditText enters a person who is not yet in the list; the successful Write below also
        // adds that name to the persons catalog.
        Control<QComboBox>(&page, "cbFace")->setEditText(QStringLiteral("Петър Петров"));
        QVERIFY(!page.Write());

        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.name, QStringLiteral("Алфа Трейд ООД"));
        QCOMPARE(stored.company_place, QStringLiteral("Пловдив"));
        QCOMPARE(stored.address, QStringLiteral("ул. Гладстон 7"));
        // The VAT number was not edited, so it is stored unchanged.
        QCOMPARE(stored.dds, QStringLiteral("BG121212123"));
        QCOMPARE(stored.dds_percent, 9);
        QCOMPARE(stored.face, QStringLiteral("Петър Петров"));
        // Write also updates the running CompanyProfile, not only the database.
        QCOMPARE(CompanyProfile.face, QStringLiteral("Петър Петров"));
        QCOMPARE(CompanyProfile.dds_percent, 9);
        QCOMPARE(LoadFaces(*DB), QStringList{QStringLiteral("Петър Петров")});

        // The person is now offered, and writing again does not list it twice.
        TSettingsProfilePage again;
        // A fresh page finds the stored person at index 0, the only entry, and writing it again
        // must not add a duplicate.
        again.Fill();
        QCOMPARE(Control<QComboBox>(&again, "cbFace")->currentIndex(), 0);
        QVERIFY(!again.Write());
        QCOMPARE(LoadFaces(*DB), QStringList{QStringLiteral("Петър Петров")});
    }

    // The company's accounts are on the profile: with no default yet the first is offered and
    // written; an account added there becomes the chosen one.
    void profileChoosesTheBankAccount()
    {
        OPEN_COMPANY_DATABASE(company);
        // Insert returns the new row id, which is kept to check which account becomes the default.
        const qint64 first = TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO accounts (iban, bank_id, notes) VALUES ('BG80BNBG96611020345678', 0, '')"));
        TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO accounts (iban, bank_id, notes) VALUES ('BG34UNCR70001519562303', 0, '')"));
        TSettingsProfilePage page;
        page.Fill();
        auto *accounts = Control<QComboBox>(&page, "cbAccount");
        QCOMPARE(accounts->count(), 2);
        // With no default account yet, the first account is selected and a plain Write stores it.
        QCOMPARE(accounts->currentIndex(), 0);
        QVERIFY(!page.Write());
        QCOMPARE(StoredProfile().account_id, first);
        QCOMPARE(CompanyProfile.account_id, first);

        // click() does not return while the modal account dialog is open, so a zero-delay timer
        // runs inside that dialog's event loop to type the IBAN and press OK.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(Control<QLineEdit>(dialog, "edtIBAN"), QStringLiteral("BG18RZBB91550123456789"));
            Control<QPushButton>(dialog, "btnOK")->click();
        });
        Control<QPushButton>(&page, "btnNewAccount")->click();
        // The new account is added to the list and becomes the selected one.
        QCOMPARE(accounts->count(), 3);
        QVERIFY2(accounts->currentText().startsWith(QStringLiteral("BG18RZBB91550123456789")),
                 qPrintable(accounts->currentText()));
        QVERIFY(!page.Write());
        // The newest account has the highest id, so MAX(id) identifies the one just added.
        QCOMPARE(StoredProfile().account_id,
                 TCompanyDatabase::Value(QStringLiteral("SELECT MAX(id) AS v FROM accounts")).toLongLong());
    }

    void vatChoice_data()
    {
        QTest::addColumn<int>("storedRate");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("number");
        // Choosing rate 0 unticks registration and clears the number; choosing a rate with no
        // stored number fills the number from the EIK; a number that is already stored is kept
        // when another rate is chosen.
        QTest::newRow("rate 0 drops the registration") << 20 << "BG999" << "0" << false << "";
        QTest::newRow("a rate fills the number from the EIK") << 0 << "" << "20" << true << "BG121212123";
        QTest::newRow("a typed number stays") << 20 << "BG999" << "9" << true << "BG999";
    }

    void vatChoice()
    {
        QFETCH(int, storedRate);
        QFETCH(QString, storedNumber);
        QFETCH(QString, chosen);
        QFETCH(bool, registered);
        QFETCH(QString, number);
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.dds_percent = storedRate;
        CompanyProfile.dds = storedNumber;
        TSettingsProfilePage page;
        page.Fill();
        ChooseRate(Control<QComboBox>(&page, "cbDDSPercent"), chosen);
        // The two radio buttons are always opposite, and the number field is enabled only while
        // registered.
        QCOMPARE(Control<QRadioButton>(&page, "cbDDSYes")->isChecked(), registered);
        QCOMPARE(Control<QRadioButton>(&page, "cbDDSNo")->isChecked(), !registered);
        QCOMPARE(Control<QLineEdit>(&page, "edtDDS")->isEnabled(), registered);
        QCOMPARE(Control<QLineEdit>(&page, "edtDDS")->text(), number);
    }

    void untickingVatSelectsRateZero()
    {
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.dds_percent = 20;
        CompanyProfile.dds = QStringLiteral("BG121212123");
        TSettingsProfilePage page;
        page.Fill();
        // Ticking "No" moves the rate to 0 and disables the number field; Write then stores rate 0
        // and an empty number.
        Control<QRadioButton>(&page, "cbDDSNo")->setChecked(true);
        QCOMPARE(Control<QComboBox>(&page, "cbDDSPercent")->currentData().toString(), QStringLiteral("0"));
        QVERIFY(!Control<QLineEdit>(&page, "edtDDS")->isEnabled());
        QVERIFY(!page.Write());
        QCOMPARE(StoredProfile().dds_percent, 0);
        QCOMPARE(StoredProfile().dds, QString());
    }

    void vatRegistrationNeedsARate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::newRow("rate 0") << "0";
        QTest::newRow("no rate") << "";
    }

    // Ticking "Да" alone leaves the rate as it was: "0", or none when the stored one is not offered.
    void vatRegistrationNeedsARate()
    {
        QFETCH(QString, rate);
        OPEN_COMPANY_DATABASE(company);
        // The "no rate" row stores 8, a rate the list does not offer, so currentData is empty; the
        // "rate 0" row stores 0.
        CompanyProfile.dds_percent = rate.isEmpty() ? 8 : 0;
        TSettingsProfilePage page;
        page.Fill();
        // The name is changed so the checks below can show that a failed Write stores nothing but
        // leaves the typed text on the page.
        Control<QPlainTextEdit>(&page, "memName")->setPlainText(QStringLiteral("Ново име"));
        Control<QRadioButton>(&page, "cbDDSYes")->setChecked(true);
        QCOMPARE(Control<QComboBox>(&page, "cbDDSPercent")->currentData().toString(), rate);
        const std::optional<TSettingsFailure> failure = page.Write();
        QVERIFY(failure);
        QCOMPARE(failure->Message, QStringLiteral("Моля изберете ДДС %!"));
        // The failure names the rate combo as the field at fault.
        QCOMPARE(failure->Field, Control<QComboBox>(&page, "cbDDSPercent"));
        // Nothing was written, so the stored name is still empty.
        QCOMPARE(StoredProfile().name, QString());
        QCOMPARE(Control<QPlainTextEdit>(&page, "memName")->toPlainText(), QStringLiteral("Ново име"));
    }

    void euroChangeover_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("hook");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("enabledAfter");
        // hook sets the static euroChangeover, changes is what that hook returns, line is the
        // currency word at the end of the label, and enabledAfter is the button's state after the
        // click.
        QTest::newRow("no changeover yet") << "BGN" << false << false << "лева" << true;
        QTest::newRow("leva, changed over") << "BGN" << true << true << "евро" << false;
        QTest::newRow("leva, changeover refused") << "BGN" << true << false << "лева" << true;
        QTest::newRow("euro already") << "EUR" << true << false << "евро" << false;
    }

    void euroChangeover()
    {
        QFETCH(QString, currency);
        QFETCH(bool, hook);
        QFETCH(bool, changes);
        QFETCH(QString, line);
        QFETCH(bool, enabledAfter);
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.currency = currency;
        int calls = 0;
        if (hook) {
            // The hook captures calls and changes by reference; it stays set only until init
            // clears it before the next slot, so those locals outlive every call to it.
            TSettingsProfilePage::euroChangeover = [&] {
                ++calls;
                if (changes)
                    CompanyProfile.currency = QStringLiteral("EUR");
                return changes;
            };
        }
        TSettingsProfilePage page;
        page.Fill();
        auto *button = Control<QPushButton>(&page, "btnEuroChangeover");
        // The button is shown only when a hook is set, and enabled only while the currency is BGN.
        QCOMPARE(button->isVisibleTo(&page), hook);
        QCOMPARE(button->isEnabled(), currency == QLatin1String("BGN"));
        button->click();
        // calls counts hook runs only; a disabled button ignores click(), so 1 is expected only
        // for BGN with a hook.
        QCOMPARE(calls, hook && currency == QLatin1String("BGN") ? 1 : 0);
        QCOMPARE(Control<QLabel>(&page, "lblCurrency")->text(), QStringLiteral("Валута на новите документи: ") + line);
        // Once the hook has switched the currency to EUR, the label shows the euro word and the
        // button is disabled.
        QCOMPARE(button->isEnabled(), enabledAfter);
    }

    void contactChecksAddresses_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("accounter");
        QTest::addColumn<QString>("failingField");
        // Empty addresses pass, and so does an address with spaces around it; the success branch
        // checks that the mail is stored exactly as typed. failingField names the control the
        // failure must point at.
        QTest::newRow("both valid") << " office@alfa.bg " << "acc@alfa.bg" << "";
        QTest::newRow("both empty") << "  " << "" << "";
        QTest::newRow("bad company address") << "office@alfa" << "acc@alfa.bg" << "edtMail";
        QTest::newRow("bad accountant address") << "office@alfa.bg" << "acc alfa.bg" << "edtMailAccounter";
    }

    void contactChecksAddresses()
    {
        QFETCH(QString, mail);
        QFETCH(QString, accounter);
        QFETCH(QString, failingField);
        OPEN_COMPANY_DATABASE(company);
        TSettingsContactPage page;
        page.Fill();
        // The phone is set in every row, so a failed Write can be seen to store nothing, neither
        // in the database nor in CompanyProfile.
        Control<QLineEdit>(&page, "edtPhone")->setText(QStringLiteral("02 123 456"));
        Control<QLineEdit>(&page, "edtMail")->setText(mail);
        Control<QLineEdit>(&page, "edtMailAccounter")->setText(accounter);
        const std::optional<TSettingsFailure> failure = page.Write();
        if (failingField.isEmpty()) {
            QVERIFY(!failure);
            QCOMPARE(StoredProfile().phone, QStringLiteral("02 123 456"));
            QCOMPARE(StoredProfile().mail, mail);
            QCOMPARE(CompanyProfile.mail_accounter, accounter);
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->Message, QStringLiteral("Моля въведете валиден e-mail адрес!"));
            QCOMPARE(failure->Field->objectName(), failingField);
            QCOMPARE(StoredProfile().phone, QString());
            QCOMPARE(CompanyProfile.phone, QString());
        }
    }

    // Leaving the address on the profile page fills the postal address only while that is empty.
    void addressOffersThePostalAddress_data()
    {
        QTest::addColumn<QString>("postal");
        QTest::addColumn<bool>("contactShownFirst");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty, shown later") << "" << false << "ул. Гладстон 7";
        QTest::newRow("empty, shown before") << "" << true << "ул. Гладстон 7";
        QTest::newRow("kept") << "п.к. 12" << true << "п.к. 12";
        QTest::newRow("kept, shown later") << "п.к. 12" << false << "п.к. 12";
    }

    void addressOffersThePostalAddress()
    {
        QFETCH(QString, postal);
        QFETCH(bool, contactShownFirst);
        QFETCH(QString, expected);
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.address_mail = postal;
        TfrmSettings window;
        // contactShownFirst opens the contact page before the address is edited, so the test
        // covers that page opened both before and after the edit.
        if (contactShownFirst)
            window.ShowPage(TfrmSettings::kContact);
        window.ShowPage(TfrmSettings::kProfile);
        window.show();
        // The window must be active for setFocus to move the focus, and moving focus off the
        // address field is what offers the postal address.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *address = Control<QPlainTextEdit>(&window, "memAddress");
        address->setFocus();
        address->setPlainText(QStringLiteral("ул. Гладстон 7"));
        // Moving focus to the place field is the moment the address field is left.
        Control<QLineEdit>(&window, "edtPlace")->setFocus();
        window.ShowPage(TfrmSettings::kContact);
        QCOMPARE(Control<QPlainTextEdit>(&window, "memAddressMail")->toPlainText(), expected);
    }

    void languageAndFixing_data()
    {
        QTest::addColumn<QString>("fixing");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("shown");
        // fixing is the typed text, taken is the rate expected both in SysSettings and in the
        // file, and shown is the field's text after Write; a comma and a point are both accepted
        // as the decimal mark.
        QTest::newRow("comma") << "1,96" << 1.96 << "1,96";
        QTest::newRow("point") << "1.9" << 1.9 << "1.9";
        QTest::newRow("not a number") << "abc" << 1.95583 << "1.95000";
    }

    void languageAndFixing()
    {
        QFETCH(QString, fixing);
        QFETCH(double, taken);
        QFETCH(QString, shown);
        OPEN_COMPANY_DATABASE(company);
        SysSettings.currency_fixing_eur = 1.95;
        TSettingsLanguagePage page;
        page.Fill();
        auto *currency = Control<QComboBox>(&page, "cbPrintCurrency");
        QCOMPARE(currency->itemText(0), QStringLiteral("BGN (български лев)"));
        QCOMPARE(currency->itemText(1), QStringLiteral("EUR (евро)"));
        // The fixing field is hidden while BGN is the print currency and appears once EUR, index
        // 1, is chosen.
        QVERIFY(!Control<QLineEdit>(&page, "edtFixing")->isVisibleTo(&page));
        currency->setCurrentIndex(1);
        QVERIFY(Control<QLineEdit>(&page, "edtFixing")->isVisibleTo(&page));
        Control<QCheckBox>(&page, "cbLanguageOn")->setChecked(true);
        Control<QLineEdit>(&page, "edtNameEn")->setText(QStringLiteral("Alfa Trade Ltd"));
        Control<QLineEdit>(&page, "edtPlaceEn")->setText(QStringLiteral("4000 Plovdiv, Bulgaria"));
        Control<QLineEdit>(&page, "edtFixing")->setText(fixing);
        QVERIFY(!page.Write());

        const TCompanyProfile stored = StoredProfile();
        QVERIFY(stored.english_on);
        QCOMPARE(stored.name_en, QStringLiteral("Alfa Trade Ltd"));
        QCOMPARE(stored.company_place_en, QStringLiteral("4000 Plovdiv, Bulgaria"));
        // print_currency stores the combo index, so EUR is stored as 1.
        QCOMPARE(stored.print_currency, 1);
        QCOMPARE(SysSettings.currency_fixing_eur, taken);
        QCOMPARE(StoredSettings().currency_fixing_eur, taken);
        // Points are turned into commas on both sides, so the comparison holds whatever decimal
        // mark the locale writes.
        QCOMPARE(Control<QLineEdit>(&page, "edtFixing")->text().replace(QLatin1Char('.'), QLatin1Char(',')),
                 QString(shown).replace(QLatin1Char('.'), QLatin1Char(',')));
    }

    void numbering_data()
    {
        QTest::addColumn<int>("series");
        // series is the combo index; the row names tell where each series is kept, and the fourth
        // series has no numbers row until it is first written.
        QTest::newRow("first series, in options") << 0;
        QTest::newRow("second series, in numbers") << 1;
        QTest::newRow("fourth series, its row still missing") << 3;
    }

    void numbering()
    {
        QFETCH(int, series);
        OPEN_COMPANY_DATABASE(company);
        LoadCompanyOptions();
        // other is a series the write must leave alone: 1 when series 0 is tested, otherwise 0.
        const int other = series == 0 ? 1 : 0;
        const TSeriesNumbers otherBefore = StoredProfile().Series[other];
        TSettingsNumberingPage page;
        page.Fill();
        auto *choice = Control<QComboBox>(&page, "cbUsedNumbers");
        // Five choices are offered, and index 3 is the fourth series.
        QCOMPARE(choice->count(), 5);
        QCOMPARE(choice->itemText(3), QStringLiteral("Четвърта номерация"));
        choice->setCurrentIndex(series);
        // On a fresh company each tested series starts with invoice number 1.
        QCOMPARE(Control<QLineEdit>(&page, "edtInvoiceNumber")->text(), QStringLiteral("1"));
        Control<QLineEdit>(&page, "edtInvoiceNumber")->setText(QStringLiteral("1000"));
        // Ten digits is the longest first number accepted, as IsValidFirstNumber confirms further
        // down.
        Control<QLineEdit>(&page, "edtProtocolNumber")->setText(QStringLiteral("9999999999"));
        // Row index 9 stands for 10 empty rows, one more than the index.
        Control<QComboBox>(&page, "cbReceiptRows")->setCurrentIndex(9);
        QCOMPARE(Control<QComboBox>(&page, "cbReceiptRows")->currentText(), QStringLiteral("10 празни реда"));
        QVERIFY(!page.Write());

        QCOMPARE(StoredSettings().used_numbers, series);
        QCOMPARE(StoredSettings().receipt_rows, 10);
        // invoice_rows was not edited and stays at 1.
        QCOMPARE(StoredSettings().invoice_rows, 1);
        QCOMPARE(SysSettings.receipt_rows, 10);
        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.Series[series].invoice_number, QStringLiteral("1000"));
        QCOMPARE(stored.Series[series].protocol_number, QStringLiteral("9999999999"));
        QCOMPARE(CompanyProfile.Series[series].invoice_number, QStringLiteral("1000"));
        // The other series keep their numbers.
        QCOMPARE(stored.Series[other].invoice_number, otherBefore.invoice_number);
        // The numbers table starts with two rows; writing the fourth series adds its row to make
        // 3, while series 0 and 1 leave the count at 2.
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("numbers")), qint64(series == 3 ? 3 : 2));
    }

    void numberingRefusesBadNumbers_data()
    {
        QTest::addColumn<QString>("number");
        // Empty text, zero and eleven digits are all refused; eleven digits is one more than the
        // ten allowed.
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("eleven digits") << "10000000000";
    }

    void numberingRefusesBadNumbers()
    {
        QFETCH(QString, number);
        OPEN_COMPANY_DATABASE(company);
        TSettingsNumberingPage page;
        page.Fill();
        Control<QComboBox>(&page, "cbUsedNumbers")->setCurrentIndex(1);
        auto *receipt = Control<QLineEdit>(&page, "edtReceiptNumber");
        receipt->setValidator(nullptr); // a paste can still bring what typing cannot
        // The length limit is raised as well, so the eleven-digit text reaches Write whole.
        receipt->setMaxLength(20);
        receipt->setText(number);
        const std::optional<TSettingsFailure> failure = page.Write();
        QVERIFY(failure);
        QCOMPARE(failure->Message, kFirstNumberMessage);
        QCOMPARE(failure->Field, receipt);
        // A refused write stores nothing, so the stored series choice stays 0 even though series 1
        // was picked.
        QCOMPARE(StoredSettings().used_numbers, 0);
    }

    void defaultsOfNewDocuments()
    {
        OPEN_COMPANY_DATABASE(company);
        // One place and one creator are inserted, so each combo has an index 0 to choose.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO places (place) VALUES ('Пловдив')"));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO creators (creator) VALUES ('Иван Иванов')"));
        CompanyProfile.payment_method = TPaymentMethod::PaymentOrder;
        // Protocol types are stored as codes, while the combo is driven by text; choosing "Опис"
        // below stores 40.
        CompanyProfile.protocol_type = 10;
        TSettingsDefaultsPage page;
        page.Fill();
        QCOMPARE(Control<QComboBox>(&page, "cbPaymentMethod")->currentText(), QStringLiteral("Платежно нареждане"));
        QCOMPARE(Control<QComboBox>(&page, "cbPlace")->count(), 1);
        QVERIFY(Control<QToolButton>(&page, "btnPlaces")->isEnabled());
        QVERIFY(Control<QToolButton>(&page, "btnNapRefresh")->isEnabled());
        Control<QComboBox>(&page, "cbPlace")->setCurrentIndex(0);
        Control<QComboBox>(&page, "cbCreator")->setCurrentIndex(0);
        // These choices are made by item text, so renaming an item would break the test.
        Control<QComboBox>(&page, "cbPaymentMethod")->setCurrentText(QStringLiteral("В брой"));
        Control<QComboBox>(&page, "cbProtocolType")->setCurrentText(QStringLiteral("Опис"));
        Control<QComboBox>(&page, "cbCompanyTitle")->setCurrentIndex(1);
        Control<QComboBox>(&page, "cbReceiptType")->setCurrentIndex(2);
        Control<QPlainTextEdit>(&page, "memNullValues")->setPlainText(QStringLiteral("чл. 113\nчл. 21"));
        Control<QCheckBox>(&page, "cbAutoFillArticleCodeInDocument")->setChecked(true);
        Control<QCheckBox>(&page, "cbAutoFillClientInfoFromNAP")->setChecked(false);
        QVERIFY(!page.Write());

        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.payment_method, TPaymentMethod::Cash);
        QCOMPARE(stored.protocol_type, 40);
        QCOMPARE(stored.null_values, QStringLiteral("чл. 113\nчл. 21"));
        // This page chooses no account, so account_id stays 0.
        QCOMPARE(stored.account_id, qint64(0));
        QCOMPARE(CompanyProfile.protocol_type, 40);
        // The default place is kept on the company entry Companies[0], not in the profile.
        QCOMPARE(Companies[0].DefaultPlace, QStringLiteral("Пловдив"));
        const TSystemSettings settings = StoredSettings();
        QCOMPARE(settings.print_company_title_index, 1);
        QCOMPARE(settings.receipt_type, 2);
        // Check boxes are stored as 1 and 0.
        QCOMPARE(settings.auto_fill_article_code_in_document, 1);
        QCOMPARE(settings.auto_fill_client_info_from_nap, 0);
        // The next start finds the company's own defaults.
        TMyCompany next{QStringLiteral("Тест ООД"), QStringLiteral("121212123"), kMainCompanyFile};
        // A new entry for the main company file reads its defaults from the settings file, as the
        // next start would.
        ReadCompanyKeys(TIniFile(SettingsFileToWrite()), next);
        QCOMPARE(next.DefaultPlace, QStringLiteral("Пловдив"));
        QCOMPARE(next.DefaultCreator, QStringLiteral("Иван Иванов"));
    }

    // Each zero-VAT reason shows the e-invoice category the law gives it, or the one chosen for it,
    // which follows its line while other lines are typed and is stored with the company.
    void zeroVatReasonCategories()
    {
        OPEN_COMPANY_DATABASE(company);
        CompanyProfile.null_values = QStringLiteral("чл. 21, ал. 2 от ЗДДС\nдоставка по чл. 7");
        // Stored categories are one line per chosen reason: the code, a tab, then the reason text;
        // only the second reason has a stored choice here.
        CompanyProfile.null_value_categories = QStringLiteral("K\tдоставка по чл. 7");
        TSettingsDefaultsPage page;
        page.Fill();
        auto *table = Control<QTableWidget>(&page, "tblNullValueCategories");
        // shown lists each table row as "reason|code", taking the code from the item data of the
        // combo in column 1.
        const auto shown = [table] {
            QStringList rows;
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + u'|'
                            + qobject_cast<QComboBox *>(table->cellWidget(row, 1))->currentData().toString();
            return rows;
        };
        QCOMPARE(shown(), (QStringList{"чл. 21, ал. 2 от ЗДДС|AE", "доставка по чл. 7|K"}));

        auto *memo = Control<QPlainTextEdit>(&page, "memNullValues");
        // Editing the memo rebuilds the table in memo order: the chosen K moves with its reason to
        // row 1, and the new reasons take their own default codes.
        memo->setPlainText(QStringLiteral("чл. 28 от ЗДДС\nдоставка по чл. 7\nчл. 21, ал. 2 от ЗДДС\nчл. 99"));
        QCOMPARE(shown(), (QStringList{"чл. 28 от ЗДДС|G", "доставка по чл. 7|K", "чл. 21, ал. 2 от ЗДДС|AE", "чл. 99|E"}));
        auto *last = qobject_cast<QComboBox *>(table->cellWidget(3, 1));
        // The last reason is switched from its default E to O.
        last->setCurrentIndex(last->findData(QStringLiteral("O")));
        QVERIFY(!page.Write());
        // Write stores every reason with its code, in memo order, not only the ones that were
        // changed.
        QCOMPARE(StoredProfile().null_value_categories,
                 QStringLiteral("G\tчл. 28 от ЗДДС\nK\tдоставка по чл. 7\nAE\tчл. 21, ал. 2 от ЗДДС\nO\tчл. 99"));
        QCOMPARE(CompanyProfile.null_value_categories, StoredProfile().null_value_categories);
    }

    void choiceCodes()
    {
        // A single-digit rate gets leading spaces so it lines up with two-digit rates.
        QCOMPARE(VatRateChoiceText(QStringLiteral("9")), QStringLiteral("  9 %"));
        QCOMPARE(VatRateChoiceText(QStringLiteral("20")), QStringLiteral("20 %"));
        // PaymentMethodAt and PaymentMethodIndex undo each other for indexes 0 to 2.
        for (int index = 0; index < 3; ++index)
            QCOMPARE(PaymentMethodIndex(PaymentMethodAt(index)), index);
        QCOMPARE(PaymentMethodAt(1), TPaymentMethod::Cash);
        QCOMPARE(PaymentMethodIndex(TPaymentMethod::EPay), 0);
        // Protocol codes map to their list index, with 60 giving 5; both 0 and the unknown 70 give
        // 0.
        QCOMPARE(ProtocolTypeIndex(60), 5);
        QCOMPARE(ProtocolTypeIndex(0), 0);
        QCOMPARE(ProtocolTypeIndex(70), 0);
        // Up to ten plain digits are valid; a sign or a decimal point is not.
        QVERIFY(IsValidFirstNumber(QStringLiteral("9999999999")));
        QVERIFY(!IsValidFirstNumber(QStringLiteral("-1")));
        QVERIFY(!IsValidFirstNumber(QStringLiteral("1.5")));
        // ReadFixing gives an empty optional for zero and for empty text; it trims the spaces and
        // reads a comma as the decimal mark.
        QVERIFY(!ReadFixing(QStringLiteral("0")));
        QVERIFY(!ReadFixing(QStringLiteral("")));
        QCOMPARE(ReadFixing(QStringLiteral(" 1,95583 ")).value_or(0), 1.95583);
    }
};

// QTEST_MAIN creates the application object that the widget pages need and runs every slot for
// each global row.
QTEST_MAIN(TestSettingsCompany)
#include "tst_settings_company.moc"
