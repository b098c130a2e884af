#include "documents/Document.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "app/AppPaths.h"
#include "app/Companies.h"
#include "documents/AccountsPopup.h"
#include "documents/ArticleRow.h"
#include "documents/ArticlesPopup.h"
#include "documents/ClientBlock.h"
#include "documents/ClientsPopup.h"
#include "documents/NapCompanies.h"
#include "domain/Dates.h"
#include "domain/DocumentLiteObject.h"
#include "domain/DocumentOperations.h"
#include "domain/Formats.h"
#include "print/PrintPlan.h"
#include "domain/Catalogs.h"
#include "domain/CatalogNotices.h"
#include "domain/Currency.h"
#include "domain/SellerProfile.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit *Edit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    return edit;
}

QToolButton *Picture(QWidget *parent, const char *name, const QString &glyph, const QString &hint)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(glyph);
    if (glyph.isEmpty())
        button->setIcon(QIcon(QStringLiteral(":/CALENDAR")));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Widgets side by side, as one cell of a grid.
QWidget *Boxed(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) {
        w->setParent(box);
        layout->addWidget(w, qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ? 1 : 0);
    }
    return box;
}

const QString kCalendarHint = QStringLiteral("Календар");
const QString kRowsMaximize = QStringLiteral("▲");
const QString kRowsRestore = QStringLiteral("▼");
const QString kChangedQuestion = QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?");

const QStringList kPayTerms = {QStringLiteral("без срок"), QStringLiteral("1 ден"),      QStringLiteral("2 дни"),
                               QStringLiteral("3 дни"),    QStringLiteral("1 седмица"), QStringLiteral("2 седмици"),
                               QStringLiteral("1 месец")};

QString TitleOf(int type)
{
    switch (type) {
    case kProforma:
        return QStringLiteral("ПРОФОРМА ФАКТУРА");
    case kReceipt:
        return SysSettings.receipt_type == 1   ? QStringLiteral("СКЛАДОВА РАЗПИСКА")
               : SysSettings.receipt_type == 2 ? QStringLiteral("ГАРАНЦИОННА КАРТА")
                                               : QStringLiteral("СТОКОВА РАЗПИСКА");
    case kProtocol:
        switch (CompanyProfile.protocol_type) {
        case 10:
            return QStringLiteral("ПРИЕМО-ПРЕДАВАТЕЛЕН");
        case 20:
            return QStringLiteral("ПРОТОКОЛ");
        case 30:
            return QStringLiteral("ПОРЪЧКА");
        case 40:
            return QStringLiteral("ОПИС");
        case 50:
            return QStringLiteral("ОФЕРТА");
        default:
            return QStringLiteral("ГАРАНЦИОННА КАРТА");
        }
    default:
        return QString();
    }
}

QString CompanyBlockText()
{
    return CompanyProfile.name + QStringLiteral(" (ЕИК: ") + CompanyProfile.EIK + QStringLiteral(")\n")
           + QStringLiteral("Адрес: ") + CompanyProfile.company_place + QStringLiteral(", ") + CompanyProfile.address
           + QStringLiteral("\nМ.О.Л.: ") + CompanyProfile.face;
}

void SetVisible(const QList<QWidget *> &widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

} // namespace

TfrmDocument::TDialogHook TfrmDocument::PlacesWindow;
TfrmDocument::TDialogHook TfrmDocument::CreatorsWindow;
TfrmDocument::TDialogHook TfrmDocument::MeasuresWindow;
std::function<bool(QWidget *, int)> TfrmDocument::SettingsWindow;
TfrmDocument::TPrintOutput TfrmDocument::PrintOutput = [](int type, qint64 id, bool original, bool withPrices,
                                                          int language, bool pdf) {
    RunPrintRequest(type, id, TPrintRequest{original, withPrices, language, pdf});
};
std::function<bool(const QUrl &)> TfrmDocument::OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

TfrmDocument::TfrmDocument(TDB &db, QWidget *parent) : QWidget(parent), db(db), store(db)
{
    setObjectName(QStringLiteral("frmDocument"));
    BuildScreen();
}

