/*
 * The modal editor of one article. BuildForm creates, lays out and connects the widgets. Open
 * loads a new or stored TArticleModel and fills the measure, group and supplier lists before
 * ShowModel copies the model into the fields. On OK, SaveArticle reads the fields into a copy
 * through FormModel, validates it, asks about a sale price below the delivery price and stores it
 * through TArticleStore. The model is replaced only after a successful store. The currency is read
 * once at construction and fixes every currency label; for a euro company the leva price follows
 * the euro price.
 */
#include "catalogs/Article.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/ArticleStore.h"
#include "catalogs/ArticlesList.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/Document.h"
#include "documents/EditorWidgets.h"
#include "domain/CatalogNotices.h"
#include "domain/Catalogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

std::function<qint64(QWidget *parent)> TfrmArticle::NewGroupDialog;
std::function<qint64(QWidget *parent)> TfrmArticle::NewSupplierDialog;

namespace {

constexpr int kNumberLength = 13;
// Notes are cut to this many characters by the textChanged handler in BuildForm.
constexpr int kNotesLength = 150;
constexpr int kPriceWidth = 100;

const QString kTitleNew = QStringLiteral("ДОБАВЯНЕ НА СТОКА/УСЛУГА");
const QString kTitleEdit = QStringLiteral("РЕДАКЦИЯ НА СТОКА/УСЛУГА");
const QString kNoSupplier = QStringLiteral("Не е посочен");

// Only two currencies are paired: EUR gives BGN, and every other value gives EUR.
TCurrency OtherCurrency(TCurrency currency)
{
    return currency == TCurrency::EUR ? TCurrency::BGN : TCurrency::EUR;
}

// "BGN (лв.)": the code with the sign, as the caption line names the two currencies.
QString CurrencyName(TCurrency currency)
{
    return CurrencyCode(currency) + QStringLiteral(" (") + CurrencySymbol(currency) + QLatin1Char(')');
}

// Widgets side by side at their own widths, as one cell of the form.
QWidget *Row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(box);
        layout->addWidget(widget);
    }
    layout->addStretch(1);
    return box;
}

