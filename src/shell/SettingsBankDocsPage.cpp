/*
 * Edits the defaults that new bank payment documents start with: bank, branch, address, payer
 * name, EIK, phone and the payer's account, all stored in SysSettings. Fill loads the bank names
 * and the offices of the stored bank from the database, then the accounts. Each combo is paired
 * with a QList of the same order (cbBanks with banks, cbOffices with offices, cbCompanyIBAN with
 * accounts), so a combo index is also a list index, and every reload clears and refills both
 * together. Choosing a bank reloads its offices, choosing an office copies its address, and
 * choosing an account records accountId. Write copies the shown texts and accountId back into
 * SysSettings and saves them as text under kMainSection.
 */
#include "shell/SettingsBankDocsPage.h"

#include "app/SystemSettings.h"
#include "catalogs/Account.h"
#include "db/DB.h"
#include "documents/EditorWidgets.h"
#include "domain/Catalogs.h"
#include "shell/OnlineActions.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Editable combo with a capped text length. NoInsert keeps typed text out of the item list, so the
// items stay index-aligned with the object list filled beside them.
QComboBox *FreeTextBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(maxLength);
    return box;
}

} // namespace

TSettingsBankDocsPage::TSettingsBankDocsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgBankDocs"));

    cbBanks = FreeTextBox(this, "cbBanks", 255);
    cbOffices = FreeTextBox(this, "cbOffices", 255);
    edtAddress = NamedEdit(this, "edtAddress", 255);
    edtCompanyName = NamedEdit(this, "edtCompanyName", 80);
    edtCompanyEIK = NamedEdit(this, "edtCompanyEIK", 20);
    edtCompanyPhone = NamedEdit(this, "edtCompanyPhone", 30);
    cbCompanyIBAN = FreeTextBox(this, "cbCompanyIBAN", 255);
    // The filter on the line edit lets eventFilter catch the Delete key before the editor handles
    // it.
    cbCompanyIBAN->lineEdit()->installEventFilter(this);
    imgAccount = Picture(this, "imgAccount", QStringLiteral("✎"), QStringLiteral("Добавяне на банкова сметка"));
    btnBanksUpdate = Named(new QPushButton(QStringLiteral("Автоматично актуализиране на базата данни с банки"), this),
                           "btnBanksUpdate");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("До банка:"), cbBanks);
    form->addRow(QStringLiteral("Клон / град:"), cbOffices);
    form->addRow(QStringLiteral("Адрес:"), edtAddress);
    form->addRow(QStringLiteral("Наредител:"), edtCompanyName);
    form->addRow(QStringLiteral("ЕИК / ЕГН:"), edtCompanyEIK);
    form->addRow(QStringLiteral("Телефон:"), edtCompanyPhone);
    form->addRow(QStringLiteral("Сметка:"), Boxed(this, {cbCompanyIBAN, imgAccount}));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btnBanksUpdate, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(btnBanksUpdate, &QPushButton::clicked, this, [] { RunBankOfficesUpdate(); });
    connect(cbBanks, &QComboBox::activated, this, &TSettingsBankDocsPage::BankChosen);
    connect(cbOffices, &QComboBox::activated, this, &TSettingsBankDocsPage::OfficeChosen);
    connect(cbCompanyIBAN, &QComboBox::activated, this, &TSettingsBankDocsPage::AccountChosen);
    // Opens the account editor with id 0. When it returns true the accounts are reloaded; the
    // current accountId stays chosen if it is still listed, otherwise the typed text is kept.
    connect(imgAccount, &QToolButton::clicked, this, [this] {
        if (TfrmAccount::Edit(this, 0))
            FillAccounts(accountId);
    });
}

QString TSettingsBankDocsPage::Explanation() const
{
    return QStringLiteral("С какво се попълват новите вносни бележки и платежни нареждания: банката, клонът и "
                          "нареждащият.");
}

void TSettingsBankDocsPage::Fill()
{
    const TSystemSettings &s = SysSettings;
    // The object list and the combo are cleared and filled in the same loop, so index i of cbBanks
    // is banks[i].
    banks.clear();
    cbBanks->clear();
    for (const TChoiceItem<TBankObject> &item : LoadBankNames(*DB).Items) {
        banks.append(item.Object);
        cbBanks->addItem(item.Text);
    }
    // With no current index, setEditText shows the stored bank name even when no listed bank has
    // that name.
    cbBanks->setCurrentIndex(-1);
    cbBanks->setEditText(s.bankdocs_bank);
    // Offices are loaded only for a bank whose name equals the stored text exactly; with no match
    // the office list is not reloaded and only the stored office text is shown.
    for (const TBankObject &bank : std::as_const(banks)) {
        if (bank.Name == s.bankdocs_bank) {
            LoadOfficesOf(bank.ID);
            break;
        }
    }
    cbOffices->setEditText(s.bankdocs_office);
    edtAddress->setText(s.bankdocs_address);
    edtCompanyName->setText(s.bankdocs_company_name);
    edtCompanyEIK->setText(s.bankdocs_company_eik);
    edtCompanyPhone->setText(s.bankdocs_company_phone);

    // FillAccounts runs first, and the stored IBAN text is then written over whatever it showed,
    // including the IBAN of a chosen account.
    FillAccounts(s.bankdocs_company_account_id);
    cbCompanyIBAN->setEditText(s.bankdocs_company_iban);
}

