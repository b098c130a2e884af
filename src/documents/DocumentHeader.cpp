/*
 * Runs the top of the document editor: the title row with kind, number and note fields, the
 * company line, and a grid of client fields with dates, deal place, receiver, creator and reason.
 * ShowModel copies the shared TDocumentModel into the widgets and ReadModel copies them back, so
 * the model is current only after ReadModel. Edits of the EIK, VAT number, person and fill-VAT box
 * each build a TClientBlock from the fields, let it apply its rules and write it back through
 * ShowClientBlock. The flags loading and fillingClient keep these handlers from reacting to text
 * the code sets itself. Buttons, double clicks and F3/Enter only emit signals, and the owner opens
 * the pickers, menus and calendars.
 */
#include "documents/DocumentHeader.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/FieldLimits.h"
#include "documents/ClientBlock.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/EditorWidgets.h"
#include "documents/NapCompanies.h"
#include "domain/Countries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// The screen is built before ConnectCommands runs, because that method connects to and installs
// event filters on widgets that BuildScreen creates.
TfrmDocumentHeader::TfrmDocumentHeader(TDB &db, TDocumentModel &model, QWidget *parent)
    : QWidget(parent), db(db), model(model)
{
    setObjectName(QStringLiteral("frmDocumentHeader"));
    BuildScreen();
    ConnectCommands();
}

