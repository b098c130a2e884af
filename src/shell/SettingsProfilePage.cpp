/*
 * Edits the company's own details that print as the supplier: name, place, tax address, EIK shown
 * read-only, VAT registration with its rate and number, the person in cbFace, the default bank
 * account, and the currency of new documents. Fill loads the widgets from CompanyProfile and
 * SysSettings. Write checks the VAT choice, stores seven options through SetOptions, adds a newly
 * typed person to the catalog and only then copies the values into CompanyProfile. The VAT radio
 * buttons, the rate combo and the VAT number field keep each other in step through RateChosen,
 * VatRegisteredToggled and ApplyVatNumber. The accounts list is kept parallel to the rows of
 * cbAccount, so a row index gives an account ID.
 */
#include "shell/SettingsProfilePage.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "catalogs/Account.h"
#include "catalogs/AccountStore.h"
#include "catalogs/NamesList.h"
#include "catalogs/NamesListKind.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/EditorWidgets.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "shell/CompanySettings.h"
#include "shell/SettingsContactPage.h"
#include "shell/SettingsMemo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Empty until the program assigns it; ShowCurrency hides the changeover button while it is empty,
// and ChangeOver tests it before calling.
std::function<bool()> TSettingsProfilePage::euroChangeover;

TSettingsProfilePage::TSettingsProfilePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgProfile"));

    memName = new TSettingsMemo(this, "memName", 150);
    edtPlace = NamedEdit(this, "edtPlace", 50);
    memAddress = new TSettingsMemo(this, "memAddress", 150);
    edtEIK = NamedEdit(this, "edtEIK", 20);
    // The EIK comes from CompanyEIK and is not among the options Write stores, so it is shown but
    // never edited here.
    edtEIK->setReadOnly(true);
    cbDDSYes = Named(new QRadioButton(QStringLiteral("Да"), this), "cbDDSYes");
    cbDDSNo = Named(new QRadioButton(QStringLiteral("Не"), this), "cbDDSNo");
    // The group makes the two radio buttons exclusive, so checking one unchecks the other and
    // emits toggled on cbDDSYes either way.
    auto *vatGroup = new QButtonGroup(this);
    vatGroup->addButton(cbDDSYes);
    vatGroup->addButton(cbDDSNo);
    cbDDSPercent = Named(new QComboBox(this), "cbDDSPercent");
    edtDDS = NamedEdit(this, "edtDDS", 25);
    // With no persons in the catalog yet the user types the name; it joins the catalog on writing.
    cbFace = Named(new QComboBox(this), "cbFace");
    cbFace->setEditable(true);
    cbFace->setInsertPolicy(QComboBox::NoInsert);
    cbFace->lineEdit()->setMaxLength(50);
    QToolButton *btnFaces = Picture(this, "btnFaces", QStringLiteral("…"), FacesList().title);
    // Relists only when the catalog dialog reports a change. If the stored name has left the
    // catalog, findText gives -1, but setEditText still shows CompanyProfile.face in the edit
    // line.
    connect(btnFaces, &QToolButton::clicked, this, [this] {
        if (!TfrmNamesList::Open(this, FacesList()))
            return;
        cbFace->clear();
        cbFace->addItems(LoadFaces(*DB));
        cbFace->setCurrentIndex(cbFace->findText(CompanyProfile.face));
        cbFace->setEditText(CompanyProfile.face);
    });
    cbAccount = Named(new QComboBox(this), "cbAccount");
    cbAccount->setMinimumWidth(320);
    cbAccount->setPlaceholderText(QStringLiteral("Няма въведена сметка"));
    btnNewAccount = Named(new QPushButton(QStringLiteral("Нова сметка…"), this), "btnNewAccount");
    btnEditAccount = Named(new QPushButton(QStringLiteral("Редакция…"), this), "btnEditAccount");
    // Id 0 makes EditAccount open an empty editor for a new account.
    connect(btnNewAccount, &QPushButton::clicked, this, [this] { Guarded([this] { EditAccount(0); }); });
    connect(btnEditAccount, &QPushButton::clicked, this, [this] {
        const int row = cbAccount->currentIndex();
        // The bounds check also covers an empty list, where currentIndex is -1.
        if (row >= 0 && row < accounts.size())
            Guarded([this, row] { EditAccount(accounts.at(row).ID); });
    });
    // Keeps the tooltip and the Edit button in step with the selected row.
    connect(cbAccount, &QComboBox::currentIndexChanged, this, &TSettingsProfilePage::ShowAccountHint);
    lblCurrency = Named(new QLabel(this), "lblCurrency");
    btnEuroChangeover = Named(new QPushButton(QStringLiteral("Преминаване към евро"), this), "btnEuroChangeover");

    QFormLayout *form = AddForm();
    form->addRow(QStringLiteral("Име на фирма:"), memName);
    form->addRow(QStringLiteral("Населено място:"), edtPlace);
    form->addRow(QStringLiteral("Данъчен адрес:"), memAddress);
    form->addRow(QStringLiteral("ЕИК:"), edtEIK);
    form->addRow(QStringLiteral("ДДС регистрация:"), Boxed(this, {cbDDSYes, cbDDSNo}));
    form->addRow(QStringLiteral("ДДС:"), cbDDSPercent);
    form->addRow(QStringLiteral("ИН по ДДС:"), edtDDS);
    form->addRow(QStringLiteral("М.О.Л.:"), Boxed(this, {cbFace, btnFaces}));
    form->addRow(QStringLiteral("Банкова сметка:"), Boxed(this, {cbAccount, btnNewAccount, btnEditAccount}));
    form->addRow(lblCurrency);
    form->addRow(btnEuroChangeover);

    // RateChosen and VatRegisteredToggled call each other through the widgets they change; the
    // unchanged-state checks of Qt signals stop the loop after one round.
    connect(cbDDSPercent, &QComboBox::currentIndexChanged, this, &TSettingsProfilePage::RateChosen);
    connect(cbDDSYes, &QRadioButton::toggled, this, &TSettingsProfilePage::VatRegisteredToggled);
    // Leaving either the name or the address memo offers the tax address to the contact page.
    connect(memName, &TSettingsMemo::left, this, &TSettingsProfilePage::CopyAddressToPostal);
    connect(memAddress, &TSettingsMemo::left, this, &TSettingsProfilePage::CopyAddressToPostal);
    connect(btnEuroChangeover, &QPushButton::clicked, this, &TSettingsProfilePage::ChangeOver);
}