void TfrmDocument::BuildScreen()
{
    auto *top = new QVBoxLayout(this);

    auto *titleRow = new QHBoxLayout;
    lblTitle = Named(new QLabel(this), "lblTitle");
    cbKind = Named(new QComboBox(this), "cbKind");
    cbKind->addItems({QStringLiteral("ФАКТУРА"), QStringLiteral("КРЕДИТНО ИЗВЕСТИЕ"), QStringLiteral("ДЕБИТНО ИЗВЕСТИЕ")});
    lblDocNumber = Named(new QLabel(this), "lblDocNumber");
    imgSeries = Picture(this, "imgSeries", QStringLiteral("#"), QStringLiteral("Номерация"));
    edtProinvoiceNumber = Edit(this, "edtProinvoiceNumber", 10);
    edtProinvoiceNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtProinvoiceNumber));
    edtProinvoiceDate = Edit(this, "edtProinvoiceDate", 10);
    imgProinvoiceDate = Picture(this, "imgProinvoiceDate", QString(), kCalendarHint);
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
    titleRow->addWidget(lblAnnulled);
    titleRow->addStretch();
    top->addLayout(titleRow);
    invoiceOnly = {cbKind, noteLabel, edtProinvoiceNumber, noteDateLabel, edtProinvoiceDate, imgProinvoiceDate};

    auto *companyBox = new QWidget(this);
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
    auto addField = [&](const QString &label, QWidget *field, int column) {
        auto *caption = new QLabel(label, pnlHeader);
        grid->addWidget(caption, r, column * 2);
        grid->addWidget(field, r, column * 2 + 1);
        return caption;
    };
    edtName = Edit(pnlHeader, "edtName", 80);
    imgClient = Picture(pnlHeader, "imgClient", QStringLiteral("…"), QStringLiteral("Избор на клиент (F3)"));
    edtPlace = Edit(pnlHeader, "edtPlace", 35);
    edtAddress = Edit(pnlHeader, "edtAddress", 150);
    // Pasted text may carry blanks and dashes: the length is cut after the clean-up.
    edtEIK = Edit(pnlHeader, "edtEIK", 100);
    lblEIKValid = Named(new QLabel(pnlHeader), "lblEIKValid");
    lblEIKValid->setFixedWidth(16);
    edtDDS = Edit(pnlHeader, "edtDDS", 100);
    cbFillDDS = Named(new QCheckBox(QStringLiteral("Автоматично запълване на ИН по ДДС"), pnlHeader), "cbFillDDS");
    edtFace = Edit(pnlHeader, "edtFace", 30);
    edtPhone = Edit(pnlHeader, "edtPhone", 40);
    imgMail = Picture(pnlHeader, "imgMail", QStringLiteral("✉"), QStringLiteral("Изпращане на e-mail"));
    edtDate = Edit(pnlHeader, "edtDate", 10);
    imgDate = Picture(pnlHeader, "imgDate", QString(), kCalendarHint);
    edtEventDate = Edit(pnlHeader, "edtEventDate", 10);
    imgEventDate = Picture(pnlHeader, "imgEventDate", QString(), kCalendarHint);
    edtDealPlace = Edit(pnlHeader, "edtDealPlace", 50);
    imgPlace = Picture(pnlHeader, "imgPlace", QStringLiteral("▼"), QStringLiteral("Избор на място на сделката"));
    edtReceiver = Edit(pnlHeader, "edtReceiver", 50);
    edtCreator = Edit(pnlHeader, "edtCreator", 50);
    imgCreator = Picture(pnlHeader, "imgCreator", QStringLiteral("▼"), QStringLiteral("Избор на съставител"));
    memReason = Edit(pnlHeader, "memReason", 50);
    imgReason = Picture(pnlHeader, "imgReason", QStringLiteral("▼"), QStringLiteral("Избор на основание"));

    addField(QStringLiteral("Получател (клиент):"), Boxed(pnlHeader, {edtName, imgClient}), 0);
    addField(QStringLiteral("Дата:"), Boxed(pnlHeader, {edtDate, imgDate}), 1);
    ++r;
    addField(QStringLiteral("Населено място:"), edtPlace, 0);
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
    top->addWidget(pnlHeader);
    paymentOnly = {eventLabel, eventBox};
    noteOnly = {reasonLabel, reasonBox};

    auto *rowsHeader = new QHBoxLayout;
    btnAddRow = Named(new QPushButton(QStringLiteral("Добавяне на ред"), this), "btnAddRow");
    lblRowsHeader = Named(new QLabel(QStringLiteral("Стоки / услуги"), this), "lblRowsHeader");
    imgMeasures = Picture(this, "imgMeasures", QStringLiteral("⚖"), QStringLiteral("Мерни единици"));
    imgRowsMaximize = Picture(this, "imgRowsMaximize", kRowsMaximize, QStringLiteral("Увеличаване на редовете"));
    rowsHeader->addWidget(lblRowsHeader);
    rowsHeader->addWidget(imgMeasures);
    rowsHeader->addStretch();
    rowsHeader->addWidget(btnAddRow);
    rowsHeader->addWidget(imgRowsMaximize);
    top->addLayout(rowsHeader);
    sbRows = Named(new QScrollArea(this), "sbRows");
    sbRows->setWidgetResizable(true);
    rowsBox = new QWidget(sbRows);
    rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    rowsLayout->addStretch();
    sbRows->setWidget(rowsBox);
    top->addWidget(sbRows, 1);

    auto *bottom = new QGridLayout;
    memNullValue = Named(new QPlainTextEdit(this), "memNullValue");
    memNullValue->setMaximumHeight(40);
    auto *nullLabel = new QLabel(QStringLiteral("Основание за нулева ставка или неначисляване на ДДС:"), this);
    imgNullValue = Picture(this, "imgNullValue", QStringLiteral("▼"), QStringLiteral("Избор на основание"));
    memPaymentNote = Named(new QPlainTextEdit(this), "memPaymentNote");
    memPaymentNote->setMaximumHeight(40);
    auto *paymentNoteLabel = new QLabel(QStringLiteral("Допълнителни пояснения при необходимост:"), this);
    imgPaymentNote = Picture(this, "imgPaymentNote", QStringLiteral("▼"), QStringLiteral("Избор на пояснение"));
    bottom->addWidget(Boxed(this, {nullLabel, imgNullValue}), 0, 0);
    bottom->addWidget(memNullValue, 1, 0);
    QWidget *paymentNoteCaption = Boxed(this, {paymentNoteLabel, imgPaymentNote});
    bottom->addWidget(paymentNoteCaption, 2, 0);
    bottom->addWidget(memPaymentNote, 3, 0);
    zeroVatOnly = {nullLabel, memNullValue};
    enlargedHidden = {companyBox, pnlHeader, paymentNoteCaption, memPaymentNote};

    pnlPayment = Named(new QWidget(this), "pnlPayment");
    auto *payment = new QGridLayout(pnlPayment);
    rbBank = Named(new QRadioButton(QStringLiteral("БАНКА"), pnlPayment), "rbBank");
    rbCash = Named(new QRadioButton(QStringLiteral("В БРОЙ"), pnlPayment), "rbCash");
    cbBankPayment = Named(new QComboBox(pnlPayment), "cbBankPayment");
    cbBankPayment->addItems({QStringLiteral("пл. нареждане"), QStringLiteral("ePay"), QStringLiteral("на POS")});
    edtIBAN = Edit(pnlPayment, "edtIBAN", 100);
    imgAccount = Picture(pnlPayment, "imgAccount", QStringLiteral("…"), QStringLiteral("Избор на банкова сметка (F3)"));
    edtBIC = Edit(pnlPayment, "edtBIC", 8);
    edtBank = Edit(pnlPayment, "edtBank", 100);
    cbPayUntil = Named(new QComboBox(pnlPayment), "cbPayUntil");
    cbPayUntil->setEditable(true);
    cbPayUntil->addItems(kPayTerms);
    imgPayUntil = Picture(pnlPayment, "imgPayUntil", QString(), kCalendarHint);
    payment->addWidget(rbBank, 0, 0);
    payment->addWidget(rbCash, 0, 1);
    payment->addWidget(cbBankPayment, 0, 2);
    payment->addWidget(new QLabel(QStringLiteral("IBAN:"), pnlPayment), 1, 0);
    payment->addWidget(Boxed(pnlPayment, {edtIBAN, imgAccount}), 1, 1, 1, 2);
    payment->addWidget(new QLabel(QStringLiteral("BIC:"), pnlPayment), 2, 0);
    payment->addWidget(edtBIC, 2, 1);
    payment->addWidget(edtBank, 2, 2);
    payment->addWidget(new QLabel(QStringLiteral("Плащане до:"), pnlPayment), 3, 0);
    payment->addWidget(Boxed(pnlPayment, {cbPayUntil, imgPayUntil}), 3, 1, 1, 2);
    bottom->addWidget(pnlPayment, 0, 1, 4, 1);

    auto *totals = new QGridLayout;
    cbDDS = Named(new QComboBox(this), "cbDDS");
    lblSumBase = Named(new QLabel(this), "lblSumBase");
    lblDDS = Named(new QLabel(this), "lblDDS");
    lblSumTotal = Named(new QLabel(this), "lblSumTotal");
    edtFixing = Edit(this, "edtFixing", 20);
    for (QLabel *label : {lblSumBase, lblDDS, lblSumTotal})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString unit = AmountUnitWord();
    totals->addWidget(new QLabel(QStringLiteral("Данъчна основа:"), this), 0, 0);
    totals->addWidget(lblSumBase, 0, 1);
    totals->addWidget(new QLabel(unit, this), 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("ДДС %:"), this), 1, 0);
    auto *vatBox = new QHBoxLayout;
    vatBox->addWidget(cbDDS);
    vatBox->addWidget(lblDDS, 1);
    totals->addLayout(vatBox, 1, 1);
    totals->addWidget(new QLabel(unit, this), 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Сума за плащане:"), this), 2, 0);
    totals->addWidget(lblSumTotal, 2, 1);
    totals->addWidget(new QLabel(unit, this), 2, 2);
    auto *fixingLabel = new QLabel(QStringLiteral("Фиксинг за 1 EUR :"), this);
    totals->addWidget(fixingLabel, 3, 0);
    totals->addWidget(edtFixing, 3, 1);
    fixingOnly = {fixingLabel, edtFixing};
    bottom->addLayout(totals, 0, 2, 4, 1);
    top->addLayout(bottom);
    lblAmountInWords = Named(new QLabel(this), "lblAmountInWords");
    top->addWidget(lblAmountInWords);

    auto *buttons = new QHBoxLayout;
    btnPrevious = Named(new QPushButton(QStringLiteral("< Предишен"), this), "btnPrevious");
    btnNext = Named(new QPushButton(QStringLiteral("Следващ >"), this), "btnNext");
    btnNewDocument = Named(new QPushButton(QStringLiteral("Нов док.   "), this), "btnNewDocument");
    btnNewDocument->setVisible(false);
    btnPrintOriginal = Named(new QPushButton(this), "btnPrintOriginal");
    btnPrintCopy = Named(new QPushButton(this), "btnPrintCopy");
    btnSave = Named(new QPushButton(QStringLiteral("Запис"), this), "btnSave");
    btnClose = Named(new QPushButton(QStringLiteral("Затваряне"), this), "btnClose");
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnNewDocument);
    buttons->addStretch();
    buttons->addWidget(btnPrintOriginal);
    buttons->addWidget(btnPrintCopy);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    top->addLayout(buttons);

    calendar = Named(new QCalendarWidget(this), "calendar");
    calendar->setWindowFlags(Qt::Popup);
    // A click on the picture that opened it only closes it.
    calendar->setAttribute(Qt::WA_NoMouseReplay);
    calendar->setGridVisible(true);
    calendar->hide();

    ReloadVatRates();
    connect(&TCatalogNotices::Instance(), &TCatalogNotices::MeasuresChanged, this, &TfrmDocument::ReloadMeasures);
    connect(&TCatalogNotices::Instance(), &TCatalogNotices::VatRatesChanged, this, &TfrmDocument::ReloadVatRates);

    connect(btnAddRow, &QPushButton::clicked, this, [this] {
        if (TfrmArticleRow *row = AddRow())
            row->memName->setFocus();
    });
    connect(btnSave, &QPushButton::clicked, this, &TfrmDocument::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (!LeaveDocument())
            return;
        hide();
        emit OnClose();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { OpenNeighbour(true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { OpenNeighbour(false); });
    connect(btnPrintOriginal, &QPushButton::clicked, this, &TfrmDocument::btnPrintOriginalClick);
    connect(btnPrintCopy, &QPushButton::clicked, this, &TfrmDocument::btnPrintCopyClick);
    connect(cbDDS, &QComboBox::currentIndexChanged, this, &TfrmDocument::cbDDSChange);
    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfrmDocument::cbKindChange);
    connect(rbBank, &QRadioButton::toggled, this, &TfrmDocument::ShowPaymentState);
    ConnectCommands();
}