void TfrmDocumentHeader::BuildScreen()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);

    auto *titleRow = new QHBoxLayout;
    lblTitle = Named(new QLabel(this), "lblTitle");
    cbKind = Named(new QComboBox(this), "cbKind");
    // The index of each entry is used directly as a TDocKind in ShowModel, ReadModel and
    // cbKindChange, so the order must follow that enum; cbKindChange treats index 0 as the plain
    // invoice and any other index as a note.
    cbKind->addItems({QStringLiteral("ФАКТУРА"), QStringLiteral("КРЕДИТНО ИЗВЕСТИЕ"), QStringLiteral("ДЕБИТНО ИЗВЕСТИЕ")});
    lblDocNumber = Named(new QLabel(this), "lblDocNumber");
    imgSeries = Picture(this, "imgSeries", QStringLiteral("#"), QStringLiteral("Номерация"));
    edtProinvoiceNumber = NamedEdit(this, "edtProinvoiceNumber", 10);
    // Accepts the empty text and up to ten digits, the same length the edit is given.
    edtProinvoiceNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtProinvoiceNumber));
    edtProinvoiceDate = NamedEdit(this, "edtProinvoiceDate", 10);
    imgProinvoiceDate = Picture(this, "imgProinvoiceDate", QString(), kCalendarHint);
    // The caption starts with the credit-note text; ShowModel and cbKindChange replace it to match
    // the chosen kind.
    cbReturnsGoods = Named(new QCheckBox(ReturnsGoodsCaption(TDocKind::CreditNote), this), "cbReturnsGoods");
    lblAnnulled = Named(new QLabel(QStringLiteral("АНУЛИРАН"), this), "lblAnnulled");
    lblAnnulled->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    auto *noteLabel = new QLabel(QStringLiteral("към док. №"), this);
    auto *noteDateLabel = new QLabel(QStringLiteral("от"), this);
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(cbKind);
    titleRow->addWidget(new QLabel(QStringLiteral("№"), this));
    titleRow->addWidget(lblDocNumber);
    titleRow->addWidget(imgSeries);
    titleRow->addWidget(noteLabel);
    titleRow->addWidget(edtProinvoiceNumber);
    titleRow->addWidget(noteDateLabel);
    titleRow->addWidget(edtProinvoiceDate);
    titleRow->addWidget(imgProinvoiceDate);
    titleRow->addWidget(cbReturnsGoods);
    titleRow->addWidget(lblAnnulled);
    titleRow->addStretch();
    top->addLayout(titleRow);
    // ShowModel shows these only for invoices; because cbKind is among them, other document types
    // have no kind choice, and ReadModel stores TDocKind::Invoice for them.
    invoiceOnly = {cbKind, noteLabel, edtProinvoiceNumber, noteDateLabel, edtProinvoiceDate, imgProinvoiceDate};

    companyBox = new QWidget(this);
    auto *companyLayout = new QHBoxLayout(companyBox);
    companyLayout->setContentsMargins(0, 0, 0, 0);
    lblCompany = Named(new QLabel(companyBox), "lblCompany");
    imgCompany = Picture(companyBox, "imgCompany", QStringLiteral("✎"), QStringLiteral("Фирмени настройки"));
    companyLayout->addWidget(lblCompany);
    companyLayout->addWidget(imgCompany);
    companyLayout->addStretch();
    top->addWidget(companyBox);

    pnlHeader = Named(new QWidget(this), "pnlHeader");
    auto *grid = new QGridLayout(pnlHeader);
    grid->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    // Places a caption and its field on the current row r, in grid columns 2*column and
    // 2*column+1, so column 1 uses grid columns 2 and 3. r is captured by reference, so each ++r
    // below starts a new row. The caption is returned so that rows hidden by document type can
    // hide their label too.
    auto addField = [&](const QString &label, QWidget *field, int column) {
        auto *caption = new QLabel(label, pnlHeader);
        grid->addWidget(caption, r, column * 2);
        grid->addWidget(field, r, column * 2 + 1);
        return caption;
    };
    edtName = NamedEdit(pnlHeader, "edtName", MaxLength(TTextField::ClientName));
    imgClient = Picture(pnlHeader, "imgClient", QStringLiteral("…"), QStringLiteral("Избор на клиент (F3)"));
    edtPlace = NamedEdit(pnlHeader, "edtPlace", MaxLength(TTextField::ClientPlace));
    edtAddress = NamedEdit(pnlHeader, "edtAddress", MaxLength(TTextField::ClientAddress));
    // Pasted text may carry blanks and dashes: the length is cut after the clean-up.
    edtEIK = NamedEdit(pnlHeader, "edtEIK", 100);
    // A fixed width keeps the box the same size whether it shows the tick or the cross.
    lblEIKValid = Named(new QLabel(pnlHeader), "lblEIKValid");
    lblEIKValid->setFixedWidth(16);
    edtDDS = NamedEdit(pnlHeader, "edtDDS", 100);
    cbFillDDS = Named(new QCheckBox(QStringLiteral("Автоматично запълване на ИН по ДДС"), pnlHeader), "cbFillDDS");
    edtFace = NamedEdit(pnlHeader, "edtFace", MaxLength(TTextField::ClientFace));
    edtPhone = NamedEdit(pnlHeader, "edtPhone", MaxLength(TTextField::ClientPhone));
    edtCountry = NamedEdit(pnlHeader, "edtCountry", 2);
    edtCountry->setPlaceholderText(QStringLiteral("BG"));
    edtCountry->setToolTip(QStringLiteral("Двубуквен код на държавата на клиента по ISO 3166; празно е България"));
    // The edit holds only a two-letter code, so it is narrowed to the width of four W characters.
    edtCountry->setMaximumWidth(edtCountry->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
    lblCountryName = Named(new QLabel(pnlHeader), "lblCountryName");
    imgMail = Picture(pnlHeader, "imgMail", QStringLiteral("✉"), QStringLiteral("Изпращане на e-mail"));
    edtDate = NamedEdit(pnlHeader, "edtDate", 10);
    imgDate = Picture(pnlHeader, "imgDate", QString(), kCalendarHint);
    edtEventDate = NamedEdit(pnlHeader, "edtEventDate", 10);
    imgEventDate = Picture(pnlHeader, "imgEventDate", QString(), kCalendarHint);
    edtDealPlace = NamedEdit(pnlHeader, "edtDealPlace", MaxLength(TTextField::DealPlace));
    imgPlace = Picture(pnlHeader, "imgPlace", QStringLiteral("▼"), QStringLiteral("Избор на място на сделката"));
    edtReceiver = NamedEdit(pnlHeader, "edtReceiver", MaxLength(TTextField::Receiver));
    edtCreator = NamedEdit(pnlHeader, "edtCreator", MaxLength(TTextField::Creator));
    imgCreator = Picture(pnlHeader, "imgCreator", QStringLiteral("▼"), QStringLiteral("Избор на съставител"));
    memReason = NamedEdit(pnlHeader, "memReason", MaxLength(TTextField::Reason));
    imgReason = Picture(pnlHeader, "imgReason", QStringLiteral("▼"), QStringLiteral("Избор на основание"));

    addField(QStringLiteral("Получател (клиент):"), Boxed(pnlHeader, {edtName, imgClient}), 0);
    addField(QStringLiteral("Дата:"), Boxed(pnlHeader, {edtDate, imgDate}), 1);
    ++r;
    addField(QStringLiteral("Населено място:"), edtPlace, 0);
    // The event-date and reason boxes are kept in locals so that they can be hidden together with
    // their captions.
    QWidget *eventBox = Boxed(pnlHeader, {edtEventDate, imgEventDate});
    QLabel *eventLabel = addField(QStringLiteral("Дата на данъчното събитие:"), eventBox, 1);
    ++r;
    addField(QStringLiteral("Адрес:"), edtAddress, 0);
    addField(QStringLiteral("Място на сделката:"), Boxed(pnlHeader, {edtDealPlace, imgPlace}), 1);
    ++r;
    addField(QStringLiteral("ЕИК (ЕГН):"), Boxed(pnlHeader, {edtEIK, lblEIKValid}), 0);
    addField(QStringLiteral("Получател:"), edtReceiver, 1);
    ++r;
    addField(QStringLiteral("ИН по ДДС:"), Boxed(pnlHeader, {edtDDS, cbFillDDS}), 0);
    addField(QStringLiteral("Съставител:"), Boxed(pnlHeader, {edtCreator, imgCreator}), 1);
    ++r;
    addField(QStringLiteral("М.О.Л.:"), edtFace, 0);
    QWidget *reasonBox = Boxed(pnlHeader, {memReason, imgReason});
    QLabel *reasonLabel = addField(QStringLiteral("Основание за промяна при известие:"), reasonBox, 1);
    ++r;
    addField(QStringLiteral("Телефон:"), Boxed(pnlHeader, {edtPhone, imgMail}), 0);
    addField(QStringLiteral("Държава:"), Boxed(pnlHeader, {edtCountry, lblCountryName}), 1);
    top->addWidget(pnlHeader);
    // ShowModel shows paymentOnly when HasPaymentPanel holds and noteOnly when IsNote holds;
    // cbReturnsGoods sits in the title row but is hidden and shown with the note widgets.
    paymentOnly = {eventLabel, eventBox};
    noteOnly = {reasonLabel, reasonBox, cbReturnsGoods};
}

