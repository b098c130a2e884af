/*
 * Tests four settings pages (interface, bank documents, printing and reports) against a company
 * fixture opened on SQLite. Each test builds a page, calls Fill to load the current values,
 * changes its controls by object name and calls Write, which returns false on success. It then
 * checks the result twice: in the running globals (SysSettings, CompanyProfile, the format
 * functions) and in what a fresh read of the settings file or the company database returns. The
 * logo tests also check the image files left in DataDir, and the dialog tests drive modal loops
 * through zero-delay timers.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/AppPaths.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/ClientsPopup.h"
#include "domain/Formats.h"
#include "shell/Settings.h"
#include "shell/SettingsBankDocsPage.h"
#include "shell/SettingsInterfacePage.h"
#include "shell/SettingsPrintPage.h"
#include "shell/SettingsReportsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Counts the hints that reach it.
class TTipCounter : public QWidget
{
public:
    // Number of ToolTip events that have reached event(); lets a test tell whether a hint was
    // filtered out before reaching this widget.
    int tips = 0;

protected:
    bool event(QEvent *event) override
    {
        // Only ToolTip events are counted, and every event is still passed on to QWidget::event so
        // normal handling is unchanged.
        if (event->type() == QEvent::ToolTip)
            ++tips;
        return QWidget::event(event);
    }
};

// The settings as the next start reads them.
TSystemSettings Reread()
{
    // Builds a new settings object from the file that SettingsFileToWrite names, so that values
    // held only in memory cannot make a check pass.
    return ReadSystemSettings(TIniFile(SettingsFileToWrite()), DataDir);
}

// Reads the profile back from the company database into a fresh object, unlike the global
// CompanyProfile, which Write updates in memory.
TCompanyProfile RereadProfile()
{
    TCompanyProfile profile;
    ReadCompanyProfile(*DB, profile);
    return profile;
}

// Writes a solid-colour test image of the given size and format, creating its folder first. It
// stops the whole run with qFatal if the file cannot be saved, because every later logo check
// would be meaningless. Returns the path so callers can keep it.
QString Picture(const QString &path, int width, int height, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    if (!image.save(path, format))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList DataFiles()
{
    // Only png, jpg and bmp files are listed, sorted by name, so the comparisons with exact lists
    // are stable and other data files do not count.
    return QDir(DataDir).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
                                   QDir::Files, QDir::Name);
}

// Picks an entry by its visible text the way a user would, failing the test with the missing text
// as the message.
void Choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to run the page's handlers for a user pick.
    emit box->activated(index);
}

} // namespace

// Settings pages 5 to 8: each shows the running values, writes them where the next start reads
// them, and the running program uses them at once.
class TestSettingsPages5to8 : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the radio button to check and the tray and both-icons flags it must produce;
    // the taskbar choice leaves both false.
    void interfaceWrittenAndInUse_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("both");
        QTest::newRow("taskbar") << QStringLiteral("rbTaskBarIcon") << false << false;
        QTest::newRow("tray") << QStringLiteral("rbTrayIcon") << true << false;
        QTest::newRow("both") << QStringLiteral("rbBothIcons") << false << true;
    }

    // Sets every interface control, writes once, then checks formatting and both copies of the
    // settings.
    void interfaceWrittenAndInUse()
    {
        QFETCH(QString, mode);
        QFETCH(bool, tray);
        QFETCH(bool, both);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TSettingsInterfacePage page;
        page.Fill();
        // Defaults from the fixture: taskbar icon, 2 currency digits, 0 quantity digits.
        QVERIFY(Control<QRadioButton>(&page, "rbTaskBarIcon")->isChecked());
        QCOMPARE(Control<QComboBox>(&page, "cbCurrencyDecimals")->currentText(), QStringLiteral("2 цифри"));
        QCOMPARE(Control<QComboBox>(&page, "cbQuantityDecimals")->currentText(), QStringLiteral("0 цифри"));

        page.findChild<QRadioButton *>(mode)->setChecked(true);
        Control<QComboBox>(&page, "cbStartPage")->setCurrentIndex(9);
        Control<QCheckBox>(&page, "cbShowCloseMsg")->setChecked(false);
        Control<QCheckBox>(&page, "cbCheckClientEIK")->setChecked(false);
        Control<QCheckBox>(&page, "cbCheckDuplicateClients")->setChecked(false);
        // The currency lists start at 1 digit and the quantity list at 0, so index 2 stores 3,
        // index 3 stores 4 and quantity index 5 stores 5, as the loop below expects.
        Control<QComboBox>(&page, "cbCurrencyDecimals")->setCurrentIndex(2);
        Control<QComboBox>(&page, "cbCurrencyDecimalsTotal")->setCurrentIndex(3);
        Control<QComboBox>(&page, "cbQuantityDecimals")->setCurrentIndex(5);
        QVERIFY(!page.Write());

        const QString sep = DecimalSeparator();
        // With 3 currency digits 1.5 formats as 1,500 (separator taken from DecimalSeparator),
        // with 4 row-total digits as 1,5000, and with 5 quantity digits 2 becomes 2,00000. This
        // shows the new counts apply immediately.
        QCOMPARE(FormatMoney(1.5), QStringLiteral("1") + sep + QStringLiteral("500"));
        QCOMPARE(FormatRowTotal(1.5), QStringLiteral("1") + sep + QStringLiteral("5000"));
        QCOMPARE(FormatQuantity(2), QStringLiteral("2") + sep + QStringLiteral("00000"));
        // Checking the running SysSettings and a fresh reread proves the values were both applied
        // and written to the file.
        for (const TSystemSettings &s : {SysSettings, Reread()}) {
            QCOMPARE(s.show_tray_icon, tray);
            QCOMPARE(s.show_both_icons, both);
            QCOMPARE(s.start_page, 9);
            QVERIFY(!s.show_close_msg);
            // cbShowHints was not touched, so its default of true must survive the write.
            QVERIFY(s.show_hints);
            QVERIFY(!s.check_client_eik);
            QVERIFY(!s.check_duplicate_clients);
            QCOMPARE(s.currency_decimals, 3);
            QCOMPARE(s.currency_row_total_decimals, 4);
            QCOMPARE(s.quantity_decimals, 5);
        }
    }

    void interfaceShowsStoredValues()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        SysSettings.show_tray_icon = true;
        SysSettings.show_both_icons = true;
        // Start page 6 must show as the bank documents list entry checked below.
        SysSettings.start_page = 6;
        SysSettings.show_hints = false;
        // Counts the lists do not offer show their nearest entry.
        SysSettings.currency_decimals = 0;
        SysSettings.currency_row_total_decimals = 12;
        SysSettings.quantity_decimals = 3;
        TSettingsInterfacePage page;
        page.Fill();
        QVERIFY(Control<QRadioButton>(&page, "rbBothIcons")->isChecked());
        QCOMPARE(Control<QComboBox>(&page, "cbStartPage")->currentText(), QStringLiteral("Списък с банкови документи"));
        QVERIFY(!Control<QCheckBox>(&page, "cbShowHints")->isChecked());
        // Stored 0 is below the list and shows its first entry "1 цифра"; stored 12 is above it
        // and shows "6 цифри".
        QCOMPARE(Control<QComboBox>(&page, "cbCurrencyDecimals")->currentText(), QStringLiteral("1 цифра"));
        QCOMPARE(Control<QComboBox>(&page, "cbCurrencyDecimalsTotal")->currentText(), QStringLiteral("6 цифри"));
        QCOMPARE(Control<QComboBox>(&page, "cbQuantityDecimals")->currentText(), QStringLiteral("3 цифри"));
    }

    void hintsSwitchedForTheWholeApplication()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TSettingsInterfacePage page;
        page.Fill();
        // The counter is separate from the page, so a filtered hint shows that the setting acts
        // across the application rather than only on the page.
        TTipCounter other;
        // Sends a tooltip event straight to the counter widget, as the application would when
        // hovering over it.
        const auto hint = [&other] {
            QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
            QApplication::sendEvent(&other, &tip);
        };
        Control<QCheckBox>(&page, "cbShowHints")->setChecked(false);
        QVERIFY(!page.Write());
        hint();
        // With hints off and written, the ToolTip event never reaches the widget's event(), so the
        // count stays 0.
        QCOMPARE(other.tips, 0);
        Control<QCheckBox>(&page, "cbShowHints")->setChecked(true);
        QVERIFY(!page.Write());
        hint();
        QCOMPARE(other.tips, 1);
        // Only the last write (hints on) must be in the file.
        QVERIFY(Reread().show_hints);
    }

    void bankDocsChoicesAndWrite()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // The bank name contains double quotes; the list and the stored value drop them, while the
        // IBAN tooltip keeps them.
        const qint64 bank = TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO banks (bank, bic, iban_start) VALUES ('Тестова \"Банка\"', 'TESTBGSF', 'BG00TEST')"));
        // Two offices of the same bank: one whose place and name differ, and one where they are
        // equal.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO offices (bank_id, place, name, address) VALUES "
                                              "(%1, 'Варна', 'Клон Морска', 'ул. Морска 1'), "
                                              "(%1, 'Бургас', 'Бургас', 'ул. Александровска 2')")
                                   .arg(bank));
        const qint64 account = TCompanyDatabase::Insert(
            QStringLiteral("INSERT INTO accounts (bank_id, iban, notes) VALUES (%1, 'BG80TEST96611020345678', 'основна')")
                .arg(bank));

        TSettingsBankDocsPage page;
        page.Fill();
        auto *banks = Control<QComboBox>(&page, "cbBanks");
        auto *offices = Control<QComboBox>(&page, "cbOffices");
        auto *address = Control<QLineEdit>(&page, "edtAddress");
        auto *iban = Control<QComboBox>(&page, "cbCompanyIBAN");
        // Both buttons must be enabled once Fill has run, even though nothing has been chosen yet.
        QVERIFY(Control<QToolButton>(&page, "imgAccount")->isEnabled());
        QVERIFY(Control<QPushButton>(&page, "btnBanksUpdate")->isEnabled());

        address->setText(QStringLiteral("стар адрес"));
        // Choosing a bank puts its iban_start into the IBAN box, loads its offices and clears both
        // the office and the previously typed address.
        Choose(banks, QStringLiteral("Тестова Банка"));
        QCOMPARE(iban->currentText(), QStringLiteral("BG00TEST"));
        QCOMPARE(offices->count(), 2);
        QCOMPARE(offices->currentText(), QString());
        QCOMPARE(address->text(), QString());
        // Offices are listed as "place, name"; choosing one copies its address into the address
        // field.
        Choose(offices, QStringLiteral("Варна, Клон Морска"));
        QCOMPARE(address->text(), QStringLiteral("ул. Морска 1"));

        Choose(iban, QStringLiteral("BG80TEST96611020345678"));
        // Choosing a stored account fills a tooltip from its bank's name, BIC and notes.
        QCOMPARE(iban->toolTip(), QStringLiteral("Банка: Тестова \"Банка\"\nBIC: TESTBGSF\nБележки: основна"));
        // A typed account text is not replaced by the next bank's code.
        Choose(banks, QStringLiteral("Тестова Банка"));
        QCOMPARE(iban->currentText(), QStringLiteral("BG80TEST96611020345678"));
        // An office whose place equals its name is listed by that name alone.
        Choose(offices, QStringLiteral("Бургас"));
        Control<QLineEdit>(&page, "edtCompanyName")->setText(QStringLiteral("Наредител ООД"));
        Control<QLineEdit>(&page, "edtCompanyEIK")->setText(QStringLiteral("121212123"));
        Control<QLineEdit>(&page, "edtCompanyPhone")->setText(QStringLiteral("052 600 600"));
        QVERIFY(!page.Write());

        for (const TSystemSettings &s : {SysSettings, Reread()}) {
            QCOMPARE(s.bankdocs_bank, QStringLiteral("Тестова Банка"));
            QCOMPARE(s.bankdocs_office, QStringLiteral("Бургас"));
            QCOMPARE(s.bankdocs_address, QStringLiteral("ул. Александровска 2"));
            QCOMPARE(s.bankdocs_company_name, QStringLiteral("Наредител ООД"));
            QCOMPARE(s.bankdocs_company_eik, QStringLiteral("121212123"));
            QCOMPARE(s.bankdocs_company_phone, QStringLiteral("052 600 600"));
            QCOMPARE(s.bankdocs_company_iban, QStringLiteral("BG80TEST96611020345678"));
            // The chosen account's row id is stored along with its IBAN text.
            QCOMPARE(s.bankdocs_company_account_id, int(account));
        }

        // The next window shows the stored choice and keeps the chosen account.
        TSettingsBankDocsPage again;
        again.Fill();
        QCOMPARE(Control<QComboBox>(&again, "cbBanks")->currentText(), QStringLiteral("Тестова Банка"));
        QCOMPARE(Control<QComboBox>(&again, "cbOffices")->count(), 2);
        // The office list is reloaded for the stored bank and the stored office is selected again.
        QCOMPARE(Control<QComboBox>(&again, "cbOffices")->currentText(), QStringLiteral("Бургас"));
        QVERIFY(!again.Write());
        // A second write with no changes must keep the account id from the first write.
        QCOMPARE(Reread().bankdocs_company_account_id, int(account));

        // Delete drops the chosen account and keeps the text.
        auto *againIban = Control<QComboBox>(&again, "cbCompanyIBAN");
        // Delete pressed in the IBAN edit detaches the stored account: the id written becomes 0
        // while the IBAN text is still stored.
        QTest::keyClick(againIban->lineEdit(), Qt::Key_Delete);
        QCOMPARE(againIban->currentText(), QStringLiteral("BG80TEST96611020345678"));
        QVERIFY(!again.Write());
        QCOMPARE(Reread().bankdocs_company_account_id, 0);
        QCOMPARE(Reread().bankdocs_company_iban, QStringLiteral("BG80TEST96611020345678"));
    }

    void printKeysWritten()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // A stored template index of 7 shows as the first entry (index 0) in the list.
        SysSettings.print_template_index = 7;
        TSettingsPrintPage page;
        page.Fill();
        QVERIFY(Control<QRadioButton>(&page, "rbPrintGray")->isChecked());
        QCOMPARE(Control<QComboBox>(&page, "cbPrintTemplateIndex")->currentIndex(), 0);
        // With no logo stored, the delete button starts disabled.
        QVERIFY(!Control<QPushButton>(&page, "btnLogoDel")->isEnabled());

        Control<QRadioButton>(&page, "rbColorPrint")->setChecked(true);
        Control<QCheckBox>(&page, "cbShowCipher")->setChecked(false);
        // Template index 2 is stored as 3, and copies index 4 is stored as 5; both lists map to
        // one above their index.
        Control<QComboBox>(&page, "cbPrintTemplateIndex")->setCurrentIndex(2);
        Control<QComboBox>(&page, "cbPrintCopies")->setCurrentIndex(4);
        Control<QCheckBox>(&page, "cbPrintDirect")->setChecked(true);
        Control<QCheckBox>(&page, "cbShowPrintDialog")->setChecked(false);
        // This checkbox controls the show_signatures setting checked below.
        Control<QCheckBox>(&page, "cbShowReceiverCreator")->setChecked(false);
        QVERIFY(!Control<QCheckBox>(&page, "cbPrintLeva")->isChecked());
        Control<QCheckBox>(&page, "cbPrintLeva")->setChecked(true);
        QVERIFY(!page.Write());
        // The leva figure of euro documents is the company's choice, kept with its profile.
        QVERIFY(CompanyProfile.print_leva);
        // The flag is written to the options table as the text 1.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT print_leva AS v FROM options")), QStringLiteral("1"));
        for (const TSystemSettings &s : {SysSettings, Reread()}) {
            QVERIFY(!s.gray_print);
            QVERIFY(!s.show_cipher);
            QCOMPARE(s.print_template_index, 3);
            QCOMPARE(s.print_copies, 5);
            QVERIFY(s.print_direct);
            QVERIFY(!s.show_print_dialog);
            QVERIFY(!s.show_signatures);
        }
        // No logo chosen: nothing stored.
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT COALESCE(logo_file, '') AS v FROM options")), QString());
        // No image file may be left in the data folder when no logo is chosen.
        QCOMPARE(DataFiles(), QStringList());
    }

    void logoChosenReplacedAndDeleted()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // Source pictures are placed under the fixture root, outside DataDir, so they do not count
        // in DataFiles.
        const QString user = company.env.Root() + QStringLiteral("снимки/");
        const QString large = Picture(user + QStringLiteral("голямо.png"), 300, 50, "PNG");
        const QString fits = Picture(user + QStringLiteral("моето лого.png"), 210, 70, "PNG");
        const QString other = Picture(user + QStringLiteral("друго лого.jpg"), 100, 40, "JPEG");

        {
            TSettingsPrintPage page;
            page.Fill();
            // 300×50 is wider than the 210×70 limit, so it is refused with a message and the
            // delete button stays disabled.
            QVERIFY(!page.ChooseLogo(large));
            QCOMPARE(company.messenger.messages,
                     QStringList{QStringLiteral("Избраното изображение за лого е с по-голям размер от максимално "
                                                "допустимата ширина (210px) и височина (70px). Моля, преоразмерете "
                                                "изображението или изберете друг файлов формат.")});
            QVERIFY(!Control<QPushButton>(&page, "btnLogoDel")->isEnabled());
            // 210×70 is exactly the limit and is accepted; the preview shows it at full size.
            QVERIFY(page.ChooseLogo(fits));
            QVERIFY(Control<QPushButton>(&page, "btnLogoDel")->isEnabled());
            QCOMPARE(Control<QLabel>(&page, "imgLogo")->pixmap().size(), QSize(210, 70));
            QVERIFY(!page.Write());
        }
        // The log must name the chosen source file when the new logo is loaded.
        QVERIFY(company.env.LogLines().join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Зареждане на ново лого. Име на файл: ") + fits));
        // After Write, the logo is copied into DataDir as logo_121212123 with the source's
        // extension, and that name is stored in the profile.
        QCOMPARE(DataFiles(), QStringList{QStringLiteral("logo_121212123.png")});
        QCOMPARE(CompanyProfile.logo_file, QStringLiteral("logo_121212123.png"));
        QCOMPARE(RereadProfile().logo_file, QStringLiteral("logo_121212123.png"));

        {
            // The stored logo is shown; another one replaces its file.
            TSettingsPrintPage page;
            page.Fill();
            QVERIFY(Control<QPushButton>(&page, "btnLogoDel")->isEnabled());
            QCOMPARE(Control<QLabel>(&page, "imgLogo")->pixmap().size(), QSize(210, 70));
            QVERIFY(page.ChooseLogo(other));
            QVERIFY(!page.Write());
        }
        // Choosing a JPEG replaces the stored copy: the old .png is gone and only the .jpg
        // remains.
        QCOMPARE(DataFiles(), QStringList{QStringLiteral("logo_121212123.jpg")});
        QCOMPARE(RereadProfile().logo_file, QStringLiteral("logo_121212123.jpg"));

        {
            TSettingsPrintPage page;
            page.Fill();
            // Clicking delete disables the button and clears the preview at once; the file and
            // profile change only after Write.
            QTest::mouseClick(Control<QPushButton>(&page, "btnLogoDel"), Qt::LeftButton);
            QVERIFY(!Control<QPushButton>(&page, "btnLogoDel")->isEnabled());
            QVERIFY(Control<QLabel>(&page, "imgLogo")->pixmap().isNull());
            QVERIFY(!page.Write());
        }
        QCOMPARE(DataFiles(), QStringList());
        QCOMPARE(CompanyProfile.logo_file, QString());
        QCOMPARE(RereadProfile().logo_file, QString());
        // The user's pictures stay where they were.
        QVERIFY(QFile::exists(fits) && QFile::exists(other));
    }

    void logoChosenAndCancelledStoresNothing()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QString fits = Picture(company.env.Root() + QStringLiteral("u/logo.bmp"), 100, 50, "BMP");
        TfrmSettings window;
        window.ShowPage(TfrmSettings::kPrint);
        QVERIFY(static_cast<TSettingsPrintPage *>(window.Page(TfrmSettings::kPrint))->ChooseLogo(fits));
        // The zero-delay timer fires only after exec starts its event loop, so Cancel is clicked
        // inside the running dialog.
        QTimer::singleShot(0, &window, [&window] { Control<QPushButton>(&window, "btnCancel")->click(); });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        // The logo chosen before Cancel must not be copied or stored.
        QCOMPARE(DataFiles(), QStringList());
        QCOMPARE(RereadProfile().logo_file, QString());
    }

    void reportDefaultsWritten()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const qint64 client = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO clients (name) VALUES ('Клиент Едно ООД')"));
        // The stored client is set in memory only; Fill must look up its name in the clients
        // table.
        CompanyProfile.rep_client_id = client;
        TSettingsReportsPage page;
        page.Fill();
        auto *name = Control<QLineEdit>(&page, "edtClientName");
        QVERIFY(name->isReadOnly());
        QCOMPARE(name->text(), QStringLiteral("Клиент Едно ООД"));
        QVERIFY(Control<QCheckBox>(&page, "chkInvoices")->isChecked());
        QCOMPARE(Control<QComboBox>(&page, "cbPeriod")->currentText(), QStringLiteral("От тази година"));

        Control<QCheckBox>(&page, "chkInvoices")->setChecked(false);
        Control<QCheckBox>(&page, "chkInvoicesCredit")->setChecked(false);
        Control<QCheckBox>(&page, "chkInvoicesDebit")->setChecked(false);
        Control<QCheckBox>(&page, "chkProInvoices")->setChecked(true);
        Control<QCheckBox>(&page, "chkReceipts")->setChecked(true);
        Control<QCheckBox>(&page, "chkProtocols")->setChecked(true);
        // Period index 13 is stored as 13 directly, without an offset.
        Control<QComboBox>(&page, "cbPeriod")->setCurrentIndex(13);
        Control<QCheckBox>(&page, "cbPaymentBank")->setChecked(false);
        Control<QCheckBox>(&page, "cbPaymentCash")->setChecked(false);
        QVERIFY(!page.Write());
        for (const TCompanyProfile &p : {CompanyProfile, RereadProfile()}) {
            QVERIFY(!p.rep_invoices && !p.rep_invoices_credit && !p.rep_invoices_debit);
            QVERIFY(p.rep_proinvoices && p.rep_receipts && p.rep_protocols);
            QCOMPARE(p.rep_period, 13);
            QCOMPARE(p.rep_client_id, client);
            QVERIFY(!p.rep_payment_bank && !p.rep_payment_cash);
        }

        QTest::mouseClick(Control<QToolButton>(&page, "btnClientClear"), Qt::LeftButton);
        // Clearing shows the all-clients text, which is written as client id 0.
        QCOMPARE(name->text(), QStringLiteral("ВСИЧКИ КЛИЕНТИ ..."));
        QVERIFY(!page.Write());
        QCOMPARE(RereadProfile().rep_client_id, 0);
    }

    void reportClientPicked()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const qint64 client = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO clients (name) VALUES ('Бета ООД')"));
        // A client deleted since it was stored shows as every client.
        CompanyProfile.rep_client_id = client + 100;
        TSettingsReportsPage page;
        page.Fill();
        QCOMPARE(Control<QLineEdit>(&page, "edtClientName")->text(), QStringLiteral("ВСИЧКИ КЛИЕНТИ ..."));
        // The timer is queued before the click so that it runs inside the popup's modal loop and
        // picks row 0, the only client. A QVERIFY failure here returns only from the lambda.
        QTimer::singleShot(0, this, [] {
            auto *popup = qobject_cast<TfrmClientsPopup *>(QApplication::activeModalWidget());
            QVERIFY(popup);
            popup->ChooseFromList(0);
        });
        QTest::mouseClick(Control<QToolButton>(&page, "imgClient"), Qt::LeftButton);
        // The chosen client's name fills the field, and Write stores its row id.
        QCOMPARE(Control<QLineEdit>(&page, "edtClientName")->text(), QStringLiteral("Бета ООД"));
        QVERIFY(!page.Write());
        QCOMPARE(RereadProfile().rep_client_id, client);
    }
};

// Provides main for the test, creating the application object that widgets and modal dialogs need.
QTEST_MAIN(TestSettingsPages5to8)
#include "tst_settings_pages5to8.moc"