template <typename T>
void SelectByID(QComboBox *combo, const TChoiceList<T> &list, qint64 id)
{
    // Signals are blocked so that refilling the combo does not fire its change handlers. Each item
    // keeps its ID as item data. An ID that is not listed selects the first item.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto &item : list.Items)
        combo->addItem(item.Text, item.Object.ID);
    const int index = IndexOfID(list, id);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// The currency is fixed for the dialog's lifetime; the labels built from it are never rebuilt.
TfrmArticle::TfrmArticle(TDB &db, QWidget *parent) : QDialog(parent), db(db), currency(AmountCurrency())
{
    setObjectName(QStringLiteral("frmArticle"));
    BuildForm();
}

void TfrmArticle::BuildForm()
{
    lblTitle = Named(new QLabel(this), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);
    lblCurrencies = Named(new QLabel(QStringLiteral("Цени в %1 и %2 без включен ДДС")
                                         .arg(CurrencyName(currency), CurrencyName(OtherCurrency(currency))),
                                     this),
                          "lblCurrencies");

    edtName = NamedEdit(this, "edtName", 250);
    cbMeasure = Named(new QComboBox(this), "cbMeasure");
    imgMeasure = Picture(this, "imgMeasure", QStringLiteral("…"), QStringLiteral("Мерни единици"));
    cbService = Named(new QCheckBox(QStringLiteral("Услуга"), this), "cbService");
    cbSuppliers = Named(new QComboBox(this), "cbSuppliers");
    imgSupplier = Picture(this, "imgSupplier", QStringLiteral("+"), QStringLiteral("Добавяне на доставчик"));
    edtQuantity = NamedEdit(this, "edtQuantity", kNumberLength);
    edtCriticalQuantity = NamedEdit(this, "edtCriticalQuantity", kNumberLength);
    edtCriticalQuantity->setToolTip(QStringLiteral("Критичен минимум"));
    cbGroups = Named(new QComboBox(this), "cbGroups");
    imgGroup = Picture(this, "imgGroup", QStringLiteral("+"), QStringLiteral("Добавяне на търговска група"));
    edtPriceBase = NamedEdit(this, "edtPriceBase", kNumberLength);
    edtPriceAgg = NamedEdit(this, "edtPriceAgg", kNumberLength);
    // The average delivery price is read-only; it is only shown from the model.
    edtPriceAgg->setEnabled(false);
    edtPriceAgg->setToolTip(QStringLiteral("Изчислява се автоматично на база направени вписвания в склада"));
    edtPrice = NamedEdit(this, "edtPrice", kNumberLength);
    edtPriceRetail = NamedEdit(this, "edtPriceRetail", kNumberLength);
    edtPriceRetail->setToolTip(QStringLiteral("Продажна цена в ") + CurrencyCode(OtherCurrency(currency)));
    if (currency == TCurrency::EUR) {
        // The leva price of a euro company follows the euro price at the fixed rate.
        edtPriceRetail->setEnabled(false);
        edtPriceRetail->setToolTip(QStringLiteral("Продажната цена в лева по фиксирания курс 1.95583 лв. за 1 евро"));
        // Every change of the euro sale price rewrites the leva field through
        // TArticleStore::LevaPriceText.
        connect(edtPrice, &QLineEdit::textChanged, this,
                [this](const QString &text) { edtPriceRetail->setText(TArticleStore::LevaPriceText(text)); });
    }
    lblGain = Named(new QLabel(this), "lblGain");
    edtCode = NamedEdit(this, "edtCode", 50);
    edtCode->setToolTip(QStringLiteral("Може да съдържа цифри,\nсимволи на кирилица и латиница"));
    // Longer than the codes may be, so that a scanned code arrives whole and is refused whole.
    edtBarcode = NamedEdit(this, "edtBarcode", 2 * kBarcodesLength);
    memNotes = Named(new QPlainTextEdit(this), "memNotes");
    memNotes->setTabChangesFocus(true);
    memNotes->setFixedHeight(60);
    btnOK = Named(new QPushButton(QStringLiteral("Потвърждаване"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Отказ"), this), "btnCancel");

    // Each picture is usable only when its hook is installed; NewGroup, NewSupplier and
    // OpenMeasures also return early without one.
    imgGroup->setEnabled(bool(NewGroupDialog));
    imgSupplier->setEnabled(bool(NewSupplierDialog));
    imgMeasure->setEnabled(bool(TfrmDocument::MeasuresWindow));

    // All six number fields are right-aligned at one width, filtered by eventFilter and routed to
    // NumberChanged on every text change, including the disabled average price.
    for (QLineEdit *field : {edtPriceBase, edtPriceAgg, edtPrice, edtPriceRetail, edtQuantity, edtCriticalQuantity}) {
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(kPriceWidth);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, field] { NumberChanged(field); });
    }
    for (QLineEdit *field : {edtPriceBase, edtPrice, edtPriceRetail}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        // The price menu is built anew at each request and deleted after exec returns, so it
        // reflects the field's current state.
        connect(field, &QLineEdit::customContextMenuRequested, this, [this, field](const QPoint &pos) {
            QMenu *menu = BuildPriceMenu(field);
            menu->exec(field->mapToGlobal(pos));
            menu->deleteLater();
        });
    }
    edtBarcode->installEventFilter(this);

    // sign makes a named label showing a currency symbol, placed after a price field.
    auto sign = [this](const char *name, TCurrency of) { return Named(new QLabel(CurrencySymbol(of), this), name); };
    auto *grid = new QGridLayout;
    int row = 0;
    // Each caption goes in column 0 and its field in column 1, then row advances. As the label's
    // buddy, the field takes focus from the caption's mnemonic.
    auto add = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    };
    add(QStringLiteral("Име:"), edtName);
    add(QStringLiteral("Мярка:"), Row(this, {cbMeasure, imgMeasure, cbService}));
    add(QStringLiteral("Доставчик:"), Row(this, {cbSuppliers, imgSupplier}));
    add(QStringLiteral("Група:"), Row(this, {cbGroups, imgGroup}));
    add(QStringLiteral("Наличност:"), Row(this, {edtQuantity, edtCriticalQuantity}));
    add(QStringLiteral("Текуща дост. цена:"), Row(this, {edtPriceBase, sign("lblPriceBaseCurrency", currency)}));
    add(QStringLiteral("Средна дост. цена:"), Row(this, {edtPriceAgg, sign("lblPriceAggCurrency", currency)}));
    add(QStringLiteral("Продажна цена:"),
        Row(this, {edtPrice, sign("lblPriceCurrency", currency), edtPriceRetail,
                   sign("lblPriceRetailCurrency", OtherCurrency(currency))}));
    // The profit line gets its own row under the prices, in the field column only.
    grid->addWidget(lblGain, row++, 1);
    add(QStringLiteral("Код / шифър:"), edtCode);
    add(QStringLiteral("Баркод:"), edtBarcode);
    for (QComboBox *combo : {cbMeasure, cbSuppliers, cbGroups}) {
        combo->setMinimumWidth(260);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblCurrencies);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Допълнителни пояснения по стоката/услугата"), this));
    layout->addWidget(memNotes);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(btnOK, &QPushButton::clicked, this, [this] { SaveArticle(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbService, &QCheckBox::clicked, this, [this] { ServiceClicked(); });
    // Emptying the barcode field forgets the accepted codes, so the next scan starts a new list.
    connect(edtBarcode, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            barcodes.Accepted.clear();
    });
    // Text beyond kNotesLength is cut; a 160-character paste keeps its first 150. Signals are
    // blocked so setPlainText does not call this handler again, and the cursor moves to the end.
    connect(memNotes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memNotes->toPlainText();
        if (text.size() <= kNotesLength)
            return;
        const QSignalBlocker block(memNotes);
        memNotes->setPlainText(text.left(kNotesLength));
        memNotes->moveCursor(QTextCursor::End);
    });
    connect(imgGroup, &QToolButton::clicked, this, [this] { NewGroup(); });
    connect(imgSupplier, &QToolButton::clicked, this, [this] { NewSupplier(); });
    connect(imgMeasure, &QToolButton::clicked, this, [this] { OpenMeasures(); });
}

bool TfrmArticle::Open(qint64 id, qint64 groupId)
{
    TArticleStore store(db);
    // Id 0 builds a new model in the given group. Otherwise the stored article is loaded and
    // groupId is ignored; an article that has gone is reported, and false is returned.
    if (id == 0) {
        model = TArticleStore::NewArticle(groupId);
    } else {
        const std::optional<TArticleModel> stored = store.Load(id);
        if (!stored) {
            ShowSysMessage(QStringLiteral("Стоката/услугата вече не съществува. Обновете списъка."));
            return false;
        }
        model = *stored;
    }
    // Each list is filled with the model's id selected before ShowModel fills the rest of the
    // fields.
    FillMeasures(model.MeasureID);
    FillGroups(model.GroupID);
    FillSuppliers(model.SupplierID);
    ShowModel();
    return true;
}

bool TfrmArticle::Edit(QWidget *parent, qint64 id, qint64 groupId)
{
    TfrmArticle editor(*DB, parent);
    bool opened = false;
    // The dialog is not shown when Open fails under Guarded or finds the article gone.
    if (!Guarded([&] { opened = editor.Open(id, groupId); }) || !opened)
        return false;
    return editor.exec() == QDialog::Accepted;
}

void TfrmArticle::ShowModel()
{
    // showing is true while the fields take the model's texts; the profit and VAT hints are
    // computed once afterwards.
    showing = true;
    const QString title = model.IsNew() ? kTitleNew : kTitleEdit;
    setWindowTitle(title);
    lblTitle->setText(title);
    edtName->setText(model.Name);
    cbService->setChecked(model.Service);
    edtQuantity->setText(model.QuantityText);
    // Stock can be typed only for new goods; a stored article or a service keeps it disabled.
    edtQuantity->setEnabled(model.IsNew() && !model.Service);
    edtCriticalQuantity->setText(model.CriticalQuantityText);
    edtPriceBase->setText(model.PriceBaseText);
    edtPriceAgg->setText(model.PriceAggText);
    edtPrice->setText(model.PriceText);
    edtPriceRetail->setText(model.PriceRetailText);
    edtCode->setText(model.Code);
    edtBarcode->setText(model.Barcode);
    // The stored codes count as accepted, so BarcodeEnter treats only text beyond them as a new
    // scan.
    barcodes.Accepted = model.Barcode;
    memNotes->setPlainText(model.Notes);
    showing = false;
    UpdateGain();
    UpdateVatHint(edtPrice);
    UpdateVatHint(edtPriceBase);
    edtName->setFocus();
}

TArticleModel TfrmArticle::FormModel() const
{
    // Starting from a copy of model keeps the values that have no editable field, such as the ID
    // and the average price.
    TArticleModel m = model;
    m.Name = edtName->text();
    // An empty selection gives -1 for the measure but 0 for the group and the supplier.
    m.MeasureID = cbMeasure->currentIndex() >= 0 ? cbMeasure->currentData().toLongLong() : -1;
    m.GroupID = cbGroups->currentIndex() >= 0 ? cbGroups->currentData().toLongLong() : 0;
    m.SupplierID = cbSuppliers->currentIndex() >= 0 ? cbSuppliers->currentData().toLongLong() : 0;
    m.Service = cbService->isChecked();
    m.QuantityText = edtQuantity->text();
    m.CriticalQuantityText = edtCriticalQuantity->text();
    m.PriceBaseText = edtPriceBase->text();
    m.PriceText = edtPrice->text();
    m.PriceRetailText = edtPriceRetail->text();
    m.Code = edtCode->text();
    m.Barcode = edtBarcode->text();
    m.Notes = memNotes->toPlainText();
    return m;
}

void TfrmArticle::FillMeasures(qint64 measureId)
{
    SelectByID(cbMeasure, LoadMeasures(db, true), measureId);
}

void TfrmArticle::FillGroups(qint64 groupId)
{
    // The current group id also goes to the loader, along with the caption kCommonGroup.
    SelectByID(cbGroups, LoadGroups(db, groupId, kCommonGroup), groupId);
}

void TfrmArticle::FillSuppliers(qint64 supplierId)
{
    SelectByID(cbSuppliers, LoadSuppliers(db, supplierId, kNoSupplier), supplierId);
}

// Moves focus to the field a failed check names; None leaves focus where it is.
void TfrmArticle::Focus(TArticleField field)
{
    switch (field) {
    case TArticleField::Name:
        edtName->setFocus();
        break;
    case TArticleField::Measure:
        cbMeasure->setFocus();
        break;
    case TArticleField::Price:
        edtPrice->setFocus();
        break;
    case TArticleField::PriceBase:
        edtPriceBase->setFocus();
        break;
    case TArticleField::Quantity:
        edtQuantity->setFocus();
        break;
    case TArticleField::Barcode:
        edtBarcode->setFocus();
        break;
    case TArticleField::None:
        break;
    }
}

bool TfrmArticle::SaveArticle()
{
    // Each failing step returns false and leaves the dialog open with the user's input.
    TArticleModel m = FormModel();
    if (const auto failed = TArticleValidator::Validate(m)) {
        ShowSysMessage(failed->Message);
        Focus(failed->Focus);
        return false;
    }
    // A sale price below the delivery price only warns; confirming continues to the save.
    if (TArticleValidator::SalePriceBelowDelivery(m) && !AskSysConfirm(kAskSalePriceBelowDelivery)) {
        edtPrice->setFocus();
        return false;
    }
    std::optional<TArticleCheck> failed;
    // A failure inside Guarded stops here. A refusal returned by the store is shown and focused
    // like a validation failure.
    if (!Guarded([&] { failed = TArticleStore(db).Save(m); }))
        return false;
    if (failed) {
        ShowSysMessage(failed->Message);
        Focus(failed->Focus);
        return false;
    }
    // The model changes only after a successful store, so a refused attempt leaves it as it was.
    model = m;
    // The unit's abbreviation for ReadOuts is read under its own Guarded, and accept follows
    // whether or not it succeeded.
    Guarded([&] { measureAbbreviation = TArticleStore(db).MeasureAbbreviation(m.MeasureID); });
    accept();
    return true;
}

QStringList TfrmArticle::ReadOuts() const
{
    // An unreadable price shows as 0. Group and supplier cells are empty when their id is 0.
    double price = 0;
    TryReadNumber(model.PriceText, price);
    return TArticlesList::Cells(model.Name, model.Code, model.GroupID != 0 ? cbGroups->currentText() : QString(),
                                model.SupplierID != 0 ? cbSuppliers->currentText() : QString(), price,
                                CompanyProfile.dds_percent, measureAbbreviation);
}

void TfrmArticle::ServiceClicked()
{
    // Only for a new article: ticking Service clears and disables the stock, and unticking enables
    // it again empty.
    if (!model.IsNew())
        return;
    edtQuantity->clear();
    edtQuantity->setEnabled(!cbService->isChecked());
}

void TfrmArticle::BarcodeEnter()
{
    const TBarcodeOutcome outcome = barcodes.Enter(edtBarcode->text());
    // Added shows every accepted code. TooLong puts the accepted codes back and explains why.
    // NothingNew offers to clear the accepted codes, if there are any.
    switch (outcome.Step) {
    case TBarcodeStep::Added:
        edtBarcode->setText(outcome.Text);
        break;
    case TBarcodeStep::TooLong:
        edtBarcode->setText(outcome.Text);
        ShowSysMessage(outcome.Message);
        break;
    case TBarcodeStep::NothingNew:
        if (!barcodes.Accepted.isEmpty() && AskSysConfirm(kAskClearBarcodes)) {
            barcodes.Accepted.clear();
            edtBarcode->clear();
        }
        break;
    }
}

void TfrmArticle::NewGroup()
{
    if (!NewGroupDialog)
        return;
    const qint64 id = NewGroupDialog(this);
    // A result of 0 or less means cancelled. Otherwise the groups are refilled with the new id
    // selected.
    if (id > 0)
        Guarded([&] { FillGroups(id); });
}

void TfrmArticle::NewSupplier()
{
    if (!NewSupplierDialog)
        return;
    const qint64 id = NewSupplierDialog(this);
    if (id > 0)
        Guarded([&] { FillSuppliers(id); });
}

void TfrmArticle::OpenMeasures()
{
    // Continues only when the measures window exists and returns true.
    if (!TfrmDocument::MeasuresWindow || !TfrmDocument::MeasuresWindow(this))
        return;
    // Position and id are read before the refill, which replaces the items.
    const int position = cbMeasure->currentIndex();
    const qint64 measureId = cbMeasure->currentData().toLongLong();
    Guarded([&] {
        FillMeasures(measureId);
        // The unit chosen before, while it is still listed; else the same place in the list.
        if (cbMeasure->findData(measureId) < 0)
            cbMeasure->setCurrentIndex(position >= 0 && position < cbMeasure->count() ? position : 0);
    });
    // Other windows holding measure lists are told to refresh them.
    emit TCatalogNotices::Instance().MeasuresChanged();
}
