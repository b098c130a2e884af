/*
 * Builds the bank-account dialog in code and ties it to TAccountModel. Each user edit of the IBAN
 * field goes through the model, which cleans the text and looks up the bank, and ShowBank copies
 * that bank into the read-only fields. Edit loads an existing record by id and then runs the
 * dialog modally. Confirm saves through TAccountStore and accepts only when the save succeeds;
 * when the store made the account the default, the company profile takes its id.
 */
#include "catalogs/Account.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/AccountStore.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/EditorWidgets.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kHelpHint = QStringLiteral(
    "IBAN е международният номер на банковата сметка. В България той има 22 знака, изписани без интервали: "
    "арабски цифри и главни латински букви, като започва с BG.");

// Read-only fields that take focus only by a click, so Tab skips them.
QLineEdit *ReadOnlyEdit(QWidget *parent, const char *name)
{
    QLineEdit *edit = Named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

TfrmAccount::TfrmAccount(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAccount"));
    setWindowTitle(QStringLiteral("ДОБАВЯНЕ НА БАНКОВА СМЕТКА"));

    edtIBAN = NamedEdit(this, "edtIBAN", 30);
    edtNotes = NamedEdit(this, "edtNotes", 100);
    lblHelp = Named(new QLabel(QStringLiteral("Помощ?"), this), "lblHelp");
    // The colour 12688176 of the description: blue, as a hint to point at.
    lblHelp->setStyleSheet(QStringLiteral("color: #309AC1;"));
    lblHelp->setToolTip(kHelpHint);
    lblHelp->setCursor(Qt::WhatsThisCursor);
    auto *account = new QFormLayout;
    account->addRow(QStringLiteral("IBAN (сметка):"), Boxed(this, {edtIBAN, lblHelp}));
    account->addRow(QStringLiteral("Бележки:"), edtNotes);

    auto *bankBox = Named(new QGroupBox(QStringLiteral("Банка"), this), "gbBank");
    edtBankName = ReadOnlyEdit(bankBox, "edtBankName");
    edtBIC = ReadOnlyEdit(bankBox, "edtBIC");
    lblContactValue = Named(new QLabel(bankBox), "lblContactValue");
    // Links are not opened by the label itself; activating one emits linkActivated, which the
    // constructor handles.
    lblContactValue->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblBankAddress = Named(new QLabel(bankBox), "lblBankAddress");
    lblBankAddress->setWordWrap(true);
    // Keeps room for two lines even while the address is empty.
    lblBankAddress->setMinimumHeight(fontMetrics().lineSpacing() * 2);
    lblBankAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *bank = new QFormLayout(bankBox);
    bank->addRow(QStringLiteral("Име на банка:"), edtBankName);
    bank->addRow(QStringLiteral("BIC / SWIFT:"), edtBIC);
    bank->addRow(QStringLiteral("Контакт:"), lblContactValue);
    bank->addRow(new QLabel(QStringLiteral("Централен офис на банката:"), bankBox));
    bank->addRow(lblBankAddress);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = Named(buttons->addButton(QStringLiteral("Потвърждаване"), QDialogButtonBox::AcceptRole), "btnOK");
    btnCancel = Named(buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole), "btnCancel");
    btnOK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(account);
    layout->addWidget(bankBox);
    layout->addWidget(buttons);

    // textEdited fires only on the user's own edits, not on setText, so IbanEdited's rewrite of
    // the field does not call it again.
    connect(edtIBAN, &QLineEdit::textEdited, this, &TfrmAccount::IbanEdited);
    connect(lblContactValue, &QLabel::linkActivated, this,
            [](const QString &link) { QDesktopServices::openUrl(QUrl::fromUserInput(link)); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Guarded([this] { Confirm(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed width of 520, with the height the layout asks for.
    resize(520, sizeHint().height());
}

bool TfrmAccount::Edit(QWidget *parent, qint64 id)
{
    TfrmAccount dialog(parent);
    // An id of 0 or less opens an empty dialog for a new account. A record that is gone shows a
    // message and returns false without opening the dialog.
    if (id > 0) {
        const auto account = TAccountStore(*DB).Load(id);
        if (!account) {
            ShowSysMessage(QStringLiteral("Тази банкова сметка вече не съществува!"));
            return false;
        }
        dialog.Open(*account);
    }
    return dialog.exec() == QDialog::Accepted;
}

void TfrmAccount::Open(const TAccountObject &account)
{
    setWindowTitle(QStringLiteral("РЕДАКЦИЯ НА БАНКОВА СМЕТКА"));
    model.Account = account;
    edtIBAN->setText(account.IBAN);
    edtNotes->setText(account.Notes);
    // The bank is looked up again from the IBAN, replacing the bank name and BIC that came with
    // the record.
    model.FindBank();
    ShowBank();
}

void TfrmAccount::IbanEdited(const QString &text)
{
    // The caret is worked out from the raw text before the field is rewritten. If cleaning drops
    // one character before a caret at 5, it returns 4.
    const int caret = model.TypeIBAN(text, edtIBAN->cursorPosition());
    // The field is rewritten only when cleaning changed the text, so plain typing leaves the caret
    // where Qt put it.
    if (model.Account.IBAN != text) {
        edtIBAN->setText(model.Account.IBAN);
        edtIBAN->setCursorPosition(caret);
    }
    ShowBank();
}

void TfrmAccount::ShowBank()
{
    edtBankName->setText(model.Account.Bank);
    edtBIC->setText(model.Account.BIC);
    const QString site = model.Bank.Site.trimmed();
    // The site is escaped both in the link and in its text, so characters such as & or quotes
    // cannot break the markup. An empty site clears the label.
    lblContactValue->setText(site.isEmpty() ? QString()
                                            : QStringLiteral("<a href=\"%1\">%2</a>")
                                                  .arg(site.toHtmlEscaped(), site.toHtmlEscaped()));
    lblBankAddress->setText(model.Bank.Address);
}

void TfrmAccount::Confirm()
{
    // Works on a copy, so a failed save leaves the model unchanged. Notes are taken from the field
    // only now; the IBAN and bank come from the model.
    TAccountObject account = model.Account;
    account.Notes = edtNotes->text();
    TAccountStore store(*DB);
    const TOutcome saved = store.Save(account);
    if (!saved) {
        ShowSysMessage(saved.Message);
        // On failure the dialog stays open with focus back on the IBAN.
        edtIBAN->setFocus();
        return;
    }
    if (store.MadeDefault())
        CompanyProfile.account_id = account.ID;
    // The saved copy goes back into the model, so Account() returns the new id of a new account.
    model.Account = account;
    accept();
}
