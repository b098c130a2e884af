/*
 * Builds the foot panel of the document editor: the zero-VAT reason and payment note texts, the
 * payment panel (cash or bank, method, IBAN, BIC, bank, pay-until term) and the totals with the
 * VAT rate selector and the amount in words. ShowModel copies the shared TDocumentModel into the
 * widgets and ReadModel copies the edited fields back; the totals themselves are only displayed
 * here. The picture buttons, F3, Enter and double-clicks do no work themselves: they emit request
 * signals for the owner to answer, for example with SetPaymentNote, SetNullValue or ShowAccount. A
 * loading flag keeps handlers quiet while the panel fills its widgets from code.
 */
#include "documents/DocumentPayment.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/FieldLimits.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/EditorWidgets.h"
#include "domain/CatalogNotices.h"
#include "domain/Currency.h"
#include "domain/Formats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first entry equals kNoPayTerm, the model's default, and Clear returns the combo to it.
const QStringList kPayTerms = {QStringLiteral("без срок"), QStringLiteral("1 ден"),      QStringLiteral("2 дни"),
                               QStringLiteral("3 дни"),    QStringLiteral("1 седмица"), QStringLiteral("2 седмици"),
                               QStringLiteral("1 месец")};

} // namespace

TfrmDocumentPayment::TfrmDocumentPayment(TDocumentModel &model, QWidget *parent) : QWidget(parent), model(model)
{
    setObjectName(QStringLiteral("frmDocumentPayment"));
    // The widgets must exist before ConnectCommands wires them up. ReloadVatRates then fills cbDDS
    // from the settings.
    BuildScreen();
    ConnectCommands();
    ReloadVatRates();
}

void TfrmDocumentPayment::BuildScreen()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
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
    // These groups are shown or hidden together: zeroVatOnly only for the "0" rate, enlargedHidden
    // when the panel is enlarged, fixingOnly by the company profile.
    zeroVatOnly = {nullLabel, memNullValue};
    enlargedHidden = {paymentNoteCaption, memPaymentNote};

    pnlPayment = Named(new QWidget(this), "pnlPayment");
    auto *payment = new QGridLayout(pnlPayment);
    rbBank = Named(new QRadioButton(QStringLiteral("БАНКА"), pnlPayment), "rbBank");
    rbCash = Named(new QRadioButton(QStringLiteral("В БРОЙ"), pnlPayment), "rbCash");
    cbBankPayment = Named(new QComboBox(pnlPayment), "cbBankPayment");
    cbBankPayment->addItems({QStringLiteral("пл. нареждане"), QStringLiteral("ePay"), QStringLiteral("на POS")});
    edtIBAN = NamedEdit(pnlPayment, "edtIBAN", 100);
    imgAccount = Picture(pnlPayment, "imgAccount", QStringLiteral("…"), QStringLiteral("Избор на банкова сметка (F3)"));
    edtBIC = NamedEdit(pnlPayment, "edtBIC", MaxLength(TTextField::BIC));
    edtBank = NamedEdit(pnlPayment, "edtBank", MaxLength(TTextField::Bank));
    cbPayUntil = Named(new QComboBox(pnlPayment), "cbPayUntil");
    cbPayUntil->setEditable(true);
    // The length limit applies to typed text; the preset terms are added after it.
    cbPayUntil->lineEdit()->setMaxLength(MaxLength(TTextField::PayUntil));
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
    edtFixing = NamedEdit(this, "edtFixing", 20);
    for (QLabel *label : {lblSumBase, lblDDS, lblSumTotal})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSumBaseUnit = Named(new QLabel(this), "lblSumBaseUnit");
    lblDDSUnit = Named(new QLabel(this), "lblDDSUnit");
    lblSumTotalUnit = Named(new QLabel(this), "lblSumTotalUnit");
    totals->addWidget(new QLabel(QStringLiteral("Данъчна основа:"), this), 0, 0);
    totals->addWidget(lblSumBase, 0, 1);
    totals->addWidget(lblSumBaseUnit, 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("ДДС %:"), this), 1, 0);
    auto *vatBox = new QHBoxLayout;
    vatBox->addWidget(cbDDS);
    vatBox->addWidget(lblDDS, 1);
    totals->addLayout(vatBox, 1, 1);
    totals->addWidget(lblDDSUnit, 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Сума за плащане:"), this), 2, 0);
    totals->addWidget(lblSumTotal, 2, 1);
    totals->addWidget(lblSumTotalUnit, 2, 2);
    auto *fixingLabel = new QLabel(QStringLiteral("Фиксинг за 1 EUR :"), this);
    totals->addWidget(fixingLabel, 3, 0);
    totals->addWidget(edtFixing, 3, 1);
    fixingOnly = {fixingLabel, edtFixing};
    bottom->addLayout(totals, 0, 2, 4, 1);
    top->addLayout(bottom);
    lblAmountInWords = Named(new QLabel(this), "lblAmountInWords");
    top->addWidget(lblAmountInWords);
}

