#include "documents/Document.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ArticleRow.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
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

void SetVisible(const QList<QWidget *> &widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

} // namespace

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
    imgSeries = Named(new QToolButton(this), "imgSeries");
    imgSeries->setText(QStringLiteral("#"));
    edtProinvoiceNumber = Edit(this, "edtProinvoiceNumber", 10);
    edtProinvoiceNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtProinvoiceNumber));
    edtProinvoiceDate = Edit(this, "edtProinvoiceDate", 10);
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
    titleRow->addStretch();
    top->addLayout(titleRow);
    invoiceOnly = {cbKind, noteLabel, edtProinvoiceNumber, noteDateLabel, edtProinvoiceDate};

    lblCompany = Named(new QLabel(this), "lblCompany");
    top->addWidget(lblCompany);

    auto *grid = new QGridLayout;
    int r = 0;
    auto addField = [&](const QString &label, QWidget *field, int column) {
        auto *caption = new QLabel(label, this);
        grid->addWidget(caption, r, column * 2);
        grid->addWidget(field, r, column * 2 + 1);
        return caption;
    };
    edtName = Edit(this, "edtName", 80);
    imgClient = Named(new QToolButton(this), "imgClient");
    imgClient->setText(QStringLiteral("…"));
    imgClient->setToolTip(QStringLiteral("Избор на клиент (F3)"));
    auto *nameBox = new QWidget(this);
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(edtName);
    nameLayout->addWidget(imgClient);
    edtPlace = Edit(this, "edtPlace", 35);
    edtAddress = Edit(this, "edtAddress", 150);
    edtEIK = Edit(this, "edtEIK", 14);
    edtDDS = Edit(this, "edtDDS", 16);
    edtFace = Edit(this, "edtFace", 30);
    edtPhone = Edit(this, "edtPhone", 40);
    edtDate = Edit(this, "edtDate", 10);
    edtEventDate = Edit(this, "edtEventDate", 10);
    edtDealPlace = Edit(this, "edtDealPlace", 50);
    edtReceiver = Edit(this, "edtReceiver", 50);
    edtCreator = Edit(this, "edtCreator", 50);
    memReason = Edit(this, "memReason", 50);

    addField(QStringLiteral("Получател (клиент):"), nameBox, 0);
    addField(QStringLiteral("Дата:"), edtDate, 1);
    ++r;
    addField(QStringLiteral("Населено място:"), edtPlace, 0);
    QLabel *eventLabel = addField(QStringLiteral("Дата на данъчното събитие:"), edtEventDate, 1);
    ++r;
    addField(QStringLiteral("Адрес:"), edtAddress, 0);
    addField(QStringLiteral("Място на сделката:"), edtDealPlace, 1);
    ++r;
    addField(QStringLiteral("ЕИК (ЕГН):"), edtEIK, 0);
    addField(QStringLiteral("Получател:"), edtReceiver, 1);
    ++r;
    addField(QStringLiteral("ИН по ДДС:"), edtDDS, 0);
    addField(QStringLiteral("Съставител:"), edtCreator, 1);
    ++r;
    addField(QStringLiteral("М.О.Л.:"), edtFace, 0);
    QLabel *reasonLabel = addField(QStringLiteral("Основание за промяна при известие:"), memReason, 1);
    ++r;
    addField(QStringLiteral("Телефон:"), edtPhone, 0);
    top->addLayout(grid);
    paymentOnly = {eventLabel, edtEventDate};
    noteOnly = {reasonLabel, memReason};

    auto *rowsHeader = new QHBoxLayout;
    btnAddRow = Named(new QPushButton(QStringLiteral("Добавяне на ред"), this), "btnAddRow");
    rowsHeader->addWidget(new QLabel(QStringLiteral("Стоки / услуги"), this));
    rowsHeader->addStretch();
    rowsHeader->addWidget(btnAddRow);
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
    memPaymentNote = Named(new QPlainTextEdit(this), "memPaymentNote");
    memPaymentNote->setMaximumHeight(40);
    bottom->addWidget(nullLabel, 0, 0);
    bottom->addWidget(memNullValue, 1, 0);
    bottom->addWidget(new QLabel(QStringLiteral("Допълнителни пояснения при необходимост:"), this), 2, 0);
    bottom->addWidget(memPaymentNote, 3, 0);
    zeroVatOnly = {nullLabel, memNullValue};

    pnlPayment = Named(new QWidget(this), "pnlPayment");
    auto *payment = new QGridLayout(pnlPayment);
    rbBank = Named(new QRadioButton(QStringLiteral("БАНКА"), pnlPayment), "rbBank");
    rbCash = Named(new QRadioButton(QStringLiteral("В БРОЙ"), pnlPayment), "rbCash");
    cbBankPayment = Named(new QComboBox(pnlPayment), "cbBankPayment");
    cbBankPayment->addItems({QStringLiteral("пл. нареждане"), QStringLiteral("ePay"), QStringLiteral("на POS")});
    edtIBAN = Edit(pnlPayment, "edtIBAN", 30);
    edtBIC = Edit(pnlPayment, "edtBIC", 8);
    edtBank = Edit(pnlPayment, "edtBank", 100);
    cbPayUntil = Named(new QComboBox(pnlPayment), "cbPayUntil");
    cbPayUntil->setEditable(true);
    cbPayUntil->addItems(kPayTerms);
    payment->addWidget(rbBank, 0, 0);
    payment->addWidget(rbCash, 0, 1);
    payment->addWidget(cbBankPayment, 0, 2);
    payment->addWidget(new QLabel(QStringLiteral("IBAN:"), pnlPayment), 1, 0);
    payment->addWidget(edtIBAN, 1, 1, 1, 2);
    payment->addWidget(new QLabel(QStringLiteral("BIC:"), pnlPayment), 2, 0);
    payment->addWidget(edtBIC, 2, 1);
    payment->addWidget(edtBank, 2, 2);
    payment->addWidget(new QLabel(QStringLiteral("Плащане до:"), pnlPayment), 3, 0);
    payment->addWidget(cbPayUntil, 3, 1, 1, 2);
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
    btnPrintOriginal = Named(new QPushButton(this), "btnPrintOriginal");
    btnPrintCopy = Named(new QPushButton(this), "btnPrintCopy");
    btnSave = Named(new QPushButton(QStringLiteral("Запис"), this), "btnSave");
    btnClose = Named(new QPushButton(QStringLiteral("Затваряне"), this), "btnClose");
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addStretch();
    buttons->addWidget(btnPrintOriginal);
    buttons->addWidget(btnPrintCopy);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    top->addLayout(buttons);

    cbDDS->addItems(SysSettings.dds_values);

    connect(btnAddRow, &QPushButton::clicked, this, [this] {
        if (TfrmArticleRow *row = AddRow())
            row->memName->setFocus();
    });
    connect(btnSave, &QPushButton::clicked, this, &TfrmDocument::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        hide();
        emit OnClose();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { OpenNeighbour(true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { OpenNeighbour(false); });
    connect(btnPrintOriginal, &QPushButton::clicked, this, [this] { emit OnPrintButton(0); });
    connect(btnPrintCopy, &QPushButton::clicked, this, [this] { emit OnPrintButton(1); });
    connect(cbDDS, &QComboBox::currentIndexChanged, this, &TfrmDocument::cbDDSChange);
    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfrmDocument::cbKindChange);
    connect(rbBank, &QRadioButton::toggled, this, &TfrmDocument::ShowPaymentState);
    connect(imgClient, &QToolButton::clicked, this, &TfrmDocument::PickClient);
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
    if (!Guarded([&] {
            measures = LoadMeasures(false);
            store.OpenDocument(opened, type, id, clientId);
        }))
        return;
    model = opened;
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
    const bool printsCopies = type == kInvoice || type == kReceipt;
    btnPrintOriginal->setText(printsCopies ? QStringLiteral("Оригинал") : QStringLiteral("Печат"));
    btnPrintCopy->setText(printsCopies ? QStringLiteral("Копие     ") : QStringLiteral("Фактура"));
}

