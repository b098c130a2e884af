/*
 * One line of a document's article table: a frame with number, name box, quantity, measure, price,
 * discount, sum and a delete button, backed by a TDocumentRow. Typed numbers go through
 * FieldEdited, where the row normalises the text and recomputes the sum before OnChange. Leaving a
 * field applies the row's LeaveText. Enter in the name box looks the article up by text and takes
 * a single match, otherwise it asks the owner for a picker. The name box grows with its wrapped
 * line count and reports the new height through OnHeightChanged.
 */
#include "documents/ArticleRow.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/DocumentCommands.h"
#include "documents/EditorWidgets.h"
#include "domain/Currency.h"
#include "domain/Formats.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Height of a one-line row; a row showing n name lines is n times this.
constexpr int kRowHeight = 26;
// (20 - n) x n grows up to 10 lines; beyond that the box keeps its height and scrolls.
constexpr int kMaxGrownLines = 10;

} // namespace

// currency starts as AmountCurrency(), and both currency labels are created with its symbol.
TfrmArticleRow::TfrmArticleRow(TDB &db, QWidget *parent) : QFrame(parent), db(db), currency(AmountCurrency())
{
    lblNumber = Named(new QLabel(this), "lblNumber");
    memName = Named(new QPlainTextEdit(this), "memName");
    imgArticle = Named(new QToolButton(this), "imgArticle");
    edtQuantity = Named(new QLineEdit(this), "edtQuantity");
    cbMeasures = Named(new QComboBox(this), "cbMeasures");
    edtPrice = Named(new QLineEdit(this), "edtPrice");
    lblPriceCurrency = Named(new QLabel(CurrencySymbol(currency), this), "lblPriceCurrency");
    edtDiscount = Named(new QLineEdit(this), "edtDiscount");
    lblSumCurrency = Named(new QLabel(CurrencySymbol(currency), this), "lblSumCurrency");
    lblSum = Named(new QLabel(this), "lblSum");
    btnDelete = Named(new QToolButton(this), "btnDelete");

    lblNumber->setFixedWidth(24);
    // With the scroll bar always shown, the wrap width, and with it the line count, does not
    // change when the text starts to scroll.
    memName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // 19 is (20 - 1) × 1, the one-line height from NameChanged's formula.
    memName->setFixedHeight(19);
    memName->setTabChangesFocus(true);
    imgArticle->setText(QStringLiteral("…"));
    imgArticle->setCursor(Qt::PointingHandCursor);
    imgArticle->setToolTip(QStringLiteral("Избор на артикул от списък (F3)"));
    imgArticle->setFocusPolicy(Qt::NoFocus);
    edtQuantity->setMaxLength(15);
    edtPrice->setMaxLength(10);
    edtDiscount->setMaxLength(4);
    // The filter routes keys and focus-out of the three numeric boxes to eventFilter.
    for (QLineEdit *edit : {edtQuantity, edtPrice, edtDiscount}) {
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(80);
        edit->installEventFilter(this);
    }
    // Narrows the discount box after the loop gave it 80.
    edtDiscount->setFixedWidth(45);
    lblSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSum->setMinimumWidth(80);
    btnDelete->setText(QStringLiteral("✕"));
    btnDelete->setToolTip(QStringLiteral("Изтриване на ред"));
    memName->installEventFilter(this);
    // A text box gets its mouse events through its viewport.
    memName->viewport()->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(lblNumber);
    layout->addWidget(memName, 1);
    layout->addWidget(imgArticle);
    layout->addWidget(edtQuantity);
    layout->addWidget(cbMeasures);
    layout->addWidget(edtPrice);
    layout->addWidget(lblPriceCurrency);
    layout->addWidget(edtDiscount);
    layout->addWidget(new QLabel(QStringLiteral("%"), this));
    layout->addWidget(lblSum);
    layout->addWidget(lblSumCurrency);
    layout->addWidget(btnDelete);
    setFixedHeight(kRowHeight);
    setTabOrder(memName, edtQuantity);
    setTabOrder(edtQuantity, cbMeasures);
    setTabOrder(cbMeasures, edtPrice);
    setTabOrder(edtPrice, edtDiscount);
    setTabOrder(edtDiscount, btnDelete);

    connect(edtQuantity, &QLineEdit::textEdited, this, [this] { FieldEdited(TRowField::Quantity); });
    connect(edtPrice, &QLineEdit::textEdited, this, [this] { FieldEdited(TRowField::Price); });
    connect(edtDiscount, &QLineEdit::textEdited, this, [this] { FieldEdited(TRowField::Discount); });
    connect(memName, &QPlainTextEdit::textChanged, this, &TfrmArticleRow::NameChanged);
    // -1 when nothing is selected; otherwise the measure id stored as item data.
    connect(cbMeasures, &QComboBox::currentIndexChanged, this, [this] {
        row.MeasureID = cbMeasures->currentIndex() >= 0 ? cbMeasures->currentData().toLongLong() : -1;
    });
    connect(imgArticle, &QToolButton::clicked, this, [this] { emit OnArticlePickerRequested(this, row.NameText); });
    connect(btnDelete, &QToolButton::clicked, this, &TfrmArticleRow::btnDeleteClick);
    edtPrice->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edtPrice, &QLineEdit::customContextMenuRequested, this, [this] { emit OnPriceMenuRequested(edtPrice); });

    // Fills the widgets from the default row, so widgets and model agree from the start.
    SetData(row);
}