const TDocumentModel &TfrmDocument::Model()
{
    ReadScreen();
    return model;
}

void TfrmDocument::OpenDocument(int type, qint64 id, qint64 clientId, bool closeAfter)
{
    closeAfterSave = closeAfter;
    TDocumentModel opened;
    TStandardTexts openedTexts;
    if (!Guarded([&] {
            measures = LoadMeasures(db, false);
            store.OpenDocument(opened, type, id, clientId);
            openedTexts = LoadStandardTexts(db, opened.DocType);
        }))
        return;
    model = opened;
    texts = openedTexts;
    if (model.IsNew())
        ApplyDefaultTexts();
    ShowModel();
}

void TfrmDocument::ApplyLayout()
{
    const int type = model.DocType;
    lblTitle->setText(TitleOf(type));
    lblTitle->setVisible(type != kInvoice);
    SetVisible(invoiceOnly, type == kInvoice);
    SetVisible(noteOnly, model.IsNote());
    SetVisible(paymentOnly, model.HasPaymentPanel());
    pnlPayment->setVisible(model.HasPaymentPanel());
    SetVisible(fixingOnly, CompanyProfile.english_on && CompanyProfile.print_currency == 1);
    imgSeries->setVisible(model.IsNew());
    const TPrintPlan plan = PrintPlan();
    btnPrintOriginal->setText(plan.FirstButtonCaption());
    btnPrintCopy->setText(plan.SecondButtonCaption());
}

void TfrmDocument::ShowModel()
{
    loading = true;
    calendar->hide();
    RemoveAllRows();
    ApplyLayout();
    lblCompany->setText(CompanyBlockText());
    cbKind->setCurrentIndex(model.Kind);
    lblDocNumber->setText(model.Number);
    edtProinvoiceNumber->setText(model.NoteNumber);
    edtProinvoiceDate->setText(model.NoteDate);
    edtName->setText(model.Client.Name);
    edtPlace->setText(model.Client.Place);
    edtAddress->setText(model.Client.Address);
    edtEIK->setText(model.Client.EIK);
    cbFillDDS->setChecked(false);
    edtDDS->setText(model.Client.VATNumber);
    edtFace->setText(model.Client.Face);
    edtPhone->setText(model.Client.Phone);
    edtDate->setText(model.Date);
    edtEventDate->setText(model.EventDate);
    edtDealPlace->setText(model.Place);
    edtReceiver->setText(model.Receiver);
    edtCreator->setText(model.Creator);
    memReason->setText(model.Reason);
    memPaymentNote->setPlainText(model.PaymentNote);
    (model.Bank ? rbBank : rbCash)->setChecked(true);
    cbBankPayment->setCurrentIndex(model.Bank ? model.BankPayment : 0);
    edtIBAN->setText(model.Account.IBAN);
    edtBIC->setText(model.Account.BIC);
    edtBank->setText(model.Account.Bank);
    cbPayUntil->setCurrentText(model.PayUntil);
    edtFixing->setText(model.Fixing);
    ReloadVatRates();
    cbDDS->setCurrentIndex(cbDDS->findText(model.VatRate));
    memNullValue->setPlainText(model.NullValue);
    SetVisible(zeroVatOnly, model.VatRate == QLatin1String("0"));
    ShowNullValueIcon();
    SetEIKValid(!model.IsNew() && IsValidEIKOrEGN(model.Client.EIK));
    ShowMailIcon();
    ShowAnnulled();
    for (const TDocumentRow &data : model.Rows) {
        TfrmArticleRow *row = AddRow();
        row->SetData(data);
    }
    if (!rows.isEmpty())
        rows.first()->btnDelete->setVisible(rows.size() > 1 || !model.IsNew());
    sbRows->setVerticalScrollBarPolicy(rows.size() > 4 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    ShowPaymentState();
    btnPrevious->setEnabled(model.HasPrevious);
    btnNext->setEnabled(model.HasNext);
    ShowTotals();
    SendPrintState(!model.IsNew());
    loading = false;
    ReadScreen();
    model.TakeSnapshot();
}

void TfrmDocument::ReadScreen()
{
    model.Kind = model.DocType == kInvoice ? cbKind->currentIndex() : 0;
    model.NoteNumber = edtProinvoiceNumber->text();
    model.NoteDate = edtProinvoiceDate->text();
    model.Client.Name = edtName->text();
    model.Client.Place = edtPlace->text();
    model.Client.Address = edtAddress->text();
    model.Client.EIK = edtEIK->text();
    model.Client.VATNumber = edtDDS->text();
    model.Client.Face = edtFace->text();
    model.Client.Phone = edtPhone->text();
    model.Date = edtDate->text();
    model.EventDate = edtEventDate->text();
    model.Place = edtDealPlace->text();
    model.Receiver = edtReceiver->text();
    model.Creator = edtCreator->text();
    model.Reason = model.IsNote() ? memReason->text() : QString();
    model.NullValue = memNullValue->toPlainText();
    model.PaymentNote = memPaymentNote->toPlainText();
    model.Bank = rbBank->isChecked();
    model.BankPayment = cbBankPayment->currentIndex();
    model.Account.IBAN = edtIBAN->text();
    model.Account.BIC = edtBIC->text();
    model.Account.Bank = edtBank->text();
    model.PayUntil = cbPayUntil->currentText();
    model.Fixing = edtFixing->text();
    model.VatRate = cbDDS->currentText();
    model.Rows.clear();
    for (TfrmArticleRow *row : rows)
        model.Rows.append(row->Data());
}

void TfrmDocument::ShowTotals()
{
    lblSumBase->setText(FormatFixed2(model.TaxBase));
    lblDDS->setText(FormatFixed2(model.Vat));
    lblSumTotal->setText(FormatFixed2(model.AmountDue));
    const QString words = model.AmountDueInWords();
    lblSumTotal->setToolTip(words);
    lblAmountInWords->setText(QStringLiteral("Словом: ") + words);
}

void TfrmDocument::ShowPaymentState()
{
    const bool bank = rbBank->isChecked();
    cbBankPayment->setEnabled(bank);
    edtIBAN->setEnabled(bank);
    edtBIC->setEnabled(bank);
}

void TfrmDocument::SendPrintState(bool stored)
{
    const bool copies = PrintPlan().HasCopies();
    btnPrintOriginal->setEnabled(stored);
    btnPrintCopy->setEnabled(stored);
    emit OnPrintActionsState({0, 1, 2, 3}, {stored, stored && copies, stored, stored && copies});
}

void TfrmDocument::RecalculateTotals()
{
    if (loading)
        return;
    ReadScreen();
    model.RecalculateTotals();
    ShowTotals();
}

void TfrmDocument::UpdateVatAndTotal(bool recomputeVat)
{
    ReadScreen();
    model.UpdateVatAndTotal(recomputeVat);
    ShowTotals();
}

bool TfrmDocument::IsDocumentModified()
{
    ReadScreen();
    return model.IsDocumentModified();
}

TfrmArticleRow *TfrmDocument::AddRow()
{
    if (rows.size() >= kMaxDocumentRows)
        return nullptr;
    auto *row = new TfrmArticleRow(db, rowsBox);
    row->SetMeasures(measures);
    row->SetData(TDocumentStore::NewRow());
    row->ClientGroupID = model.Client.GroupID;
    rows.append(row);
    rowsLayout->insertWidget(rowsLayout->count() - 1, row);
    row->SetNumber(int(rows.size()));
    if (rows.size() == 1)
        row->btnDelete->setVisible(false);
    else
        rows.first()->btnDelete->setVisible(true);
    connect(row, &TfrmArticleRow::OnChange, this, &TfrmDocument::RowChanged);
    connect(row, &TfrmArticleRow::OnEnterKey, this, &TfrmDocument::RowEnterKey);
    connect(row, &TfrmArticleRow::OnDelete, this, &TfrmDocument::RowDelete);
    connect(row, &TfrmArticleRow::OnArticlePickerRequested, this, &TfrmDocument::PickArticle);
    row->edtPrice->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row->edtPrice, &QLineEdit::customContextMenuRequested, this,
            [this, edit = row->edtPrice] { PopUp(PriceMenu(edit)); });
    btnAddRow->setEnabled(rows.size() < kMaxDocumentRows);
    if (!loading)
        RecalculateTotals();
    return row;
}