void TfrmDocumentHeader::ConnectCommands()
{
    // currentIndexChanged also fires when ShowModel or Clear set the index, and cbKindChange does
    // not check loading, so it runs in those cases too.
    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfrmDocumentHeader::cbKindChange);
    // textChanged also fires for text set by code; the handlers check loading and fillingClient to
    // tell that text from typing.
    connect(edtEIK, &QLineEdit::textChanged, this, &TfrmDocumentHeader::edtEIKChange);
    connect(edtDDS, &QLineEdit::textChanged, this, &TfrmDocumentHeader::edtDDSChange);
    connect(edtFace, &QLineEdit::textChanged, this, &TfrmDocumentHeader::edtFaceChange);
    connect(edtCountry, &QLineEdit::textChanged, this, &TfrmDocumentHeader::edtCountryChange);
    connect(cbFillDDS, &QCheckBox::clicked, this, &TfrmDocumentHeader::cbFillDDSClick);
    connect(imgClient, &QToolButton::clicked, this, [this] { emit ClientPickerRequested(ClientSearchText()); });
    connect(imgMail, &QToolButton::clicked, this, &TfrmDocumentHeader::MailRequested);
    connect(imgPlace, &QToolButton::clicked, this, &TfrmDocumentHeader::PlacesMenuRequested);
    connect(imgCreator, &QToolButton::clicked, this, &TfrmDocumentHeader::CreatorsMenuRequested);
    connect(imgReason, &QToolButton::clicked, this, &TfrmDocumentHeader::ReasonsMenuRequested);
    connect(imgSeries, &QToolButton::clicked, this, &TfrmDocumentHeader::SeriesMenuRequested);
    connect(imgCompany, &QToolButton::clicked, this, &TfrmDocumentHeader::CompanySettingsRequested);
    connect(imgDate, &QToolButton::clicked, this, [this] { emit CalendarRequested(edtDate); });
    connect(imgEventDate, &QToolButton::clicked, this, [this] { emit CalendarRequested(edtEventDate); });
    connect(imgProinvoiceDate, &QToolButton::clicked, this, [this] { emit CalendarRequested(edtProinvoiceDate); });
    // eventFilter handles F3/Enter and double clicks on these six widgets. Each one is cast to
    // QWidget so the braced list has a single element type.
    for (QWidget *w : {static_cast<QWidget *>(edtName), static_cast<QWidget *>(edtEIK),
                       static_cast<QWidget *>(lblDocNumber), static_cast<QWidget *>(edtDate),
                       static_cast<QWidget *>(edtEventDate), static_cast<QWidget *>(edtProinvoiceDate)})
        w->installEventFilter(this);
}