QString TSettingsProfilePage::Explanation() const
{
    return QStringLiteral("Данните на фирмата, които се отпечатват като доставчик във всеки документ: име, "
                          "адрес, ДДС регистрация, материално-отговорно лице и банкова сметка. Избраната сметка "
                          "е тази, с която започват новите документи и платежните нареждания.");
}

// Prefers the EIK of the current company and falls back to the profile's EIK when CurrentCompany
// returns null.
QString TSettingsProfilePage::CompanyEIK() const
{
    const TMyCompany *company = CurrentCompany();
    return company ? company->EIK : CompanyProfile.EIK;
}

void TSettingsProfilePage::Fill()
{
    const TCompanyProfile &p = CompanyProfile;
    memName->SetText(p.name);
    edtPlace->setText(p.company_place);
    memAddress->SetText(p.address);
    edtEIK->setText(CompanyEIK());

    // Blocks the rate combo for the rest of Fill, so clearing and refilling it does not run
    // RateChosen, which would tick the radio buttons and rewrite edtDDS before p.dds is loaded.
    const QSignalBlocker blockRates(cbDDSPercent);
    cbDDSPercent->clear();
    for (const QString &rate : SysSettings.dds_values)
        cbDDSPercent->addItem(VatRateChoiceText(rate), rate);
    // A stored percent of 20 reads as registered; 0 reads as not registered.
    const bool registered = p.dds_percent != 0;
    {
        // Without this block VatRegisteredToggled would run and, on "No", clear edtDDS and move
        // the rate; cbDDSNo needs no block because nothing is connected to it.
        const QSignalBlocker blockYes(cbDDSYes);
        cbDDSYes->setChecked(registered);
        cbDDSNo->setChecked(!registered);
    }
    // Rates are kept as text, so 20 is looked up as "20". A stored rate missing from dds_values
    // leaves the combo at -1, and Write then refuses while "Yes" is checked.
    cbDDSPercent->setCurrentIndex(cbDDSPercent->findData(QString::number(p.dds_percent)));
    edtDDS->setText(p.dds);
    edtDDS->setEnabled(registered);

    cbFace->clear();
    cbFace->addItems(LoadFaces(*DB));
    cbFace->setCurrentIndex(cbFace->findText(p.face));
    cbFace->setEditText(p.face);

    // Selects the stored default account, or the first one when it is not found.
    FillAccounts(p.account_id);
    ShowCurrency();
}