void TfrmDocument::RemoveAllRows()
{
    for (TfrmArticleRow *row : rows)
        delete row;
    rows.clear();
    btnAddRow->setEnabled(true);
}

void TfrmDocument::LayoutRows()
{
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->SetNumber(i + 1);
    btnAddRow->setEnabled(rows.size() < kMaxDocumentRows);
}

void TfrmDocument::RowChanged()
{
    RecalculateTotals();
}

void TfrmDocument::RowEnterKey()
{
    if (TfrmArticleRow *row = AddRow()) {
        row->memName->setFocus();
        sbRows->verticalScrollBar()->setValue(sbRows->verticalScrollBar()->maximum());
    }
}

void TfrmDocument::RowDelete(TfrmArticleRow *row)
{
    if (rows.size() <= 1) {
        ShowSysMessage(QStringLiteral("Документът трябва да има един или повече редове!"));
        return;
    }
    rows.removeOne(row);
    row->deleteLater();
    rowsLayout->removeWidget(row);
    LayoutRows();
    RecalculateTotals();
}

void TfrmDocument::cbDDSChange()
{
    if (loading)
        return;
    UpdateVatAndTotal(true);
    model.ApplyZeroVatRule();
    memNullValue->setPlainText(model.NullValue);
    SetVisible(zeroVatOnly, model.VatRate == QLatin1String("0"));
    ShowNullValueIcon();
}

void TfrmDocument::cbKindChange()
{
    SetVisible(noteOnly, model.DocType == kInvoice && cbKind->currentIndex() != 0);
}

void TfrmDocument::Focus(const TCheckFailure &failure)
{
    QWidget *target = nullptr;
    TfrmArticleRow *row = failure.Row >= 0 && failure.Row < rows.size() ? rows[failure.Row] : nullptr;
    switch (failure.Focus) {
    case TDocumentField::EIK: target = edtEIK; break;
    case TDocumentField::ClientName: target = edtName; break;
    case TDocumentField::ClientPlace: target = edtPlace; break;
    case TDocumentField::ClientAddress: target = edtAddress; break;
    case TDocumentField::Date: target = edtDate; break;
    case TDocumentField::EventDate: target = edtEventDate; break;
    case TDocumentField::Place: target = edtDealPlace; break;
    case TDocumentField::NoteNumber: target = edtProinvoiceNumber; break;
    case TDocumentField::NoteDate: target = edtProinvoiceDate; break;
    case TDocumentField::RowQuantity: target = row ? row->edtQuantity : nullptr; break;
    case TDocumentField::RowMeasure: target = row ? row->cbMeasures : nullptr; break;
    case TDocumentField::RowPrice: target = row ? row->edtPrice : nullptr; break;
    case TDocumentField::IBAN: target = edtIBAN; break;
    case TDocumentField::Creator: target = edtCreator; break;
    case TDocumentField::Receiver: target = edtReceiver; break;
    case TDocumentField::Fixing: target = edtFixing; break;
    case TDocumentField::VatRate: target = cbDDS; break;
    case TDocumentField::None: break;
    }
    if (target) {
        target->setFocus();
        if (row)
            sbRows->ensureWidgetVisible(row);
    }
}

bool TfrmDocument::SaveDocument(bool ask)
{
    ReadScreen();
    // The store changes the model only after the transaction committed; a failure leaves the
    // screen with everything that was typed.
    TDocumentModel saving = model;
    TSaveResult result;
    if (!Guarded([&] { result = store.SaveDocument(saving, ask); }))
        return false;
    if (result.Failure) {
        Focus(*result.Failure);
        return false;
    }
    if (!result.Saved)
        return false;
    model = saving;
    if (const auto warning = SellerProfileWarning(model.DocType, CompanyProfile))
        ShowSysMessage(*warning);
    lblDocNumber->setText(model.Number);
    imgSeries->setVisible(false);
    if (result.WasNew) {
        emit OnDocumentStored();
        SendPrintState(true);
    }
    return true;
}

void TfrmDocument::btnSaveClick()
{
    const bool needed = model.IsNew() || IsDocumentModified();
    const bool saved = needed && SaveDocument(true);
    // Closing after a failed check would lose what was typed: the editor stays open then.
    if (closeAfterSave && (saved || !needed)) {
        hide();
        emit OnClose();
    }
}