// Discount, and any value outside the switch, gives the discount box.
QLineEdit *TfrmArticleRow::Edit(TRowField field) const
{
    switch (field) {
    case TRowField::Quantity:
        return edtQuantity;
    case TRowField::Price:
        return edtPrice;
    case TRowField::Discount:
        break;
    }
    return edtDiscount;
}

void TfrmArticleRow::SetNumber(int number)
{
    lblNumber->setText(QString::number(number));
}

void TfrmArticleRow::SetDeletable(bool deletable)
{
    btnDelete->setVisible(deletable);
}

void TfrmArticleRow::FocusName()
{
    memName->setFocus();
}

bool TfrmArticleRow::Focus(TDocumentField field)
{
    // Any other field leaves the focus where it is and returns false.
    QWidget *target = field == TDocumentField::RowName       ? static_cast<QWidget *>(memName)
                      : field == TDocumentField::RowQuantity ? static_cast<QWidget *>(edtQuantity)
                      : field == TDocumentField::RowMeasure  ? static_cast<QWidget *>(cbMeasures)
                      : field == TDocumentField::RowPrice    ? static_cast<QWidget *>(edtPrice)
                                                             : nullptr;
    if (target)
        target->setFocus();
    return target;
}

void TfrmArticleRow::SetMeasures(const TChoiceList<TIDObject> &measures)
{
    // The selected id is saved before clear, and the blocker stops the index handler from
    // overwriting MeasureID during the rebuild. An id missing from the new list ends as -1.
    const qint64 selected = row.MeasureID;
    const QSignalBlocker block(cbMeasures);
    cbMeasures->clear();
    for (const auto &item : measures.Items)
        cbMeasures->addItem(item.Text, item.Object.ID);
    cbMeasures->setCurrentIndex(IndexOfID(measures, selected));
    row.MeasureID = cbMeasures->currentIndex() >= 0 ? selected : -1;
}

void TfrmArticleRow::SetData(const TDocumentRow &data)
{
    // loading makes FieldEdited return at once while the widgets are refilled.
    loading = true;
    row = data;
    memName->setPlainText(row.NameText);
    edtQuantity->setText(row.QuantityText);
    edtPrice->setText(row.PriceText);
    edtDiscount->setText(row.DiscountText);
    lblSum->setText(row.SumText());
    const int index = cbMeasures->findData(row.MeasureID);
    {
        const QSignalBlocker block(cbMeasures);
        cbMeasures->setCurrentIndex(index);
    }
    // The id is cleared only when the combo has entries. With an empty list, e.g. before
    // SetMeasures, the id is kept so SetMeasures can still select it.
    if (index < 0 && cbMeasures->count() > 0)
        row.MeasureID = -1;
    edtPrice->setToolTip(VatHint(row.PriceText, CompanyProfile.dds_percent, currency));
    loading = false;
}

void TfrmArticleRow::ShowArticle()
{
    // Works on a copy, then SetData writes it back into both the model and the widgets.
    TDocumentRow shown = Data();
    shown.ShowArticle(SysSettings.auto_fill_article_code_in_document == 1);
    SetData(shown);
}

const TDocumentRow &TfrmArticleRow::Data()
{
    return row;
}

void TfrmArticleRow::TakeArticle(const TArticleObject &article)
{
    // The row's discount survives the change of article, and the quantity is reset to 1.
    const double discount = row.Article.Discount;
    row.Article = ArticleInCurrency(article, currency);
    row.Article.Quantity = 1;
    row.Article.Discount = discount;
    ShowArticle();
    emit OnChange(this);
}