// Runs with loading set so that edtEIKChange, edtDDSChange and edtFaceChange take the stored
// values as they are, without normalising them or looking up a client. loading must be cleared at
// the end, or those handlers would ignore all later typing.
void TfrmDocumentHeader::ShowModel()
{
    loading = true;
    const TDocType type = model.DocType;
    lblTitle->setText(DocumentTitle(type, SysSettings.receipt_type, CompanyProfile.protocol_type));
    // For invoices the kind combo shows the title, so the label is hidden.
    lblTitle->setVisible(type != TDocType::Invoice);
    SetVisible(invoiceOnly, type == TDocType::Invoice);
    SetVisible(noteOnly, model.IsNote());
    SetVisible(paymentOnly, model.HasPaymentPanel());
    // The numbering series can be changed only for a document that has not been stored yet.
    imgSeries->setVisible(model.IsNew());
    ShowCompany();
    // If the index changes, this also runs cbKindChange, which sets the visibility of the note
    // widgets again from the index.
    cbKind->setCurrentIndex(int(model.Kind));
    cbReturnsGoods->setText(ReturnsGoodsCaption(model.Kind));
    cbReturnsGoods->setChecked(model.ReturnsGoods);
    lblDocNumber->setText(model.Number);
    edtProinvoiceNumber->setText(model.NoteNumber);
    edtProinvoiceDate->setText(model.NoteDate);
    edtName->setText(model.Client.Name);
    edtPlace->setText(model.Client.Place);
    edtAddress->setText(model.Client.Address);
    edtEIK->setText(model.Client.EIK);
    // Each document starts with automatic VAT filling off; with loading set, the VAT text below is
    // kept exactly as stored.
    cbFillDDS->setChecked(false);
    edtDDS->setText(model.Client.VATNumber);
    edtFace->setText(model.Client.Face);
    edtPhone->setText(model.Client.Phone);
    // Cleared so that a country set from the previous document's VAT prefix is not counted as
    // coming from this one.
    countryFromVat.clear();
    edtCountry->setText(model.Client.Country);
    // Called directly so that the country name label is refreshed whether or not setText raised
    // textChanged.
    edtCountryChange();
    edtDate->setText(model.Date);
    edtEventDate->setText(model.EventDate);
    edtDealPlace->setText(model.Place);
    edtReceiver->setText(model.Receiver);
    edtCreator->setText(model.Creator);
    memReason->setText(model.Reason);
    // The EIK mark is set from the model's value, because edtEIKChange is silenced while loading.
    SetEIKValid(IsValidEIKOrEGN(model.Client.EIK));
    ShowMailIcon();
    ShowAnnulled();
    loading = false;
}

void TfrmDocumentHeader::ReadModel()
{
    // Only an invoice carries a chosen kind, read from the combo index as a TDocKind; every other
    // type is stored as TDocKind::Invoice.
    model.Kind = model.DocType == TDocType::Invoice ? TDocKind(cbKind->currentIndex()) : TDocKind::Invoice;
    model.NoteNumber = edtProinvoiceNumber->text();
    model.NoteDate = edtProinvoiceDate->text();
    model.ReturnsGoods = cbReturnsGoods->isChecked();
    model.Client.Name = edtName->text();
    model.Client.Place = edtPlace->text();
    model.Client.Address = edtAddress->text();
    model.Client.EIK = edtEIK->text();
    model.Client.VATNumber = edtDDS->text();
    model.Client.Face = edtFace->text();
    model.Client.Phone = edtPhone->text();
    model.Client.Country = edtCountry->text();
    model.Date = edtDate->text();
    model.EventDate = edtEventDate->text();
    model.Place = edtDealPlace->text();
    model.Receiver = edtReceiver->text();
    model.Creator = edtCreator->text();
    // A reason left in the hidden field of a document that is not a note is dropped.
    model.Reason = model.IsNote() ? memReason->text() : QString();
}

