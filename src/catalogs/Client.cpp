/*
 * A modal dialog that adds one client (id 0) or edits a stored one. Open loads the client, or
 * starts an empty one, and fills the group choice; ShowClient then copies the fields into the
 * controls. The change handlers are connected before any field is filled, so they also run while
 * the dialog is being filled. They keep the EIK, VAT number, country, receiver and the two
 * validity marks in step. OK builds a fresh TClientObject from the controls and passes it to
 * TClientStore::Save; if the save fails, its message is shown and the focus moves to the named
 * field. The `client` member holds the stored state that printing and Client() use.
 */
#include "catalogs/Client.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "catalogs/CatalogMemo.h"
#include "catalogs/ClientStore.h"
#include "db/DB.h"
#include "documents/DocumentCommands.h"
#include "documents/EditorWidgets.h"
#include "documents/NapCompanies.h"
#include "domain/Catalogs.h"
#include "domain/Countries.h"
#include "domain/UtilsIBAN.h"
#include "print/ClientPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// This is a static, assignable function object, so every editor opens mail the same way;
// imgMailClick only calls it and ignores the returned bool.
std::function<bool(const QUrl &)> TfrmClient::OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

namespace {

// Keeps the caret where the user left it while the text is cleaned up under it.
void ShowNormalized(QLineEdit *edit, int maxLength)
{
    // NormalizeIdentifier gives the cleaned text, cut to maxLength, and the caret position within
    // it. This is 14 for the EIK and 16 for the VAT number.
    const TNormalizedText clean = NormalizeIdentifier(edit->text(), edit->cursorPosition(), maxLength);
    if (clean.Text != edit->text()) {
        // Both callers run on textChanged, so without the blocker setText would run the handler
        // again from inside itself.
        const QSignalBlocker block(edit);
        edit->setText(clean.Text);
    }
    // The caret is set even when the text is unchanged, since setText would otherwise leave it at
    // the end.
    edit->setCursorPosition(clean.Caret);
}

} // namespace