void TfrmArticleRow::SetCurrency(TCurrency value)
{
    currency = value;
    lblPriceCurrency->setText(CurrencySymbol(currency));
    lblSumCurrency->setText(CurrencySymbol(currency));
    edtPrice->setToolTip(VatHint(edtPrice->text(), CompanyProfile.dds_percent, currency));
}

void TfrmArticleRow::FieldEdited(TRowField field)
{
    if (loading)
        return;
    QLineEdit *edit = Edit(field);
    const QString typed = edit->text();
    const QString text = row.ApplyText(field, typed);
    // The box is rewritten only when ApplyText changed the text, so plain typing keeps the cursor
    // where it is.
    if (text != typed)
        edit->setText(text);
    lblSum->setText(row.SumText());
    emit OnChange(this);
}

void TfrmArticleRow::NameChanged()
{
    QString text = memName->toPlainText();
    // The blocker prevents this handler from running again, and the cursor is moved to the end
    // because setPlainText resets it.
    if (text.size() > TDocumentRow::kMaxNameLength) {
        text.truncate(TDocumentRow::kMaxNameLength);
        const QSignalBlocker block(memName);
        memName->setPlainText(text);
        memName->moveCursor(QTextCursor::End);
    }
    row.NameText = text;

    int lines = 0;
    for (QTextBlock block = memName->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? qMax(1, block.layout()->lineCount()) : 1;
    lines = qBound(1, lines, kMaxGrownLines);
    if (lines != lineCount) {
        lineCount = lines;
        // For example, 1 line gives 19 and a row of 26; 3 lines give 51 and 78; 10 lines give 100
        // and 260. Heights and the signal change only when the count does.
        memName->setFixedHeight((20 - lines) * lines);
        setFixedHeight(kRowHeight * lines);
        emit OnHeightChanged(this);
    }
}

void TfrmArticleRow::RunLookup()
{
    const QString text = row.NameText;
    TArticleLookup found;
    // When Guarded returns false, the row is left as it was.
    if (!Guarded([&] { found = FindArticleByText(db, text); }))
        return;
    // Exactly one match is taken; zero or several open the picker with the typed text.
    if (found.Matches == 1)
        TakeArticle(found.Article);
    else
        emit OnArticlePickerRequested(this, text);
}

void TfrmArticleRow::btnDeleteClick()
{
    // A row with an empty name is deleted without asking.
    if (!row.NameText.isEmpty()
        && !AskSysConfirm(QStringLiteral("Изтриване на реда „%1“ от документа?").arg(row.NameText.simplified())))
        return;
    emit OnDelete(this);
}

bool TfrmArticleRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == memName && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter in the name box runs the lookup instead of inserting a new line.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RunLookup();
            return true;
        }
        if (key->key() == Qt::Key_F3) {
            emit OnArticlePickerRequested(this, row.NameText);
            return true;
        }
        return false;
    }
    // The double click is caught on the viewport, which receives the name box's mouse events.
    if (watched == memName->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        emit OnArticlePickerRequested(this, row.NameText);
        return true;
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QFrame::eventFilter(watched, event);
    // Only the three numeric boxes have this filter, so anything other than quantity or price is
    // the discount box.
    const TRowField field = edit == edtQuantity ? TRowField::Quantity
                            : edit == edtPrice  ? TRowField::Price
                                                : TRowField::Discount;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit OnEnterKey(this);
            return true;
        }
        // F12 in the price box turns a gross price into a net one using the company's VAT percent,
        // then treats it as an edit.
        if (key->key() == Qt::Key_F12 && edit == edtPrice) {
            edtPrice->setText(NetFromGross(edtPrice->text(), CompanyProfile.dds_percent));
            FieldEdited(TRowField::Price);
            return true;
        }
        // Inserted means the box changed, so the sum is recomputed; Pass lets the box handle the
        // key; anything else is swallowed.
        const TNumberKey filtered = FilterNumberKey(edit, key, true);
        if (filtered == TNumberKey::Inserted)
            FieldEdited(field);
        return filtered != TNumberKey::Pass;
    }
    case QEvent::KeyRelease:
        // On key release the text already includes the key, so the VAT hint matches what is shown.
        if (edit == edtPrice)
            edtPrice->setToolTip(VatHint(edtPrice->text(), CompanyProfile.dds_percent, currency));
        return false;
    case QEvent::FocusOut: {
        // LeaveText may rewrite the text on leaving; the box, sum and OnChange are updated only
        // when it did.
        const QString text = row.LeaveText(field);
        if (text != edit->text()) {
            edit->setText(text);
            lblSum->setText(row.SumText());
            emit OnChange(this);
        }
        return false;
    }
    default:
        return false;
    }
}