bool TfrmDocument::LeaveDocument()
{
    if (!IsDocumentModified())
        return true;
    switch (AskSysYesNoCancel(kChangedQuestion)) {
    case TAnswer::Yes:
        return SaveDocument(false);
    case TAnswer::No:
        // Dropped: whatever comes next opens another document, and nothing asks about these again.
        model.TakeSnapshot();
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmDocument::OpenNeighbour(bool previous)
{
    if (!LeaveDocument())
        return;
    qint64 id = 0;
    if (!Guarded([&] { id = previous ? store.PreviousId(model) : store.NextId(model); }))
        return;
    OpenDocument(model.DocType, id, 0, closeAfterSave);
}

void TfrmDocument::ConnectCommands()
{
    connect(edtEIK, &QLineEdit::textChanged, this, &TfrmDocument::edtEIKChange);
    connect(edtDDS, &QLineEdit::textChanged, this, &TfrmDocument::edtDDSChange);
    connect(edtIBAN, &QLineEdit::textChanged, this, &TfrmDocument::edtIBANChange);
    connect(edtFace, &QLineEdit::textChanged, this, &TfrmDocument::edtFaceChange);
    connect(cbFillDDS, &QCheckBox::clicked, this, &TfrmDocument::cbFillDDSClick);
    connect(imgClient, &QToolButton::clicked, this, [this] {
        PickClient(edtName->text().isEmpty() ? edtEIK->text() : edtName->text());
    });
    connect(imgAccount, &QToolButton::clicked, this, &TfrmDocument::PickAccount);
    connect(imgMail, &QToolButton::clicked, this, [this] {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(model.Client.Mail);
        OpenUrl(url);
    });
    connect(rbBank, &QRadioButton::clicked, this, [this] { cbBankPayment->setCurrentIndex(bpOrder); });
    connect(rbCash, &QRadioButton::clicked, this, [this] { cbBankPayment->setCurrentIndex(bpOrder); });
    connect(imgPlace, &QToolButton::clicked, this, [this] { PopUp(PlacesMenu()); });
    connect(imgCreator, &QToolButton::clicked, this, [this] { PopUp(CreatorsMenu()); });
    connect(imgReason, &QToolButton::clicked, this, [this] { PopUp(ReasonsMenu()); });
    connect(imgPaymentNote, &QToolButton::clicked, this, [this] { PopUp(PaymentNotesMenu()); });
    connect(imgNullValue, &QToolButton::clicked, this, [this] { PopUp(NullValuesMenu()); });
    connect(imgSeries, &QToolButton::clicked, this, [this] { PopUp(SeriesMenu()); });
    connect(imgCompany, &QToolButton::clicked, this, &TfrmDocument::OpenCompanySettings);
    connect(imgMeasures, &QToolButton::clicked, this, &TfrmDocument::OpenMeasures);
    connect(imgRowsMaximize, &QToolButton::clicked, this, &TfrmDocument::ToggleRowsArea);
    connect(imgDate, &QToolButton::clicked, this, [this] { ShowCalendar(edtDate); });
    connect(imgEventDate, &QToolButton::clicked, this, [this] { ShowCalendar(edtEventDate); });
    connect(imgProinvoiceDate, &QToolButton::clicked, this, [this] { ShowCalendar(edtProinvoiceDate); });
    connect(imgPayUntil, &QToolButton::clicked, this, [this] { ShowCalendar(cbPayUntil->lineEdit()); });
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        if (calendarTarget)
            calendarTarget->setText(FormatDate(day));
        calendar->hide();
    });
    connect(calendar, &QCalendarWidget::activated, calendar, &QWidget::hide);
    connect(btnNewDocument, &QPushButton::clicked, this, &TfrmDocument::NewDocumentClick);
    lblDDS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblDDS, &QLabel::customContextMenuRequested, this, [this] { PopUp(VatMenu()); });
    for (QWidget *w : {static_cast<QWidget *>(edtName), static_cast<QWidget *>(edtEIK), static_cast<QWidget *>(edtIBAN),
                       static_cast<QWidget *>(lblDocNumber), static_cast<QWidget *>(lblRowsHeader),
                       static_cast<QWidget *>(edtDate), static_cast<QWidget *>(edtEventDate),
                       static_cast<QWidget *>(edtProinvoiceDate), static_cast<QWidget *>(cbPayUntil->lineEdit()),
                       static_cast<QWidget *>(edtFixing)})
        w->installEventFilter(this);
}