void TfrmDocumentHeader::Clear()
{
    // Resets model.Client as well as the fields. loading keeps the cleared texts from triggering a
    // clean-up or a lookup.
    loading = true;
    model.Client = TClientObject();
    for (QLineEdit *edit : {edtName, edtPlace, edtAddress, edtEIK, edtDDS, edtFace, edtPhone, edtCountry})
        edit->clear();
    countryFromVat.clear();
    if (model.DocType == TDocType::Invoice) {
        // This still runs cbKindChange through the signal, which hides the note widgets for index
        // 0.
        cbKind->setCurrentIndex(0);
        cbReturnsGoods->setChecked(true);
        edtProinvoiceNumber->clear();
        edtProinvoiceDate->clear();
    }
    // The dates and the deal place are kept; of the free texts, only reason, creator and receiver
    // are cleared.
    memReason->clear();
    edtCreator->clear();
    edtReceiver->clear();
    // Hidden because the emptied client has no mail address.
    imgMail->setVisible(false);
    loading = false;
}

// Refreshes only the number and the series button, for when the number changes while the rest of
// the model stays the same.
void TfrmDocumentHeader::ShowNumber()
{
    lblDocNumber->setText(model.Number);
    imgSeries->setVisible(model.IsNew());
}

void TfrmDocumentHeader::ShowAnnulled()
{
    // The title, the number label and the annulled mark stay enabled; the client grid and the
    // company line are disabled through their containers.
    lblAnnulled->setVisible(model.Annulled);
    // An annulled document is read only, until the documents list restores it.
    for (QWidget *w : std::initializer_list<QWidget *>{cbKind, edtProinvoiceNumber, edtProinvoiceDate, imgProinvoiceDate,
                                                       cbReturnsGoods, imgSeries, companyBox, pnlHeader})
        w->setEnabled(!model.Annulled);
}

QString TfrmDocumentHeader::ReturnsGoodsCaption(TDocKind kind)
{
    // Any kind other than DebitNote, including Invoice, gets the returns caption.
    return kind == TDocKind::DebitNote ? QStringLiteral("Стоките се изписват от склада")
                                       : QStringLiteral("Стоките се връщат в склада");
}

void TfrmDocumentHeader::ShowCompany()
{
    lblCompany->setText(CompanyBlockText(CompanyProfile));
}

void TfrmDocumentHeader::SetDealPlace(const QString &place)
{
    edtDealPlace->setText(place);
}

void TfrmDocumentHeader::SetCreator(const QString &creator)
{
    edtCreator->setText(creator);
}

void TfrmDocumentHeader::SetReason(const QString &reason)
{
    memReason->setText(reason);
}

void TfrmDocumentHeader::SetPlacesEmpty(bool empty)
{
    imgPlace->setText(empty ? QStringLiteral("+") : QStringLiteral("▼"));
}

void TfrmDocumentHeader::SetCreatorsEmpty(bool empty)
{
    imgCreator->setText(empty ? QStringLiteral("+") : QStringLiteral("▼"));
}

QString TfrmDocumentHeader::ClientSearchText() const
{
    return edtName->text().isEmpty() ? edtEIK->text() : edtName->text();
}

// Returns whether a widget took the focus: false for None, for the row and VAT-rate fields and for
// any value not handled here, all of which fall to default, so the caller learns that the focus
// did not move.
bool TfrmDocumentHeader::Focus(TDocumentField field)
{
    QWidget *target = nullptr;
    switch (field) {
    case TDocumentField::EIK: target = edtEIK; break;
    case TDocumentField::ClientName: target = edtName; break;
    case TDocumentField::ClientPlace: target = edtPlace; break;
    case TDocumentField::ClientAddress: target = edtAddress; break;
    case TDocumentField::Date: target = edtDate; break;
    case TDocumentField::EventDate: target = edtEventDate; break;
    case TDocumentField::Place: target = edtDealPlace; break;
    case TDocumentField::NoteNumber: target = edtProinvoiceNumber; break;
    case TDocumentField::NoteDate: target = edtProinvoiceDate; break;
    case TDocumentField::Creator: target = edtCreator; break;
    case TDocumentField::Receiver: target = edtReceiver; break;
    case TDocumentField::VATNumber: target = edtDDS; break;
    case TDocumentField::Face: target = edtFace; break;
    case TDocumentField::Phone: target = edtPhone; break;
    case TDocumentField::Country: target = edtCountry; break;
    case TDocumentField::Reason: target = memReason; break;
    default: break;
    }
    if (target)
        target->setFocus();
    return target;
}

