// The number fields of the article editor: typing, the profit, the VAT hint and the price popup.

#include "catalogs/Article.h"

#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "documents/EditorWidgets.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

bool HoldsNumber(const QLineEdit *field)
{
    return IsValidNumber(field->text());
}

QAction *NamedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

bool TfrmArticle::IsPriceField(const QObject *object) const
{
    return object == edtPrice || object == edtPriceBase || object == edtPriceRetail;
}

// The showing flag is set around setText, so a change signal that setText raises and that brings
// the call back here returns at once instead of checking the text a second time.
void TfrmArticle::NumberChanged(QLineEdit *field)
{
    if (showing)
        return;
    // Only the quantity and critical quantity fields are read as plain numbers; every other field
    // that comes here is treated as money and also refreshes the profit label.
    const bool money = field != edtQuantity && field != edtCriticalQuantity;
    const TPasteCheck check = NormaliseEntry(field->text(), money);
    // The text is rewritten only when the check changed it, so a text that passes keeps its cursor
    // position.
    if (check.Text != field->text()) {
        showing = true;
        field->setText(check.Text);
        showing = false;
    }
    if (!check.Message.isEmpty())
        ShowSysMessage(check.Message);
    // The profit is always worked out from the sale and delivery fields, whichever money field
    // changed.
    if (money)
        UpdateGain();
}

void TfrmArticle::UpdateGain()
{
    lblGain->setText(GainText(edtPrice->text(), edtPriceBase->text(), currency));
}

// A euro company shows the retail field in leva, and any other company in euro, so that field's
// hint is in the other currency. For example, with currency EUR, edtPriceRetail gets a BGN hint
// and edtPrice gets a EUR hint.
void TfrmArticle::UpdateVatHint(QLineEdit *field)
{
    const TCurrency unit = field == edtPriceRetail ? (currency == TCurrency::EUR ? TCurrency::BGN : TCurrency::EUR)
                                                   : currency;
    field->setToolTip(VatHint(field->text(), CompanyProfile.dds_percent, unit));
}

void TfrmArticle::ReplacePrice(QLineEdit *field, const QString &text)
{
    // As typed over the whole text, so that "Назад" takes it back.
    field->selectAll();
    field->insert(text);
    // A menu action or F12 produces no key release, so the hint is refreshed here instead.
    UpdateVatHint(field);
}

// The menu is built again for each popup, so every enabled state reflects the field, its
// selection, its undo history and the clipboard at that moment. The menu is parented to the
// window.
QMenu *TfrmArticle::BuildPriceMenu(QLineEdit *field)
{
    auto *menu = new QMenu(this);
    const bool number = HoldsNumber(field);
    QAction *toEuro = NamedAction(menu, "miBgnToEur", QStringLiteral("BGN към EUR "));
    toEuro->setEnabled(number);
    // The conversion is checked again when the action fires, and nothing changes if the text no
    // longer reads as a number.
    connect(toEuro, &QAction::triggered, this, [this, field] {
        if (const auto text = ConvertPriceText(field->text(), TCurrency::BGN, TCurrency::EUR))
            ReplacePrice(field, *text);
    });
    QAction *toLeva = NamedAction(menu, "miEurToBgn", QStringLiteral("EUR към BGN "));
    toLeva->setEnabled(number);
    connect(toLeva, &QAction::triggered, this, [this, field] {
        if (const auto text = ConvertPriceText(field->text(), TCurrency::EUR, TCurrency::BGN))
            ReplacePrice(field, *text);
    });
    QAction *net = NamedAction(menu, "miNetPrice", QStringLiteral("Цена без ДДС"));
    net->setShortcut(QKeySequence(Qt::Key_F12));
    // With a VAT percent of 0 the net price equals the gross price, so the action is hidden.
    net->setVisible(CompanyProfile.dds_percent != 0);
    net->setEnabled(number);
    connect(net, &QAction::triggered, this, [this, field] {
        if (HoldsNumber(field))
            ReplacePrice(field, NetFromGross(field->text(), CompanyProfile.dds_percent));
    });
    menu->addSeparator();
    const bool selected = field->hasSelectedText();
    QAction *undo = NamedAction(menu, "miUndo", QStringLiteral("Назад"));
    undo->setEnabled(field->isUndoAvailable());
    connect(undo, &QAction::triggered, field, &QLineEdit::undo);
    QAction *cut = NamedAction(menu, "miCut", QStringLiteral("Изрязване"));
    cut->setEnabled(selected);
    connect(cut, &QAction::triggered, field, &QLineEdit::cut);
    QAction *copy = NamedAction(menu, "miCopy", QStringLiteral("Копиране"));
    copy->setEnabled(selected);
    connect(copy, &QAction::triggered, field, &QLineEdit::copy);
    QAction *del = NamedAction(menu, "miDelete", QStringLiteral("Изтриване"));
    del->setEnabled(selected);
    connect(del, &QAction::triggered, field, &QLineEdit::del);
    QAction *paste = NamedAction(menu, "miPaste", QStringLiteral("Поставяне"));
    // Paste is enabled only if the clipboard holds text when the menu is built.
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, field, &QLineEdit::paste);
    QAction *all = NamedAction(menu, "miSelectAll", QStringLiteral("Маркиране"));
    all->setEnabled(!field->text().isEmpty());
    connect(all, &QAction::triggered, field, &QLineEdit::selectAll);
    return menu;
}

// Enter in the barcode field is consumed, so it adds a code and never reaches the field or the
// dialog. For other line edits, a key release in a price field refreshes the VAT hint, and F12
// replaces the price with its net value. Any other key press goes to FilterNumberKey, and it is
// swallowed unless that returns Pass.
bool TfrmArticle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtBarcode) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                BarcodeEnter();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    // A key release comes after the text has changed, so the hint follows the new text. The event
    // is still passed on.
    if (event->type() == QEvent::KeyRelease && IsPriceField(field)) {
        UpdateVatHint(field);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // F12 in a price field is consumed even when the text does not read as a number. In that case
    // it does nothing.
    if (key->key() == Qt::Key_F12 && IsPriceField(field)) {
        if (HoldsNumber(field))
            ReplacePrice(field, NetFromGross(field->text(), CompanyProfile.dds_percent));
        return true;
    }
    return FilterNumberKey(field, key, true) != TNumberKey::Pass;
}