void TfrmDocumentPayment::ConnectCommands()
{
    connect(&TCatalogNotices::Instance(), &TCatalogNotices::VatRatesChanged, this,
            &TfrmDocumentPayment::ReloadVatRates);
    // While ShowModel fills the panel, a change of rate is not reported as the user's choice.
    connect(cbDDS, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading)
            emit VatRateChanged();
    });
    // toggled fires when rbBank is checked and when it is unchecked, so picking cash also
    // refreshes the enabled state.
    connect(rbBank, &QRadioButton::toggled, this, &TfrmDocumentPayment::ShowPaymentState);
    connect(edtIBAN, &QLineEdit::textChanged, this, &TfrmDocumentPayment::edtIBANChange);
    connect(imgAccount, &QToolButton::clicked, this, &TfrmDocumentPayment::AccountPickerRequested);
    // clicked fires only on user clicks, not on setChecked. Switching between cash and bank by
    // hand therefore resets the method to payment order, while loading keeps the stored method.
    connect(rbBank, &QRadioButton::clicked, this, [this] { cbBankPayment->setCurrentIndex(bpOrder); });
    connect(rbCash, &QRadioButton::clicked, this, [this] { cbBankPayment->setCurrentIndex(bpOrder); });
    connect(imgPaymentNote, &QToolButton::clicked, this, &TfrmDocumentPayment::PaymentNotesMenuRequested);
    connect(imgNullValue, &QToolButton::clicked, this, &TfrmDocumentPayment::NullValuesMenuRequested);
    connect(imgPayUntil, &QToolButton::clicked, this, [this] { emit CalendarRequested(cbPayUntil->lineEdit(), true); });
    lblDDS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblDDS, &QLabel::customContextMenuRequested, this, &TfrmDocumentPayment::VatMenuRequested);
    // The filter lets F3, Enter and double-clicks open pickers and restricts the fixing field to
    // number keys.
    for (QWidget *w : {static_cast<QWidget *>(edtIBAN), static_cast<QWidget *>(cbPayUntil->lineEdit()),
                       static_cast<QWidget *>(edtFixing)})
        w->installEventFilter(this);
}

void TfrmDocumentPayment::ShowModel()
{
    loading = true;
    pnlPayment->setVisible(model.HasPaymentPanel());
    SetVisible(fixingOnly, CompanyProfile.english_on && CompanyProfile.print_currency == 1);
    memPaymentNote->setPlainText(model.PaymentNote);
    (model.Bank ? rbBank : rbCash)->setChecked(true);
    // Cash always shows the first method, whatever BankPayment holds.
    cbBankPayment->setCurrentIndex(model.Bank ? model.BankPayment : 0);
    edtIBAN->setText(model.Account.IBAN);
    edtBIC->setText(model.Account.BIC);
    edtBank->setText(model.Account.Bank);
    cbPayUntil->setCurrentText(model.PayUntil);
    edtFixing->setText(model.Fixing);
    // The list is reloaded before the rate is looked up. A rate the list no longer offers gives
    // index -1 and no selection, and ReadModel then stores an empty VatRate.
    ReloadVatRates();
    cbDDS->setCurrentIndex(cbDDS->findText(model.VatRate));
    memNullValue->setPlainText(model.NullValue);
    SetVisible(zeroVatOnly, model.VatRate == QLatin1String("0"));
    imgNullValue->setVisible(OffersZeroVatReasons(model.VatRate, CompanyProfile.null_values));
    // Called directly because setChecked emits no toggled signal when the button was already
    // checked.
    ShowPaymentState();
    ShowTotals();
    loading = false;
}

void TfrmDocumentPayment::ReadModel()
{
    // Only the editable fields are read back; the totals stay as the model computed them.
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
}

void TfrmDocumentPayment::ShowTotals()
{
    // All three amounts use two decimals and share the document currency's symbol.
    lblSumBase->setText(FormatFixed2(model.TaxBase));
    lblDDS->setText(FormatFixed2(model.Vat));
    lblSumTotal->setText(FormatFixed2(model.AmountDue));
    for (QLabel *unit : {lblSumBaseUnit, lblDDSUnit, lblSumTotalUnit})
        unit->setText(CurrencySymbol(model.Currency));
    // The words come from AmountDue, so ShowTotals must follow any recalculation of the totals to
    // stay in step.
    const QString words = model.AmountDueInWords();
    lblSumTotal->setToolTip(words);
    lblAmountInWords->setText(QStringLiteral("Словом: ") + words);
}

void TfrmDocumentPayment::ShowZeroVat()
{
    memNullValue->setPlainText(model.NullValue);
    SetVisible(zeroVatOnly, model.VatRate == QLatin1String("0"));
    imgNullValue->setVisible(OffersZeroVatReasons(model.VatRate, CompanyProfile.null_values));
}