void TfrmDocument::ShowModel()
{
    loading = true;
    RemoveAllRows();
    ApplyLayout();
    const QString company = CompanyProfile.name + QStringLiteral(" (ЕИК: ") + CompanyProfile.EIK + QStringLiteral(")\n")
                            + QStringLiteral("Адрес: ") + CompanyProfile.company_place + QStringLiteral(", ")
                            + CompanyProfile.address + QStringLiteral("\nМ.О.Л.: ") + CompanyProfile.face;
    lblCompany->setText(company);
    cbKind->setCurrentIndex(model.Kind);
    lblDocNumber->setText(model.Number);
    edtProinvoiceNumber->setText(model.NoteNumber);
    edtProinvoiceDate->setText(model.NoteDate);
    edtName->setText(model.Client.Name);
    edtPlace->setText(model.Client.Place);
    edtAddress->setText(model.Client.Address);
    edtEIK->setText(model.Client.EIK);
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
    cbDDS->setCurrentIndex(cbDDS->findText(model.VatRate));
    memNullValue->setPlainText(model.NullValue);
    SetVisible(zeroVatOnly, model.VatRate == QLatin1String("0"));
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
    lblSumBase->setText(model.BaseText);
    lblDDS->setText(model.VatText);
    lblSumTotal->setText(model.DueText);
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
    const bool copies = model.DocType == kInvoice || model.DocType == kReceipt;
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
    model.VatText = lblDDS->text();
    model.BaseText = lblSumBase->text();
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

bool TfrmDocument::AskToSaveChanges()
{
    if (!IsDocumentModified())
        return true;
    if (!AskSysConfirm(QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?")))
        return true;
    return SaveDocument(false);
}

void TfrmDocument::OpenNeighbour(bool previous)
{
    if (!AskToSaveChanges())
        return;
    qint64 id = 0;
    if (!Guarded([&] { id = previous ? store.PreviousId(model) : store.NextId(model); }))
        return;
    OpenDocument(model.DocType, id, 0, closeAfterSave);
}

void TfrmDocument::PickClient()
{
    // A plain list until the clients picker arrives.
    QStringList names;
    QList<qint64> ids;
    if (!Guarded([&] {
            TQuery &q = db.Query;
            q.Open(QStringLiteral("SELECT id, name, eik FROM clients ORDER BY name"));
            for (; !q.Eof(); q.Next()) {
                ids.append(q.FieldAsInteger(QStringLiteral("id")));
                names.append(q.FieldAsString(QStringLiteral("name")) + QStringLiteral(" (")
                             + q.FieldAsString(QStringLiteral("eik")) + QLatin1Char(')'));
            }
            q.Close();
        }))
        return;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Избор на клиент"), QStringLiteral("Клиент:"),
                                                 names, 0, false, &ok);
    if (ok && names.contains(chosen)) {
        TClientObject client;
        client.ID = ids[names.indexOf(chosen)];
        Guarded([&] {
            TQuery &q = db.Query;
            q.Open(QStringLiteral("SELECT name, place, address, dds, eik, face, phone, group_id FROM clients WHERE id = %1")
                       .arg(client.ID));
            edtName->setText(q.FieldAsString(QStringLiteral("name")));
            edtPlace->setText(q.FieldAsString(QStringLiteral("place")));
            edtAddress->setText(q.FieldAsString(QStringLiteral("address")));
            edtDDS->setText(q.FieldAsString(QStringLiteral("dds")));
            edtEIK->setText(q.FieldAsString(QStringLiteral("eik")));
            edtFace->setText(q.FieldAsString(QStringLiteral("face")));
            edtPhone->setText(q.FieldAsString(QStringLiteral("phone")));
            model.Client.GroupID = q.FieldHasValue(QStringLiteral("group_id")) ? q.FieldAsInteger(QStringLiteral("group_id")) : -1;
            q.Close();
            model.Client.ID = client.ID;
            if (model.IsNew())
                edtReceiver->setText(edtFace->text());
            Log.Write(QStringLiteral("Избран клиент: ") + edtEIK->text() + QLatin1Char(' ') + edtName->text());
        });
        for (TfrmArticleRow *row : rows)
            row->ClientGroupID = model.Client.GroupID;
    }
    emit OnPickerClosed();
}

void TfrmDocument::PickArticle(TfrmArticleRow *row, const QString &text)
{
    // A plain list until the articles picker arrives.
    QStringList names;
    QList<TArticleObject> articles;
    if (!Guarded([&] {
            TQuery &q = db.Query;
            q.SetSQL(QStringLiteral("SELECT id, code, name, measure_id, group_id, price, price_base, price_retail, "
                                    "service, current_quantity FROM articles WHERE (name LIKE :search) ORDER BY name"));
            q.SetParam(QStringLiteral("search"), QLatin1Char('%') + text + QLatin1Char('%'));
            q.Open();
            for (; !q.Eof(); q.Next()) {
                TArticleObject a;
                a.ID = q.FieldAsInteger(QStringLiteral("id"));
                a.Code = q.FieldAsString(QStringLiteral("code"));
                a.Name = q.FieldAsString(QStringLiteral("name"));
                a.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
                a.Group.ID = q.FieldAsInteger(QStringLiteral("group_id"));
                a.Price = q.FieldAsFloat(QStringLiteral("price"));
                a.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
                a.PriceRetail = q.FieldAsFloat(QStringLiteral("price_retail"));
                a.Service = q.FieldAsInteger(QStringLiteral("service")) == 1;
                a.StoreQuantity = q.FieldAsFloat(QStringLiteral("current_quantity"));
                articles.append(a);
                names.append(a.Name);
            }
            q.Close();
        }))
        return;
    if (!names.isEmpty()) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("Избор на артикул"), QStringLiteral("Артикул:"),
                                                     names, 0, false, &ok);
        if (ok && names.contains(chosen))
            row->TakeArticle(articles[names.indexOf(chosen)]);
    }
    emit OnPickerClosed();
}
