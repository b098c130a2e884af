/*
 * Drives the document editor through two saves of a new document for each data row, then checks
 * that both headers reached the table and how many messages the scripted messenger gathered. init
 * builds a fresh test environment, settings and SQLite company database. It sets the
 * CompanyProfile fields and creates the editor last. cleanup tears these down in the reverse
 * order. The rows vary the profile's name, address and the document type: only invoices with a
 * blank name or address expect a message, while a proforma with both blank expects none.
 */
#include "CompanyDatabase.h"
#include "Controls.h"
#include "TestEnvironment.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ArticleRow.h"
#include "documents/Document.h"
#include "domain/Formats.h"
#include "domain/SellerProfile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Saving an invoice while the company profile lacks the seller's name or address tells the user,
// once per run, and saves all the same.
class TestSellerWarningOnSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    std::unique_ptr<TCompanyDatabase> company;
    std::unique_ptr<TfrmDocument> editor;

    // Fills every field a new document needs and clicks Save. The EIK and price go in through
    // keyClicks, which sends real key events, unlike the setText calls used for the other fields.
    void SaveNew(TDocType type)
    {
        editor->OpenDocument(type, 0);
        Control<QLineEdit>(editor.get(), "edtName")->setText(QStringLiteral("Клиент ООД"));
        Control<QLineEdit>(editor.get(), "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(editor.get(), "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        QTest::keyClicks(Control<QLineEdit>(editor.get(), "edtEIK"), QStringLiteral("121212121"));
        Control<QLineEdit>(editor.get(), "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(editor.get(), "rbCash")->setChecked(true);
        // Relies on OpenDocument leaving at least one article row in the editor.
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        // Selecting first makes the typed "10" replace the row's current price instead of being
        // appended to it.
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("10"));
        QTest::mouseClick(Control<QPushButton>(editor.get(), "btnSave"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        env = std::make_unique<TTestEnvironment>();
        // Pins the decimal separator so the typed price does not depend on the machine's locale.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        company = std::make_unique<TCompanyDatabase>();
        QVERIFY2(company->Install(QStringLiteral("sqlite")), qPrintable(company->error));
        CompanyProfile.dds_percent = 20;
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        // Clears the once-per-run flag, so a warning shown for an earlier data row cannot hide the
        // one expected in this row.
        ResetSellerProfileWarning();
        editor = std::make_unique<TfrmDocument>(*DB);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }

    // The editor goes first because it was built on *DB, which the company database owns; the
    // environment goes last.
    void cleanup()
    {
        editor.reset();
        company.reset();
        env.reset();
    }

    void warnsOnceAndSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<int>("warnings");
        QTest::newRow("invoice, no name") << "" << "ул. Шипка 1" << TDocType::Invoice << 1;
        QTest::newRow("invoice, no address") << "Алфа ООД" << "" << TDocType::Invoice << 1;
        QTest::newRow("invoice, complete profile") << "Алфа ООД" << "ул. Шипка 1" << TDocType::Invoice << 0;
        QTest::newRow("proforma, no name") << "" << "" << TDocType::Proforma << 0;
    }

    void warnsOnceAndSaves()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(TDocType, type);
        QFETCH(int, warnings);
        CompanyProfile.name = name;
        CompanyProfile.address = address;
        TScriptedMessenger messenger;
        SaveNew(type);
        SaveNew(type);
        // Both saves must be stored even when a warning was shown.
        QCOMPARE(TCompanyDatabase::Count(HeaderTable(type)), 2);
        // Two saves but at most one expected message: the second save of an incomplete invoice
        // must stay silent.
        QCOMPARE(messenger.messages.size(), warnings);
        if (warnings)
            QVERIFY(messenger.messages.first().contains(QStringLiteral("\"Общи настройки\"")));
    }
};

QTEST_MAIN(TestSellerWarningOnSave)
#include "tst_SellerWarningOnSave.moc"
