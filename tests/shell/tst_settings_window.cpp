/*
 * Tests the settings dialog over a fresh company on SQLite. Each test opens the dialog with a
 * chosen set of pages already shown, then presses OK or Cancel. It then reads back the database
 * profile, the settings file and the in-memory globals. Pages are checked and written in page
 * order, not in the order they were visited. A failed check stops at the offending page and leaves
 * earlier pages written. Messages the dialog shows are caught by the environment's messenger
 * rather than displayed.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "../print/PrintTestSupport.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/ArticleRow.h"
#include "documents/Document.h"
#include "domain/Currency.h"
#include "domain/SellerProfile.h"
#include "print/DocumentPrints.h"
#include "shell/Main.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The settings window as a whole: which pages it writes, in which order, what a failed check
// leaves behind, and the company profile reaching the next printed invoice.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCompanyEnvironment> company;

    // Reads the profile back from the database through the global DB, so tests compare what was
    // written rather than the in-memory CompanyProfile.
    static TCompanyProfile StoredProfile()
    {
        TCompanyProfile profile;
        ReadCompanyProfile(*DB, profile);
        return profile;
    }

    // True only once some page has written the key into the main section of the settings file. A
    // page that was never shown leaves its keys absent.
    static bool StoredSetting(const QString &key)
    {
        return TIniFile(SettingsFileToWrite()).ValueExists(kMainSection, key);
    }

    // Values in the running program that differ from the stored ones: a page that is written
    // stores them.
    static void SetRunningValues()
    {
        CompanyProfile.name = QStringLiteral("Фирма в паметта");
        CompanyProfile.phone = QStringLiteral("02 555 555");
    }

    // Each page in the list is shown in turn before the window appears, so Visited() records them
    // all and the last one is current. QVERIFY fails the test if the window never becomes active.
    static void Open(TfrmSettings &window, const QList<int> &pages)
    {
        for (const int page : pages)
            window.ShowPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    // Runs before every test, so no test sees the previous one's company, profile or currency.
    void init()
    {
        // CompanyProfile is a global that outlives each test, so it is cleared before the new
        // environment opens.
        CompanyProfile = TCompanyProfile();
        company = std::make_unique<TCompanyEnvironment>();
        QVERIFY2(company->Open(QStringLiteral("sqlite")), qPrintable(company->error));
        LoadCompanyOptions();
        SetAmountCurrency(TCurrency::BGN);
    }

    // Dropping the environment here makes the next init build a new one from nothing.
    void cleanup() { company.reset(); }

    void confirmingAtOnceWritesOnlyThePageShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("profile") << int(TfrmSettings::kProfile);
        QTest::newRow("contact") << int(TfrmSettings::kContact);
        QTest::newRow("numbering") << int(TfrmSettings::kNumbering);
    }

    // Pages that were never shown are not written, even though the running values differ from the
    // stored ones. For example, with only kContact shown, the stored phone becomes the running
    // phone and the stored name stays empty.
    void confirmingAtOnceWritesOnlyThePageShown()
    {
        QFETCH(int, page);
        SetRunningValues();
        TfrmSettings window;
        Open(window, {page});
        Control<QPushButton>(&window, "btnOK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.Visited(), QSet<int>{page});
        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.name, page == TfrmSettings::kProfile ? CompanyProfile.name : QString());
        QCOMPARE(stored.phone, page == TfrmSettings::kContact ? CompanyProfile.phone : QString());
        // The numbering page is the one that writes used_numbers into the settings file, so the
        // key exists only in that row.
        QCOMPARE(StoredSetting(QStringLiteral("used_numbers")), page == TfrmSettings::kNumbering);
        // A clean confirm shows no message.
        QVERIFY(company->messenger.messages.isEmpty());
    }

    // Profile is written before contact is checked, so the valid name is stored. Nothing from the
    // contact page is stored, not even its valid phone: a page is written whole or not at all.
    void failedCheckKeepsTheEarlierPagesWritten()
    {
        TfrmSettings window;
        Open(window, {TfrmSettings::kProfile, TfrmSettings::kContact});
        Control<QPlainTextEdit>(&window, "memName")->setPlainText(QStringLiteral("Алфа Трейд ООД"));
        Control<QLineEdit>(&window, "edtPhone")->setText(QStringLiteral("02 123 456"));
        auto *mail = Control<QLineEdit>(&window, "edtMail");
        mail->setText(QStringLiteral("office@alfa"));
        // Moves away from the contact page, so the later CurrentPage check shows the dialog jumped
        // to the failing page on its own.
        window.ShowPage(TfrmSettings::kProfile);

        Control<QPushButton>(&window, "btnOK")->click();

        QCOMPARE(company->messenger.messages, QStringList{QStringLiteral("Моля въведете валиден e-mail адрес!")});
        QVERIFY(window.isVisible());
        QCOMPARE(window.CurrentPage(), int(TfrmSettings::kContact));
        // Focus lands on the field that failed its check.
        QCOMPARE(QApplication::focusWidget(), mail);
        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.name, QStringLiteral("Алфа Трейд ООД"));
        QCOMPARE(stored.phone, QString());
        QCOMPARE(stored.mail, QString());
        // What was typed is still there to be mended.
        QCOMPARE(mail->text(), QStringLiteral("office@alfa"));
        QCOMPARE(Control<QLineEdit>(&window, "edtPhone")->text(), QStringLiteral("02 123 456"));

        // Once the mail is corrected, a second OK writes the contact page with both the mail and
        // the phone kept from before.
        mail->setText(QStringLiteral("office@alfa.bg"));
        Control<QPushButton>(&window, "btnOK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(StoredProfile().mail, QStringLiteral("office@alfa.bg"));
        QCOMPARE(StoredProfile().phone, QStringLiteral("02 123 456"));
    }

    // The contact page is visited first, yet the profile is checked first and fails. Therefore the
    // contact page is never written.
    void vatRegistrationWithoutRateStopsOnTheProfile()
    {
        TfrmSettings window;
        Open(window, {TfrmSettings::kContact, TfrmSettings::kProfile});
        Control<QLineEdit>(&window, "edtPhone")->setText(QStringLiteral("02 123 456"));
        // VAT registration is switched on with no rate chosen, which is what the profile check
        // refuses.
        Control<QRadioButton>(&window, "cbDDSYes")->setChecked(true);
        window.ShowPage(TfrmSettings::kContact);

        Control<QPushButton>(&window, "btnOK")->click();

        QCOMPARE(company->messenger.messages, QStringList{QStringLiteral("Моля изберете ДДС %!")});
        QVERIFY(window.isVisible());
        QCOMPARE(window.CurrentPage(), int(TfrmSettings::kProfile));
        QCOMPARE(QApplication::focusWidget(), Control<QComboBox>(&window, "cbDDSPercent"));
        // The contact page comes after the profile and was not reached.
        QCOMPARE(StoredProfile().phone, QString());
        // The rate left at 0 shows the profile page was not written either.
        QCOMPARE(StoredProfile().dds_percent, 0);
    }

    // Cancel leaves the database, the settings file, the faces table, SysSettings and the running
    // CompanyProfile untouched, though every page was shown and edited.
    void cancelWritesNothing()
    {
        SetRunningValues();
        // Takes a byte snapshot of the settings file. It is an empty array if the file does not
        // exist yet, so the comparison after Cancel works either way.
        const QByteArray before = [] {
            QFile file(SettingsFileToWrite());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TfrmSettings window;
        Open(window, {TfrmSettings::kProfile, TfrmSettings::kContact, TfrmSettings::kLanguage,
                      TfrmSettings::kNumbering, TfrmSettings::kDefaults});
        Control<QPlainTextEdit>(&window, "memName")->setPlainText(QStringLiteral("Алфа Трейд ООД"));
        // A face typed here would be added to the faces table on OK, which the count of 0 rules
        // out.
        Control<QComboBox>(&window, "cbFace")->setEditText(QStringLiteral("Петър Петров"));
        Control<QComboBox>(&window, "cbUsedNumbers")->setCurrentIndex(2);

        Control<QPushButton>(&window, "btnCancel")->click();

        QCOMPARE(window.result(), int(QDialog::Rejected));
        const TCompanyProfile stored = StoredProfile();
        QCOMPARE(stored.name, QString());
        QCOMPARE(stored.phone, QString());
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("faces")), qint64(0));
        QFile file(SettingsFileToWrite());
        // The file must be byte-for-byte as before, not just hold equal values.
        QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
        QCOMPARE(SysSettings.used_numbers, 0);
        // The running values from SetRunningValues survive, so Cancel does not reload the profile
        // either.
        QCOMPARE(CompanyProfile.name, QStringLiteral("Фирма в паметта"));
    }

    // Choosing a list row switches the page and stores settings_page at once, in memory and in the
    // settings file, without any OK.
    void settingsPageFollowsTheList()
    {
        TfrmSettings window;
        Open(window, {TfrmSettings::kProfile});
        auto *list = Control<QListWidget>(&window, "lstPages");
        list->setCurrentRow(4);
        // PageAtRow maps a list row to a page id. Rows and page ids need not be equal.
        QCOMPARE(window.CurrentPage(), TfrmSettings::PageAtRow(4));
        QCOMPARE(SysSettings.settings_page, 4);
        QCOMPARE(ReadSystemSettings(TIniFile(SettingsFileToWrite()), DataDir).settings_page, 4);
        list->setCurrentRow(1);
        QCOMPARE(ReadSystemSettings(TIniFile(SettingsFileToWrite()), DataDir).settings_page, 1);
        // Row 1 is the contact page. Every page reached through the list joins Visited().
        QCOMPARE(window.Visited(), (QSet<int>{TfrmSettings::kProfile, TfrmSettings::PageAtRow(4),
                                              TfrmSettings::kContact}));
    }

    // A new user fills in the profile and the next printed invoice carries the seller.
    void profileReachesTheNextPrintedInvoice()
    {
        ResetSellerProfileWarning();
        {
            // The dialog lives in its own block, so it is destroyed before the main window opens.
            TfrmSettings window;
            Open(window, {TfrmSettings::kProfile});
            Control<QPlainTextEdit>(&window, "memName")->setPlainText(QStringLiteral("Алфа Трейд ООД"));
            Control<QLineEdit>(&window, "edtPlace")->setText(QStringLiteral("Пловдив"));
            Control<QPlainTextEdit>(&window, "memAddress")->setPlainText(QStringLiteral("ул. Гладстон 7"));
            auto *rates = Control<QComboBox>(&window, "cbDDSPercent");
            // The rate combo is matched by its item data "20", not by its text.
            rates->setCurrentIndex(rates->findData(QStringLiteral("20")));
            // The VAT number field is expected to hold the company's number by this point.
            QCOMPARE(Control<QLineEdit>(&window, "edtDDS")->text(), QStringLiteral("BG121212123"));
            Control<QComboBox>(&window, "cbFace")->setEditText(QStringLiteral("Петър Петров"));
            // No places or creators in the catalogs yet: the defaults of new documents are typed.
            window.ShowPage(TfrmSettings::kDefaults);
            Control<QComboBox>(&window, "cbPlace")->setEditText(QStringLiteral("Бургас"));
            Control<QComboBox>(&window, "cbCreator")->setEditText(QStringLiteral("Мария Иванова"));
            // Shown pages are written on OK: profile, then defaults.
            Control<QPushButton>(&window, "btnOK")->click();
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        // The in-memory profile is complete right after OK, with no reload.
        QVERIFY(IsSellerProfileComplete(CompanyProfile));

        SysSettings.show_close_msg = false;
        TfrmMain main;
        main.show();
        main.EditDocument(TDocType::Invoice);
        TfrmDocument *editor = main.DocumentEditor();
        Control<QLineEdit>(editor, "edtName")->setText(QStringLiteral("Клиент ООД"));
        Control<QLineEdit>(editor, "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(editor, "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        // keyClicks types the EIK key by key, so handlers tied to textEdited run; setText would
        // not emit that signal.
        QTest::keyClicks(Control<QLineEdit>(editor, "edtEIK"), QStringLiteral("121212121"));
        Control<QLineEdit>(editor, "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(editor, "rbCash")->setChecked(true);
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        // The price field is selected first so the typed amount replaces what it held.
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("12.50"));
        // On failure, the messages the editor raised are joined with '|' into the failure text.
        QVERIFY2(editor->SaveDocument(false), qPrintable(company->messenger.messages.join(QLatin1Char('|'))));

        const QString pdf = company->env.Root() + QStringLiteral("invoice.pdf");
        // Invoice number 1 is the one just saved, printed in Bulgarian to a file under the
        // environment root.
        QVERIFY(WriteDocumentPdf(TDocType::Invoice, 1, true, TPrintLanguage::Bulgarian, pdf));
        // The seller's name, place, address, VAT number and the face typed in the profile must all
        // appear in the text taken from the PDF.
        VerifyText(PdfText(pdf),
                   {QStringLiteral("Алфа Трейд ООД"), QStringLiteral("Пловдив"), QStringLiteral("ул. Гладстон 7"),
                    QStringLiteral("BG121212123"), QStringLiteral("Петър Петров")},
                   {});
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
