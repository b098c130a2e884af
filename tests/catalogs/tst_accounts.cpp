/*
 * Checks the company's bank accounts on each back end: finding the bank from an IBAN as it is
 * typed, the checks before a save, the first account becoming the default, and the list's search
 * and order. The editor dialog and the accounts page are also driven through their widgets. Valid
 * IBANs are built at run time by trying check digits against CheckIBAN, and accounts are added
 * through TAccountModel::TypeIBAN so the bank fields are filled as the editor would fill them.
 * Dialogs opened from the page are answered by a handler queued before the call that opens them.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "catalogs/Account.h"
#include "catalogs/AccountModel.h"
#include "catalogs/AccountStore.h"
#include "catalogs/Accounts.h"
#include "catalogs/AccountsList.h"
#include "domain/Catalogs.h"
#include "domain/UtilsIBAN.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The duplicate refusal text the store must return exactly.
const QString kDuplicate = QStringLiteral("Този IBAN вече съществува в списъка с вашите сметки!");

// A valid IBAN of the bank with that code: the check digits are found by trying them.
QString ValidIban(const QString &bankCode, const QString &tail = QStringLiteral("96611020345678"))
{
    // Builds "BG" plus two check digits, the bank code and the tail; check 7 is padded to "07".
    // Returns the first one CheckIBAN accepts, or an empty string if none of 0 to 99 does.
    for (int check = 0; check < 100; ++check) {
        const QString iban = QStringLiteral("BG%1").arg(check, 2, 10, QLatin1Char('0')) + bankCode + tail;
        QString message;
        if (CheckIBAN(iban, message))
            return iban;
    }
    return QString();
}

qint64 AddAccount(const QString &iban, const QString &notes = QString())
{
    // TypeIBAN with the caret at the end fills the IBAN, bank and BIC just as typing the whole
    // IBAN would.
    TAccountModel model;
    model.TypeIBAN(iban, int(iban.size()));
    model.Account.Notes = notes;
    const TOutcome saved = TAccountStore(*DB).Save(model.Account);
    // A refusal only warns here; callers check for a positive ID to fail the test themselves.
    if (!saved)
        qWarning("%s", qPrintable(saved.Message));
    return model.Account.ID;
}

QStringList Column(const TCatalogModel &model, int column)
{
    QStringList texts;
    // value() gives an empty string for a row without that column.
    for (const TCatalogRow &row : model.Rows())
        texts.append(row.cells.value(column));
    return texts;
}

// Handles the next modal dialog of the type once it is shown.
template <typename Dialog>
void OnNextDialog(const std::function<void(Dialog *)> &handle)
{
    // A zero timeout runs the handler on the next event loop pass, which is the modal dialog's own
    // loop, so this must be called just before the call that opens the dialog.
    QTimer::singleShot(0, [handle] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Records the failure for the current test; the handler cannot use QVERIFY because it
            // does not return from the test function.
            QTest::qFail("no dialog to handle", __FILE__, __LINE__);
            return;
        }
        handle(dialog);
    });
}

} // namespace

// The company's bank accounts: the bank found from the IBAN as it is typed, the checks before a
// save, and the list with its search, order and in-place edits, on both back ends.
class TestAccounts : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs once per back end row.
    void initTestCase_data() { AddBackendRows(); }

    // Every bank a new company knows is found from an IBAN typed with its code, however the IBAN
    // is written, and the account stored with it lists that bank.
    void everySeededBankIsFoundFromItsIban()
    {
        OPEN_COMPANY_DATABASE(d);
        DB->Query.Open(QStringLiteral("SELECT id, bank, bic, iban_start FROM banks ORDER BY id"));
        struct TSeeded
        {
            qint64 id;
            QString name;
            QString bic;
            QString code;
        };
        QList<TSeeded> banks;
        for (; !DB->Query.Eof(); DB->Query.Next())
            banks.append({DB->Query.FieldAsInteger(QStringLiteral("id")),
                          DB->Query.FieldAsString(QStringLiteral("bank")).remove(QLatin1Char('"')),
                          DB->Query.FieldAsString(QStringLiteral("bic")),
                          DB->Query.FieldAsString(QStringLiteral("iban_start")).left(4)});
        DB->Query.Close();
        // The test expects 31 seeded banks; every one is checked below.
        QCOMPARE(banks.size(), 31);

        QMap<QString, QString> bicByIban;
        for (const TSeeded &bank : banks) {
            const QString iban = ValidIban(bank.code);
            QVERIFY2(!iban.isEmpty(), qPrintable(bank.code));
            // As a user might type it: small letters, groups, a dash.
            const QString typed = GroupIBAN(iban).toLower().replace(4, 1, QLatin1Char('-'));
            TAccountModel model;
            // The caret was at the end of the typed text, so it lands at 22, the end of the
            // normalised IBAN.
            QCOMPARE(model.TypeIBAN(typed, int(typed.size())), 22);
            QCOMPARE(model.Account.IBAN, iban);
            QVERIFY2(model.Account.BankID == bank.id, qPrintable(bank.code));
            QCOMPARE(model.Account.Bank, bank.name);
            QCOMPARE(model.Account.BIC, bank.bic);
            QVERIFY(TAccountStore(*DB).Save(model.Account));
            bicByIban.insert(iban, bank.bic);
        }
        // An empty search with order 0, ascending, must list every account saved above, each with
        // its own bank's BIC.
        const QList<TAccountObject> listed = TAccountsList(*DB).Load(QString(), 0, false);
        QCOMPARE(listed.size(), banks.size());
        for (const TAccountObject &account : listed)
            QCOMPARE(account.BIC, bicByIban.value(account.IBAN));
    }

    // Blanks, dashes and tabs go and letters become capitals while the user types; the caret
    // stays behind the character it followed. An unknown code clears the bank found before.
    void typingNormalisesTheIban_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<int>("newCaret");
        QTest::addColumn<QString>("bic");
        // Trace for the caret: in "BG80 BNBG" with the caret at 5, one blank lies before it, so it
        // moves to 4; the dash in "BG80-BN\tBG" lies before caret 7, giving 6; "bank 32" loses two
        // blanks before caret 14, giving 12.
        QTest::newRow("grouped, small letters") << "bg80 bnbg 9661 1020 3456 78" << 27 << "BG80BNBG96611020345678" << 22
                                                << "BNBGBGSD";
        QTest::newRow("caret after a blank") << "BG80 BNBG" << 5 << "BG80BNBG" << 4 << "BNBGBGSD";
        QTest::newRow("dash and tab") << "BG80-BN\tBG" << 7 << "BG80BNBG" << 6 << "BNBGBGSD";
        QTest::newRow("caret at the start") << " bg80" << 0 << "BG80" << 0 << "";
        QTest::newRow("unknown code") << "BG80XXXX9661" << 12 << "BG80XXXX9661" << 12 << "";
        QTest::newRow("three letters of a code") << "BG80BNB" << 7 << "BG80BNB" << 7 << "";
        QTest::newRow("bank 32") << "bg07 tbib 9310" << 14 << "BG07TBIB9310" << 12 << "TBIBBGSF";
    }

    void typingNormalisesTheIban()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, iban);
        QFETCH(int, newCaret);
        QFETCH(QString, bic);
        OPEN_COMPANY_DATABASE(d);
        TAccountModel model;
        // A bank is found first, so the rows without a BIC show that typing an unknown or partial
        // code clears it.
        model.TypeIBAN(QStringLiteral("BG34UNCR70001519562303"), 22);
        QCOMPARE(model.Account.BankID, qint64(21));
        QCOMPARE(model.TypeIBAN(typed, caret), newCaret);
        QCOMPARE(model.Account.IBAN, iban);
        QCOMPARE(model.Account.BIC, bic);
        QCOMPARE(model.Account.BankID != 0, !bic.isEmpty());
        // The bank's address is filled only when a bank is found.
        QCOMPARE(model.Bank.Address.isEmpty(), bic.isEmpty());
        if (bic.isEmpty())
            QVERIFY(model.Account.Bank.isEmpty());
    }

    // An account keeps its own IBAN when edited; no other account, old or new, may take it; an
    // invalid IBAN is refused with the validator's message. A refused save writes nothing.
    void ibanChecksBeforeSave()
    {
        OPEN_COMPANY_DATABASE(d);
        TAccountStore store(*DB);
        const QString first = ValidIban(QStringLiteral("UNCR"));
        const QString second = ValidIban(QStringLiteral("BNBG"));
        // The first account gets notes, so the later load shows whether an edit of its own IBAN
        // was saved.
        const qint64 firstId = AddAccount(first, QStringLiteral("основна"));
        const qint64 secondId = AddAccount(second);
        QVERIFY(firstId > 0 && secondId > firstId);

        TAccountObject own = *store.Load(firstId);
        own.Notes = QStringLiteral("за заплати");
        // Saving an account with its own unchanged IBAN does not count as a duplicate.
        QVERIFY(store.Save(own));
        QCOMPARE(store.Load(firstId)->Notes, QStringLiteral("за заплати"));

        TAccountObject other = *store.Load(secondId);
        other.IBAN = first;
        TOutcome refused = store.Save(other);
        QVERIFY(!refused);
        QCOMPARE(refused.Message, kDuplicate);
        // The refused save left the stored IBAN as it was.
        QCOMPARE(store.Load(secondId)->IBAN, second);

        TAccountObject fresh;
        fresh.IBAN = first;
        refused = store.Save(fresh);
        QCOMPARE(refused.Message, kDuplicate);
        // A refused new account gets no ID.
        QCOMPARE(fresh.ID, qint64(0));

        // Check digits 00 fail the checksum, so the validator's message comes back; the count of 2
        // shows no refused save wrote a row.
        fresh.IBAN = QStringLiteral("BG00UNCR96611020345678");
        refused = store.Save(fresh);
        QVERIFY(!refused);
        QVERIFY(refused.Message.startsWith(QStringLiteral("Въведеният IBAN е грешен!")));
        QCOMPARE(d.Count(QStringLiteral("accounts")), qint64(2));
    }

    // The company's first account becomes its default; later ones leave it, until the default
    // account is deleted and another one is added.
    void firstAccountBecomesTheDefault()
    {
        OPEN_COMPANY_DATABASE(d);
        // The default account is the account_id column of options, read as text; a new company
        // starts with "0".
        const auto defaultAccount = [] { return TCompanyDatabase::Value(QStringLiteral("SELECT account_id AS v FROM options")); };
        TAccountStore store(*DB);
        TAccountObject refused;
        refused.IBAN = QStringLiteral("BG00UNCR96611020345678");
        QVERIFY(!store.Save(refused));
        // A refused save does not make a default either.
        QVERIFY(!store.MadeDefault());
        QCOMPARE(defaultAccount(), QStringLiteral("0"));

        struct TStep
        {
            QString bank;
            bool madeDefault;
        };
        QList<qint64> ids;
        // The first saved account becomes the default, the second one does not.
        for (const TStep &step : {TStep{QStringLiteral("UNCR"), true}, TStep{QStringLiteral("BNBG"), false}}) {
            TAccountModel model;
            const QString iban = ValidIban(step.bank);
            model.TypeIBAN(iban, int(iban.size()));
            QVERIFY(store.Save(model.Account));
            QCOMPARE(store.MadeDefault(), step.madeDefault);
            ids << model.Account.ID;
        }
        QCOMPARE(defaultAccount(), QString::number(ids[0]));

        store.Delete(ids[0]);
        // A different tail gives an IBAN different from the deleted first account's; after the
        // delete, the next account added becomes the default.
        const qint64 third = AddAccount(ValidIban(QStringLiteral("UNCR"), QStringLiteral("70001519562303")));
        QCOMPARE(defaultAccount(), QString::number(third));
        // Editing an account never moves the default.
        TAccountObject second = *store.Load(ids[1]);
        second.Notes = QStringLiteral("резервна");
        QVERIFY(store.Save(second));
        QVERIFY(!store.MadeDefault());
        QCOMPARE(defaultAccount(), QString::number(third));
    }

    // The search looks into IBANs and bank names, without regard to case in any alphabet.
    void searchByIbanOrBankName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        // The search ignores case in Cyrillic as well: "булбанк" in small letters finds a bank
        // name written with capitals.
        QTest::newRow("part of a bank name, small letters") << "булбанк" << QStringList{"UNCR"};
        QTest::newRow("word of several banks") << "БАНК" << QStringList{"BNBG", "STSA", "UNCR"};
        QTest::newRow("part of an IBAN") << "BNBG" << QStringList{"BNBG"};
        // A single quote is matched as text; it must not break the query and finds nothing.
        QTest::newRow("quote in the text") << "'" << QStringList();
        QTest::newRow("nothing matches") << "Няма такава" << QStringList();
    }

    void searchByIbanOrBankName()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        OPEN_COMPANY_DATABASE(d);
        for (const QString &code : {QStringLiteral("UNCR"), QStringLiteral("BNBG"), QStringLiteral("STSA")})
            QVERIFY(AddAccount(ValidIban(code)) > 0);
        QStringList found;
        for (const TAccountObject &account : TAccountsList(*DB).Load(search, 0, false))
            found.append(account.IBAN.mid(4, 4));
        found.sort();
        QCOMPARE(found, codes);
    }

    void ordersFollowTheChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("codes");
        // The IBANs' order is their check digits' order: the test works it out.
        QTest::newRow("IBAN") << 0 << false << QStringList();
        QTest::newRow("IBAN descending") << 0 << true << QStringList();
        QTest::newRow("bank") << 1 << false << QStringList{"STSA", "BNBG", "UNCR"};
        QTest::newRow("bank descending") << 1 << true << QStringList{"UNCR", "BNBG", "STSA"};
        QTest::newRow("BIC descending") << 2 << true << QStringList{"UNCR", "STSA", "BNBG"};
    }

    void ordersFollowTheChoice()
    {
        QFETCH(int, choice);
        QFETCH(bool, descending);
        QFETCH(QStringList, codes);
        OPEN_COMPANY_DATABASE(d);
        QStringList ibans;
        for (const QString &code : {QStringLiteral("UNCR"), QStringLiteral("BNBG"), QStringLiteral("STSA")}) {
            ibans.append(ValidIban(code));
            QVERIFY(AddAccount(ibans.last()) > 0);
        }
        // Sorting the IBAN strings gives the expected order, reversed for descending.
        if (codes.isEmpty()) {
            ibans.sort();
            if (descending)
                std::reverse(ibans.begin(), ibans.end());
            for (const QString &iban : ibans)
                codes.append(iban.mid(4, 4));
        }
        QStringList order;
        // Choice 0 orders by IBAN, 1 by bank name, 2 by BIC.
        for (const TAccountObject &account : TAccountsList(*DB).Load(QString(), choice, descending))
            order.append(account.IBAN.mid(4, 4));
        QCOMPARE(order, codes);
    }

    // The editor shows the bank of the IBAN while it is typed and stays open on a refusal.
    void editorFollowsTheIbanAndSaves()
    {
        OPEN_COMPANY_DATABASE(d);
        TfrmAccount dialog;
        auto *iban = Control<QLineEdit>(&dialog, "edtIBAN");
        // keyClicks types one key at a time, so the field is normalised after each key and the
        // caret ends behind the last character.
        QTest::keyClicks(iban, QStringLiteral("bg80 bnbg 9661"));
        QCOMPARE(iban->text(), QStringLiteral("BG80BNBG9661"));
        QCOMPARE(iban->cursorPosition(), 12);
        QCOMPARE(Control<QLineEdit>(&dialog, "edtBankName")->text(), QStringLiteral("Българска Народна Банка"));
        QCOMPARE(Control<QLineEdit>(&dialog, "edtBIC")->text(), QStringLiteral("BNBGBGSD"));
        QVERIFY(!Control<QLabel>(&dialog, "lblBankAddress")->text().isEmpty());
        QVERIFY(!Control<QLabel>(&dialog, "lblHelp")->toolTip().isEmpty());

        // Twelve characters are too short, so OK shows the length message and the dialog stays
        // open with the text as typed.
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(d.messenger.messages.size(), 1);
        QVERIFY(d.messenger.messages[0].startsWith(QStringLiteral("Моля, коригирайте дължината")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(iban->text(), QStringLiteral("BG80BNBG9661"));

        // Typing goes on from the caret, completing the IBAN.
        QTest::keyClicks(iban, QStringLiteral("1020 3456 78"));
        Control<QLineEdit>(&dialog, "edtNotes")->setText(QStringLiteral("в БНБ"));
        Control<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Account().ID > 0);
        const TAccountObject stored = *TAccountStore(*DB).Load(dialog.Account().ID);
        QCOMPARE(stored.IBAN, QStringLiteral("BG80BNBG96611020345678"));
        QCOMPARE(stored.BankID, qint64(31));
        QCOMPARE(stored.Notes, QStringLiteral("в БНБ"));
    }

    // The page lists what the query gives, changes an edited row where it stands, removes a
    // deleted one, and a click on "Бележки" turns the order round.
    void pageEditsRowsInPlace()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 first = AddAccount(ValidIban(QStringLiteral("BNBG")), QStringLiteral("едно"));
        QVERIFY(AddAccount(ValidIban(QStringLiteral("UNCR")), QStringLiteral("две")) > 0);
        TfrmAccounts page;
        // Column 2, ascending, is the BIC.
        page.SetSort(2, false);
        page.Reload();
        TCatalogModel &model = *page.Model();
        QCOMPARE(Column(model, 2), (QStringList{"BNBGBGSD", "UNCRBGSF"}));
        QCOMPARE(Column(model, 1).first(), QStringLiteral("Българска Народна Банка"));

        auto *list = Control<QTableView>(&page, "lvAccounts");
        // A click on the notes header turns the current order round: the order field stays BIC and
        // the direction becomes descending.
        emit list->horizontalHeader()->sectionClicked(3);
        QCOMPARE(Column(model, 2), (QStringList{"UNCRBGSF", "BNBGBGSD"}));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderField")->currentText(), QStringLiteral("BIC"));
        QCOMPARE(Control<QComboBox>(&page, "cbOrderType")->currentText(), QStringLiteral("низходящо"));

        const QString moved = ValidIban(QStringLiteral("STSA"));
        // Row 1 in the descending order is the BNBG account, the one with id first.
        page.SelectRow(1);
        // Queued before EditSelected, which opens the editor modally; the handler replaces the
        // IBAN with the STSA one and confirms.
        OnNextDialog<TfrmAccount>([moved](TfrmAccount *dialog) {
            auto *iban = Control<QLineEdit>(dialog, "edtIBAN");
            iban->clear();
            QTest::keyClicks(iban, moved);
            Control<QLineEdit>(dialog, "edtNotes")->setText(QStringLiteral("ДСК"));
            Control<QPushButton>(dialog, "btnOK")->click();
        });
        page.EditSelected();
        // The edited row keeps its position and id, and its cells show the new bank, BIC and
        // notes.
        QCOMPARE(model.Row(1).id, first);
        QCOMPARE(model.Row(1).cells, (QStringList{moved, "Банка ДСК ЕАД", "STSABGSF", "ДСК"}));
        QCOMPARE(TAccountStore(*DB).Load(first)->IBAN, moved);

        // The delete asks for confirmation; this answer says yes.
        d.messenger.answers = {true};
        page.SelectRow(0);
        page.DeleteSelected();
        // Only the deleted row goes from the model, and only one account stays stored.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.Row(0).id, first);
        QCOMPARE(d.Count(QStringLiteral("accounts")), qint64(1));
    }
};

QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