// CreateControls must run first because the marks, the filter and the connections all use its
// widgets. Both marks start as ✘ until a text is checked.
TfrmClient::TfrmClient(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClient"));
    CreateControls();
    SetMark(lblEIKValid, false);
    SetMark(lblIBANValid, false);

    // The filter, in eventFilter, limits typing in the EIK field to digits. Pasted text bypasses
    // it and is cleaned by ShowNormalized instead.
    edtEIK->installEventFilter(this);
    connect(edtEIK, &QLineEdit::textChanged, this, &TfrmClient::edtEIKChange);
    connect(edtDDS, &QLineEdit::textChanged, this, &TfrmClient::edtDDSChange);
    connect(edtCountry, &QLineEdit::textChanged, this, &TfrmClient::edtCountryChange);
    connect(cbFillDDS, &QCheckBox::toggled, this, &TfrmClient::cbFillDDSClick);
    connect(edtFace, &QLineEdit::textChanged, this, &TfrmClient::edtFaceChange);
    connect(edtIBAN, &QLineEdit::textChanged, this, &TfrmClient::edtIBANChange);
    connect(imgMail, &QToolButton::clicked, this, &TfrmClient::imgMailClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmClient::btnPrintClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmClient::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmClient::CreateControls()
{
    lblTitle = Named(new QLabel(this), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);

    edtName = NamedEdit(this, "edtName", 80);
    edtPlace = NamedEdit(this, "edtPlace", 35);
    memAddress = new TCatalogMemo(this, "memAddress", 150, 3);
    // Pasted text may carry blanks and dashes: it is cut to 14 and 16 after the clean-up.
    edtEIK = NamedEdit(this, "edtEIK", 20);
    lblEIKValid = Named(new QLabel(this), "lblEIKValid");
    edtDDS = NamedEdit(this, "edtDDS", 24);
    cbFillDDS = Named(new QCheckBox(this), "cbFillDDS");
    cbFillDDS->setToolTip(QStringLiteral("Автоматично запълване на ИН по ДДС"));
    edtCountry = NamedEdit(this, "edtCountry", 2);
    // The home country shows greyed out while the field is empty, which is how an empty country is
    // shown.
    edtCountry->setPlaceholderText(kHomeCountry);
    edtCountry->setToolTip(QStringLiteral("Двубуквен код на държавата по ISO 3166; празно е България, а при въведен "
                                          "ИН по ДДС с чужд префикс се попълва от него"));
    // Four wide letters leave room for the two-letter code and the field's margins.
    edtCountry->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
    lblCountryName = Named(new QLabel(this), "lblCountryName");
    edtFace = NamedEdit(this, "edtFace", 30);
    edtReceiver = NamedEdit(this, "edtReceiver", 30);
    edtPhone = NamedEdit(this, "edtPhone", 40);
    edtMail = NamedEdit(this, "edtMail", 85);
    imgMail = Picture(this, "imgMail", QStringLiteral("✉"), QStringLiteral("Изпращане на e-mail"));
    memAddressMail = new TCatalogMemo(this, "memAddressMail", 150, 3);
    memNotes = new TCatalogMemo(this, "memNotes", 255, 4);
    edtIBAN = NamedEdit(this, "edtIBAN", 27);
    lblIBANValid = Named(new QLabel(this), "lblIBANValid");
    cbEInvoice = Named(new QCheckBox(QStringLiteral("Електронна фактура (XML) към PDF файла"), this), "cbEInvoice");
    cbEInvoice->setToolTip(QStringLiteral("Когато е включено и в настройките, до PDF файла на фактурите и известията на този "
                                          "клиент се записва и електронна фактура по европейския стандарт"));
    cbGroups = Named(new QComboBox(this), "cbGroups");
    imgGroups = Picture(this, "imgGroups", QStringLiteral("ℹ"),
                        QStringLiteral("Тази група ще се зарежда в прозореца за избор на артикули"));
    // A fixed width keeps the rows from shifting when a mark switches between ✔ and ✘.
    for (QLabel *mark : {lblEIKValid, lblIBANValid})
        mark->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("✔✔")));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Име:"), edtName);
    form->addRow(QStringLiteral("Населено място:"), edtPlace);
    form->addRow(QStringLiteral("Адрес:"), memAddress);
    form->addRow(QStringLiteral("ЕИК (ЕГН):"), Boxed(this, {edtEIK, lblEIKValid}));
    form->addRow(QStringLiteral("ИН по ДДС:"), Boxed(this, {edtDDS, cbFillDDS}));
    form->addRow(QStringLiteral("Държава:"), Boxed(this, {edtCountry, lblCountryName}));
    form->addRow(QStringLiteral("М.О.Л.:"), edtFace);
    form->addRow(QStringLiteral("Получател:"), edtReceiver);
    form->addRow(QStringLiteral("Телефон:"), edtPhone);
    form->addRow(QStringLiteral("E-mail:"), Boxed(this, {edtMail, imgMail}));
    form->addRow(QStringLiteral("Адрес за кореспонденция:"), memAddressMail);
    form->addRow(QStringLiteral("Бележки:"), memNotes);
    form->addRow(QStringLiteral("IBAN:"), Boxed(this, {edtIBAN, lblIBANValid}));
    form->addRow(QStringLiteral("Търговска група:"), Boxed(this, {cbGroups, imgGroups}));
    form->addRow(QString(), cbEInvoice);

    btnPrint = Named(new QPushButton(QStringLiteral("Печат"), this), "btnPrint");
    // Only OK is the default, so Enter in any field saves. Print and Cancel do not take over Enter
    // when they get the focus.
    btnPrint->setAutoDefault(false);
    btnOK = Named(new QPushButton(QStringLiteral("Потвърждаване"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Отказ"), this), "btnCancel");
    btnCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(560);
}

bool TfrmClient::Open(qint64 id)
{
    // The object is reset so that nothing from an earlier Open stays in a field that Load or the
    // new-client branch does not set.
    client = TClientObject();
    const bool editing = id != 0;
    if (editing) {
        // If the row is gone, the user is told and the dialog is not shown.
        if (!TClientStore(*DB).Load(id, client)) {
            ShowSysMessage(kClientGone);
            return false;
        }
    } else
        client.GroupID = 0;
    // The ID is set after Load, so a new client is 0 and a stored one keeps the id it was opened
    // with.
    client.ID = id;
    const QString title = editing ? QStringLiteral("РЕДАКЦИЯ НА КЛИЕНТ") : QStringLiteral("ДОБАВЯНЕ НА КЛИЕНТ");
    setWindowTitle(title);
    lblTitle->setText(title);
    // Printing reads the stored client by ID, so there is nothing to print until the client has
    // been saved.
    btnPrint->setVisible(editing);

    const TChoiceList<TGroupObject> groups = LoadGroups(*DB, client.GroupID, QStringLiteral("не е избрана"));
    cbGroups->clear();
    for (const TChoiceItem<TGroupObject> &item : groups.Items)
        cbGroups->addItem(item.Text, item.Object.ID);
    // When LoadGroups reports no selected item (a negative index), the first entry is shown
    // instead.
    cbGroups->setCurrentIndex(qMax(groups.Selected, 0));
    // ShowClient runs after the groups are filled, and its setText calls trigger the change
    // handlers. isVisible() is still false here because exec comes later, so the company lookup
    // does not run.
    ShowClient();
    return true;
}

void TfrmClient::ShowClient()
{
    edtName->setText(client.Name);
    edtPlace->setText(client.Place);
    memAddress->SetText(client.Address);
    // The EIK is set before the VAT number, so the stored VAT number replaces anything the EIK
    // handler writes into that field.
    edtEIK->setText(client.EIK);
    // The country field is filled before the VAT number, and the VAT prefix no longer owns the
    // field. So for a stored client with country "AT", setting the VAT number leaves "AT" in
    // place; for a new client the empty field takes the VAT prefix's country.
    countryFromVat.clear();
    edtCountry->setText(client.ID != 0 ? client.Country : QString());
    edtDDS->setText(client.VATNumber);
    edtFace->setText(client.Face);
    edtReceiver->setText(client.Receiver);
    edtPhone->setText(client.Phone);
    edtMail->setText(client.Mail);
    memAddressMail->SetText(client.AddressMail);
    memNotes->SetText(client.Notes);
    edtIBAN->setText(client.IBAN);
    cbEInvoice->setChecked(client.EInvoice);
    // This is called directly so the country name label matches the field, whichever way the field
    // got its text.
    edtCountryChange();
}

// The texts are taken as typed, and the save trims or adjusts them. The ID comes from the opened
// client. The group is the data of the chosen combo item (its group ID), and a missing value reads
// as 0.
TClientObject TfrmClient::ClientFromControls() const
{
    TClientObject c;
    c.ID = client.ID;
    c.Name = edtName->text();
    c.Place = edtPlace->text();
    c.Address = memAddress->Text();
    c.EIK = edtEIK->text();
    c.VATNumber = edtDDS->text();
    c.Country = edtCountry->text();
    c.Face = edtFace->text();
    c.Receiver = edtReceiver->text();
    c.Phone = edtPhone->text();
    c.Mail = edtMail->text();
    c.AddressMail = memAddressMail->Text();
    c.Notes = memNotes->Text();
    c.IBAN = edtIBAN->text();
    c.EInvoice = cbEInvoice->isChecked();
    c.GroupID = cbGroups->currentData().toLongLong();
    return c;
}

// The editor is a local object that lives only for this call. The result is false when Guarded
// fails, when the client is gone, or on Cancel; it is true only after btnOKClick has saved and
// accepted.
bool TfrmClient::Edit(QWidget *parent, qint64 id)
{
    TfrmClient editor(parent);
    bool opened = false;
    if (!Guarded([&] { opened = editor.Open(id); }) || !opened)
        return false;
    return editor.exec() == QDialog::Accepted;
}

void TfrmClient::SetMark(QLabel *mark, bool valid)
{
    mark->setText(valid ? QStringLiteral("✔") : QStringLiteral("✘"));
    mark->setStyleSheet(valid ? QStringLiteral("color: #008000;") : QStringLiteral("color: #c00000;"));
}

// Returning true swallows the key; false lets it reach the field.
bool TfrmClient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtEIK && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl with a key that is not a letter, such as Ctrl+Left, falls through the test below
        // and is returned as false, so it reaches the field.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key();
        // Of the control letters only paste, cut and undo reach the field.
        if (modifiers & Qt::ControlModifier)
            return code >= Qt::Key_A && code <= Qt::Key_Z && code != Qt::Key_V && code != Qt::Key_X
                   && code != Qt::Key_Z;
        // Keys without a character (caret, Delete) and the dialog's own keys pass; of the
        // characters only digits and backspace do.
        const bool dialogKey = code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Return
                               || code == Qt::Key_Enter || code == Qt::Key_Escape || code == Qt::Key_Backspace;
        if (key->text().isEmpty() || dialogKey)
            return false;
        // A single digit passes, for example "7" gives false. Any other character, such as "a" or
        // "-", gives true and is dropped.
        return !(key->text().size() == 1 && key->text()[0] >= u'0' && key->text()[0] <= u'9');
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmClient::edtEIKChange()
{
    // The text is cleaned to at most 14 characters, and then the mark is set from the cleaned
    // text.
    ShowNormalized(edtEIK, 14);
    const bool valid = IsValidEIKOrEGN(edtEIK->text());
    SetMark(lblEIKValid, valid);
    // Only what the user types: opening a stored client must not overwrite it.
    if (valid && SysSettings.auto_fill_client_info_from_nap == 1 && isVisible())
        FillFromCompanyData();
    // With the box ticked, EIK 123456789 gives VAT number BG123456789. That setText also triggers
    // edtDDSChange, which may set the country.
    if (cbFillDDS->isChecked())
        edtDDS->setText(QStringLiteral("BG") + edtEIK->text());
}

void TfrmClient::FillFromCompanyData()
{
    std::optional<TNapCompany> company;
    // If the lookup fails or finds no company for the EIK, nothing in the form changes.
    if (!Guarded([&] { company = FindNapCompany(NapCompaniesPath(), edtEIK->text()); }) || !company)
        return;
    edtName->setText(company->Name);
    edtPlace->setText(company->Place);
    memAddress->SetText(company->Address);
    edtDDS->setText(company->VATNumber);
    // If this changes the box, cbFillDDSClick runs: it rewrites the VAT number as "BG" plus the
    // EIK, or clears it when the box is unticked.
    cbFillDDS->setChecked(!edtDDS->text().isEmpty());
    // The focus moves to the М.О.Л. field, the first field the company data does not fill.
    edtFace->setFocus();
}

void TfrmClient::edtDDSChange()
{
    // The VAT number is cleaned to at most 16 characters before its prefix is read.
    ShowNormalized(edtDDS, 16);
    // The country follows the VAT number's prefix while the user has not typed one of his own.
    if (edtCountry->text().isEmpty() || edtCountry->text() == countryFromVat) {
        // If the user types "AT" over a prefix-filled "DE", the two differ, so later VAT edits
        // leave "AT" alone. Clearing the country field hands it back to the prefix.
        countryFromVat = CountryOfVatNumber(edtDDS->text());
        edtCountry->setText(countryFromVat);
    }
}

void TfrmClient::edtCountryChange()
{
    ShowCountryField(edtCountry, lblCountryName);
}

void TfrmClient::cbFillDDSClick()
{
    // Unticking the box clears the VAT number completely, even if it was typed by hand.
    edtDDS->setText(cbFillDDS->isChecked() ? QStringLiteral("BG") + edtEIK->text() : QString());
}

void TfrmClient::edtFaceChange()
{
    // For a new client the receiver copies the М.О.Л. on every keystroke, replacing anything typed
    // there. For a stored client it is never touched.
    if (client.ID == 0)
        edtReceiver->setText(edtFace->text());
}

void TfrmClient::edtIBANChange()
{
    // The IBAN check's message is not used here; only the ✔/✘ mark reflects it.
    QString message;
    SetMark(lblIBANValid, CheckIBAN(edtIBAN->text(), message));
}

void TfrmClient::imgMailClick()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The address becomes the mailto path as typed, and an empty field still opens an empty mail.
    url.setPath(edtMail->text());
    OpenUrl(url);
}

void TfrmClient::btnPrintClick()
{
    // The card printed is the stored client, read by ID, not the unsaved edits in the controls.
    Guarded([this] { PrintClientCard(client.ID); });
}

void TfrmClient::btnOKClick()
{
    // Save may change this copy: the e-mail is trimmed, the country replaced by its default, and a
    // new ID assigned.
    TClientObject edited = ClientFromControls();
    TClientSaveResult result;
    // If Guarded fails, the dialog stays open with the user's input intact.
    if (!Guarded([&] { result = TClientStore(*DB).Save(edited); }))
        return;
    if (result.Saved) {
        // The saved copy becomes `client`, so Client() returns the values as stored for the list
        // row.
        client = edited;
        accept();
        return;
    }
    // Failures with no field, such as a duplicate EIK or a client deleted meanwhile, only show the
    // message. The dialog stays open in either case.
    if (result.Failure) {
        ShowSysMessage(result.Failure->Message);
        FocusField(result.Failure->Focus);
    }
}

void TfrmClient::FocusField(TClientField field)
{
    QWidget *target = nullptr;
    switch (field) {
    case TClientField::Name: target = edtName; break;
    case TClientField::Place: target = edtPlace; break;
    case TClientField::Address: target = memAddress; break;
    case TClientField::EIK: target = edtEIK; break;
    case TClientField::Receiver: target = edtReceiver; break;
    case TClientField::Mail: target = edtMail; break;
    case TClientField::IBAN: target = edtIBAN; break;
    case TClientField::Country: target = edtCountry; break;
    case TClientField::None: break;
    }
    // TClientField::None leaves the focus where it is.
    if (target)
        target->setFocus();
}
