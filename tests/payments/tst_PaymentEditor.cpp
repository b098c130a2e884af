#include "../print/PrintDatabase.h"
#include "../print/PrintTestSupport.h"
#include "Controls.h"
#include "PaymentFixtures.h"

#include "db/CompanyProfile.h"
#include "domain/Formats.h"
#include "payments/PaymentDocument.h"
#include "payments/PaymentDocumentStore.h"
#include "print/PrintPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The payment document editor's wiring on a real company file: what typing does, the bank
// cascade, save with its checks, navigation, delete and print.
class TestPaymentEditor : public QObject
{
    Q_OBJECT

    static void Type(QWidget *editor, const char *name, const QString &text)
    {
        auto *field = Control<QLineEdit>(editor, name);
        field->clear();
        // Key clicks carry Latin text only; Cyrillic comes as typed text.
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 128;
        if (latin)
            QTest::keyClicks(field, text);
        else
            field->insert(text);
    }

    static void FillNote(TfrmPaymentDocument &editor)
    {
        Control<QComboBox>(&editor, "cbBanks")->setEditText(QStringLiteral("Моята банка"));
        Type(&editor, "edtClientName", QStringLiteral("Иван Петров ЕООД"));
        Control<QLineEdit>(&editor, "edtClientIBAN")->setText(kDskIban);
        Type(&editor, "edtSum", QStringLiteral("12,5"));
        Type(&editor, "edtReason", QStringLiteral("Фактура 7"));
        Type(&editor, "edtCompanyName", QStringLiteral("Примерна Търговия ЕООД"));
        Type(&editor, "edtCompanyPhone", QStringLiteral("02 111"));
    }

private slots:
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    // Lower case, blanks and dashes go as they are typed; the mark follows the check.
    void ibanEntryAndItsMark_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint");
        QTest::newRow("valid in groups") << QStringLiteral("bg21 stsa-9300 0012\t3456 78") << kDskIban
                                         << QStringLiteral("Валиден IBAN!");
        QTest::newRow("one digit wrong") << QStringLiteral("bg21stsa93000012345679")
                                         << QStringLiteral("BG21STSA93000012345679") << QStringLiteral("Невалиден IBAN!");
    }

    void ibanEntryAndItsMark()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TfrmPaymentDocument editor(*DB);
        editor.Open(TPaymentType::Order, 0);
        QCOMPARE(Control<QLabel>(&editor, "imgClientIBAN")->toolTip(), QStringLiteral("Невалиден IBAN!"));
        auto *iban = Control<QLineEdit>(&editor, "edtClientIBAN");
        iban->insert(typed);
        QCOMPARE(iban->text(), shown);
        QCOMPARE(iban->cursorPosition(), int(shown.size()));
        QCOMPARE(Control<QLabel>(&editor, "imgClientIBAN")->toolTip(), hint);
        auto *companyIban = Control<QComboBox>(&editor, "cbCompanyIBAN");
        companyIban->setEditText(typed);
        QCOMPARE(companyIban->currentText(), shown);
        QCOMPARE(Control<QLabel>(&editor, "imgCompanyIBAN")->toolTip(), hint);
    }

    // A chosen bank lists its offices, an office brings its address; the company IBAN becomes the
    // company's account at that bank while no whole IBAN is there, and a bank's code is never
    // written into it.
    void bankCascade()
    {
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO offices (bank_id, place, name, address) VALUES "
                                              "(2, 'София', 'Витоша', 'бул. Витоша 1'), (2, 'Варна', 'Варна', 'ул. Морска 2')"));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO accounts (bank_id, iban) VALUES (10, '%1'), (2, '%2')")
                                   .arg(kUbbIban, kDskIban));
        TfrmPaymentDocument editor(*DB);
        editor.Open(TPaymentType::Order, 0);
        auto *banks = Control<QComboBox>(&editor, "cbBanks");
        auto *offices = Control<QComboBox>(&editor, "cbOffices");
        auto *companyIban = Control<QComboBox>(&editor, "cbCompanyIBAN");
        companyIban->setEditText(QStringLiteral("BG12"));
        banks->setCurrentIndex(banks->findText(QStringLiteral("Банка ДСК ЕАД")));
        QCOMPARE(companyIban->currentText(), kDskIban);
        QCOMPARE(Control<QLabel>(&editor, "imgCompanyIBAN")->toolTip(), QStringLiteral("Валиден IBAN!"));
        QCOMPARE(offices->count(), 2);
        QCOMPARE(offices->itemText(0), QStringLiteral("Варна"));
        QCOMPARE(offices->currentText(), QString());
        offices->setCurrentIndex(1);
        emit offices->activated(1);
        QCOMPARE(Control<QLineEdit>(&editor, "edtAddress")->text(), QStringLiteral("бул. Витоша 1"));

        // A whole IBAN stays, whichever bank is chosen.
        banks->setCurrentIndex(banks->findText(QStringLiteral("Обединена българска банка АД")));
        QCOMPARE(companyIban->currentText(), kDskIban);
        QCOMPARE(Control<QLineEdit>(&editor, "edtAddress")->text(), QString());

        // A bank where the company has no account leaves an unfinished IBAN as it was typed.
        companyIban->setEditText(QString());
        banks->setCurrentIndex(banks->findText(QStringLiteral("Алианц Банк България АД")));
        QVERIFY(banks->currentIndex() >= 0);
        QCOMPARE(companyIban->currentText(), QString());
    }

    // With the bank documents settings empty, a new document's payer is the company: name, EIK
    // and phone from its profile; an order also takes its default account and that account's
    // bank. What the settings hold wins.
    void newDocumentTakesThePayerFromTheCompany_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("iban");
        QTest::newRow("order") << int(TPaymentType::Order) << QStringLiteral("Обединена българска банка АД") << kUbbIban;
        QTest::newRow("note") << int(TPaymentType::Note) << QString() << QString();
    }

    void newDocumentTakesThePayerFromTheCompany()
    {
        QFETCH(int, type);
        QFETCH(QString, bank);
        QFETCH(QString, iban);
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO accounts (bank_id, iban) VALUES (2, '%1')").arg(kDskIban));
        CompanyProfile.account_id =
            TCompanyDatabase::Insert(QStringLiteral("INSERT INTO accounts (bank_id, iban) VALUES (10, '%1')").arg(kUbbIban));
        TfrmPaymentDocument editor(*DB);
        editor.Open(TPaymentType(type), 0);
        QCOMPARE(Control<QLineEdit>(&editor, "edtCompanyName")->text(), QStringLiteral("Примерна Търговия ЕООД"));
        QCOMPARE(Control<QLineEdit>(&editor, "edtCompanyEIK")->text(), QStringLiteral("121212123"));
        QCOMPARE(Control<QLineEdit>(&editor, "edtCompanyPhone")->text(), QStringLiteral("02 987 6543"));
        QCOMPARE(Control<QComboBox>(&editor, "cbBanks")->currentText(), bank);
        QCOMPARE(editor.Current().CompanyIBAN, iban);
        QVERIFY(!editor.Modified());

        SysSettings.bankdocs_company_name = QStringLiteral("Собственик Иванов");
        SysSettings.bankdocs_company_iban = kDskIban;
        SysSettings.bankdocs_bank = QStringLiteral("Банка ДСК ЕАД");
        editor.Open(TPaymentType(type), 0);
        QCOMPARE(Control<QLineEdit>(&editor, "edtCompanyName")->text(), QStringLiteral("Собственик Иванов"));
        QCOMPARE(Control<QComboBox>(&editor, "cbBanks")->currentText(), QStringLiteral("Банка ДСК ЕАД"));
        QCOMPARE(editor.Current().CompanyIBAN, iban.isEmpty() ? QString() : kDskIban);
    }

    // The save button runs the checks: the message, the focus, nothing written; then the note
    // is stored with only its own columns, and modified follows the snapshot.
    void saveFromTheEditor()
    {
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TfrmPaymentDocument editor(*DB);
        QList<bool> printState;
        connect(&editor, &TfrmPaymentDocument::OnPrintActionsState, this,
                [&](const QList<TPrintCommand> &, const QList<bool> &enabled) { printState = enabled; });
        editor.show();
        editor.Open(TPaymentType::Note, 0);
        QCOMPARE(printState, (QList<bool>{false, false, false, false}));
        QCOMPARE(Control<QComboBox>(&editor, "cbCurrency")->currentText(), QStringLiteral("EUR"));
        QVERIFY(!Control<QLineEdit>(&editor, "edtNotes")->isVisible());
        QCOMPARE(Control<QLabel>(&editor, "lblCompany")->text(), QStringLiteral("Вносител:"));
        FillNote(editor);
        // Fields an order would keep, filled while the note is shown, stay out of the row.
        Control<QLineEdit>(&editor, "edtNotes")->setText(QStringLiteral("скрито"));
        Control<QLineEdit>(&editor, "edtReason")->clear();
        QVERIFY(editor.Modified());
        QTest::mouseClick(Control<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
        QCOMPARE(company.messenger.messages.value(0), QStringLiteral("Моля въведете основание!"));
        QCOMPARE(editor.focusWidget(), Control<QLineEdit>(&editor, "edtReason"));
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("payment_documents")), 0);

        Type(&editor, "edtReason", QStringLiteral("Фактура 7"));
        Control<QLineEdit>(&editor, "edtDate")->clear();
        QTest::mouseClick(Control<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
        QCOMPARE(company.messenger.messages.size(), 1);
        QVERIFY(editor.ID() > 0);
        QVERIFY(!editor.Modified());
        QCOMPARE(printState, (QList<bool>{true, false, true, false}));
        QVERIFY(Control<QPushButton>(&editor, "btnDelete")->isEnabled());
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT document_sum AS v FROM payment_documents")),
                 QStringLiteral("12.5"));
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT notes AS v FROM payment_documents")), QString());
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("payment_documents WHERE date_send IS NOT NULL")), 1);
        Control<QComboBox>(&editor, "cbCurrency")->setCurrentIndex(0);
        QVERIFY(editor.Modified());
    }

    // From a note "next" reaches an order and lays the order out; the buttons follow.
    void navigationSwitchesTheLayout()
    {
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TPaymentDocumentStore store(*DB);
        const qint64 note = store.Save(FilledDocument(TPaymentType::Note));
        TfrmPaymentDocument editor(*DB);
        editor.show();
        editor.Open(TPaymentType::Note, 0);
        QVERIFY(Control<QPushButton>(&editor, "btnPrevious")->isEnabled());
        QVERIFY(!Control<QPushButton>(&editor, "btnNext")->isEnabled());
        editor.Open(TPaymentType::Note, note);
        QVERIFY(!Control<QPushButton>(&editor, "btnPrevious")->isEnabled());
        QVERIFY(!Control<QPushButton>(&editor, "btnNext")->isEnabled());

        const qint64 order = store.Save(FilledDocument(TPaymentType::Order, QStringLiteral("Нареждане")));
        editor.Open(TPaymentType::Note, note);
        QTest::mouseClick(Control<QPushButton>(&editor, "btnNext"), Qt::LeftButton);
        QCOMPARE(editor.ID(), order);
        QCOMPARE(editor.Type(), TPaymentType::Order);
        QVERIFY(Control<QLineEdit>(&editor, "edtNotes")->isVisible());
        QCOMPARE(Control<QLineEdit>(&editor, "edtNotes")->text(), QStringLiteral("за декември"));
        QCOMPARE(Control<QComboBox>(&editor, "cbCompanyIBAN")->currentText(), kUbbIban);
        QCOMPARE(Control<QLabel>(&editor, "lblCompany")->text(), QStringLiteral("Наредител:"));
        QCOMPARE(Control<QLabel>(&editor, "lblDateStartWeekday")->text(), QStringLiteral("(петък)"));
        QVERIFY(!editor.Modified());

        // A changed document asks before it moves; "no" drops the change.
        Type(&editor, "edtReason", QStringLiteral("Променено"));
        company.messenger.answers = {false};
        QTest::mouseClick(Control<QPushButton>(&editor, "btnPrevious"), Qt::LeftButton);
        QCOMPARE(company.messenger.questions.value(0),
                 QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?"));
        QCOMPARE(editor.ID(), note);
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT reason AS v FROM payment_documents WHERE id = %1").arg(order)),
                 QStringLiteral("Фактура 123"));

        // Delete asks, removes the row and leaves a new document of the type.
        company.messenger.answers = {true};
        QTest::mouseClick(Control<QPushButton>(&editor, "btnDelete"), Qt::LeftButton);
        QCOMPARE(editor.ID(), 0);
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("payment_documents")), 1);
        QVERIFY(!Control<QPushButton>(&editor, "btnDelete")->isEnabled());
    }

    // Print from the editor saves a new document first and prints the stored row; an empty
    // submission date leaves the date box empty.
    void printSavesFirst()
    {
        OPEN_FIXTURE(TPrintDatabase, company, QStringLiteral("sqlite"));
        TfrmPaymentDocument editor(*DB);
        editor.Open(TPaymentType::Note, 0);
        FillNote(editor);
        Control<QLineEdit>(&editor, "edtDate")->clear();
        QTest::mouseClick(Control<QPushButton>(&editor, "btnPrint"), Qt::LeftButton);
        QVERIFY(editor.ID() > 0);
        QCOMPARE(company.output->shown.size(), 1);
        const QString text = PdfText(company.output->shown.first());
        VerifyText(text, {QStringLiteral("Иван Петров ЕООД"), QStringLiteral("дванадесет евро и 50 ц."),
                          QStringLiteral("S T S A B G S F")},
                   {FormatDate(QDate::currentDate())});
    }
};

QTEST_MAIN(TestPaymentEditor)
#include "tst_PaymentEditor.moc"