void TfrmDocumentPayment::Clear()
{
    // Only the account fields, the term and the payment note are reset; the rate, the zero-VAT
    // reason and the cash or bank choice stay. loading stops edtIBANChange from normalizing the
    // cleared text.
    loading = true;
    model.Account = TAccountObject();
    edtIBAN->clear();
    edtBank->clear();
    edtBIC->clear();
    cbPayUntil->setCurrentIndex(0);
    memPaymentNote->clear();
    loading = false;
}

void TfrmDocumentPayment::ShowAccount()
{
    // Call after model.Account changed, for example after an account was picked, to show its
    // fields.
    edtIBAN->setText(model.Account.IBAN);
    edtBank->setText(model.Account.Bank);
    edtBIC->setText(model.Account.BIC);
}

void TfrmDocumentPayment::SelectBank()
{
    rbBank->setChecked(true);
}

QString TfrmDocumentPayment::AccountSearchText() const
{
    return edtIBAN->text();
}

void TfrmDocumentPayment::ReloadVatRates()
{
    // The rate shown stays chosen when the new list still offers it.
    const QString rate = cbDDS->currentText();
    // The blocker keeps clear() and the refill from emitting VatRateChanged. For example, "20"
    // stays selected if the new list holds it; if "20" is gone, the index becomes -1 and no rate
    // is selected.
    const QSignalBlocker block(cbDDS);
    cbDDS->clear();
    cbDDS->addItems(SysSettings.dds_values);
    cbDDS->setCurrentIndex(cbDDS->findText(rate));
}

void TfrmDocumentPayment::SelectRate(int rate)
{
    // A rate missing from the list leaves the selection as it is. Otherwise the change emits
    // VatRateChanged, unless loading is set.
    const int index = cbDDS->findText(QString::number(rate));
    if (index >= 0)
        cbDDS->setCurrentIndex(index);
}

void TfrmDocumentPayment::SetPaymentNote(const QString &note)
{
    memPaymentNote->setPlainText(note);
}

void TfrmDocumentPayment::SetNullValue(const QString &reason)
{
    memNullValue->setPlainText(reason);
}

bool TfrmDocumentPayment::Focus(TDocumentField field)
{
    QWidget *target = nullptr;
    switch (field) {
    case TDocumentField::IBAN: target = edtIBAN; break;
    case TDocumentField::Fixing: target = edtFixing; break;
    case TDocumentField::VatRate: target = cbDDS; break;
    case TDocumentField::ZeroVatReason: target = memNullValue; break;
    case TDocumentField::PayUntil: target = cbPayUntil; break;
    case TDocumentField::BIC: target = edtBIC; break;
    case TDocumentField::Bank: target = edtBank; break;
    default: break;
    }
    if (target)
        target->setFocus();
    // The pointer converts to bool: true only for fields this panel owns, so a caller can try the
    // other panels next.
    return target;
}

void TfrmDocumentPayment::SetEnlarged(bool enlarged)
{
    SetVisible(enlargedHidden, !enlarged);
}

bool TfrmDocumentPayment::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F3, Return or Enter on the IBAN opens the account picker and is swallowed; other keys on
        // the IBAN pass through.
        const bool pick = key->key() == Qt::Key_F3 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (pick && watched == edtIBAN) {
            emit AccountPickerRequested();
            return true;
        }
        if (watched == edtFixing) {
            // FilterNumberKey decides the key's fate; any result but Pass swallows it.
            return FilterNumberKey(edtFixing, key, true) != TNumberKey::Pass;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtIBAN) {
            emit AccountPickerRequested();
            return true;
        }
        // A double-click on the pay-until text opens the calendar, just as the picture button
        // does.
        if (watched == cbPayUntil->lineEdit()) {
            emit CalendarRequested(cbPayUntil->lineEdit(), true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDocumentPayment::ShowPaymentState()
{
    const bool bank = rbBank->isChecked();
    // Only the method, IBAN and BIC follow the cash or bank choice; the bank name field stays
    // enabled.
    cbBankPayment->setEnabled(bank);
    edtIBAN->setEnabled(bank);
    edtBIC->setEnabled(bank);
}

void TfrmDocumentPayment::edtIBANChange()
{
    if (loading)
        return;
    // The text is normalized as it is typed, and the caret moves to the position the normalizer
    // returns.
    const TNormalizedText clean = NormalizeIdentifier(edtIBAN->text(), edtIBAN->cursorPosition(), -1);
    if (clean.Text != edtIBAN->text()) {
        // The blocker stops setText from re-entering this handler.
        const QSignalBlocker block(edtIBAN);
        edtIBAN->setText(clean.Text);
    }
    edtIBAN->setCursorPosition(clean.Caret);
}