void TSettingsBankDocsPage::FillAccounts(qint64 selectedId)
{
    // The text is read before clear() so that a typed IBAN can be put back when selectedId is not
    // listed.
    const QString text = cbCompanyIBAN->currentText();
    // The returned list carries the items and Selected, the index of selectedId among them or a
    // negative value when it is absent.
    const TChoiceList<TAccountObject> list = LoadAccounts(*DB, selectedId, false);
    accounts.clear();
    cbCompanyIBAN->clear();
    for (const TChoiceItem<TAccountObject> &item : list.Items) {
        accounts.append(item.Object);
        cbCompanyIBAN->addItem(item.Text);
    }
    cbCompanyIBAN->setCurrentIndex(-1);
    // accountId is set again only through AccountChosen. If selectedId is missing, the id
    // therefore stays 0 and only the old text is shown.
    accountId = 0;
    if (list.Selected >= 0)
        AccountChosen(list.Selected);
    else
        cbCompanyIBAN->setEditText(text);
}

void TSettingsBankDocsPage::LoadOfficesOf(qint64 bankId)
{
    offices.clear();
    cbOffices->clear();
    for (const TChoiceItem<TOfficeObject> &item : LoadOffices(*DB, bankId).Items) {
        offices.append(item.Object);
        cbOffices->addItem(item.Text);
    }
    // Leaves no office selected after a reload, so an office is taken only when the user picks
    // one.
    cbOffices->setCurrentIndex(-1);
}

void TSettingsBankDocsPage::BankChosen(int index)
{
    // An index outside banks, such as -1, is ignored.
    if (index < 0 || index >= banks.size())
        return;
    const TBankObject &bank = banks.at(index);
    // An empty account field gets the bank's IBANStart as a starting prefix; any text already
    // typed is kept.
    if (cbCompanyIBAN->currentText().isEmpty())
        cbCompanyIBAN->setEditText(bank.IBANStart);
    cbOffices->clear();
    // The placeholder text and the forced repaint make the box show a loading state before the
    // synchronous LoadOfficesOf runs. The placeholder is cleared once the load has finished.
    cbOffices->setEditText(QStringLiteral("Зареждане ..."));
    edtAddress->clear();
    cbOffices->repaint();
    LoadOfficesOf(bank.ID);
    cbOffices->setEditText(QString());
}

void TSettingsBankDocsPage::OfficeChosen(int index)
{
    // Only an index that is inside offices copies that office's address; any other index leaves
    // the address as it is.
    if (index >= 0 && index < offices.size())
        edtAddress->setText(offices.at(index).Address);
}

void TSettingsBankDocsPage::AccountChosen(int index)
{
    if (index < 0 || index >= accounts.size())
        return;
    const TAccountObject &account = accounts.at(index);
    // setCurrentIndex puts the item's list text into the field, so setEditText follows it to show
    // the plain IBAN instead.
    accountId = account.ID;
    cbCompanyIBAN->setCurrentIndex(index);
    cbCompanyIBAN->setEditText(account.IBAN);
    // The tooltip shows the bank, BIC and notes of the chosen account. Delete clears it again in
    // eventFilter.
    cbCompanyIBAN->setToolTip(QStringLiteral("Банка: %1\nBIC: %2\nБележки: %3")
                                  .arg(account.Bank, account.BIC, account.Notes));
}

bool TSettingsBankDocsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Delete drops the chosen account; the text stays as typed.
    if (watched == cbCompanyIBAN->lineEdit() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Returning true consumes the key, so Delete does not also remove a character from the
        // text.
        accountId = 0;
        cbCompanyIBAN->setToolTip(QString());
        const QString text = cbCompanyIBAN->currentText();
        cbCompanyIBAN->setCurrentIndex(-1);
        cbCompanyIBAN->setEditText(text);
        return true;
    }
    // Every other event goes on to the base page's filter.
    return TSettingsPage::eventFilter(watched, event);
}

std::optional<TSettingsFailure> TSettingsBankDocsPage::Write()
{
    TSystemSettings &s = SysSettings;
    s.bankdocs_bank = cbBanks->currentText();
    s.bankdocs_office = cbOffices->currentText();
    s.bankdocs_address = edtAddress->text();
    s.bankdocs_company_name = edtCompanyName->text();
    s.bankdocs_company_eik = edtCompanyEIK->text();
    s.bankdocs_company_phone = edtCompanyPhone->text();
    s.bankdocs_company_iban = cbCompanyIBAN->currentText();
    // accountId is narrowed to int for the stored setting.
    s.bankdocs_company_account_id = int(accountId);
    // Names and values are parallel lists, so their order must match entry by entry.
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("bankdocs_bank"), QStringLiteral("bankdocs_office"),
                       QStringLiteral("bankdocs_address"), QStringLiteral("bankdocs_company_name"),
                       QStringLiteral("bankdocs_company_eik"), QStringLiteral("bankdocs_company_phone"),
                       QStringLiteral("bankdocs_company_iban"), QStringLiteral("bankdocs_company_account_id")},
                      {s.bankdocs_bank, s.bankdocs_office, s.bankdocs_address, s.bankdocs_company_name,
                       s.bankdocs_company_eik, s.bankdocs_company_phone, s.bankdocs_company_iban,
                       QString::number(s.bankdocs_company_account_id)});
    // Never fails; nothing on this page is validated.
    return std::nullopt;
}