void TSettingsProfilePage::FillAccounts(qint64 selectedId)
{
    const TChoiceList<TAccountObject> list = LoadAccounts(*DB, selectedId, true);
    // Rebuilt in the same order as the combo lines, so row i always matches accounts[i].
    accounts.clear();
    {
        // No hint updates while the combo is rebuilt; ShowAccountHint runs once afterwards.
        const QSignalBlocker block(cbAccount);
        cbAccount->clear();
        for (const TChoiceItem<TAccountObject> &item : list.Items) {
            cbAccount->addItem(item.Text);
            accounts.append(item.Object);
        }
        // With no default yet, the first account is the one that will be written.
        const int selected = IndexOfID(list, selectedId);
        // For example, with three accounts and no stored default, row 0 is selected; with no
        // accounts, -1 leaves the placeholder text showing.
        cbAccount->setCurrentIndex(selected >= 0 ? selected : (accounts.isEmpty() ? -1 : 0));
    }
    ShowAccountHint();
}

void TSettingsProfilePage::ShowAccountHint()
{
    const int row = cbAccount->currentIndex();
    // Editing needs a real row; with none, the tooltip is cleared as well.
    btnEditAccount->setEnabled(row >= 0 && row < accounts.size());
    if (row < 0 || row >= accounts.size()) {
        cbAccount->setToolTip(QString());
        return;
    }
    const TAccountObject &a = accounts.at(row);
    cbAccount->setToolTip(QStringLiteral("Банка: %1\nBIC: %2\nБележки: %3").arg(a.Bank, a.BIC, a.Notes));
}

void TSettingsProfilePage::EditAccount(qint64 id)
{
    // Takes the current account's ID before the dialog, because FillAccounts rebuilds the list and
    // would otherwise lose the selection.
    const int row = cbAccount->currentIndex();
    const qint64 current = row >= 0 && row < accounts.size() ? accounts.at(row).ID : 0;
    TfrmAccount dialog(this);
    if (id > 0) {
        const auto account = TAccountStore(*DB).Load(id);
        // An account that can no longer be loaded only refreshes the list, keeping the previous
        // selection.
        if (!account)
            return FillAccounts(current);
        dialog.Open(*account);
    }
    // A cancelled dialog leaves the list as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The account just added is the one the user means to use.
    FillAccounts(id > 0 ? current : dialog.Account().ID);
}

void TSettingsProfilePage::ShowCurrency()
{
    // Any currency other than BGN is reported as euro.
    const bool leva = CurrencyFromCode(CompanyProfile.currency) == TCurrency::BGN;
    lblCurrency->setText(QStringLiteral("Валута на новите документи: ")
                         + (leva ? QStringLiteral("лева") : QStringLiteral("евро")));
    btnEuroChangeover->setVisible(bool(euroChangeover));
    // After a changeover the button stays visible but is disabled, since the currency is no longer
    // leva.
    btnEuroChangeover->setEnabled(leva);
}