// In the enlarged mode only the title row is left, with the company line and the client grid
// hidden.
void TfrmDocumentHeader::SetEnlarged(bool enlarged)
{
    companyBox->setVisible(!enlarged);
    pnlHeader->setVisible(!enlarged);
}

bool TfrmDocumentHeader::eventFilter(QObject *watched, QEvent *event)
{
    // F3, Return and Enter on the name open the client picker with the name, or with the EIK when
    // the name is empty; on the EIK field they open it with the EIK text. Returning true consumes
    // the key, so the line edit never receives it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool pick = key->key() == Qt::Key_F3 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (pick && watched == edtName) {
            emit ClientPickerRequested(ClientSearchText());
            return true;
        }
        if (pick && watched == edtEIK) {
            emit ClientPickerRequested(edtEIK->text());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the name, on the number of a new document, or on one of the three date
        // edits is consumed after emitting its signal; any other event goes on to
        // QWidget::eventFilter.
        if (watched == edtName) {
            emit ClientPickerRequested(ClientSearchText());
            return true;
        }
        if (watched == lblDocNumber && model.IsNew()) {
            emit NumberingSettingsRequested();
            return true;
        }
        // qobject_cast gives null for a widget that is not a QLineEdit, and null matches none of
        // the three date edits.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit == edtDate || edit == edtEventDate || edit == edtProinvoiceDate) {
            emit CalendarRequested(edit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The note widgets show only when the document is an invoice and the kind is not the first entry;
// for example, index 1 shows the reason and returns-goods box with the credit-note caption.
void TfrmDocumentHeader::cbKindChange()
{
    SetVisible(noteOnly, model.DocType == TDocType::Invoice && cbKind->currentIndex() != 0);
    cbReturnsGoods->setText(ReturnsGoodsCaption(TDocKind(cbKind->currentIndex())));
}

// The flag is what EIKValid() reports to the editor; the label shows a green tick or a red cross
// with a matching tooltip.
void TfrmDocumentHeader::SetEIKValid(bool valid)
{
    eikValid = valid;
    lblEIKValid->setText(valid ? QStringLiteral("✔") : QStringLiteral("✘"));
    lblEIKValid->setStyleSheet(valid ? QStringLiteral("color: #008000;") : QStringLiteral("color: #c00000;"));
    lblEIKValid->setToolTip(valid ? QStringLiteral("ЕИК/ЕГН е валиден!") : QStringLiteral("ЕИК/ЕГН е невалиден!"));
}

// Checks the mail of model.Client, since the header has no mail field of its own.
void TfrmDocumentHeader::ShowMailIcon()
{
    imgMail->setVisible(IsSimpleEmail(model.Client.Mail));
}

void TfrmDocumentHeader::edtEIKChange()
{
    // Skipped while a model is loaded or a block is written, so text set by code is never cleaned
    // up or looked up again.
    if (loading || fillingClient)
        return;
    // The cleaned text is cut to 14 characters, and the caret is mapped into it so that typing
    // goes on at the same place.
    const TNormalizedText clean = NormalizeIdentifier(edtEIK->text(), edtEIK->cursorPosition(), 14);
    if (clean.Text != edtEIK->text()) {
        // Signals are blocked while the cleaned text is written, so this handler does not run
        // again for its own change.
        const QSignalBlocker block(edtEIK);
        edtEIK->setText(clean.Text);
    }
    edtEIK->setCursorPosition(clean.Caret);
    const bool valid = IsValidEIKOrEGN(clean.Text);
    SetEIKValid(valid);
    // The lookup runs only for a valid EIK in the focused field, so a valid EIK arriving any other
    // way does not replace the client.
    if (valid && edtEIK->hasFocus())
        LookUpClient(clean.Text);
    // With automatic filling on, the VAT number is derived again from the new EIK.
    if (cbFillDDS->isChecked() && !fillingClient)
        cbFillDDSClick();
}

// LookUpEIK searches with the current block, and also with the NAP company list at
// NapCompaniesPath when auto_fill_client_info_from_nap is 1. A client found in the database wins
// and is shown whole. Otherwise a found company is merged only if TakeNapCompany accepts it, and
// the focus then moves to the person field. If Guarded returns false, the fields stay as they are.
void TfrmDocumentHeader::LookUpClient(const QString &text)
{
    TEIKLookup found;
    if (!Guarded([&] {
            found = LookUpEIK(db, text, ClientBlock(), SysSettings.auto_fill_client_info_from_nap == 1,
                              NapCompaniesPath());
        }))
        return;
    if (found.Client) {
        ShowClient(*found.Client);
        return;
    }
    TClientBlock block = ClientBlock();
    if (found.Company && block.TakeNapCompany(*found.Company)) {
        ShowClientBlock(block);
        edtFace->setFocus();
    }
}

// Copies the client fields as typed, fill-VAT box included, without reading model.Client; each
// handler changes this copy and hands it to ShowClientBlock.
TClientBlock TfrmDocumentHeader::ClientBlock() const
{
    TClientBlock block;
    block.Name = edtName->text();
    block.Place = edtPlace->text();
    block.Address = edtAddress->text();
    block.EIK = edtEIK->text();
    block.VATNumber = edtDDS->text();
    block.FillVAT = cbFillDDS->isChecked();
    block.Face = edtFace->text();
    block.Receiver = edtReceiver->text();
    block.Phone = edtPhone->text();
    block.Country = edtCountry->text();
    return block;
}

void TfrmDocumentHeader::ShowClientBlock(const TClientBlock &block)
{
    // Only what changed is written, so that the caret of the field being typed in stays put.
    const auto show = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    // Set while writing so that edtEIKChange, edtFaceChange and the block step of edtDDSChange do
    // not react to these changes.
    fillingClient = true;
    show(edtName, block.Name);
    show(edtPlace, block.Place);
    show(edtAddress, block.Address);
    {
        // The EIK is written with its signals blocked, so no textChanged is raised for it at all.
        const QSignalBlocker blockEIK(edtEIK);
        show(edtEIK, block.EIK);
    }
    // setChecked does not emit clicked, so cbFillDDSClick does not run here.
    cbFillDDS->setChecked(block.FillVAT);
    // edtDDSChange still cleans the VAT text written here, since it checks fillingClient only
    // after the clean-up.
    show(edtDDS, block.VATNumber);
    show(edtFace, block.Face);
    show(edtReceiver, block.Receiver);
    show(edtPhone, block.Phone);
    show(edtCountry, block.Country);
    fillingClient = false;
}

// The catalog record goes into model.Client first, then into the block, where TakeClient is told
// whether the document is new. The EIK mark and the mail icon follow the chosen client, and
// ClientGroupChanged passes its GroupID on.
void TfrmDocumentHeader::ShowClient(const TClientObject &client)
{
    TakeClientRecord(model.Client, client);
    TClientBlock block = ClientBlock();
    block.TakeClient(client, model.IsNew());
    ShowClientBlock(block);
    SetEIKValid(IsValidEIKOrEGN(client.EIK));
    ShowMailIcon();
    emit ClientGroupChanged(client.GroupID);
}

void TfrmDocumentHeader::edtDDSChange()
{
    if (loading)
        return;
    // The VAT text is cut to 16 characters, and unlike the EIK it is cleaned even while
    // fillingClient is set; only the block step is skipped then.
    const TNormalizedText clean = NormalizeIdentifier(edtDDS->text(), edtDDS->cursorPosition(), 16);
    if (clean.Text != edtDDS->text()) {
        const QSignalBlocker block(edtDDS);
        edtDDS->setText(clean.Text);
    }
    edtDDS->setCursorPosition(clean.Caret);
    if (fillingClient)
        return;
    // The block applies its VAT rules with countryFromVat and is written back.
    TClientBlock block = ClientBlock();
    block.VATEdited(countryFromVat);
    ShowClientBlock(block);
}

// Runs without any flag check, so the country name also follows codes set by ShowModel, Clear and
// ShowClientBlock.
void TfrmDocumentHeader::edtCountryChange()
{
    ShowCountryField(edtCountry, lblCountryName);
}

// The block applies its rules for an edited person, told whether the document is new.
void TfrmDocumentHeader::edtFaceChange()
{
    if (loading || fillingClient)
        return;
    TClientBlock block = ClientBlock();
    block.FaceEdited(model.IsNew());
    ShowClientBlock(block);
}

// Runs on a user click and directly from edtEIKChange; the block reads the box's current state
// before ApplyFillVAT.
void TfrmDocumentHeader::cbFillDDSClick()
{
    TClientBlock block = ClientBlock();
    block.ApplyFillVAT();
    ShowClientBlock(block);
}