bool TfrmDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool pick = key->key() == Qt::Key_F3 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (pick && watched == edtName) {
            PickClient(edtName->text().isEmpty() ? edtEIK->text() : edtName->text());
            return true;
        }
        if (pick && watched == edtEIK) {
            PickClient(edtEIK->text());
            return true;
        }
        if (pick && watched == edtIBAN) {
            PickAccount();
            return true;
        }
        if (watched == edtFixing) {
            const QString text = key->text();
            if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
                return false; // navigation, Backspace and the clipboard keys
            const QChar accepted = DecimalKeyFilter(text.at(0), edtFixing->text());
            if (accepted != text.at(0)) {
                if (!accepted.isNull())
                    edtFixing->insert(QString(accepted));
                return true;
            }
            return false;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtName) {
            PickClient(edtName->text().isEmpty() ? edtEIK->text() : edtName->text());
            return true;
        }
        if (watched == edtIBAN) {
            PickAccount();
            return true;
        }
        if (watched == lblDocNumber && model.IsNew()) {
            OpenNumberingSettings();
            return true;
        }
        if (watched == lblRowsHeader) {
            ToggleRowsArea();
            return true;
        }
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit == edtDate || edit == edtEventDate || edit == edtProinvoiceDate || edit == cbPayUntil->lineEdit()) {
            ShowCalendar(edit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDocument::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = ContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void TfrmDocument::mousePressEvent(QMouseEvent *event)
{
    calendar->hide();
    QWidget::mousePressEvent(event);
}

void TfrmDocument::showEvent(QShowEvent *event)
{
    // The main window's print commands follow whatever editor comes into view.
    SendPrintState(!model.IsNew());
    QWidget::showEvent(event);
}

void TfrmDocument::PopUp(QMenu *menu)
{
    if (!menu)
        return;
    menu->exec(QCursor::pos());
    delete menu;
}

void TfrmDocument::SetEIKValid(bool valid)
{
    eikValid = valid;
    lblEIKValid->setText(valid ? QStringLiteral("✔") : QStringLiteral("✘"));
    lblEIKValid->setStyleSheet(valid ? QStringLiteral("color: #008000;") : QStringLiteral("color: #c00000;"));
    lblEIKValid->setToolTip(valid ? QStringLiteral("ЕИК/ЕГН е валиден!") : QStringLiteral("ЕИК/ЕГН е невалиден!"));
}

void TfrmDocument::ShowMailIcon()
{
    imgMail->setVisible(IsSimpleEmail(model.Client.Mail));
}

void TfrmDocument::edtEIKChange()
{
    if (loading || fillingClient)
        return;
    const TNormalizedText clean = NormalizeIdentifier(edtEIK->text(), edtEIK->cursorPosition(), 14);
    if (clean.Text != edtEIK->text()) {
        const QSignalBlocker block(edtEIK);
        edtEIK->setText(clean.Text);
    }
    edtEIK->setCursorPosition(clean.Caret);
    const bool valid = IsValidEIKOrEGN(clean.Text);
    SetEIKValid(valid);
    if (valid && edtEIK->hasFocus())
        LookUpClient(clean.Text);
    if (cbFillDDS->isChecked() && !fillingClient)
        cbFillDDSClick();
}

void TfrmDocument::LookUpClient(const QString &text)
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

TClientBlock TfrmDocument::ClientBlock() const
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
    return block;
}

void TfrmDocument::ShowClientBlock(const TClientBlock &block)
{
    // Only what changed is written, so that the caret of the field being typed in stays put.
    const auto show = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    fillingClient = true;
    show(edtName, block.Name);
    show(edtPlace, block.Place);
    show(edtAddress, block.Address);
    {
        const QSignalBlocker blockEIK(edtEIK);
        show(edtEIK, block.EIK);
    }
    cbFillDDS->setChecked(block.FillVAT);
    show(edtDDS, block.VATNumber);
    show(edtFace, block.Face);
    show(edtReceiver, block.Receiver);
    show(edtPhone, block.Phone);
    fillingClient = false;
}

void TfrmDocument::ShowClient(const TClientObject &client)
{
    model.Client.ID = client.ID;
    model.Client.Mail = client.Mail;
    model.Client.GroupID = client.GroupID;
    model.Client.IBAN = client.IBAN;
    model.Client.Receiver = client.Receiver;
    TClientBlock block = ClientBlock();
    block.TakeClient(client, model.IsNew());
    ShowClientBlock(block);
    SetEIKValid(IsValidEIKOrEGN(client.EIK));
    ShowMailIcon();
    for (TfrmArticleRow *row : rows)
        row->ClientGroupID = client.GroupID;
}

void TfrmDocument::edtDDSChange()
{
    if (loading)
        return;
    const TNormalizedText clean = NormalizeIdentifier(edtDDS->text(), edtDDS->cursorPosition(), 16);
    if (clean.Text != edtDDS->text()) {
        const QSignalBlocker block(edtDDS);
        edtDDS->setText(clean.Text);
    }
    edtDDS->setCursorPosition(clean.Caret);
}

void TfrmDocument::edtIBANChange()
{
    if (loading)
        return;
    const TNormalizedText clean = NormalizeIdentifier(edtIBAN->text(), edtIBAN->cursorPosition(), -1);
    if (clean.Text != edtIBAN->text()) {
        const QSignalBlocker block(edtIBAN);
        edtIBAN->setText(clean.Text);
    }
    edtIBAN->setCursorPosition(clean.Caret);
}

void TfrmDocument::edtFaceChange()
{
    if (loading || fillingClient)
        return;
    TClientBlock block = ClientBlock();
    block.FaceEdited(model.IsNew());
    ShowClientBlock(block);
}

void TfrmDocument::cbFillDDSClick()
{
    TClientBlock block = ClientBlock();
    block.ApplyFillVAT();
    ShowClientBlock(block);
}

bool TfrmDocument::PickClient(const QString &searchText)
{
    bool chosen = false;
    {
        TfrmClientsPopup popup(this);
        popup.SetSearchText(searchText);
        if (popup.Run() == QDialog::Accepted) {
            TClientObject client;
            if (Guarded([&] { chosen = ReadClient(db, popup.ClientID(), client); }) && chosen) {
                ShowClient(client);
                Log.Write(QStringLiteral("Избран клиент: ") + client.EIK + QLatin1Char(' ') + client.Name);
            }
        }
    }
    emit OnPickerClosed();
    return chosen;
}

void TfrmDocument::PickAccount()
{
    rbBank->setChecked(true);
    {
        TfrmAccountsPopup popup(this);
        popup.SetSearchText(edtIBAN->text());
        if (popup.Run() == QDialog::Accepted) {
            model.Account = popup.Account();
            edtIBAN->setText(model.Account.IBAN);
            edtBank->setText(model.Account.Bank);
            edtBIC->setText(model.Account.BIC);
        }
    }
    emit OnPickerClosed();
}

void TfrmDocument::PickArticle(TfrmArticleRow *row, const QString &text)
{
    {
        TfrmArticlesPopup popup(this);
        popup.SetSearch(text, row->ClientGroupID);
        if (popup.Run() == QDialog::Accepted && rows.contains(row))
            row->TakeArticle(popup.Article());
    }
    emit OnPickerClosed();
}

void TfrmDocument::ApplyDefaultTexts()
{
    if (texts.DefaultReason)
        model.Reason = *texts.DefaultReason;
    if (texts.DefaultPaymentNote)
        model.PaymentNote = *texts.DefaultPaymentNote;
}

void TfrmDocument::ShowNullValueIcon()
{
    imgNullValue->setVisible(model.VatRate == QLatin1String("0")
                             && !ZeroVatReasonLines(CompanyProfile.null_values).isEmpty());
}

void TfrmDocument::ShowAnnulled()
{
    lblAnnulled->setVisible(model.Annulled);
}

QMenu *TfrmDocument::PlacesMenu()
{
    QStringList places;
    if (!Guarded([&] { places = LoadPlaces(db); }))
        return nullptr;
    imgPlace->setText(places.isEmpty() ? QStringLiteral("+") : QStringLiteral("▼"));
    if (places.isEmpty()) {
        OpenPlaces();
        return nullptr;
    }
    auto *menu = new QMenu(this);
    for (const QString &place : places)
        connect(menu->addAction(place), &QAction::triggered, this, [this, place] { edtDealPlace->setText(place); });
    connect(menu->addAction(QStringLiteral("Друго ...")), &QAction::triggered, this, &TfrmDocument::OpenPlaces);
    return menu;
}

QMenu *TfrmDocument::CreatorsMenu()
{
    QStringList creators;
    if (!Guarded([&] { creators = LoadCreators(db); }))
        return nullptr;
    imgCreator->setText(creators.isEmpty() ? QStringLiteral("+") : QStringLiteral("▼"));
    if (creators.isEmpty()) {
        OpenCreators();
        return nullptr;
    }
    auto *menu = new QMenu(this);
    for (const QString &creator : creators)
        connect(menu->addAction(creator), &QAction::triggered, this, [this, creator] { edtCreator->setText(creator); });
    connect(menu->addAction(QStringLiteral("Друг съставител ...")), &QAction::triggered, this,
            &TfrmDocument::OpenCreators);
    return menu;
}

void TfrmDocument::OpenPlaces()
{
    if (!PlacesWindow || !PlacesWindow(this))
        return;
    edtDealPlace->setText(DocumentDefaults(CurrentCompany(), CompanyProfile).Place);
}

void TfrmDocument::OpenCreators()
{
    if (!CreatorsWindow || !CreatorsWindow(this))
        return;
    edtCreator->setText(DocumentDefaults(CurrentCompany(), CompanyProfile).Creator);
}

QMenu *TfrmDocument::ReasonsMenu()
{
    auto *menu = new QMenu(this);
    for (const TTextObject &text : texts.Reasons) {
        connect(menu->addAction(text.Name), &QAction::triggered, this,
                [this, d = text.Description] { memReason->setText(d); });
    }
    return menu;
}

QMenu *TfrmDocument::PaymentNotesMenu()
{
    auto *menu = new QMenu(this);
    for (const TTextObject &text : texts.PaymentNotes) {
        connect(menu->addAction(text.Name), &QAction::triggered, this,
                [this, d = text.Description] { memPaymentNote->setPlainText(d); });
    }
    return menu;
}

QMenu *TfrmDocument::NullValuesMenu()
{
    auto *menu = new QMenu(this);
    for (const QString &line : ZeroVatReasonLines(CompanyProfile.null_values)) {
        connect(menu->addAction(line), &QAction::triggered, this,
                [this, line] { memNullValue->setPlainText(ZeroVatReasonFromLine(line)); });
    }
    return menu;
}

QMenu *TfrmDocument::SeriesMenu()
{
    auto *menu = new QMenu(this);
    const QStringList names = {QStringLiteral("Основна номерация"), QStringLiteral("Втора номерация"),
                               QStringLiteral("Трета номерация")};
    for (int i = 0; i < names.size(); ++i) {
        QAction *action = menu->addAction(names[i]);
        action->setCheckable(true);
        action->setChecked(SysSettings.used_numbers == i);
        connect(action, &QAction::triggered, this, [this, i] { SelectSeries(i); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Настройка")), &QAction::triggered, this,
            &TfrmDocument::OpenNumberingSettings);
    return menu;
}

void TfrmDocument::SelectSeries(int series)
{
    SysSettings.used_numbers = series;
    WriteSettingInteger(QStringLiteral("main"), QStringLiteral("used_numbers"), series);
    if (!model.IsNew())
        return;
    Guarded([&] { model.Number = store.NextDocumentNumber(model.DocType); });
    lblDocNumber->setText(model.Number);
}

void TfrmDocument::OpenNumberingSettings()
{
    if (!SettingsWindow || !SettingsWindow(this, kSettingsNumberingPage) || !model.IsNew())
        return;
    Guarded([&] { model.Number = store.NextDocumentNumber(model.DocType); });
    lblDocNumber->setText(model.Number);
    const int wanted = TDocumentStore::InitialRowCount(model.DocType);
    if (wanted != rows.size() && wanted <= kMaxDocumentRows) {
        RemoveAllRows();
        AddEmptyRows(wanted);
        RecalculateTotals();
    }
}

void TfrmDocument::OpenCompanySettings()
{
    if (!SettingsWindow || !SettingsWindow(this, kSettingsFirstPage))
        return;
    lblCompany->setText(CompanyBlockText());
    ReloadVatRates();
    if (!model.IsNew())
        return;
    edtCreator->setText(DocumentDefaults(CurrentCompany(), CompanyProfile).Creator);
    const int index = cbDDS->findText(QString::number(CompanyProfile.dds_percent));
    if (index >= 0)
        cbDDS->setCurrentIndex(index);
}

void TfrmDocument::OpenMeasures()
{
    if (MeasuresWindow && MeasuresWindow(this))
        emit TCatalogNotices::Instance().MeasuresChanged();
}

void TfrmDocument::ReloadMeasures()
{
    if (!Guarded([&] { measures = LoadMeasures(db, false); }))
        return;
    for (TfrmArticleRow *row : rows)
        row->SetMeasures(measures);
}

void TfrmDocument::ReloadVatRates()
{
    // The rate shown stays chosen when the new list still offers it.
    const QString rate = cbDDS->currentText();
    const QSignalBlocker block(cbDDS);
    cbDDS->clear();
    cbDDS->addItems(SysSettings.dds_values);
    cbDDS->setCurrentIndex(cbDDS->findText(rate));
}

void TfrmDocument::AddEmptyRows(int count)
{
    if (rows.size() + count > kMaxDocumentRows)
        return;
    for (int i = 0; i < count; ++i)
        AddRow();
}

void TfrmDocument::AddGroupRows(TGroupOrder order)
{
    const qint64 group = model.Client.GroupID;
    if (group < 0)
        return;
    qint64 count = 0;
    QList<TArticleObject> articles;
    if (!Guarded([&] { count = CountGroupArticles(db, group); }))
        return;
    if (rows.size() + count > kMaxDocumentRows) {
        ShowSysMessage(kTooManyGroupArticles);
        return;
    }
    if (!Guarded([&] { articles = LoadGroupArticles(db, group, order); }))
        return;
    ReadScreen();
    const QList<TDocumentRow> filled = RowsWithArticles(model.Rows, articles, TDocumentStore::NewRow(),
                                                        SysSettings.auto_fill_article_code_in_document == 1);
    loading = true;
    while (rows.size() < filled.size() && AddRow()) {
    }
    for (int i = 0; i < rows.size() && i < filled.size(); ++i)
        rows[i]->SetData(filled[i]);
    loading = false;
    sbRows->setVerticalScrollBarPolicy(articles.size() > 4 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    RecalculateTotals();
}

void TfrmDocument::ShowCalendar(QLineEdit *target)
{
    if (calendar->isVisible() && calendarTarget == target) {
        calendar->hide();
        return;
    }
    calendarTarget = target;
    const QDate shown = IsValidDate(target->text()) ? ParseDate(target->text()) : QDate::currentDate();
    calendar->setSelectedDate(shown);
    calendar->adjustSize();
    const bool above = target == cbPayUntil->lineEdit();
    const QPoint at = above ? target->mapToGlobal(QPoint(0, -calendar->height()))
                            : target->mapToGlobal(QPoint(0, target->height()));
    calendar->move(at);
    calendar->show();
}

void TfrmDocument::ToggleRowsArea()
{
    rowsEnlarged = !rowsEnlarged;
    for (QWidget *w : enlargedHidden)
        w->setVisible(!rowsEnlarged);
    imgRowsMaximize->setText(rowsEnlarged ? kRowsRestore : kRowsMaximize);
    imgRowsMaximize->setToolTip(rowsEnlarged ? QStringLiteral("Възстановяване на редовете")
                                             : QStringLiteral("Увеличаване на редовете"));
}

QMenu *TfrmDocument::ContextMenu()
{
    auto *menu = new QMenu(this);
    const bool stored = !model.IsNew();
    const int type = model.DocType;
    connect(menu->addAction(QStringLiteral("Избор на клиент")), &QAction::triggered, this, [this] {
        PickClient(edtName->text().isEmpty() ? edtEIK->text() : edtName->text());
    });
    if (stored) {
        connect(menu->addAction(model.Annulled ? QStringLiteral("Възстановяване") : QStringLiteral("Анулиране")),
                &QAction::triggered, this, &TfrmDocument::ToggleAnnulled);
        const QList<int> targets = ConversionTargets(type);
        if (!targets.isEmpty()) {
            QMenu *convert = menu->addMenu(QStringLiteral("Преобразуване към"));
            const QStringList captions = {QStringLiteral("Фактура"), QStringLiteral("Проформа-фактура"),
                                          QStringLiteral("Стокова разписка"), QStringLiteral("Протокол")};
            for (int target : targets)
                connect(convert->addAction(captions[target]), &QAction::triggered, this,
                        [this, target] { ConvertTo(target); });
        }
        connect(menu->addAction(QStringLiteral("Клониране на документа")), &QAction::triggered, this,
                &TfrmDocument::CloneDocument);
    }
    QMenu *print = menu->addMenu(QStringLiteral("Печат"));
    const TPrintPlan plan = PrintPlan();
    const QList<int> languages = plan.Languages();
    for (const TPrintCommand command : plan.Commands()) {
        const int index = int(command);
        if (languages.size() == 1) {
            connect(print->addAction(PrintCommandCaption(command)), &QAction::triggered, this,
                    [this, index] { PrintCommand(index, 0); });
            continue;
        }
        QMenu *sub = print->addMenu(PrintCommandCaption(command));
        for (const int language : languages)
            connect(sub->addAction(PrintLanguageCaption(language)), &QAction::triggered, this,
                    [this, index, language] { PrintCommand(index, language); });
    }
    QMenu *add = menu->addMenu(QStringLiteral("Добавяне на редове"));
    for (int n : {1, 5, 10})
        connect(add->addAction(QString::number(n)), &QAction::triggered, this, [this, n] { AddEmptyRows(n); });
    if (model.Client.GroupID >= 0) {
        QMenu *group = add->addMenu(QStringLiteral("Продуктите от групата подредени по"));
        const QList<QPair<QString, TGroupOrder>> orders = {{QStringLiteral("ред на добавяне"), TGroupOrder::Added},
                                                           {QStringLiteral("азбучен ред"), TGroupOrder::Name},
                                                           {QStringLiteral("код"), TGroupOrder::Code},
                                                           {QStringLiteral("цена"), TGroupOrder::Price}};
        for (const auto &[caption, order] : orders)
            connect(group->addAction(caption), &QAction::triggered, this, [this, o = order] { AddGroupRows(o); });
    }
    return menu;
}

void TfrmDocument::ToggleAnnulled()
{
    if (model.IsNew())
        return;
    TDocumentLiteObject document;
    document.ID = model.DocumentID;
    document.Annulled = model.Annulled;
    document.DocType = model.DocType;
    document.DocKind = model.DocType == kInvoice ? model.Snapshot.DocKind : 0;
    document.Number = model.Number;
    if (!AskSysConfirm(kConfirmOperation))
        return;
    TOutcome outcome;
    if (!Guarded([&] { outcome = ToggleAnnul(db, document); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    model.Annulled = document.Annulled;
    ShowAnnulled();
}

void TfrmDocument::ConvertTo(int targetType)
{
    if (model.IsNew())
        return;
    TOutcome outcome;
    if (Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, ConversionMode(targetType)); }))
        ShowSysMessage(outcome ? ConvertedMessage(targetType) : outcome.Message);
}

void TfrmDocument::CloneDocument()
{
    if (model.IsNew())
        return;
    TOutcome outcome;
    if (!Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, kCloneDocument); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    const bool nextWasDisabled = !btnNext->isEnabled();
    btnNext->setEnabled(true);
    model.HasNext = true;
    ShowSysMessage(ClonedMessage(model.DocType, nextWasDisabled));
}

bool TfrmDocument::ReadyToPrint()
{
    switch (PrintReadiness(!model.IsNew(), IsDocumentModified())) {
    case TPrintReadiness::NotStored:
        ShowSysMessage(kStoreBeforePrint);
        return false;
    case TPrintReadiness::Changed:
        // "No" prints the stored version and keeps the changes on the screen.
        switch (AskSysYesNoCancel(kChangedQuestion)) {
        case TAnswer::Yes:
            return SaveDocument(false);
        case TAnswer::No:
            return true;
        case TAnswer::Cancel:
            return false;
        }
        return false;
    case TPrintReadiness::Ready:
        return true;
    }
    return true;
}

TPrintPlan TfrmDocument::PrintPlan() const
{
    return TPrintPlan(model.DocType, CompanyProfile.english_on, CompanyProfile.protocol_type);
}

void TfrmDocument::Print(const TPrintRequest &request)
{
    const int type = model.DocType;
    const qint64 id = model.DocumentID;
    Guarded([&] { PrintOutput(type, id, request.original, request.withPrices, request.language, request.pdf); });
}

void TfrmDocument::PrintCommand(int command, int language)
{
    const std::optional<TPrintRequest> request = PrintPlan().Request(TPrintCommand(command), language);
    if (!request || !ReadyToPrint())
        return;
    Print(*request);
}

QMenu *TfrmDocument::PrintMenu(int mode)
{
    auto *menu = new QMenu(this);
    for (const TPrintMenuItem &item : PrintPlan().ButtonMenu(mode)) {
        if (item.separatorBefore)
            menu->addSeparator();
        connect(menu->addAction(item.caption), &QAction::triggered, this,
                [this, request = item.request] { Print(request); });
    }
    return menu;
}

void TfrmDocument::PrintButton(const TPrintButton &button)
{
    if (button.action == TPrintButtonAction::MakeInvoice) {
        ConvertToInvoice();
        return;
    }
    if (!ReadyToPrint())
        return;
    if (button.action == TPrintButtonAction::ShowMenu)
        PopUp(PrintMenu(button.menuMode));
    else
        Print(button.request);
}

void TfrmDocument::btnPrintOriginalClick()
{
    PrintButton(PrintPlan().FirstButton());
}

void TfrmDocument::btnPrintCopyClick()
{
    PrintButton(PrintPlan().SecondButton());
}

void TfrmDocument::ConvertToInvoice()
{
    if (!ReadyToPrint())
        return;
    TNewDocument created;
    TOutcome outcome;
    if (!Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, kMakeInvoice, &created); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    ShowSysMessage(InvoiceCreatedMessage(created.Number, model.DocType, model.Number));
}

QMenu *TfrmDocument::PriceMenu(QLineEdit *target)
{
    auto *menu = new QMenu(this);
    auto priceCommand = [this, target](TPriceCommand command) {
        const auto text = ApplyPriceCommand(command, target->text(), SysSettings.currency_fixing_eur,
                                            CompanyProfile.dds_percent);
        if (!text)
            return;
        target->setText(*text);
        // The row takes the text as if it had been typed.
        emit target->textEdited(*text);
    };
    connect(menu->addAction(QStringLiteral("BGN към EUR")), &QAction::triggered, this,
            [priceCommand] { priceCommand(TPriceCommand::BgnToEur); });
    connect(menu->addAction(QStringLiteral("EUR към BGN")), &QAction::triggered, this,
            [priceCommand] { priceCommand(TPriceCommand::EurToBgn); });
    QAction *net = menu->addAction(QStringLiteral("Цена без ДДС"));
    net->setShortcut(QKeySequence(Qt::Key_F12));
    net->setVisible(CompanyProfile.dds_percent != 0);
    connect(net, &QAction::triggered, this, [priceCommand] { priceCommand(TPriceCommand::NetPrice); });
    menu->addSeparator();
    const bool selected = target->hasSelectedText();
    QAction *undo = menu->addAction(QStringLiteral("Назад"));
    undo->setEnabled(target->isUndoAvailable());
    connect(undo, &QAction::triggered, target, &QLineEdit::undo);
    QAction *cut = menu->addAction(QStringLiteral("Изрязване"));
    cut->setVisible(selected);
    connect(cut, &QAction::triggered, target, &QLineEdit::cut);
    QAction *copy = menu->addAction(QStringLiteral("Копиране"));
    copy->setVisible(selected);
    connect(copy, &QAction::triggered, target, &QLineEdit::copy);
    QAction *del = menu->addAction(QStringLiteral("Изтриване"));
    del->setVisible(selected);
    connect(del, &QAction::triggered, target, &QLineEdit::del);
    QAction *paste = menu->addAction(QStringLiteral("Поставяне"));
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, target, &QLineEdit::paste);
    QAction *all = menu->addAction(QStringLiteral("Маркиране"));
    all->setEnabled(!target->text().isEmpty());
    connect(all, &QAction::triggered, target, &QLineEdit::selectAll);
    return menu;
}

QMenu *TfrmDocument::VatMenu()
{
    auto *menu = new QMenu(this);
    const QString unit = AmountUnitWord();
    for (int cents : {1, -1}) {
        const QString caption = (cents > 0 ? QStringLiteral("Увеличаване с 0.01 ") : QStringLiteral("Намаляване с 0.01 "))
                                + unit;
        connect(menu->addAction(caption), &QAction::triggered, this, [this, cents] {
            model.Vat = AdjustedVat(model.Vat, cents);
            UpdateVatAndTotal(false);
        });
    }
    return menu;
}

void TfrmDocument::NewDocumentClick()
{
    if (!LeaveDocument())
        return;
    ClearDocument(true);
}

void TfrmDocument::ClearDocument(bool openNew)
{
    calendar->hide();
    loading = true;
    model.Client = TClientObject();
    for (QLineEdit *edit : {edtName, edtPlace, edtAddress, edtEIK, edtDDS, edtFace, edtPhone})
        edit->clear();
    model.Account = TAccountObject();
    if (model.DocType == kInvoice) {
        cbKind->setCurrentIndex(0);
        edtProinvoiceNumber->clear();
        edtProinvoiceDate->clear();
    }
    memReason->clear();
    edtIBAN->clear();
    edtBank->clear();
    edtBIC->clear();
    cbPayUntil->setCurrentIndex(0);
    memPaymentNote->clear();
    edtCreator->clear();
    edtReceiver->clear();
    imgMail->setVisible(false);
    RemoveAllRows();
    loading = false;
    RecalculateTotals();
    if (openNew)
        OpenDocument(model.DocType, 0, 0, closeAfterSave);
}