void TSettingsProfilePage::ChangeOver()
{
    // The label is refreshed only when the hook reports that the changeover was made.
    if (euroChangeover && euroChangeover())
        ShowCurrency();
}

void TSettingsProfilePage::RateChosen()
{
    // Only the rate "0" means not registered; an item whose data is empty counts as registered.
    // Choosing "20" checks "Yes" and fills the VAT number if it is blank.
    const bool registered = cbDDSPercent->currentData().toString() != QLatin1String("0");
    (registered ? cbDDSYes : cbDDSNo)->setChecked(true);
    ApplyVatNumber(registered);
}

// Runs on both checking and unchecking of "Yes". On "No" it moves the rate to "0", which runs
// RateChosen once more; "No" is already checked there, so no further toggle follows.
void TSettingsProfilePage::VatRegisteredToggled(bool registered)
{
    // Also set by ApplyVatNumber; set here too because the "Yes" branch never reaches it.
    edtDDS->setEnabled(registered);
    if (!registered) {
        const int zero = cbDDSPercent->findData(QStringLiteral("0"));
        if (zero >= 0)
            cbDDSPercent->setCurrentIndex(zero);
        ApplyVatNumber(false);
    }
}

// A VAT number the user has already typed is kept. A blank one becomes "BG" followed by the EIK:
// EIK 123456789 gives BG123456789.
void TSettingsProfilePage::ApplyVatNumber(bool registered)
{
    edtDDS->setEnabled(registered);
    if (!registered)
        edtDDS->clear();
    else if (edtDDS->text().isEmpty())
        edtDDS->setText(QStringLiteral("BG") + CompanyEIK());
}

void TSettingsProfilePage::CopyAddressToPostal()
{
    // Searches the whole settings window for the contact page; when none is found, nothing
    // happens.
    if (auto *contact = window()->findChild<TSettingsContactPage *>())
        contact->OfferPostalAddress(memAddress->Text());
}

std::optional<TSettingsFailure> TSettingsProfilePage::Write()
{
    const bool registered = cbDDSYes->isChecked();
    const QString rate = cbDDSPercent->currentData().toString();
    // Registered with no rate, or with rate "0", stops the write before anything is stored and
    // points at the rate combo.
    if (registered && (rate.isEmpty() || rate == QLatin1String("0")))
        return TSettingsFailure{QStringLiteral("Моля изберете ДДС %!"), cbDDSPercent};
    // An unregistered company stores 0 whatever the combo shows.
    const int percent = registered ? rate.toInt() : 0;
    // The text of the editable combo, so a name typed by hand is stored even when it is not yet in
    // the catalog.
    const QString face = cbFace->currentText();
    const int row = cbAccount->currentIndex();
    // Stores 0 when no account row is selected.
    const qint64 account = row >= 0 && row < accounts.size() ? accounts.at(row).ID : 0;
    // The keys, values and field types are matched by position, so all three lists must keep the
    // same order.
    SetOptions({QStringLiteral("name"), QStringLiteral("company_place"), QStringLiteral("address"),
                QStringLiteral("dds"), QStringLiteral("face"), QStringLiteral("dds_percent"),
                QStringLiteral("account_id")},
               {memName->Text(), edtPlace->text(), memAddress->Text(), edtDDS->text(), face, percent, account},
               {TFieldType::ftString, TFieldType::ftString, TFieldType::ftString, TFieldType::ftString,
                TFieldType::ftString, TFieldType::ftInteger, TFieldType::ftInteger});
    // Puts the stored person's name into the catalog so the next Fill lists it.
    AddFaceIfMissing(*DB, face);
    // The running program sees the new values only after they have been stored.
    TCompanyProfile &p = CompanyProfile;
    p.name = memName->Text();
    p.company_place = edtPlace->text();
    p.address = memAddress->Text();
    p.dds = edtDDS->text();
    p.face = face;
    p.dds_percent = percent;
    p.account_id = account;
    return std::nullopt;
}
